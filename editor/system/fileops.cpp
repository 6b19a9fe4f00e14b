/*
 * Puts each file-system step of a safe write behind FileOps, with one NativeFileOps per platform:
 * Win32 handle calls on Windows, POSIX descriptor calls elsewhere. Every method turns a failure
 * into a nonzero system code and never returns 0 for it, so callers need to test only for 0.
 * current() returns the FileOps a ScopedFileOps installed, or else the single native instance.
 * ScopedFileOps saves the previous pointer and restores it when destroyed, so nested scopes must
 * end in reverse order. Writes pass explicit offsets, so no step depends on a shared file
 * position.
 */
#include "fileops.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace cw
{

namespace
{

// The FileOps that current() hands out; null means native(). Only ScopedFileOps sets and restores
// it, with no locking.
FileOps *gCurrent = nullptr;

#ifdef Q_OS_WIN

// Keeps the converted text alive while the call uses it.
struct WidePath {
    // Turns "/" into "\" before the path reaches the wide-character API; the pointer from get() is
    // valid only while this object lives.
    explicit WidePath(const QString &path) : text(QDir::toNativeSeparators(path)) {}
    const wchar_t *get() const { return reinterpret_cast<const wchar_t *>(text.utf16()); }
    QString text;
};

HANDLE toHandle(FileOps::Handle handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

int lastError()
{
    const DWORD code = GetLastError();
    // A failed call that left no error code would read as success, so 0 becomes ERROR_GEN_FAILURE.
    return code == 0 ? ERROR_GEN_FAILURE : int(code);
}

int openWith(const QString &path, DWORD access, DWORD disposition, FileOps::Handle *handle)
{
    // FILE_SHARE_READ lets other programs read the file while it is open, but not write, delete or
    // rename it.
    const HANDLE h = CreateFileW(WidePath(path).get(), access, FILE_SHARE_READ, nullptr,
                                 disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return lastError();
    *handle = reinterpret_cast<FileOps::Handle>(h);
    return 0;
}

int setLength(HANDLE h, qint64 size)
{
    LARGE_INTEGER position;
    position.QuadPart = size;
    // Moves the file position to `size`, then cuts or extends the file there; the moved position
    // does no harm because every write passes its own offset.
    if (!SetFilePointerEx(h, position, nullptr, FILE_BEGIN) || !SetEndOfFile(h))
        return lastError();
    return 0;
}

class NativeFileOps : public FileOps
{
public:
    int createNew(const QString &path, Handle *handle) override
    {
        return openWith(path, GENERIC_WRITE, CREATE_NEW, handle);
    }
    int openExisting(const QString &path, Handle *handle) override
    {
        return openWith(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, handle);
    }
    int write(Handle handle, qint64 offset, const char *data, qint64 size, qint64 *written) override
    {
        OVERLAPPED at = {};
        // The 64-bit offset is split into two 32-bit halves: 0x100000010 gives Offset 0x10 and
        // OffsetHigh 1.
        at.Offset = DWORD(quint64(offset) & 0xFFFFFFFFu);
        at.OffsetHigh = DWORD(quint64(offset) >> 32);
        DWORD done = 0;
        // At most 2^30 bytes go in one call so the length fits a DWORD; a larger buffer needs
        // further calls that advance by *written.
        const DWORD chunk = DWORD(qMin<qint64>(size, 1 << 30));
        // The handle is not opened for overlapped I/O, so this call is synchronous and writes at
        // the offset given in the OVERLAPPED structure.
        const BOOL ok = WriteFile(toHandle(handle), data, chunk, &done, &at);
        *written = done;
        return ok ? 0 : lastError();
    }
    int truncate(Handle handle, qint64 size) override { return setLength(toHandle(handle), size); }
    int sync(Handle handle) override
    {
        return FlushFileBuffers(toHandle(handle)) ? 0 : lastError();
    }
    int size(Handle handle, qint64 *size) override
    {
        LARGE_INTEGER length;
        if (!GetFileSizeEx(toHandle(handle), &length))
            return lastError();
        *size = length.QuadPart;
        return 0;
    }
    int close(Handle handle) override { return CloseHandle(toHandle(handle)) ? 0 : lastError(); }
    int copyPermissions(const QString &, Handle) override
    {
        return 0; // ReplaceFileW keeps the replaced file's attributes and ACL
    }
    int rename(const QString &from, const QString &to) override
    {
        const WidePath source(from);
        const WidePath target(to);
        // An existing target is replaced with ReplaceFileW. When the target is missing or that
        // call fails, MoveFileExW moves the file over it, with write-through so the move reaches
        // the disk before the call returns.
        if (GetFileAttributesW(target.get()) != INVALID_FILE_ATTRIBUTES &&
            ReplaceFileW(target.get(), source.get(), nullptr,
                         REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                         nullptr))
            return 0;
        return MoveFileExW(source.get(), target.get(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                   ? 0
                   : lastError();
    }
    int remove(const QString &path) override
    {
        return DeleteFileW(WidePath(path).get()) ? 0 : lastError();
    }
    int syncFolder(const QString &) override
    {
        return 0; // MOVEFILE_WRITE_THROUGH and ReplaceFileW commit the entry
    }
};

#else

int failed()
{
    // An errno of 0 after a failed call becomes EIO, so a failure never returns 0.
    return errno == 0 ? EIO : errno;
}

class NativeFileOps : public FileOps
{
public:
    int createNew(const QString &path, Handle *handle) override
    {
        return openWith(path, O_WRONLY | O_CREAT | O_EXCL, handle);
    }
    int openExisting(const QString &path, Handle *handle) override
    {
        return openWith(path, O_RDWR, handle);
    }
    int write(Handle handle, qint64 offset, const char *data, qint64 size, qint64 *written) override
    {
        const size_t chunk = size_t(qMin<qint64>(size, 1 << 30));
        ssize_t done;
        do {
            // pwrite writes at the offset without moving the file position. An interruption by a
            // signal (EINTR) repeats the same write; any other error ends the call with 0 bytes
            // counted as written.
            done = ::pwrite(int(handle), data, chunk, off_t(offset));
        } while (done < 0 && errno == EINTR);
        *written = done < 0 ? 0 : done;
        return done < 0 ? failed() : 0;
    }
    int truncate(Handle handle, qint64 size) override
    {
        return ::ftruncate(int(handle), off_t(size)) == 0 ? 0 : failed();
    }
    int sync(Handle handle) override { return ::fsync(int(handle)) == 0 ? 0 : failed(); }
    int size(Handle handle, qint64 *size) override
    {
        struct stat info;
        if (::fstat(int(handle), &info) != 0)
            return failed();
        *size = info.st_size;
        return 0;
    }
    int close(Handle handle) override { return ::close(int(handle)) == 0 ? 0 : failed(); }
    int copyPermissions(const QString &model, Handle handle) override
    {
        struct stat info;
        // stat follows symbolic links, so the permissions copied are those of the file a link
        // points to.
        if (::stat(QFile::encodeName(model).constData(), &info) != 0)
            return failed();
        // The owner can only be kept with the rights to give files away; a
        // file whose owner cannot be kept still gets the permissions.
        if (info.st_uid != ::geteuid() || info.st_gid != ::getegid())
            (void)!::fchown(int(handle), info.st_uid, info.st_gid);
        // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file-type bits of st_mode.
        return ::fchmod(int(handle), info.st_mode & 07777) == 0 ? 0 : failed();
    }
    int rename(const QString &from, const QString &to) override
    {
        // Within one file system, rename replaces `to` in one step, so readers see either the old
        // file or the new one.
        return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0
                   ? 0
                   : failed();
    }
    int remove(const QString &path) override
    {
        return ::unlink(QFile::encodeName(path).constData()) == 0 ? 0 : failed();
    }
    int syncFolder(const QString &folder) override
    {
        // A folder can be opened read-only to get a descriptor that fsync accepts.
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return failed();
        // Some file systems cannot sync a folder and report EINVAL, which counts as success. errno
        // is read before close, so close cannot change the code returned.
        const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : failed();
        ::close(fd);
        return error;
    }

private:
    static int openWith(const QString &path, int flags, Handle *handle)
    {
        // O_CLOEXEC keeps the descriptor out of child processes. The mode 0666, reduced by the
        // umask, applies only when O_CREAT makes the file.
        const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0666);
        if (fd < 0)
            return failed();
        *handle = fd;
        return 0;
    }
};

#endif

} // namespace

FileOps &FileOps::native()
{
    // Built on first use and kept for the life of the program.
    static NativeFileOps ops;
    return ops;
}

FileOps &FileOps::current()
{
    return gCurrent ? *gCurrent : native();
}

// Remembers the FileOps that was current so the destructor can put it back.
ScopedFileOps::ScopedFileOps(FileOps &ops) : mPrevious(gCurrent)
{
    gCurrent = &ops;
}

ScopedFileOps::~ScopedFileOps()
{
    gCurrent = mPrevious;
}

} // namespace cw
