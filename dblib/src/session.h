#pragma once

// The library's module state and the behaviour of its seven exported calls:
// a path buffer, at most one current database, and the last error code.
// The exports forward to one Session on the system's files; tests build
// their own on files that fail.

#include "database.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace cw::db
{

class Session
{
public:
    explicit Session(FileOpener &opener) : mOpener(opener) {}

    int32_t open(const char *path, int32_t blockSize, int32_t flags);
    int32_t read(const char *path, const char *key, char *out);
    int32_t write(const char *path, const char *key, const char *value);
    int32_t store(const char *key, const char *value);
    int32_t fetch(const char *key, char *out);
    int32_t list(const char *path, char *out);
    int32_t close();

    // The bytes stored for a value: text with its NUL, or for a raw record
    // (ending in "UDT" plus one character) the text with "~" as NUL, less the suffix.
    static std::string storedValue(const char *value);

    bool hasCurrent() const { return mCurrent != nullptr; }
    int32_t lastError() const { return mLastError; }

private:
    static constexpr size_t kPathBufferSize = 255;

    bool openCurrent(const char *path, int32_t blockSize, int32_t flags);
    int32_t fetchCurrent(const char *key, char *out);
    int32_t storeCurrent(const char *key, const char *value);
    int32_t listCurrent(char *out);

    FileOpener &mOpener;
    char mPath[kPathBufferSize] = {};
    std::unique_ptr<Database> mCurrent;
    int32_t mLastError = 0;
};

} // namespace cw::db
