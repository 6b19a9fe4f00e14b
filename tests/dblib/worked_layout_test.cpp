// Stores whose resulting addresses and tables were worked out by hand from
// the engine's rules: a split, a directory doubling, a pushed free-space
// block and the order of the writes at the end of a store.

#include "dbtestutil.h"

#include "hash.h"

namespace cw::db::test
{
namespace
{

// A free-space table as {size, address} pairs, its count at countAt.
using Table = std::vector<std::pair<int32_t, int32_t>>;
Table tableAt(const std::vector<uint8_t> &f, size_t countAt, size_t entriesAt)
{
    Table t;
    for (int32_t i = 0; i < field(f, countAt); ++i)
        t.emplace_back(field(f, entriesAt + 8 * size_t(i)),
                       field(f, entriesAt + 8 * size_t(i) + 4));
    return t;
}
Table bucketTableAt(const std::vector<uint8_t> &f, int32_t bucket)
{
    return tableAt(f, size_t(bucket) + bkt::kAvailCount, size_t(bucket) + bkt::kAvailTable);
}

// Memory files that log every write as {offset, size}.
class RecordingOpener : public FileOpener
{
public:
    std::unique_ptr<RandomFile> open(const char *path, OpenMode mode, int permissions) override
    {
        auto inner = memory.open(path, mode, permissions);
        if (!inner || std::string(path).ends_with("-journal"))
            return inner; // only the database's own writes are of interest
        return std::make_unique<Recording>(std::move(inner), &writes);
    }
    bool exists(const char *path) override { return memory.exists(path); }
    bool remove(const char *path) override { return memory.remove(path); }
    MemoryOpener memory;
    std::vector<std::pair<int64_t, size_t>> writes;

private:
    class Recording : public RandomFile
    {
    public:
        Recording(std::unique_ptr<RandomFile> inner, std::vector<std::pair<int64_t, size_t>> *log)
            : mInner(std::move(inner)), mLog(log)
        {
        }
        IoStatus readAt(int64_t offset, void *buffer, size_t n, size_t *got) override
        {
            return mInner->readAt(offset, buffer, n, got);
        }
        IoStatus writeAt(int64_t offset, const void *buffer, size_t n) override
        {
            mLog->emplace_back(offset, n);
            return mInner->writeAt(offset, buffer, n);
        }
        IoStatus length(int64_t *length) override { return mInner->length(length); }
        IoStatus resize(int64_t length) override { return mInner->resize(length); }
        IoStatus lock(LockKind kind, int timeoutMs) override { return mInner->lock(kind, timeoutMs); }
        IoStatus sync() override { return mInner->sync(); }

    private:
        std::unique_ptr<RandomFile> mInner;
        std::vector<std::pair<int64_t, size_t>> *mLog;
    };
};

using Worked = NewDatabaseTest;

// The same split worked out by hand, address by address. Entries of keys
// 0-9 take 7 bytes and of keys 10-48 9 bytes, all cut from the bucket's chunk
// {1024 at 3072}: 412 bytes for the first 48, key 48 at 3484, {603 at 3493}
// left. The halves come from fresh blocks at 4096 and 5120, half 1's own
// block from 6144; half 0 inherits {603 at 3493}; the old bucket {1024 at
// 2048} goes to the half that is not current.
TEST_F(Worked, FortyNinthKeySplitTablesByHand)
{
    for (int i = 0; i < 49; ++i)
        ASSERT_EQ(put(*db, keyName(i), "v" + std::to_string(i)), 0);
    const std::vector<uint8_t> &f = file();
    EXPECT_EQ(f.size(), 6144u); // half 1's own block is not written yet
    EXPECT_EQ(field(f, hdr::kNextBlock), 7168);
    EXPECT_EQ(field(f, hdr::kAvailCount), 0);
    EXPECT_EQ(field(f, hdr::kDirAddress), 1024);
    for (int32_t i = 0; i < 256; ++i)
        ASSERT_EQ(field(f, 1024 + 4 * size_t(i)), i < 128 ? 4096 : 5120) << i;

    const std::string last = keyName(48);
    const bool lastInHalf1 = (hashKey(last.data(), last.size()) >> 30) & 1;
    const Table half0 = lastInHalf1 ? Table{{603, 3493}, {1024, 2048}} : Table{{603, 3493}};
    const Table half1 = lastInHalf1 ? Table{{1024, 6144}} : Table{{1024, 2048}, {1024, 6144}};
    EXPECT_EQ(bucketTableAt(f, 4096), half0);
    EXPECT_EQ(bucketTableAt(f, 5120), half1);
    EXPECT_EQ(field(f, 4096 + bkt::kBits), 1);
    EXPECT_EQ(field(f, 5120 + bkt::kBits), 1);
    EXPECT_EQ(field(f, 4096 + bkt::kCount) + field(f, 5120 + bkt::kCount), 49);

    // Key 48's element, in its home bucket, points at 3484.
    const size_t home = lastInHalf1 ? 5120 : 4096;
    int32_t address = 0;
    for (int32_t s = 0; s < 48; ++s) {
        const size_t el = home + bkt::kElements + 20 * size_t(s);
        if (field(f, el + bkt::kHash) == hashKey(last.data(), last.size()))
            address = field(f, el + bkt::kEntryAddress);
    }
    EXPECT_EQ(address, 3484);
    EXPECT_EQ(std::string(f.begin() + 3484, f.begin() + 3493), last + "v48");
    expectWellFormed(f);
}

// The write-back order of a store: the entry, the current bucket, the other
// changed buckets, the directory, the header.
TEST(WorkedWrites, StoreWritesBackInOrder)
{
    using Writes = std::vector<std::pair<int64_t, size_t>>;
    RecordingOpener files;
    int32_t error = 0;
    auto db = Database::open(files, "w.db", 0, 2, 0600, &error);
    ASSERT_TRUE(db);
    EXPECT_EQ(files.writes, (Writes{{0, 1024}, {1024, 1024}, {2048, 1024}}));
    ASSERT_EQ(db->setOption(1, kDefaultCacheSize), 0);

    files.writes.clear();
    ASSERT_EQ(put(*db, keyName(0), "v0"), 0); // served by the bucket: header unchanged
    EXPECT_EQ(files.writes, (Writes{{3072, 7}, {2048, 1024}}));
    for (int i = 1; i < 48; ++i)
        ASSERT_EQ(put(*db, keyName(i), "v" + std::to_string(i)), 0);

    files.writes.clear();
    ASSERT_EQ(put(*db, keyName(48), "v48"), 0);
    const std::string last = keyName(48);
    const bool lastInHalf1 = (hashKey(last.data(), last.size()) >> 30) & 1;
    const int64_t current = lastInHalf1 ? 5120 : 4096;
    const int64_t other = lastInHalf1 ? 4096 : 5120;
    EXPECT_EQ(files.writes,
              (Writes{{3484, 9}, {current, 1024}, {other, 1024}, {1024, 1024}, {0, 1024}}));
}

// Doubling worked out by hand. 48 keys whose hash values start with eight 0
// bits (not all with a ninth), then a 49th that starts with nine. That store
// splits eight times, each time keeping half 0 current: split k (1..8) takes
// the fresh blocks n, n + 1024 for its halves and n + 2048 for half 1's own
// chunk, with n = 4096 + 3072 (k - 1). Split 9 takes 28672 and 29696, then
// doubles the directory into fresh space at 30720 (2048 bytes) and half 1's
// own chunk is 32768. Only then is the old directory {1024 at 1024} freed: it
// goes to the header and is moved on into the current bucket, which holds a
// single entry.
TEST_F(Worked, DirectoryDoublingAddressesByHand)
{
    std::vector<std::string> keys;
    std::string last;
    int32_t ninthBits = 0;
    for (int i = 0; keys.size() < 48 || last.empty(); ++i) {
        const std::string k = keyName(i);
        const int32_t h = hashKey(k.data(), k.size());
        if (h >> 23 != 0)
            continue;
        if (keys.size() < 48) {
            keys.push_back(k);
            ninthBits |= 1 << ((h >> 22) & 1);
        } else if (h >> 22 == 0) {
            last = k;
        }
    }
    ASSERT_EQ(ninthBits, 3) << "the 48 keys must differ in their ninth bit";
    int32_t entries = 0;
    for (const std::string &k : keys) {
        ASSERT_EQ(put(*db, k, "x"), 0);
        entries += int32_t(k.size()) + 1;
    }
    ASSERT_EQ(field(file(), hdr::kDirBits), 8);
    ASSERT_EQ(put(*db, last, "x"), 0);
    const int32_t lastEntry = 3072 + entries;
    const int32_t rest = 1024 - entries - int32_t(last.size()) - 1;

    const std::vector<uint8_t> &f = file();
    EXPECT_EQ(f.size(), 32768u);
    EXPECT_EQ(field(f, hdr::kDirBits), 9);
    EXPECT_EQ(field(f, hdr::kDirAddress), 30720);
    EXPECT_EQ(field(f, hdr::kDirSize), 2048);
    EXPECT_EQ(field(f, hdr::kNextBlock), 33792);
    EXPECT_EQ(field(f, hdr::kAvailCount), 0);
    EXPECT_EQ(field(f, hdr::kAvailTable), 0); // the slot emptied again

    auto halfOne = [](int k) { return 4096 + 3072 * (k - 1) + 1024; };
    for (int32_t i = 0; i < 512; ++i) {
        int32_t want = i == 0 ? 28672 : 29696;
        if (i >= 2) {
            int log = 0;
            while ((i >> 1) >> (log + 1))
                ++log;
            want = halfOne(8 - log);
        }
        ASSERT_EQ(field(f, 30720 + 4 * size_t(i)), want) << i;
    }

    EXPECT_EQ(bucketTableAt(f, 28672),
              (Table{{rest, lastEntry + int32_t(last.size()) + 1}, {1024, 1024}}));
    EXPECT_EQ(bucketTableAt(f, 29696), (Table{{1024, 25600}, {1024, 32768}}));
    for (int k = 1; k <= 8; ++k) {
        const int32_t old = k == 1 ? 2048 : 4096 + 3072 * (k - 2);
        EXPECT_EQ(bucketTableAt(f, halfOne(k)), (Table{{1024, old}, {1024, halfOne(k) + 1024}}))
            << k;
        EXPECT_EQ(field(f, size_t(halfOne(k)) + bkt::kBits), k);
    }
    EXPECT_EQ(field(f, 28672 + bkt::kBits), 9);
    EXPECT_EQ(field(f, 28672 + bkt::kCount) + field(f, 29696 + bkt::kCount), 49);
    EXPECT_EQ(std::string(f.begin() + lastEntry, f.begin() + lastEntry + int32_t(last.size())),
              last);
    for (const std::string &k : keys)
        EXPECT_EQ(get(*db, k), "x");
    expectWellFormed(f);
}

// Which entries a push moves: the block's own 508 bytes are the best fit of
// the full header table, then of the remaining 121 entries those at odd
// positions go into the block in order.
TEST_F(Worked, PushedBlockHoldsTheOddEntries)
{
    // Growing replacements of one key: every old entry (a block or more) goes
    // to the header first thing in the next store.
    Table before;
    size_t lastSize = 0;
    for (int i = 0; i < 400 && field(file(), hdr::kAvailNext) == 0; ++i) {
        before = tableAt(file(), hdr::kAvailCount, hdr::kAvailTable);
        lastSize = size_t(1100 + 7 * i);
        ASSERT_EQ(put(*db, "k", std::string(lastSize, 'v')), 0);
    }
    const int32_t block = field(file(), hdr::kAvailNext);
    ASSERT_NE(block, 0);
    ASSERT_EQ(before.size(), 122u);

    size_t fit = 0;
    while (before[fit].first < 508)
        ++fit;
    EXPECT_EQ(block, before[fit].second);
    before.erase(before.begin() + long(fit));
    EXPECT_EQ(field(file(), block + avb::kSize), 122);
    EXPECT_EQ(field(file(), block + avb::kNext), 0);
    ASSERT_EQ(field(file(), block + avb::kCount), 60);
    for (int32_t i = 0; i < 60; ++i) {
        const size_t at = size_t(block) + avb::kEntries + 8 * size_t(i);
        EXPECT_EQ(field(file(), at), before[size_t(2 * i + 1)].first) << i;
        EXPECT_EQ(field(file(), at + 4), before[size_t(2 * i + 1)].second) << i;
    }
    EXPECT_EQ(get(*db, "k"), std::string(lastSize, 'v'));
    expectWellFormed(file());
}

} // namespace
} // namespace cw::db::test
