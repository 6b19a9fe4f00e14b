// The library between programs, on real files: two writers at once lose
// nothing, a database held by another program answers "in use" within the
// wait, and a full file system fails a store without changing the file.

#include "checker.h"
#include "filesnapshot.h"
#include "lockwait.h"
#include "session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace cw::db::test
{
namespace
{

class TempFolder
{
public:
    TempFolder()
    {
        char name[] = "/tmp/zelgdbm-process-XXXXXX";
        // If mkdtemp fails, mPath stays empty and the destructor removes nothing.
        mPath = ::mkdtemp(name) ? name : "";
    }
    ~TempFolder()
    {
        if (!mPath.empty())
            std::system(("rm -rf '" + mPath + "'").c_str());
    }
    std::string file(const char *name) const { return mPath + "/" + name; }
    const std::string &path() const { return mPath; }

private:
    std::string mPath;
};

std::string keyOf(int writer, int i)
{
    return "w" + std::to_string(writer) + "-" + std::to_string(i);
}

// Length varies with i, e.g. writer 2, i = 30: 50 + 1110 % 900 = 260 copies of 'c' followed by
// "30"; at most 949 letters plus digits, within the 4096-byte read buffers below.
std::string valueOf(int writer, int i)
{
    return std::string(size_t(50 + (i * 37) % 900), char('a' + writer)) + std::to_string(i);
}

// Runs body in a child process; returns its exit status (-1: it died).
template <typename F> int inChild(F &&body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal reports -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void createEmpty(const std::string &path)
{
    // An existing empty file, which the first store through a Session lays out.
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
}

std::vector<std::string> problemsOf(const std::string &path)
{
    std::vector<uint8_t> bytes;
    bool recovered = false;
    // The recovered flag is ignored here; only the checker's findings count.
    if (FileSnapshot::take(systemFileOpener(), path, &bytes, &recovered) != 0)
        return {"unreadable"};
    return Checker(bytes).check();
}

TEST(Processes, TwoWritersAtOnceLoseNothing)
{
    TempFolder dir;
    const std::string db = dir.file("characters.dat");
    createEmpty(db);
    Session setup(systemFileOpener());
    for (int i = 0; i < 60; ++i)
        ASSERT_EQ(setup.write(db.c_str(), keyOf(0, i).c_str(), valueOf(0, i).c_str()), 0);

    constexpr int kRounds = 3;
    constexpr int kPerWriter = 400;
    for (int round = 0; round < kRounds; ++round) {
        int start[2];
        // The pipe is a start barrier: each child blocks in read until every write end is closed
        // and it sees end of file.
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> pids;
        for (int writer = 1; writer <= 2; ++writer) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(start[1]);
                char go;
                (void)!::read(start[0], &go, 1); // both start when the pipe closes
                Session session(systemFileOpener());
                int failures = 0;
                for (int i = 0; i < kPerWriter; ++i) {
                    // Keys are numbered across rounds, e.g. round 2, i = 399 gives 1199, so no
                    // round replaces an earlier key.
                    const int n = round * kPerWriter + i;
                    failures += session.write(db.c_str(), keyOf(writer, n).c_str(),
                                              valueOf(writer, n).c_str()) != 0;
                }
                ::_exit(failures > 100 ? 100 : failures);
            }
            pids.push_back(pid);
        }
        ::close(start[0]);
        ::close(start[1]);
        for (pid_t pid : pids) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
    }
    std::vector<char> out(4096);
    int lost = 0;
    // Checks all 60 seed keys and both writers' 1200 keys each, comparing values too.
    for (int i = 0; i < 60; ++i)
        lost += setup.read(db.c_str(), keyOf(0, i).c_str(), out.data()) != 0 ||
                valueOf(0, i) != out.data();
    for (int writer = 1; writer <= 2; ++writer) {
        for (int n = 0; n < kRounds * kPerWriter; ++n)
            lost += setup.read(db.c_str(), keyOf(writer, n).c_str(), out.data()) != 0 ||
                    valueOf(writer, n) != out.data();
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(problemsOf(db), std::vector<std::string>());
    // No journal file may be left behind after the stores.
    EXPECT_NE(::access((db + "-journal").c_str(), F_OK), 0);
}

TEST(Processes, HeldDatabaseAnswersInUseWithinTheWait)
{
    TempFolder dir;
    const std::string db = dir.file("powers.dat");
    createEmpty(db);
    Session setup(systemFileOpener());
    ASSERT_EQ(setup.write(db.c_str(), "k", "v"), 0);

    // This process writes (exclusive lock): another one can neither read nor write.
    ASSERT_EQ(setup.open(db.c_str(), 0, 1), 0);
    const int answered = inChild([&] {
        setLockTimeoutMs(300);
        Session other(systemFileOpener());
        char out[64];
        const auto start = std::chrono::steady_clock::now();
        const bool inUse = other.write(db.c_str(), "k", "x") == kInUse &&
                           other.read(db.c_str(), "k", out) == kInUse &&
                           other.open(db.c_str(), 0, 0) == kInUse;
        const auto waited = std::chrono::steady_clock::now() - start;
        // Three calls, each waiting out a 300 ms lock timeout, must take at least 900 ms but
        // finish well before 3 s.
        return inUse && waited >= std::chrono::milliseconds(900) && waited < std::chrono::seconds(3)
                   ? 0
                   : 1;
    });
    EXPECT_EQ(answered, 0);
    ASSERT_EQ(setup.close(), 0);

    // A reader (shared lock) lets other readers in and keeps writers out.
    ASSERT_EQ(setup.open(db.c_str(), 0, 0), 0);
    const int shared = inChild([&] {
        setLockTimeoutMs(200);
        Session other(systemFileOpener());
        char out[64];
        return other.read(db.c_str(), "k", out) == 0 && other.write(db.c_str(), "k", "x") == kInUse
                   ? 0
                   : 1;
    });
    EXPECT_EQ(shared, 0);
    ASSERT_EQ(setup.close(), 0);
    char out[64];
    EXPECT_EQ(setup.read(db.c_str(), "k", out), 0);
    EXPECT_STREQ(out, "v");
}

// A small tmpfs filled up to leave 0, 1, 2, ... pages free.
TEST(Processes, FullFileSystemFailsTheStoreAndKeepsTheFile)
{
    TempFolder dir;
    // Mounting needs root; the tmpfs is mounted over the temporary folder, so every file below
    // lands on the 512 KiB file system.
    if (::geteuid() != 0 || ::mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=512k") != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root (or a permitted mount): the full-disk "
                        "case on a real file system is not run here";
    struct Unmount {
        std::string path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{dir.path()};

    const std::string db = dir.file("objects.dat");
    createEmpty(db);
    Session session(systemFileOpener());
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(session.write(db.c_str(), keyOf(0, i).c_str(), valueOf(0, i).c_str()), 0);
    const std::string filler = dir.file("filler");
    const std::string big(20000, 'B');

    int failed = 0;
    bool stored = false;
    // Each round gives back one more free page, stopping at the first store of the 20000-byte
    // value that succeeds.
    for (int freePages = 0; freePages < 40 && !stored; ++freePages) {
        std::vector<uint8_t> before;
        bool recovered = false;
        // before is compared with the file after a failed store.
        ASSERT_EQ(FileSnapshot::take(systemFileOpener(), db, &before, &recovered), 0);
        // Fill the file system, then give back freePages pages.
        const int fd = ::open(filler.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const std::vector<char> page(4096, 'f');
        off_t size = 0;
        // Writes whole pages until a write comes up short, which fills the file system.
        while (::write(fd, page.data(), page.size()) == ssize_t(page.size()))
            size += off_t(page.size());
        // max keeps the truncation length from going below zero when fewer pages were written than
        // are to be freed.
        ASSERT_EQ(::ftruncate(fd, std::max<off_t>(0, size - off_t(freePages) * 4096)), 0);
        ::close(fd);

        const int32_t code = session.write(db.c_str(), "big", big.c_str());
        std::vector<uint8_t> now;
        ASSERT_EQ(FileSnapshot::take(systemFileOpener(), db, &now, &recovered), 0);
        // The file must not need recovery after a store attempt, successful or not.
        EXPECT_FALSE(recovered);
        EXPECT_NE(::access((db + "-journal").c_str(), F_OK), 0) << freePages;
        if (code == 0) {
            stored = true;
        } else {
            ++failed;
            EXPECT_EQ(code, kFileWriteError) << freePages;
            // A failed store must leave every byte of the file as it was.
            EXPECT_EQ(now, before)
                << "a failed store changed the file with " << freePages << " pages free";
        }
        EXPECT_EQ(Checker(now).check(), std::vector<std::string>()) << freePages;
        ::unlink(filler.c_str());
    }
    EXPECT_TRUE(stored);
    // Zero free pages must fail at least once, or the full-disk path was never exercised.
    EXPECT_GT(failed, 0);
    std::printf("tmpfs: %d full-disk stores failed cleanly before one fitted\n", failed);
    // One extra byte for the terminator read writes after the value.
    std::vector<char> out(valueOf(0, 7).size() + 1);
    EXPECT_EQ(session.read(db.c_str(), keyOf(0, 7).c_str(), out.data()), 0);
    EXPECT_EQ(std::string(out.data()), valueOf(0, 7));
}

} // namespace
} // namespace cw::db::test
