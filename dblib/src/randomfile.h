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
};

class RandomFile
{
public:
    virtual ~RandomFile() = default;
    // Reads up to n bytes at offset; *got receives the count (fewer at the end of the file).
    virtual IoStatus readAt(int64_t offset, void *buffer, size_t n, size_t *got) = 0;
    // Writes all n bytes at offset (a short write is Failed).
    virtual IoStatus writeAt(int64_t offset, const void *buffer, size_t n) = 0;
    virtual IoStatus length(int64_t *length) = 0;
    virtual IoStatus truncate() = 0;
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
};

// The operating system's files.
FileOpener &systemFileOpener();

} // namespace cw::db
