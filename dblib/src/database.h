#pragma once

// One open database file: the extendible-hash engine (open, fetch, store,
// first key / next key, options). Every call returns a result code; nothing
// ends the process, and a damaged file is reported as kFileReadError.

#include "availtable.h"
#include "bucketcache.h"
#include "errors.h"
#include "format.h"
#include "randomfile.h"
#include "rawbytes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace cw::db
{

class JournalFile;
using Bytes = std::vector<uint8_t>;

class Database
{
public:
    // flags: 0 reader, 1 writer (file must exist), 2 writer creating a missing
    // file, 3 writer starting a new empty database; +16 fast mode.
    static std::unique_ptr<Database> open(FileOpener &opener, const char *name, int32_t blockSize,
                                          int32_t flags, int permissions, int32_t *error);
    ~Database();

    // Writes out what is not on disk yet: the layout of a new file, which
    // otherwise goes with the first store or when the handle is closed.
    int32_t flush();

    // Option 1: cache size (once), option 2: fast mode (0 or 1).
    int32_t setOption(int32_t option, int32_t value);

    // kItemNotFound when absent.
    int32_t fetch(const void *key, int32_t keySize, Bytes *data);
    // replace = false refuses an existing key with kCannotReplace.
    int32_t store(const void *key, int32_t keySize, const void *data, int32_t dataSize,
                  bool replace);
    // *found is false at the end of the keys (result 0).
    int32_t firstKey(Bytes *key, bool *found);
    int32_t nextKey(const void *key, int32_t keySize, Bytes *next, bool *found);

    // Where iteration stands: directory index and slot of the last key returned.
    // Strictly increases along a sound iteration.
    int64_t position() const { return mIterPosition; }
    // Calls visit for every key in iteration order; a walk that goes back
    // (a damaged file) ends with kFileReadError.
    int32_t forEachKey(const std::function<void(const Bytes &)> &visit);

    bool isWriter() const { return mWriter; }
    bool fastWrite() const { return mFastWrite; }
    int32_t blockSize() const { return headerField(hdr::kBlockSize); }
    int32_t headerField(int offset) const;
    // The whole directory (read from the file on first use).
    const DirEntries &directory();
    int32_t cacheSize() const { return mCache.capacity(); }

private:
    Database() = default;

    // Runs body, turning engine failures into their codes.
    template <typename F> int32_t guarded(F &&body)
    {
        if (mBroken)
            return mBroken;
        try {
            body();
            return kNoError;
        } catch (const Failure &f) {
            return f.code;
        } catch (const std::bad_alloc &) {
            return kMallocError;
        }
    }

    // Opening.
    void openFile(FileOpener &opener, int32_t blockSize, int32_t flags, int permissions);
    void createNew(int32_t requestedBlockSize);
    void readExisting(size_t got);
    void validateHeader() const;
    bool validChunk(AvailElement e) const;

    // The lock, recovery of a store cut short, and the writer's journal
    // (databaseguard.cpp); commitWrites ends every change of the file.
    std::unique_ptr<RandomFile> guardFile(FileOpener &opener, std::unique_ptr<RandomFile> file,
                                          OpenMode mode, int permissions);
    void commitWrites();

    // I/O helpers: throw Failure with the matching code.
    void readExact(int64_t offset, void *buffer, size_t n);
    void writeExact(int64_t offset, const void *buffer, size_t n);
    void ensureWithinFile(int64_t end, size_t allocation);

    // Header access.
    void setHeaderField(int offset, int32_t value);
    AvailTable headerTable();
    AvailTable bucketTable(uint8_t *bucket);

    // Directory: entries are read in small pieces as calls use them and kept
    // in one window; changed entries are written back as one range.
    int32_t dirEntries() const { return headerField(hdr::kDirSize) / 4; }
    int32_t dirAt(int32_t i)
    {
        if (i < mDirFirst || i >= mDirFirst + static_cast<int32_t>(mDir.size()))
            loadDir(i, i + 1);
        return mDir[static_cast<size_t>(i - mDirFirst)];
    }
    void setDirAt(int32_t i, int32_t address);
    void loadDir(int32_t first, int32_t end);
    void writeDirectory();
    bool dirNamesOutside(int32_t address, int32_t first, int32_t end);

    // Buckets and entries.
    void getBucket(int32_t dirIndex);
    void writeBucket(CacheEntry &entry);
    void validateBucket(const uint8_t *bucket) const;
    void checkRun(CacheEntry &entry, int32_t dirIndex);
    const uint8_t *readEntry(int32_t slot);
    int32_t findKey(const void *key, int32_t keySize, int32_t *hash);
    uint8_t *element(int32_t slot)
    {
        return currentBucket() + bkt::kElements + slot * bkt::kElementSize;
    }
    uint8_t *currentBucket() { return mCache.entry(mCurrent).bucket.data(); }
    bool continueFrom(int32_t slot, Bytes *key);

    // Space management.
    int32_t allocSpace(int32_t n);
    void freeSpace(int32_t address, int32_t n);
    AvailElement endChunk(int32_t n);
    void putInHeader(AvailElement e);
    void pushAvailBlock();
    void popAvailBlock();
    // Refuses (as a damaged file) a free chunk about to be written into that
    // leaves the block space or covers the directory, a bucket, or an entry
    // of the current bucket not freed by this store.
    void checkFreeChunk(AvailElement e, bool everyBucket);

    // Splitting.
    int32_t bitsNeededFor(int32_t hash);
    void splitBucket(int32_t hash);
    void doubleDirectory(std::vector<AvailElement> *oldDirectories);
    void endUpdate();

    std::string mName;
    std::unique_ptr<RandomFile> mFile;
    JournalFile *mJournal = nullptr; // a writer's mFile: holds a store's writes until commitWrites
    bool mWriter = false;
    bool mFastWrite = false;
    int32_t mBroken = 0; // code of a failed store; the handle is unusable afterwards
    int64_t mKnownLength = -1;

    RawBytes mHeader;
    DirEntries mDir; // entries mDirFirst onwards
    int32_t mDirFirst = 0;
    int32_t mDirtyFirst = 0; // changed entries: mDirtyFirst to mDirtyEnd
    int32_t mDirtyEnd = 0;
    BucketCache mCache;
    int32_t mCurrent = -1; // current cache entry
    int32_t mDirIndex = 0;
    int64_t mIterPosition = -1;

    std::vector<AvailElement> mFreedInStore; // chunks freed by the store under way

    bool mHeaderChanged = false;
    bool mDirChanged = false;
    bool mBucketChanged = false;
    bool mOtherBucketsChanged = false;
};

} // namespace cw::db
