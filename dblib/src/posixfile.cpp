/*
 * Implements the file interface on POSIX descriptors. PosixOpener maps an open mode to open(2)
 * flags and wraps the descriptor in a PosixFile, which owns it and closes it. Reads and writes use
 * pread and pwrite at explicit offsets, so no file position is shared, and both loop until the
 * request is done, retrying on EINTR. The lock is an fcntl record lock on one byte at kLockOffset,
 * polled every 10 ms until a deadline.
 */
#include "randomfile.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cw::db
{
namespace
{

IoStatus failureFromErrno()
{
    // Errors that mean the offset is invalid or too large map to SeekFailed; every other errno is
    // Failed.
    return (errno == EINVAL || errno == ESPIPE || errno == EOVERFLOW) ? IoStatus::SeekFailed
                                                                      : IoStatus::Failed;
}

class PosixFile final : public RandomFile
{
public:
    explicit PosixFile(int fd) : mFd(fd) {}
    ~PosixFile() override { ::close(mFd); }

    IoStatus readAt(int64_t offset, void *buffer, size_t n, size_t *got) override
    {
        *got = 0;
        if (offset < 0)
            return IoStatus::SeekFailed;
        auto *p = static_cast<char *>(buffer);
        while (*got < n) {
            const ssize_t r = ::pread(mFd, p + *got, n - *got, offset + static_cast<int64_t>(*got));
            if (r < 0) {
                if (errno == EINTR)
                    continue;
                return failureFromErrno();
            }
            // A zero return means end of file: the loop stops and reports Ok with the shorter
            // count in *got.
            if (r == 0)
                break;
            *got += static_cast<size_t>(r);
        }
        return IoStatus::Ok;
    }

    IoStatus writeAt(int64_t offset, const void *buffer, size_t n) override
    {
        if (offset < 0)
            return IoStatus::SeekFailed;
        const auto *p = static_cast<const char *>(buffer);
        size_t done = 0;
        while (done < n) {
            const ssize_t w =
                ::pwrite(mFd, p + done, n - done, offset + static_cast<int64_t>(done));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                return failureFromErrno();
            }
            // A zero-byte pwrite would make no progress and loop forever, so it counts as a failed
            // write.
            if (w == 0)
                return IoStatus::Failed;
            done += static_cast<size_t>(w);
        }
        return IoStatus::Ok;
    }

    IoStatus length(int64_t *length) override
    {
        struct stat st;
        if (::fstat(mFd, &st) != 0)
            return IoStatus::Failed;
        *length = st.st_size;
        return IoStatus::Ok;
    }

    IoStatus resize(int64_t length) override
    {
        if (length < 0)
            return IoStatus::SeekFailed;
        return ::ftruncate(mFd, static_cast<off_t>(length)) == 0 ? IoStatus::Ok : IoStatus::Failed;
    }

    IoStatus lock(LockKind kind, int timeoutMs) override
    {
        struct flock range = {};
        // F_SETLK on a range this process already locks replaces that lock, so a shared lock is
        // raised to exclusive, or lowered, in place.
        range.l_type = kind == LockKind::Shared ? F_RDLCK : F_WRLCK;
        range.l_whence = SEEK_SET;
        range.l_start = static_cast<off_t>(kLockOffset);
        range.l_len = static_cast<off_t>(kLockLength);
        // A zero or negative timeout puts the deadline at now, so the first conflict returns Busy
        // without sleeping.
        const int64_t deadline = nowMs() + (timeoutMs > 0 ? timeoutMs : 0);
        for (;;) {
            if (::fcntl(mFd, F_SETLK, &range) == 0)
                return IoStatus::Ok;
            if (errno == EINTR)
                continue;
            if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS)
                return IoStatus::Ok; // a file system without locks: go on as before
            // Only EACCES and EAGAIN, meaning another process holds a conflicting lock, are waited
            // out.
            if (errno != EACCES && errno != EAGAIN)
                return IoStatus::Failed;
            if (nowMs() >= deadline)
                return IoStatus::Busy;
            const struct timespec pause = {0, 10 * 1000 * 1000};
            ::nanosleep(&pause, nullptr);
        }
    }

    IoStatus sync() override { return ::fsync(mFd) == 0 ? IoStatus::Ok : IoStatus::Failed; }

private:
    static int64_t nowMs()
    {
        struct timespec t = {};
        ::clock_gettime(CLOCK_MONOTONIC, &t);
        // Uses the monotonic clock so that a wall-clock change cannot stretch or cut the wait; 3 s
        // plus 250,000,000 ns gives 3250.
        return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    }

    int mFd;
};

class PosixOpener final : public FileOpener
{
public:
    std::unique_ptr<RandomFile> open(const char *path, OpenMode mode, int permissions) override
    {
        int flags = O_CLOEXEC;
        switch (mode) {
        case OpenMode::ReadOnly:
            flags |= O_RDONLY;
            break;
        case OpenMode::ReadWrite:
            flags |= O_RDWR;
            break;
        case OpenMode::ReadWriteCreate:
            flags |= O_RDWR | O_CREAT;
            break;
        }
        const int fd = ::open(path, flags, static_cast<mode_t>(permissions));
        if (fd < 0)
            return nullptr;
        return std::make_unique<PosixFile>(fd);
    }

    bool exists(const char *path) override
    {
        struct stat st;
        // Any stat failure other than ENOENT, such as a permission error, counts as something
        // being there.
        return ::stat(path, &st) == 0 || errno != ENOENT;
    }

    bool remove(const char *path) override { return ::unlink(path) == 0 || errno == ENOENT; }

    std::unique_ptr<RandomFile> create(const char *path, int permissions) override
    {
        // O_EXCL makes the existence check and the creation one atomic step, so two processes
        // cannot both create the file.
        const int fd =
            ::open(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(permissions));
        if (fd < 0)
            return nullptr;
        return std::make_unique<PosixFile>(fd);
    }
};

} // namespace

FileOpener &systemFileOpener()
{
    static PosixOpener opener;
    return opener;
}

} // namespace cw::db
