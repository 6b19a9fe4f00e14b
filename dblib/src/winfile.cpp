#include "randomfile.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace cw::db
{
namespace
{

// ReadFile and WriteFile move at most a DWORD's worth of bytes per call.
constexpr size_t kMaxChunk = 1u << 30;

OVERLAPPED at(int64_t offset)
{
    OVERLAPPED o = {};
    o.Offset = static_cast<DWORD>(static_cast<uint64_t>(offset) & 0xFFFFFFFFu);
    o.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(offset) >> 32);
    return o;
}

IoStatus failureFromLastError()
{
    const DWORD e = GetLastError();
    return (e == ERROR_NEGATIVE_SEEK || e == ERROR_SEEK || e == ERROR_INVALID_PARAMETER)
               ? IoStatus::SeekFailed
               : IoStatus::Failed;
}

class WinFile final : public RandomFile
{
public:
    explicit WinFile(HANDLE handle) : mHandle(handle) {}
    ~WinFile() override { CloseHandle(mHandle); } // releases the lock too

    IoStatus readAt(int64_t offset, void *buffer, size_t n, size_t *got) override
    {
        *got = 0;
        if (offset < 0)
            return IoStatus::SeekFailed;
        auto *p = static_cast<char *>(buffer);
        while (*got < n) {
            OVERLAPPED o = at(offset + static_cast<int64_t>(*got));
            const DWORD want = static_cast<DWORD>(n - *got < kMaxChunk ? n - *got : kMaxChunk);
            DWORD r = 0;
            if (!ReadFile(mHandle, p + *got, want, &r, &o)) {
                if (GetLastError() == ERROR_HANDLE_EOF)
                    break;
                return failureFromLastError();
            }
            if (r == 0)
                break;
            *got += r;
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
            OVERLAPPED o = at(offset + static_cast<int64_t>(done));
            const DWORD want = static_cast<DWORD>(n - done < kMaxChunk ? n - done : kMaxChunk);
            DWORD w = 0;
            if (!WriteFile(mHandle, p + done, want, &w, &o))
                return failureFromLastError();
            if (w == 0)
                return IoStatus::Failed;
            done += w;
        }
        return IoStatus::Ok;
    }

    IoStatus length(int64_t *length) override
    {
        LARGE_INTEGER size = {};
        if (!GetFileSizeEx(mHandle, &size))
            return IoStatus::Failed;
        *length = size.QuadPart;
        return IoStatus::Ok;
    }

    IoStatus resize(int64_t length) override
    {
        if (length < 0)
            return IoStatus::SeekFailed;
        LARGE_INTEGER to = {};
        to.QuadPart = length;
        if (!SetFilePointerEx(mHandle, to, nullptr, FILE_BEGIN))
            return failureFromLastError();
        return SetEndOfFile(mHandle) ? IoStatus::Ok : IoStatus::Failed;
    }

    // Windows locks belong to the handle and do not convert in place as
    // POSIX record locks do: asking again for the kind held is a no-op, and
    // a change of kind gives up the old lock first (and takes it back when
    // the new one cannot be had).
    IoStatus lock(LockKind kind, int timeoutMs) override
    {
        if (mHeld && mHeldKind == kind)
            return IoStatus::Ok;
        const bool hadOther = mHeld;
        if (hadOther) {
            OVERLAPPED o = at(kLockOffset);
            UnlockFileEx(mHandle, 0, static_cast<DWORD>(kLockLength), 0, &o);
            mHeld = false;
        }
        const IoStatus status = take(kind, timeoutMs);
        if (status == IoStatus::Ok) {
            mHeld = true;
            mHeldKind = kind;
        } else if (hadOther) {
            mHeld = take(mHeldKind, 0) == IoStatus::Ok;
        }
        return status;
    }

    IoStatus sync() override { return FlushFileBuffers(mHandle) ? IoStatus::Ok : IoStatus::Failed; }

private:
    IoStatus take(LockKind kind, int timeoutMs)
    {
        const DWORD flags =
            LOCKFILE_FAIL_IMMEDIATELY | (kind == LockKind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
        const ULONGLONG deadline = GetTickCount64() + ULONGLONG(timeoutMs > 0 ? timeoutMs : 0);
        for (;;) {
            OVERLAPPED o = at(kLockOffset);
            if (LockFileEx(mHandle, flags, 0, static_cast<DWORD>(kLockLength), 0, &o))
                return IoStatus::Ok;
            const DWORD e = GetLastError();
            if (e == ERROR_NOT_SUPPORTED || e == ERROR_INVALID_FUNCTION)
                return IoStatus::Ok; // a file system without locks: go on as before
            if (e != ERROR_LOCK_VIOLATION && e != ERROR_SHARING_VIOLATION && e != ERROR_IO_PENDING)
                return IoStatus::Failed;
            if (GetTickCount64() >= deadline)
                return IoStatus::Busy;
            Sleep(10);
        }
    }

    HANDLE mHandle;
    bool mHeld = false;
    LockKind mHeldKind = LockKind::Shared;
};

class WinOpener final : public FileOpener
{
public:
    // Paths are byte strings in the system's code page (the "A" calls).
    // Windows has no mode bits: a new file takes its access from its folder,
    // so `permissions` is not used.
    std::unique_ptr<RandomFile> open(const char *path, OpenMode mode, int) override
    {
        const DWORD access =
            mode == OpenMode::ReadOnly ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
        const DWORD disposition = mode == OpenMode::ReadWriteCreate ? OPEN_ALWAYS : OPEN_EXISTING;
        return openHandle(path, access, disposition);
    }

    // Atomic: fails when anything is already at path.
    std::unique_ptr<RandomFile> create(const char *path, int) override
    {
        return openHandle(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
    }

    bool exists(const char *path) override
    {
        if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
            return true;
        const DWORD e = GetLastError();
        return e != ERROR_FILE_NOT_FOUND && e != ERROR_PATH_NOT_FOUND;
    }

    bool remove(const char *path) override
    {
        if (DeleteFileA(path))
            return true;
        const DWORD e = GetLastError();
        return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND;
    }

private:
    static std::unique_ptr<RandomFile> openHandle(const char *path, DWORD access, DWORD disposition)
    {
        // Others (the game among them) may read and write the file while it is
        // open here, and a file may be deleted while open (a finished journal).
        const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        const HANDLE h =
            CreateFileA(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return nullptr;
        if (GetFileType(h) != FILE_TYPE_DISK) { // a device or pipe is no database
            CloseHandle(h);
            return nullptr;
        }
        return std::make_unique<WinFile>(h);
    }
};

} // namespace

FileOpener &systemFileOpener()
{
    static WinOpener opener;
    return opener;
}

} // namespace cw::db
