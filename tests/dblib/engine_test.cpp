// The engine's algorithms on the cases where layout decisions happen:
// splitting, directory doubling, space reuse and the pushed free-space blocks.

#include "dbtestutil.h"

#include "hash.h"

#include <algorithm>
#include <set>

namespace cw::db::test
{
namespace
{

// Keys whose hash values share their top `bits` bits with the first one.
std::vector<std::string> keysSharingTopBits(int bits, int count)
{
    std::vector<std::string> keys;
    int32_t prefix = -1;
    for (int i = 0; int(keys.size()) < count; ++i) {
        const std::string k = keyName(i);
        const int32_t top = hashKey(k.data(), k.size()) >> (31 - bits);
        if (prefix < 0)
            prefix = top;
        if (top == prefix)
            keys.push_back(k);
    }
    return keys;
}

using Engine = NewDatabaseTest;

TEST_F(Engine, FortyNinthKeySplitsTheOnlyBucket)
{
    for (int i = 0; i < 48; ++i)
        ASSERT_EQ(put(*db, keyName(i), "v" + std::to_string(i)), 0);
    const std::vector<int32_t> before(db->directory().begin(), db->directory().end());
    EXPECT_EQ(std::set<int32_t>(before.begin(), before.end()).size(), 1u);
    const int32_t nextBlock = field(file(), hdr::kNextBlock);

    ASSERT_EQ(put(*db, keyName(48), "v48"), 0);
    const auto &dir = db->directory();
    EXPECT_EQ(field(file(), hdr::kDirBits), 8);
    // Both halves come from fresh blocks at the end; the first half takes the
    // lower half of the directory.
    EXPECT_EQ(dir[0], nextBlock);
    EXPECT_EQ(dir[255], nextBlock + 1024);
    EXPECT_EQ(std::count(dir.begin(), dir.end(), nextBlock), 128);
    EXPECT_TRUE(hasFreeChunk(file(), 1024, 2048)); // the old bucket
    for (int i = 0; i < 49; ++i)
        EXPECT_EQ(get(*db, keyName(i)), "v" + std::to_string(i));
    expectWellFormed(file());
    const std::vector<std::string> keys = keysInOrder(*db);
    EXPECT_EQ(keys, iterationOrderOf(file()));
    EXPECT_EQ(keys.size(), 49u); // each shared bucket visited once
}

TEST_F(Engine, SplitRepeatsWhileAllKeysFallIntoOneHalf)
{
    const std::vector<std::string> keys = keysSharingTopBits(3, 49);
    for (const std::string &k : keys)
        ASSERT_EQ(put(*db, k, "x"), 0);
    EXPECT_EQ(field(file(), hdr::kDirBits), 8);
    // At least four splits in one store: the keys' bucket has 4 or more bits
    // and is named by its aligned run of 256 >> bits entries.
    const int32_t home = db->directory()[size_t(hashKey(keys[0].data(), keys[0].size()) >> 23)];
    const int32_t bits = field(file(), home + bkt::kBits);
    EXPECT_GE(bits, 4);
    EXPECT_EQ(std::count(db->directory().begin(), db->directory().end(), home), 256 >> bits);
    for (const std::string &k : keys)
        EXPECT_EQ(get(*db, k), "x");
    expectWellFormed(file());
    EXPECT_EQ(keysInOrder(*db), iterationOrderOf(file()));
}

TEST_F(Engine, DirectoryDoublesAndOldDirectoryIsFreed)
{
    const std::vector<std::string> keys = keysSharingTopBits(8, 49);
    for (size_t i = 0; i < keys.size(); ++i) {
        ASSERT_EQ(put(*db, keys[i], "value"), 0);
        if (field(file(), hdr::kDirBits) == 9)
            break;
    }
    ASSERT_EQ(field(file(), hdr::kDirBits), 9);
    EXPECT_EQ(field(file(), hdr::kDirSize), 2048);
    EXPECT_NE(field(file(), hdr::kDirAddress), 1024);
    EXPECT_TRUE(hasFreeChunk(file(), 1024, 1024));
    EXPECT_EQ(db->directory().size(), 512u);
    expectWellFormed(file());
    for (const std::string &k : keys)
        EXPECT_EQ(get(*db, k), "value");
}

TEST_F(Engine, ReplaceWithSameSizeReusesTheEntry)
{
    ASSERT_EQ(put(*db, "k", "aaaa"), 0);
    const int32_t slot = homeSlot(hashKey("k", 1), 48);
    const size_t el = 2048 + bkt::kElements + size_t(slot) * bkt::kElementSize;
    const int32_t address = field(file(), el + bkt::kEntryAddress);
    ASSERT_EQ(put(*db, "k", "bbbb"), 0);
    EXPECT_EQ(field(file(), el + bkt::kEntryAddress), address);
    EXPECT_EQ(get(*db, "k"), "bbbb");
    ASSERT_EQ(put(*db, "k", "a longer value"), 0);
    EXPECT_NE(field(file(), el + bkt::kEntryAddress), address);
    EXPECT_TRUE(hasFreeChunk(file(), 5, address));
    EXPECT_EQ(get(*db, "k"), "a longer value");
    EXPECT_EQ(keysInOrder(*db).size(), 1u);
    EXPECT_EQ(db->store("k", 1, "zz", 2, false), kCannotReplace);
    EXPECT_EQ(get(*db, "k"), "a longer value");
    expectWellFormed(file());
}

TEST_F(Engine, RemaindersOfFourBytesOrLessAreDropped)
{
    // The first entry comes from the bucket's chunk {1024 at 3072}.
    ASSERT_EQ(put(*db, "a", std::string(1019, 'x')), 0); // 1020 bytes: 4 left over
    EXPECT_EQ(field(file(), 2048 + bkt::kAvailCount), 0);
    EXPECT_EQ(field(file(), hdr::kAvailCount), 0);
    ASSERT_EQ(put(*db, "b", std::string(1018, 'x')), 0); // fresh block at 4096, 5 left over
    EXPECT_EQ(field(file(), hdr::kNextBlock), 5120);
    EXPECT_TRUE(hasFreeChunk(file(), 5, 4096 + 1019));
    expectWellFormed(file());
}

TEST_F(Engine, FreeSpaceBlocksArePushedAndPopped)
{
    // Entries of a block or more, replaced by larger ones, fill the header's table.
    const int32_t availSize = field(file(), hdr::kAvailSize);
    int i = 0;
    for (; i < 200 && field(file(), hdr::kAvailNext) == 0; ++i) {
        ASSERT_EQ(put(*db, keyName(i), std::string(1500, 'a')), 0);
        ASSERT_EQ(put(*db, keyName(i), std::string(2500, 'b')), 0);
    }
    ASSERT_NE(field(file(), hdr::kAvailNext), 0) << "no block pushed";
    const int32_t block = field(file(), hdr::kAvailNext);
    EXPECT_EQ(field(file(), block + avb::kSize), availSize);
    // The block's own space came from the full table, so one entry less was halved.
    EXPECT_EQ(field(file(), block + avb::kCount), (availSize - 1) / 2);
    EXPECT_EQ(field(file(), block + avb::kNext), 0);
    EXPECT_LT(field(file(), hdr::kAvailCount), availSize);
    expectWellFormed(file());

    for (int k = 0; k < i; ++k)
        EXPECT_EQ(get(*db, keyName(k)), std::string(2500, 'b'));

    // Empty the header's table (leaking its chunks, which is harmless): the
    // next allocation that the bucket cannot serve reads the block back.
    db.reset();
    std::vector<uint8_t> &f = files.files["t.db"];
    const int32_t blockCount = field(f, block + avb::kCount);
    put32(f.data() + hdr::kAvailCount, 0);
    std::fill(f.begin() + hdr::kAvailTable, f.begin() + 1024, 0);
    db = openMem(files, "t.db", 1);
    ASSERT_EQ(put(*db, "big", std::string(6000, 'd')), 0);
    EXPECT_EQ(field(file(), hdr::kAvailNext), 0);
    EXPECT_EQ(field(file(), hdr::kAvailSize), availSize);
    EXPECT_GE(field(file(), hdr::kAvailCount), blockCount);
    EXPECT_TRUE(hasFreeChunk(file(), availBlockLength(availSize), block));
    expectWellFormed(file());
    EXPECT_EQ(get(*db, "big"), std::string(6000, 'd'));
}

TEST_F(Engine, ProbingWrapsAndEndsAfterOneCycle)
{
    // Two keys whose home slot is the last one: the second wraps to slot 0.
    std::vector<std::string> last;
    for (int i = 0; last.size() < 2; ++i) {
        const std::string k = keyName(i);
        if (homeSlot(hashKey(k.data(), k.size()), 48) == 47)
            last.push_back(k);
    }
    ASSERT_EQ(put(*db, last[0], "first"), 0);
    ASSERT_EQ(put(*db, last[1], "second"), 0);
    EXPECT_EQ(field(file(), 2048 + bkt::kElements + 47 * 20),
              hashKey(last[0].data(), last[0].size()));
    EXPECT_EQ(field(file(), 2048 + bkt::kElements), hashKey(last[1].data(), last[1].size()));
    EXPECT_EQ(get(*db, last[1]), "second");

    // A full bucket without the key: the lookup ends after one cycle.
    for (int i = 0; field(file(), 2048 + bkt::kCount) < 48; ++i)
        ASSERT_EQ(put(*db, "fill" + std::to_string(i), "f"), 0);
    int32_t code = 0;
    get(*db, "absent", &code);
    EXPECT_EQ(code, kItemNotFound);
}

TEST_F(Engine, IterationEnds)
{
    Bytes key;
    bool found = true;
    EXPECT_EQ(db->firstKey(&key, &found), 0);
    EXPECT_FALSE(found);
    ASSERT_EQ(put(*db, "only", "1"), 0);
    EXPECT_EQ(db->firstKey(&key, &found), 0);
    ASSERT_TRUE(found);
    Bytes next;
    EXPECT_EQ(db->nextKey(key.data(), int32_t(key.size()), &next, &found), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(db->nextKey("absent", 6, &next, &found), 0);
    EXPECT_FALSE(found);
}

TEST_F(Engine, SameStoresLayTheSameFile)
{
    MemoryOpener other;
    auto second = openMem(other, "t.db", 2);
    for (int i = 0; i < 300; ++i) {
        const std::string value(size_t(i * 37 % 1500), char('a' + i % 26));
        ASSERT_EQ(put(*db, keyName(i % 200), value), 0);
        ASSERT_EQ(put(*second, keyName(i % 200), value), 0);
    }
    EXPECT_EQ(file(), other.files["t.db"]);
    expectWellFormed(file());
}

} // namespace
} // namespace cw::db::test
