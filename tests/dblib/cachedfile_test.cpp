// The page cache in front of the file always reads what the file holds.

#include "cachedfile.h"
#include "memoryfile.h"

#include <gtest/gtest.h>

#include <numeric>

namespace cw::db
{
namespace
{

TEST(CachedFile, ReadsMatchTheFileThroughWritesAndGrowth)
{
    for (const bool keepFirstReads : {true, false}) {
        SCOPED_TRACE(keepFirstReads);
        MemoryOpener files;
        std::vector<uint8_t> &bytes = files.files["c"];
        bytes.resize(10000);
        std::iota(bytes.begin(), bytes.end(), uint8_t(0));
        CachedFile file(files.open("c", OpenMode::ReadWrite, 0), keepFirstReads);

        auto expectSame = [&](int64_t offset, size_t n) {
            std::vector<uint8_t> got(n, 0xEE);
            size_t count = 0;
            ASSERT_EQ(file.readAt(offset, got.data(), n, &count), IoStatus::Ok);
            const size_t want =
                offset >= int64_t(bytes.size()) ? 0 : std::min(n, bytes.size() - size_t(offset));
            ASSERT_EQ(count, want) << offset;
            EXPECT_TRUE(std::equal(got.begin(), got.begin() + long(count), bytes.begin() + offset));
        };
        expectSame(0, 100);     // page 0 now cached
        expectSame(4000, 4200); // pages 0 and 1 complete, page 2 (end of file) not kept
        ASSERT_EQ(file.writeAt(50, "xyz", 3), IoStatus::Ok);
        expectSame(0, 8192);
        ASSERT_EQ(file.writeAt(12000, "end", 3), IoStatus::Ok); // grows the file, leaving a hole
        expectSame(9990, 2013);
        expectSame(8192, 4096);
        ASSERT_EQ(file.writeAt(4090, "across", 6), IoStatus::Ok);
        expectSame(4000, 200);
        ASSERT_EQ(file.resize(0), IoStatus::Ok);
        expectSame(0, 10);
    }
}

} // namespace
} // namespace cw::db
