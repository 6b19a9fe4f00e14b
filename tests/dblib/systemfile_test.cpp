// The operating system's file layer on real files: open modes, positioned
// reads and writes, length, resize, exists and remove, sharing with other
// handles, and the library's lock.

#include "randomfile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace cw::db
{
namespace
{

namespace fs = std::filesystem;

class SystemFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("zelgdbm_systemfile_" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "powers.dat").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<RandomFile> open(OpenMode mode)
    {
        return systemFileOpener().open(path.c_str(), mode, 0600);
    }
    std::string readAll(RandomFile &f, int64_t offset, size_t n)
    {
        std::string s(n, '?');
        size_t got = 0;
        EXPECT_EQ(f.readAt(offset, s.data(), n, &got), IoStatus::Ok);
        s.resize(got);
        return s;
    }

    fs::path dir;
    std::string path;
};

TEST_F(SystemFile, OpenModes)
{
    EXPECT_FALSE(open(OpenMode::ReadOnly));
    EXPECT_FALSE(open(OpenMode::ReadWrite));
    EXPECT_FALSE(fs::exists(path)); // neither creates the file
    auto f = open(OpenMode::ReadWriteCreate);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->writeAt(0, "abc", 3), IoStatus::Ok);
    f.reset();
    f = open(OpenMode::ReadWriteCreate); // an existing file is kept as it is
    ASSERT_TRUE(f);
    EXPECT_EQ(readAll(*f, 0, 3), "abc");
    f = open(OpenMode::ReadOnly);
    ASSERT_TRUE(f);
    EXPECT_NE(f->writeAt(0, "x", 1), IoStatus::Ok);
    EXPECT_EQ(readAll(*f, 0, 3), "abc");
    EXPECT_FALSE(systemFileOpener().open((dir / "no" / "such.dat").string().c_str(),
                                         OpenMode::ReadWriteCreate, 0600));
}

TEST_F(SystemFile, PositionedReadsWritesAndLength)
{
    auto f = open(OpenMode::ReadWriteCreate);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->writeAt(4, "world", 5), IoStatus::Ok);
    ASSERT_EQ(f->writeAt(0, "hell", 4), IoStatus::Ok);
    int64_t length = -1;
    ASSERT_EQ(f->length(&length), IoStatus::Ok);
    EXPECT_EQ(length, 9);
    EXPECT_EQ(readAll(*f, 2, 5), "llwor");
    EXPECT_EQ(readAll(*f, 6, 100), "rld"); // short at the end of the file
    EXPECT_EQ(readAll(*f, 50, 4), "");     // beyond it: nothing, and no error
    // A write beyond the end leaves a gap of zeros.
    ASSERT_EQ(f->writeAt(12, "!", 1), IoStatus::Ok);
    EXPECT_EQ(readAll(*f, 8, 5), std::string("d\0\0\0!", 5));
    // A block larger than any the engine moves, to cross internal chunking.
    const std::string big(3 << 20, 'b');
    ASSERT_EQ(f->writeAt(1000, big.data(), big.size()), IoStatus::Ok);
    EXPECT_EQ(readAll(*f, 1000, big.size()), big);
    ASSERT_EQ(f->sync(), IoStatus::Ok);

    char c = 0;
    size_t got = 1;
    EXPECT_EQ(f->readAt(-1, &c, 1, &got), IoStatus::SeekFailed);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(f->writeAt(-1, "x", 1), IoStatus::SeekFailed);
    EXPECT_EQ(f->resize(-1), IoStatus::SeekFailed);
}

TEST_F(SystemFile, ResizeDropsAndZeroFills)
{
    auto f = open(OpenMode::ReadWriteCreate);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->writeAt(0, "0123456789", 10), IoStatus::Ok);
    ASSERT_EQ(f->resize(4), IoStatus::Ok);
    int64_t length = -1;
    ASSERT_EQ(f->length(&length), IoStatus::Ok);
    EXPECT_EQ(length, 4);
    ASSERT_EQ(f->resize(8), IoStatus::Ok);
    EXPECT_EQ(readAll(*f, 0, 20), std::string("0123\0\0\0\0", 8));
    ASSERT_EQ(f->resize(0), IoStatus::Ok);
    ASSERT_EQ(f->length(&length), IoStatus::Ok);
    EXPECT_EQ(length, 0);
    // Writes after a resize land where asked, not at a stale position.
    ASSERT_EQ(f->writeAt(2, "x", 1), IoStatus::Ok);
    EXPECT_EQ(readAll(*f, 0, 3), std::string("\0\0x", 3));
}

TEST_F(SystemFile, ExistsAndRemove)
{
    FileOpener &files = systemFileOpener();
    EXPECT_FALSE(files.exists(path.c_str()));
    EXPECT_TRUE(files.remove(path.c_str())); // nothing there is success
    EXPECT_TRUE(files.exists(dir.string().c_str()));
    ASSERT_TRUE(open(OpenMode::ReadWriteCreate));
    EXPECT_TRUE(files.exists(path.c_str()));
    EXPECT_TRUE(files.remove(path.c_str()));
    EXPECT_FALSE(files.exists(path.c_str()));
    EXPECT_FALSE(files.remove(dir.string().c_str())); // a folder is not a file to delete
    EXPECT_TRUE(fs::exists(dir));
}

// Another program (the game) reads and writes the file while it is open
// here, and a file open here can be deleted (a finished journal).
TEST_F(SystemFile, OthersShareTheOpenFile)
{
    auto writer = open(OpenMode::ReadWriteCreate);
    ASSERT_TRUE(writer);
    ASSERT_EQ(writer->writeAt(0, "shared", 6), IoStatus::Ok);
    auto reader = open(OpenMode::ReadOnly);
    ASSERT_TRUE(reader);
    EXPECT_EQ(readAll(*reader, 0, 6), "shared");
    auto second = open(OpenMode::ReadWrite);
    ASSERT_TRUE(second);
    ASSERT_EQ(second->writeAt(0, "S", 1), IoStatus::Ok);
    EXPECT_EQ(readAll(*writer, 0, 6), "Shared");
    reader.reset();
    second.reset();

    EXPECT_TRUE(systemFileOpener().remove(path.c_str()));
    writer.reset();
    EXPECT_FALSE(systemFileOpener().exists(path.c_str()));
}

TEST_F(SystemFile, LockIsTakenAgainAndChangesKind)
{
    auto a = open(OpenMode::ReadWriteCreate);
    auto b = open(OpenMode::ReadWrite);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->lock(LockKind::Shared, 0), IoStatus::Ok);
    EXPECT_EQ(b->lock(LockKind::Shared, 0), IoStatus::Ok); // readers together
    EXPECT_EQ(a->lock(LockKind::Shared, 0), IoStatus::Ok); // asked again: still held
    b.reset();
    EXPECT_EQ(a->lock(LockKind::Exclusive, 0), IoStatus::Ok); // shared becomes exclusive
    EXPECT_EQ(a->lock(LockKind::Exclusive, 0), IoStatus::Ok);
    EXPECT_EQ(a->lock(LockKind::Shared, 0), IoStatus::Ok); // and back
}

#ifdef _WIN32
// Windows locks belong to the handle, so two handles of one process contend
// as two programs would. (POSIX record locks belong to the process: the same
// wait is tested there between processes.)
TEST_F(SystemFile, LockWaitsThenReportsBusy)
{
    using Clock = std::chrono::steady_clock;
    auto a = open(OpenMode::ReadWriteCreate);
    auto b = open(OpenMode::ReadWrite);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->writeAt(0, "data", 4), IoStatus::Ok);
    ASSERT_EQ(a->lock(LockKind::Exclusive, 0), IoStatus::Ok);

    const auto start = Clock::now();
    EXPECT_EQ(b->lock(LockKind::Shared, 150), IoStatus::Busy);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(140));
    EXPECT_EQ(b->lock(LockKind::Exclusive, 0), IoStatus::Busy);
    // The lock lies beyond the data: the other handle still reads and writes it.
    EXPECT_EQ(readAll(*b, 0, 4), "data");
    EXPECT_EQ(b->writeAt(4, "!", 1), IoStatus::Ok);

    ASSERT_EQ(a->lock(LockKind::Shared, 0), IoStatus::Ok); // exclusive becomes shared
    EXPECT_EQ(b->lock(LockKind::Shared, 0), IoStatus::Ok); // so readers may join
    EXPECT_EQ(a->lock(LockKind::Exclusive, 50), IoStatus::Busy);
    b.reset();
    auto c = open(OpenMode::ReadWrite);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->lock(LockKind::Exclusive, 0), IoStatus::Busy); // a kept its shared lock
    a.reset();                                                  // closing releases it
    EXPECT_EQ(c->lock(LockKind::Exclusive, 0), IoStatus::Ok);
}
#endif

} // namespace
} // namespace cw::db
