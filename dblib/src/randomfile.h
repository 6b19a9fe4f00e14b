#pragma once

// The engine's only access to the database file: positioned reads and
// writes behind an interface, so tests can swap in files that fail.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace cw::db
{

enum class IoStatus {
    Ok,
    SeekFailed, // the position cannot be reached
    Failed,     // the read or write itself failed
    Busy,       // another program holds the lock past the wait
};

enum class LockKind {
    Shared,   // readers: any number at once
    Exclusive // a writer: alone
};

// The lock is a range far beyond any data the engine writes (files stay below
// 2 GiB), so a mandatory lock (Windows) never stops another program, such as
// the game, from reading the database; only this library waits on it.
constexpr int64_t kLockOffset = int64_t(1) << 31;
constexpr int64_t kLockLength = 1;

class RandomFile
{
public:
    virtual ~RandomFile() = default;
    // Reads up to n bytes at offset; *got receives the count (fewer at the end of the file).
    virtual IoStatus readAt(int64_t offset, void *buffer, size_t n, size_t *got) = 0;
    // Writes all n bytes at offset (a short write is Failed).
    virtual IoStatus writeAt(int64_t offset, const void *buffer, size_t n) = 0;
    virtual IoStatus length(int64_t *length) = 0;
    // Sets the file's length: bytes beyond it are dropped, a longer file reads zeros.
    virtual IoStatus resize(int64_t length) = 0;
    // Takes the library's lock, waiting at most timeoutMs while another
    // program holds it (then Busy). Held until the file is closed. A file
    // system without locks counts as locked.
    virtual IoStatus lock(LockKind kind, int timeoutMs) = 0;
    // Makes every byte written so far durable.
    virtual IoStatus sync() = 0;
};

enum class OpenMode {
    ReadOnly,       // the file must exist
    ReadWrite,      // the file must exist
    ReadWriteCreate // a missing file is created
};

class FileOpener
{
public:
    virtual ~FileOpener() = default;
    // Null when the file cannot be opened.
    virtual std::unique_ptr<RandomFile> open(const char *path, OpenMode mode, int permissions) = 0;
    // True when something exists at path.
    virtual bool exists(const char *path) = 0;
    // Deletes the file at path; true when none is there afterwards.
    virtual bool remove(const char *path) = 0;
    // Creates a new, empty file at path, open for reading and writing; null
    // when something is already there or it cannot be created. (The default
    // asks first; a file layer with an atomic exclusive create overrides it.)
    virtual std::unique_ptr<RandomFile> create(const char *path, int permissions)
    {
        if (exists(path))
            return nullptr;
        return open(path, OpenMode::ReadWriteCreate, permissions);
    }
};

// The operating system's files.
FileOpener &systemFileOpener();

} // namespace cw::db
