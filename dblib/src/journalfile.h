#pragma once

// The database file as a writer sees it during a store: writes are held in
// memory (reads see them) until commit(), which saves the bytes they will
// overwrite in the journal with one write, then writes the database and
// deletes the journal. A write that fails puts the saved bytes back at once;
// if even that fails the journal stays for the next open to undo the store.
// A store that is given up before commit() leaves the file untouched.

#include "journal.h"
#include "randomfile.h"
#include "rawbytes.h"

#include <memory>
#include <string>
#include <vector>

namespace cw::db
{

class JournalFile final : public RandomFile
{
public:
    // journal: the journal file, already created empty, or null (created
    // at the first commit).
    JournalFile(std::unique_ptr<RandomFile> inner, FileOpener &opener, std::string journalPath,
                std::unique_ptr<RandomFile> journal, int permissions);
    ~JournalFile() override;

    IoStatus readAt(int64_t offset, void *buffer, size_t n, size_t *got) override;
    IoStatus writeAt(int64_t offset, const void *buffer, size_t n) override;
    IoStatus length(int64_t *length) override;
    IoStatus resize(int64_t length) override;
    IoStatus lock(LockKind kind, int timeoutMs) override { return mInner->lock(kind, timeoutMs); }
    IoStatus sync() override { return mInner->sync(); }

    // Makes every held write part of the file, or none of them.
    IoStatus commit();
    // Forgets the held writes.
    void discard() { mPending.clear(); }

    // Syncs the journal before the database is written and the database
    // before the journal is deleted: a store then survives a power cut too.
    void setDurable(bool durable) { mDurable = durable; }

private:
    struct Pending {
        int64_t offset;
        std::vector<uint8_t> bytes;
        int64_t end() const { return offset + int64_t(bytes.size()); }
    };

    IoStatus collectBeforeImages(int64_t *originalLength, std::vector<BeforeImage> *images);
    IoStatus dropJournal();
    IoStatus undo(int64_t originalLength, const std::vector<BeforeImage> &images, IoStatus cause);

    std::unique_ptr<RandomFile> mInner;
    FileOpener &mOpener;
    std::string mJournalPath;
    std::unique_ptr<RandomFile> mJournal;
    int mPermissions;
    bool mDurable = false;
    std::vector<Pending> mPending;
    int64_t mLength = -1;        // the database's length on disk, when known
    int64_t mPresent = 0;        // the file holds at least this many bytes
    ScratchBytes mScratch;       // whole pages read
    std::vector<uint8_t> mAfter; // a range as a store leaves it
};

} // namespace cw::db
