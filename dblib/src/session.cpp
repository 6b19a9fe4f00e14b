#include "session.h"

#include "errors.h"

#include <cstring>
#include <new>
#include <string>

namespace cw::db
{
namespace
{

constexpr int kOwnerReadWrite = 0600;
constexpr int kOwnerRead = 0400;

// A value ending in "UDT" plus one character is a raw record: "~" stands
// for a NUL byte and the four-character suffix is not stored.
bool isRawRecord(const std::string &v)
{
    const size_t n = v.size();
    return n >= 4 && v[n - 4] == 'U' && v[n - 3] == 'D' && v[n - 2] == 'T';
}

} // namespace

// Opens path into the path buffer and makes it current; on failure the
// engine's reason is in mLastError and nothing is current.
bool Session::openCurrent(const char *path, int32_t blockSize, int32_t flags)
{
    mLastError = kNoError;
    mCurrent.reset(); // an earlier database left open is closed, not leaked
    if (std::strlen(path) >= kPathBufferSize) {
        mLastError = kFileOpenError; // would not fit the path buffer with its NUL
        return false;
    }
    std::strncpy(mPath, path, kPathBufferSize);
    const int permissions = flags != 0 ? kOwnerReadWrite : kOwnerRead;
    int32_t error = kNoError;
    mCurrent = Database::open(mOpener, mPath, blockSize, flags, permissions, &error);
    mLastError = error;
    if (!mCurrent)
        return false;
    const int32_t option = mCurrent->setOption(1, kDefaultCacheSize);
    if (option != kNoError) {
        mLastError = kIllegalOption;
        return false;
    }
    return true;
}

int32_t Session::open(const char *path, int32_t blockSize, int32_t flags)
{
    if (!path)
        return kIllegalData;
    if (openCurrent(path, blockSize, flags))
        return mLastError;
    if (mCurrent)
        return kIllegalOption; // the cache could not be set up; the database stays current
    // Another program holding the file is worth telling apart from a missing file.
    return mLastError == kInUse ? kInUse : kFileOpenError;
}

int32_t Session::close()
{
    if (!mCurrent)
        return kMallocError;
    const int32_t code = mCurrent->flush(); // a new file laid out by the open
    mCurrent.reset();
    return code == kNoError ? kNoError : kFileWriteError;
}

int32_t Session::read(const char *path, const char *key, char *out)
{
    if (!path)
        return kIllegalData;
    if (!openCurrent(path, 0, 0)) {
        mCurrent.reset();
        return mLastError;
    }
    return fetchCurrent(key, out);
}

int32_t Session::write(const char *path, const char *key, const char *value)
{
    if (!path)
        return kIllegalData;
    if (!openCurrent(path, 0, 1)) {
        mCurrent.reset();
        return mLastError;
    }
    return storeCurrent(key, value);
}

int32_t Session::fetch(const char *key, char *out)
{
    return fetchCurrent(key, out);
}

int32_t Session::store(const char *key, const char *value)
{
    return storeCurrent(key, value);
}

int32_t Session::fetchCurrent(const char *key, char *out)
{
    if (!key || !out)
        return kIllegalData;
    if (!mCurrent)
        return kFileOpenError;
    mLastError = kNoError;
    Bytes data;
    const int32_t code = mCurrent->fetch(key, static_cast<int32_t>(std::strlen(key) + 1), &data);
    if (code == kNoError) {
        const void *nul = std::memchr(data.data(), 0, data.size());
        const size_t n = nul ? static_cast<size_t>(static_cast<const uint8_t *>(nul) - data.data())
                             : data.size();
        std::memcpy(out, data.data(), n);
        out[n] = '\0';
    } else {
        // Not found, or a read failure or damage met on the way.
        mLastError = code == kMallocError || code == kFileSeekError ? code : kFileReadError;
    }
    mCurrent.reset();
    return mLastError;
}

int32_t Session::storeCurrent(const char *key, const char *value)
{
    if (!key || !value)
        return kIllegalData;
    if (!mCurrent)
        return kFileOpenError;
    mLastError = kNoError;
    try {
        const std::string data = storedValue(value);
        const int32_t code = mCurrent->store(key, static_cast<int32_t>(std::strlen(key) + 1),
                                             data.data(), static_cast<int32_t>(data.size()), true);
        if (code == kMallocError || code == kFileSeekError || code == kFileReadError)
            mLastError = code;
        else if (code != kNoError)
            mLastError = kFileWriteError;
    } catch (const std::bad_alloc &) {
        mLastError = kMallocError;
    }
    mCurrent.reset();
    return mLastError;
}

std::string Session::storedValue(const char *value)
{
    std::string data(value);
    if (!isRawRecord(data))
        return std::string(value, data.size() + 1);
    for (char &c : data) {
        if (c == '~')
            c = '\0';
    }
    data.resize(data.size() - 4);
    return data;
}

int32_t Session::list(const char *path, char *out)
{
    if (!path || !out)
        return kIllegalData;
    if (!openCurrent(path, 0, 0)) {
        mCurrent.reset();
        return mLastError;
    }
    mLastError = listCurrent(out);
    mCurrent.reset();
    return mLastError;
}

// Keys in iteration order, each followed by "~", then a NUL; the output is
// written only once the whole walk has succeeded.
int32_t Session::listCurrent(char *out)
{
    try {
        std::string all;
        const int32_t code = mCurrent->forEachKey([&](const Bytes &key) {
            all.append(key.begin(), key.end());
            all.push_back('~');
        });
        if (code != kNoError)
            return code == kMallocError || code == kFileSeekError ? code : kFileReadError;
        if (!all.empty())
            std::memcpy(out, all.c_str(), all.size() + 1);
        return kNoError;
    } catch (const std::bad_alloc &) {
        return kMallocError;
    }
}

} // namespace cw::db
