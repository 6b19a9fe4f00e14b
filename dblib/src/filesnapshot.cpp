/*
 * Reads a whole database file into memory under a shared lock, after first undoing any store that
 * a journal shows was cut short. Each pass opens and locks the file, then looks for the journal.
 * If there is no journal, or the journal has no valid first record (it is then deleted), the loop
 * ends and the file is read. Otherwise the file is closed, the journal is recovered under the
 * exclusive lock, and the next pass opens the file again.
 */
#include "filesnapshot.h"

#include "errors.h"
#include "journal.h"
#include "lockwait.h"

#include <new>

namespace cw::db
{

int32_t FileSnapshot::take(FileOpener &opener, const std::string &path, std::vector<uint8_t> *bytes,
                           bool *recovered)
{
    *recovered = false;
    std::unique_ptr<RandomFile> file;
    for (int attempt = 0;; ++attempt) {
        file = opener.open(path.c_str(), OpenMode::ReadOnly, 0);
        if (!file)
            return kFileOpenError;
        const IoStatus s = file->lock(LockKind::Shared, lockTimeoutMs());
        if (s != IoStatus::Ok)
            return s == IoStatus::Busy ? kInUse : kFileOpenError;
        const std::string journal = Journal::pathFor(path);
        if (!opener.exists(journal.c_str()))
            break;
        if (!Journal::hasRecords(opener, path)) {
            opener.remove(journal.c_str()); // cut before the database was touched
            break;
        }
        // After two recoveries, a journal that is still there with records is reported as the
        // database being in use.
        if (attempt == 2)
            return kInUse;
        file.reset(); // a store was cut short: undo it alone, then read
        const int32_t code = Journal::recoverDatabase(opener, path);
        if (code != kNoError)
            return code;
        *recovered = true;
    }
    int64_t length = 0;
    if (file->length(&length) != IoStatus::Ok || length < 0)
        return kFileReadError;
    try {
        bytes->assign(static_cast<size_t>(length), 0);
    } catch (const std::bad_alloc &) {
        return kMallocError;
    }
    size_t got = 0;
    if (file->readAt(0, bytes->data(), bytes->size(), &got) != IoStatus::Ok)
        return kFileReadError;
    bytes->resize(got);
    return kNoError;
}

} // namespace cw::db
