// The journal a store writes before it touches the database: which old
// bytes it saves, the length it records, and what that costs in calls.

#include "journal.h"
#include "journalfile.h"
#include "memoryfile.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace cw::db;

namespace
{

// A file that counts its reads and length queries.
class CountingFile : public RandomFile
{
public:
    CountingFile(std::unique_ptr<RandomFile> inner, int *reads, int *lengths)
        : mInner(std::move(inner)), mReads(reads), mLengths(lengths)
    {
    }
    IoStatus readAt(int64_t offset, void *buffer, size_t n, size_t *got) override
    {
        ++*mReads;
        return mInner->readAt(offset, buffer, n, got);
    }
    IoStatus writeAt(int64_t offset, const void *buffer, size_t n) override
    {
        return mInner->writeAt(offset, buffer, n);
    }
    IoStatus length(int64_t *length) override
    {
        ++*mLengths;
        return mInner->length(length);
    }
    IoStatus resize(int64_t length) override { return mInner->resize(length); }
    IoStatus lock(LockKind kind, int timeoutMs) override { return mInner->lock(kind, timeoutMs); }
    IoStatus sync() override { return mInner->sync(); }

private:
    std::unique_ptr<RandomFile> mInner;
    int *mReads;
    int *mLengths;
};

// A journal that keeps a copy of what was written to it after the store
// has deleted the file.
class KeptJournal : public RandomFile
{
public:
    explicit KeptJournal(std::vector<uint8_t> *kept) : mKept(kept) {}
    IoStatus readAt(int64_t, void *, size_t, size_t *got) override
    {
        *got = 0;
        return IoStatus::Ok;
    }
    IoStatus writeAt(int64_t offset, const void *buffer, size_t n) override
    {
        if (mKept->size() < size_t(offset) + n)
            mKept->resize(size_t(offset) + n);
        std::copy_n(static_cast<const uint8_t *>(buffer), n, mKept->begin() + offset);
        return IoStatus::Ok;
    }
    IoStatus length(int64_t *length) override
    {
        *length = int64_t(mKept->size());
        return IoStatus::Ok;
    }
    IoStatus resize(int64_t length) override
    {
        mKept->resize(size_t(length));
        return IoStatus::Ok;
    }
    IoStatus lock(LockKind, int) override { return IoStatus::Ok; }
    IoStatus sync() override { return IoStatus::Ok; }

private:
    std::vector<uint8_t> *mKept;
};

// One store through a journal over a file of the given bytes: what it
// read, the journal it wrote, and whether that journal undoes it.
struct JournaledStore {
    explicit JournaledStore(std::vector<uint8_t> bytes) : original(std::move(bytes))
    {
        files.files["d.db"] = original;
    }

    void store(int64_t offset, const std::vector<uint8_t> &bytes)
    {
        JournalFile file(std::make_unique<CountingFile>(
                             files.open("d.db", OpenMode::ReadWrite, 0600), &reads, &lengths),
                         files, "d.db-journal", std::make_unique<KeptJournal>(&kept), 0600);
        ASSERT_EQ(file.writeAt(offset, bytes.data(), bytes.size()), IoStatus::Ok);
        ASSERT_EQ(file.commit(), IoStatus::Ok);
        ASSERT_TRUE(Journal::decode(kept, &recorded, &images));
    }

    // Undone from its journal, the file is exactly what it was.
    void expectUndone()
    {
        auto undo = files.open("d.db", OpenMode::ReadWrite, 0600);
        ASSERT_EQ(Journal::restore(*undo, recorded, images), IoStatus::Ok);
        EXPECT_EQ(files.files["d.db"], original);
    }

    MemoryOpener files;
    std::vector<uint8_t> original;
    int reads = 0;
    int lengths = 0;
    std::vector<uint8_t> kept;
    int64_t recorded = -2;
    std::vector<BeforeImage> images;
};

std::vector<uint8_t> countingBytes(size_t n, uint8_t first)
{
    std::vector<uint8_t> bytes(n);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

} // namespace

// Every store saves exactly the old bytes it overwrites and the file's
// length when it writes beyond it, with one read from the start of the
// write's page; only a write starting in a page beyond the end asks for the
// length as well.
TEST(JournalFile, SavesOldBytesAndLengthWithOneRead)
{
    struct Case {
        const char *what;
        int64_t length;
        int64_t offset;
        size_t size;
        int reads;
        int lengths;
        int64_t savedFrom; // -1: nothing saved
        size_t saved;
    };
    const Case cases[] = {
        {"inside", 10000, 5000, 100, 1, 0, 5000, 100},
        {"over the end", 10000, 9990, 20, 1, 0, 9990, 10},
        {"right at the end", 10000, 10000, 20, 1, 0, -1, 0},
        {"a gap after the end", 10000, 10300, 20, 1, 0, -1, 0},
        {"end on a page boundary", 12288, 12288, 20, 1, 1, -1, 0},
        {"page after the end", 10000, 12288, 20, 1, 1, -1, 0},
        {"pages after the end", 5000, 20000, 20, 1, 1, -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        JournaledStore s(countingBytes(size_t(c.length), 1));
        s.store(c.offset, std::vector<uint8_t>(c.size, 0xee));
        EXPECT_EQ(s.reads, c.reads);
        EXPECT_EQ(s.lengths, c.lengths);
        const bool lengthens = c.offset + int64_t(c.size) > c.length;
        EXPECT_EQ(s.recorded, lengthens ? c.length : -1);
        if (c.savedFrom < 0) {
            EXPECT_TRUE(s.images.empty());
        } else {
            ASSERT_EQ(s.images.size(), 1u);
            EXPECT_EQ(s.images[0].offset, c.savedFrom);
            const auto from = s.original.begin() + c.savedFrom;
            EXPECT_EQ(s.images[0].bytes, std::vector<uint8_t>(from, from + int64_t(c.saved)));
        }
        s.expectUndone();
    }
}

// Only the bytes a store changes are saved, in whole 8-byte words of the
// write: a bucket rewritten whole with a few changed fields costs a few
// small records, and undoing them still gives the old file back exactly.
TEST(JournalFile, SavesOnlyTheBytesAStoreChanges)
{
    struct Case {
        const char *what;
        std::vector<int64_t> changed; // offsets whose byte the rewrite changes
        std::vector<std::pair<int64_t, size_t>> saved;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"one byte", {1030}, {{1024, 8}}},
        {"near ones joined", {1030, 1040, 1060}, {{1024, 40}}},
        {"far ones apart", {1030, 1900}, {{1024, 8}, {1896, 8}}},
        {"first and last", {1024, 2047}, {{1024, 8}, {2040, 8}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        JournaledStore s(countingBytes(4096, 7));
        std::vector<uint8_t> bucket(s.original.begin() + 1024, s.original.begin() + 2048);
        for (const int64_t at : c.changed)
            bucket[size_t(at - 1024)] ^= 0xff;
        s.store(1024, bucket);
        EXPECT_EQ(s.recorded, -1);
        ASSERT_EQ(s.images.size(), c.saved.size());
        for (size_t i = 0; i < s.images.size(); ++i) {
            EXPECT_EQ(s.images[i].offset, c.saved[i].first);
            EXPECT_EQ(s.images[i].bytes.size(), c.saved[i].second);
        }
        s.expectUndone();
    }
}
