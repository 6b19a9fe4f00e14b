// A new database's layout, byte by byte, for each block size.

#include "dbtestutil.h"

namespace cw::db::test
{
namespace
{

// requested is the block size passed to openMem and blockSize the one the file gets, so the rows
// requesting 0 and 100 expect 1024; the other fields are the header values expected for that size.
struct BlockRow {
    int32_t requested;
    int32_t blockSize;
    int32_t dirBits;
    int32_t elements;
    int32_t availSize;
    int32_t availBlock;
};

class NewLayout : public ::testing::TestWithParam<BlockRow>
{
};

// A new file of kind 2 is exactly three blocks: the header at 0, the directory at b and one bucket
// at 2b. It is compared byte for byte with a buffer built here from the row.
TEST_P(NewLayout, HeaderDirectoryAndBucket)
{
    const BlockRow row = GetParam();
    const int32_t b = row.blockSize;
    MemoryOpener files;
    ASSERT_TRUE(openMem(files, "new.db", 2, row.requested));
    const std::vector<uint8_t> &f = files.files["new.db"];
    ASSERT_EQ(f.size(), size_t(3 * b));

    std::vector<uint8_t> want(size_t(3 * b), 0);
    const int32_t header[] = {kMagic,        b, b, b, row.dirBits, b, row.elements, 4 * b,
                              row.availSize, 0, 0};
    for (size_t i = 0; i < std::size(header); ++i)
        put32(want.data() + 4 * i, header[i]);
    // Every one of the b/4 directory slots names the single bucket at 2b; 2^dirBits slots of 4
    // bytes fill one block, e.g. 2^7 * 4 = 512.
    for (int32_t i = 0; i < b / 4; ++i)
        put32(want.data() + b + 4 * i, 2 * b);
    uint8_t *bucket = want.data() + 2 * b;
    put32(bucket, 1);
    put32(bucket + 4, b);
    put32(bucket + 8, 3 * b);
    // elements is how many 20-byte slots fit after the bucket's first 60 bytes, e.g. (512 - 60) /
    // 20 = 22.6, so 22; each slot's first word is -1.
    for (int32_t i = 0; i < row.elements; ++i)
        put32(bucket + 60 + 20 * i, -1);
    EXPECT_EQ(f, want);
    // These byte checks fix where the magic's bytes lie in the file, independently of put32.
    EXPECT_EQ(f[0], 0xAD);
    EXPECT_EQ(f[3], 0xFA);
    EXPECT_EQ(availBlockLength(row.availSize), row.availBlock);
    expectWellFormed(f);
}

// Requests of 0 and 100 fall back to 1024 blocks, whereas 1000 in the next test is refused.
INSTANTIATE_TEST_SUITE_P(BlockSizes, NewLayout,
                         ::testing::Values(BlockRow{512, 512, 7, 22, 58, 252},
                                           BlockRow{1024, 1024, 8, 48, 122, 508},
                                           BlockRow{0, 1024, 8, 48, 122, 508},
                                           BlockRow{100, 1024, 8, 48, 122, 508},
                                           BlockRow{2048, 2048, 9, 99, 250, 1020},
                                           BlockRow{4096, 4096, 10, 201, 506, 2044}));

TEST(NewLayoutErrors, BlockSizeNotPowerOfTwoWritesNothing)
{
    MemoryOpener files;
    int32_t error = 0;
    EXPECT_FALSE(openMem(files, "bad.db", 2, 1000, &error));
    EXPECT_EQ(error, kBlockSizeError);
    // operator[] inserts an empty entry if none exists, so this passes whether no file was made or
    // a zero-length one.
    EXPECT_TRUE(files.files["bad.db"].empty());
}

TEST(OpenKinds, FlagsAndEmptyFiles)
{
    MemoryOpener files;
    int32_t error = 0;
    EXPECT_FALSE(openMem(files, "missing.db", 0, 0, &error));
    EXPECT_EQ(error, kFileOpenError);
    EXPECT_FALSE(openMem(files, "missing.db", 1, 0, &error));
    EXPECT_EQ(error, kFileOpenError);
    // count() checks without inserting, unlike operator[], so kinds 0 and 1 created nothing.
    EXPECT_EQ(files.files.count("missing.db"), 0u);

    files.files["empty.db"];
    EXPECT_FALSE(openMem(files, "empty.db", 0, 0, &error));
    EXPECT_EQ(error, kEmptyDatabase);

    auto fast = openMem(files, "empty.db", 17);
    ASSERT_TRUE(fast);
    EXPECT_TRUE(fast->isWriter());
    EXPECT_TRUE(fast->fastWrite());
    // The layout of an existing empty file goes to disk with the first
    // store (one undoable change), or on flush or close.
    EXPECT_EQ(files.files["empty.db"].size(), 0u);
    EXPECT_EQ(fast->flush(), 0);
    // 3072 is three blocks of the default 1024.
    EXPECT_EQ(files.files["empty.db"].size(), 3072u);
    EXPECT_EQ(put(*fast, "k", "v"), 0);
    fast.reset();

    // Kind 3 starts over with an empty database.
    auto fresh = openMem(files, "empty.db", 3, 512);
    ASSERT_TRUE(fresh);
    // 1536 = 3 * 512: kind 3 lays the file out again with the requested block size, dropping the
    // stored key.
    EXPECT_EQ(files.files["empty.db"].size(), 1536u);
    EXPECT_EQ(keysInOrder(*fresh).size(), 0u);

    auto reader = openMem(files, "empty.db", 0);
    ASSERT_TRUE(reader);
    EXPECT_FALSE(reader->isWriter());
    EXPECT_EQ(put(*reader, "k", "v"), kReaderCantStore);
    EXPECT_EQ(reader->setOption(1, 20), kOptionAlreadySet);
    EXPECT_EQ(reader->setOption(2, 2), kIllegalOption);
    EXPECT_EQ(reader->setOption(3, 0), kIllegalOption);
    EXPECT_EQ(reader->setOption(2, 1), 0);
    EXPECT_TRUE(reader->fastWrite());
}

TEST(OpenKinds, ForeignMagicIsRefused)
{
    MemoryOpener files;
    std::vector<uint8_t> foreign(1024, 0);
    put32(foreign.data(), 0x13579ACE);
    files.files["foreign.db"] = foreign;
    int32_t error = 0;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(openMem(files, "foreign.db", 1, 0, &error));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Magic Number = 13579ace\n");
    EXPECT_EQ(error, kBadMagicNumber);
    // The refused open prints the foreign magic in lowercase hex and leaves the bytes unchanged.
    EXPECT_EQ(files.files["foreign.db"], foreign);
}

} // namespace
} // namespace cw::db::test
