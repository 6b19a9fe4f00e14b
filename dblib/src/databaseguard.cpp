// Keeping a database file sound between programs and across crashes: the
// lock every open takes, the undoing of a store that was cut short, and the
// journal through which a writer's stores reach the file.

#include "database.h"

#include "cachedfile.h"
#include "errors.h"
#include "journal.h"
#include "journalfile.h"
#include "lockwait.h"

namespace cw::db
{
namespace
{

constexpr int kJournalPermissions = 0600;
constexpr int kReaderAttempts = 3;

int32_t lockCode(IoStatus s)
{
    if (s == IoStatus::Ok)
        return kNoError;
    return s == IoStatus::Busy ? kInUse : kFileOpenError;
}

void takeLock(RandomFile &file, LockKind kind)
{
    const int32_t code = lockCode(file.lock(kind, lockTimeoutMs()));
    if (code != kNoError)
        throw Failure{code};
}

} // namespace

// A reader shares the lock with other readers; a journal beside the file
// means a writer died in the middle of a store, which is undone (as a
// writer) before the file is read. A writer holds the lock alone and creates
// its journal at once: the exclusive create also tells whether an old one
// is there to undo first.
std::unique_ptr<RandomFile> Database::guardFile(FileOpener &opener,
                                                std::unique_ptr<RandomFile> file, OpenMode mode,
                                                int permissions)
{
    const std::string journal = Journal::pathFor(mName);
    if (!mWriter) {
        for (int attempt = 0; attempt < kReaderAttempts; ++attempt) {
            takeLock(*file, LockKind::Shared);
            if (!opener.exists(journal.c_str()))
                return std::make_unique<CachedFile>(std::move(file), false);
            // A journal without a record was left before the database was
            // touched; under the shared lock no writer is at work, so it can go.
            if (!Journal::hasRecords(opener, mName)) {
                opener.remove(journal.c_str());
                return std::make_unique<CachedFile>(std::move(file), false);
            }
            file.reset(); // gives up the shared lock
            const int32_t code = Journal::recoverDatabase(opener, mName);
            if (code != kNoError)
                throw Failure{code};
            file = opener.open(mName.c_str(), mode, permissions);
            if (!file)
                throw Failure{kFileOpenError};
        }
        throw Failure{kInUse}; // writers keep dying in between
    }
    takeLock(*file, LockKind::Exclusive);
    std::unique_ptr<RandomFile> created = opener.create(journal.c_str(), kJournalPermissions);
    if (!created) {
        if (!opener.exists(journal.c_str()))
            throw Failure{kFileOpenError}; // the folder takes no journal: no safe store
        const int32_t code = Journal::recover(opener, mName, *file);
        if (code != kNoError)
            throw Failure{code};
        created = opener.create(journal.c_str(), kJournalPermissions);
        if (!created)
            throw Failure{kFileOpenError};
    }
    auto journaled =
        std::make_unique<JournalFile>(std::make_unique<CachedFile>(std::move(file)), opener,
                                      journal, std::move(created), kJournalPermissions);
    journaled->setDurable(durableStores());
    mJournal = journaled.get();
    return journaled;
}

// A new file's layout is still held when no store followed the open.
Database::~Database()
{
    if (mJournal && !mBroken)
        mJournal->commit();
}

int32_t Database::flush()
{
    const int32_t code = guarded([&] { commitWrites(); });
    if (code != kNoError)
        mBroken = code;
    return code;
}

void Database::commitWrites()
{
    mFreedInStore.clear();
    if (!mJournal)
        return;
    const IoStatus s = mJournal->commit();
    if (s != IoStatus::Ok)
        throw Failure{s == IoStatus::SeekFailed ? kFileSeekError : kFileWriteError};
}

} // namespace cw::db
