// The seven exports of the shared library on real files: results, stored
// bytes, and what each call leaves open.

#include "zelgdbm.h"

#include "checker.h"
#include "database.h"
#include "errors.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace cw::db
{
namespace
{

namespace fs = std::filesystem;

// Each test gets a fresh directory holding an existing, zero-length database file; on teardown
// every file there that begins with the magic number must pass the checker.
class Exports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The random seed and the test name in the path keep each test's files apart from those of
        // other tests.
        dir = fs::temp_directory_path() /
              ("zelgdbm_exports_" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers from an earlier run with the same seed and name are removed first so they
        // cannot change the results.
        fs::remove_all(dir);
        fs::create_directories(dir);
        db = (dir / "characters.dat").string();
        // A zero-length file differs from a missing one: reading it gives kEmptyDatabase, while a
        // missing path gives kFileOpenError.
        std::ofstream(db).flush(); // an existing empty file
    }
    void TearDown() override
    {
        // Every database the calls produced passes the checker.
        for (const auto &entry : fs::directory_iterator(dir)) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                             std::istreambuf_iterator<char>());
            // Files shorter than four bytes or with other first bytes, such as the empty database
            // or the foreign file, are skipped.
            if (bytes.size() >= 4 && get32(bytes.data()) == kMagic) {
                for (const std::string &p : Checker(bytes).check())
                    ADD_FAILURE() << entry.path() << ": " << p;
            }
        }
        fs::remove_all(dir);
    }

    // The stored data bytes of key, read with the engine.
    std::string stored(const std::string &key)
    {
        int32_t error = 0;
        auto h = Database::open(systemFileOpener(), db.c_str(), 0, 0, 0400, &error);
        EXPECT_TRUE(h) << error;
        Bytes data;
        // Keys are stored with their terminating NUL, so "raw" is looked up as 4 bytes.
        EXPECT_EQ(h->fetch(key.c_str(), int32_t(key.size() + 1), &data), 0);
        return std::string(data.begin(), data.end());
    }

    fs::path dir;
    std::string db;
};

// CloseGDBM returns 1 when nothing is open and 0 when it closes something, so 1 here shows the
// failed write left nothing open.
TEST_F(Exports, WriteOnMissingPathCreatesNothing)
{
    const std::string missing = (dir / "missing.dat").string();
    EXPECT_EQ(WriteGDBM(missing.c_str(), "k", "v"), kFileOpenError);
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(CloseGDBM(), 1);
}

TEST_F(Exports, WriteStoresTextAndRawRecords)
{
    // A value ending in "UDT~" is stored raw: the marker is dropped and "~" becomes NUL, so
    // "ab~cUDT~" gives the 4 bytes a, b, NUL, c. Other values, including "UD", which is too short
    // for the marker, are stored as text with a trailing NUL.
    EXPECT_EQ(WriteGDBM(db.c_str(), "raw", "ab~cUDT~"), 0);
    EXPECT_EQ(stored("raw"), std::string("ab\0c", 4));
    EXPECT_EQ(WriteGDBM(db.c_str(), "text", "abc"), 0);
    EXPECT_EQ(stored("text"), std::string("abc\0", 4));
    EXPECT_EQ(WriteGDBM(db.c_str(), "short", "UD"), 0);
    EXPECT_EQ(stored("short"), std::string("UD\0", 3));
    // Writing an existing key replaces its data.
    EXPECT_EQ(WriteGDBM(db.c_str(), "text", "second"), 0);
    EXPECT_EQ(stored("text"), std::string("second\0", 7));
    EXPECT_EQ(CloseGDBM(), 1);
}

TEST_F(Exports, ReadReturnsTextUpToTheFirstNul)
{
    char out[256] = "untouched";
    EXPECT_EQ(ReadGDBM(db.c_str(), "k", out), kEmptyDatabase);
    ASSERT_EQ(WriteGDBM(db.c_str(), "k", "xy~zUDT~"), 0);
    EXPECT_EQ(ReadGDBM(db.c_str(), "k", out), 0);
    // The stored bytes are x, y, NUL, z, and the read stops at the NUL.
    EXPECT_STREQ(out, "xy");
    EXPECT_EQ(ReadGDBM(db.c_str(), "absent", out), kFileReadError);
    EXPECT_EQ(CloseGDBM(), 1);
}

TEST_F(Exports, ListGivesKeysInIterationOrder)
{
    char out[256];
    // The '#' fill shows which bytes the list call wrote: each key is followed by NUL and '~', and
    // a final NUL ends the list, so "zz" gives "zz\0~\0".
    std::memset(out, '#', sizeof out);
    ASSERT_EQ(WriteGDBM(db.c_str(), "zz", "1"), 0);
    EXPECT_EQ(ListGDBM(db.c_str(), out), 0);
    EXPECT_EQ(std::string(out, 5), std::string("zz\0~\0", 5));
    ASSERT_EQ(WriteGDBM(db.c_str(), "a", "2"), 0);
    EXPECT_EQ(ListGDBM(db.c_str(), out), 0);
    // Iteration order: "a" (hash index lower) or "zz" first, per the hash.
    const std::string both(out, 8);
    EXPECT_TRUE(both == std::string("a\0~zz\0~\0", 8) || both == std::string("zz\0~a\0~\0", 8))
        << both;
    int32_t error = 0;
    auto h = Database::open(systemFileOpener(), db.c_str(), 0, 0, 0400, &error);
    Bytes first;
    bool found = false;
    ASSERT_EQ(h->firstKey(&first, &found), 0);
    // std::string(out) stops at the first NUL, giving the first listed key; firstKey includes the
    // key's NUL, which end() - 1 drops.
    EXPECT_EQ(std::string(out), std::string(first.begin(), first.end() - 1));
    EXPECT_EQ(CloseGDBM(), 1);
}

TEST_F(Exports, ListOfAnEmptyDatabaseLeavesTheBufferAlone)
{
    // Opening the zero-length file as a writer lays out an empty database, so the list then
    // succeeds without writing anything, unlike the kEmptyDatabase a zero-length file gives.
    ASSERT_EQ(OpenGDBM(db.c_str(), 0, ZELGDBM_WRITER), 0); // lays out the empty file
    ASSERT_EQ(CloseGDBM(), 0);
    char out[16] = "untouched";
    EXPECT_EQ(ListGDBM(db.c_str(), out), 0);
    EXPECT_STREQ(out, "untouched");
}

TEST_F(Exports, ForeignAndEmptyFiles)
{
    const std::string foreign = (dir / "foreign.dat").string();
    // The first four bytes are not the magic number; each of the three calls below prints the
    // value it read.
    std::ofstream(foreign, std::ios::binary)
        << std::string("\xCE\x9A\x57\x13", 4) << std::string(100, 'x');
    char out[16];
    testing::internal::CaptureStdout();
    EXPECT_EQ(ReadGDBM(foreign.c_str(), "k", out), kBadMagicNumber);
    EXPECT_EQ(WriteGDBM(foreign.c_str(), "k", "v"), kBadMagicNumber);
    // The same foreign file gives kFileOpenError from OpenGDBM but kBadMagicNumber from the read
    // and write calls.
    EXPECT_EQ(OpenGDBM(foreign.c_str(), 0, 0), kFileOpenError);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Magic Number = 13579ace\nMagic Number = 13579ace\nMagic Number = 13579ace\n");
    EXPECT_EQ(ReadGDBM(db.c_str(), "k", out), kEmptyDatabase);
    EXPECT_EQ(ListGDBM(db.c_str(), out), kEmptyDatabase);
    EXPECT_EQ(CloseGDBM(), 1);
}

TEST_F(Exports, OpenThenOneFetchStoreOrClose)
{
    EXPECT_EQ(CloseGDBM(), 1);
    EXPECT_EQ(OpenGDBM(db.c_str(), 0, ZELGDBM_WRITER), 0);
    EXPECT_EQ(CloseGDBM(), 0);
    EXPECT_EQ(CloseGDBM(), 1);

    EXPECT_EQ(OpenGDBM(db.c_str(), 0, ZELGDBM_WRITER | ZELGDBM_FAST), 0);
    EXPECT_EQ(StoreGDBM("hero", "Minute Man"), 0);
    // StoreGDBM and FetchGDBM close the database after one call, whether they succeed or fail, so
    // each needs its own OpenGDBM.
    EXPECT_EQ(CloseGDBM(), 1); // the store closed it

    char out[64];
    EXPECT_EQ(OpenGDBM(db.c_str(), 0, ZELGDBM_READER), 0);
    EXPECT_EQ(FetchGDBM("hero", out), 0);
    EXPECT_STREQ(out, "Minute Man");
    EXPECT_EQ(CloseGDBM(), 1);

    EXPECT_EQ(OpenGDBM(db.c_str(), 0, ZELGDBM_READER), 0);
    EXPECT_EQ(StoreGDBM("hero", "x"), kFileWriteError); // a reader can't store
    EXPECT_EQ(CloseGDBM(), 1);

    EXPECT_EQ(FetchGDBM("hero", out), kFileOpenError); // nothing open
    EXPECT_EQ(StoreGDBM("hero", "x"), kFileOpenError);
    EXPECT_EQ(OpenGDBM((dir / "none.dat").string().c_str(), 0, 0), kFileOpenError);
    EXPECT_EQ(CloseGDBM(), 1);

    const std::string created = (dir / "new.dat").string();
    // A block size of 1000 is refused; 4096 with ZELGDBM_NEWDB creates a file three blocks long.
    EXPECT_EQ(OpenGDBM(created.c_str(), 1000, ZELGDBM_WRCREAT), kFileOpenError); // block size
    EXPECT_EQ(OpenGDBM(created.c_str(), 4096, ZELGDBM_NEWDB), 0);
    EXPECT_EQ(CloseGDBM(), 0);
    EXPECT_EQ(fs::file_size(created), 3u * 4096);
}

TEST_F(Exports, NullArgumentsAndLongPaths)
{
    char out[16];
    EXPECT_EQ(OpenGDBM(nullptr, 0, 0), kIllegalData);
    EXPECT_EQ(ReadGDBM(nullptr, "k", out), kIllegalData);
    EXPECT_EQ(WriteGDBM(nullptr, "k", "v"), kIllegalData);
    EXPECT_EQ(ListGDBM(nullptr, out), kIllegalData);
    EXPECT_EQ(WriteGDBM(db.c_str(), nullptr, "v"), kIllegalData);
    EXPECT_EQ(WriteGDBM(db.c_str(), "k", nullptr), kIllegalData);
    // A null path leaves nothing open, but a null key or value after a valid path does, so
    // CloseGDBM returns 0 and must run before the next call.
    EXPECT_EQ(CloseGDBM(), 0); // a null key or value leaves the database open
    EXPECT_EQ(ReadGDBM(db.c_str(), nullptr, out), kIllegalData);
    EXPECT_EQ(CloseGDBM(), 0);
    EXPECT_EQ(OpenGDBM(db.c_str(), 0, ZELGDBM_WRITER), 0);
    EXPECT_EQ(StoreGDBM(nullptr, "v"), kIllegalData);
    EXPECT_EQ(FetchGDBM("k", nullptr), kIllegalData);
    EXPECT_EQ(CloseGDBM(), 0);

    // A path this long is refused with kFileOpenError and leaves nothing open.
    const std::string longPath = "/tmp/" + std::string(250, 'p');
    EXPECT_EQ(WriteGDBM(longPath.c_str(), "k", "v"), kFileOpenError);
    EXPECT_EQ(CloseGDBM(), 1);
}

} // namespace
} // namespace cw::db
