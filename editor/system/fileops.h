#pragma once

#include <QString>
#include <QtGlobal>

namespace cw
{

// The file-system calls a safe write makes, one step each, so that tests can
// make any of them fail. Every call returns 0 or the system's error code (errno,
// or GetLastError on Windows); qt_error_string() turns the code into text.
// Handles are plain descriptors on POSIX systems and HANDLEs on Windows.
class FileOps
{
public:
    using Handle = qintptr;

    virtual ~FileOps() = default;

    // Creates a new file for writing; fails when `path` exists.
    virtual int createNew(const QString &path, Handle *handle) = 0;
    // Opens an existing regular file for writing, without truncating it.
    virtual int openExisting(const QString &path, Handle *handle) = 0;
    // One write of at most `size` bytes at `offset`; `*written` says how many landed.
    virtual int write(Handle handle, qint64 offset, const char *data, qint64 size,
                      qint64 *written) = 0;
    virtual int truncate(Handle handle, qint64 size) = 0;
    // Flushes the system's buffers of the file to the disk (fsync, FlushFileBuffers).
    virtual int sync(Handle handle) = 0;
    // The file's size as the file system records it.
    virtual int size(Handle handle, qint64 *size) = 0;
    virtual int close(Handle handle) = 0;
    // Gives the file at `handle` the permissions (and, where allowed, the owner)
    // of the file at `model`.
    virtual int copyPermissions(const QString &model, Handle handle) = 0;
    // Renames `from` over `to` in one step, replacing a file at `to`.
    virtual int rename(const QString &from, const QString &to) = 0;
    virtual int remove(const QString &path) = 0;
    // Flushes the folder's entries (the rename) to the disk where the system allows.
    virtual int syncFolder(const QString &folder) = 0;

    // The calls of the running system.
    static FileOps &native();
    // The calls safe writes use: native() unless a test installed others.
    static FileOps &current();
};

// Makes safe writes use `ops` while it lives (tests only; not thread-safe).
class ScopedFileOps
{
public:
    explicit ScopedFileOps(FileOps &ops);
    ~ScopedFileOps();
    ScopedFileOps(const ScopedFileOps &) = delete;
    ScopedFileOps &operator=(const ScopedFileOps &) = delete;

private:
    FileOps *mPrevious;
};

} // namespace cw
