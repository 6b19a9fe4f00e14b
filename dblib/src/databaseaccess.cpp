// Fetch, store and iteration.

#include "database.h"

#include "errors.h"
#include "format.h"

#include <algorithm>
#include <cstring>

namespace cw::db
{

// Looks the key up with findKey, which leaves the key's bucket current and its record cached. The
// value is the part of that record after the key bytes. A missing key gives kItemNotFound with
// data untouched, and a failure code from guarded takes precedence over that result.
int32_t Database::fetch(const void *key, int32_t keySize, Bytes *data)
{
    // Only a null key or a negative size is refused here; a zero-length key is looked up like any
    // other.
    if (!key || keySize < 0)
        return kIllegalData;
    int32_t result = kNoError;
    const int32_t code = guarded([&] {
        int32_t hash = 0;
        const int32_t slot = findKey(key, keySize, &hash);
        if (slot < 0) {
            result = kItemNotFound;
            return;
        }
        const uint8_t *bytes = readEntry(slot);
        const CacheEntry &e = mCache.entry(mCurrent);
        // The cached record holds the key followed by the data. For example, a 3-byte key with 5
        // bytes of data yields bytes 3 to 7.
        data->assign(bytes + e.recKeySize, bytes + e.recKeySize + e.recDataSize);
    });
    return code != kNoError ? code : result;
}

int32_t Database::store(const void *key, int32_t keySize, const void *data, int32_t dataSize,
                        bool replace)
{
    // Only a handle opened as a writer may change the file.
    if (!mWriter)
        return kReaderCantStore;
    if (!key || !data || keySize < 0 || dataSize < 0)
        return kIllegalData;
    // Key and data share one chunk whose size and address are 32-bit. For example, 2,000,000,000 +
    // 200,000,000 exceeds INT32_MAX and is refused before anything is touched.
    if (int64_t(keySize) + dataSize > INT32_MAX)
        return kFileWriteError;
    int32_t result = kNoError;
    const int32_t code = guarded([&] {
        int32_t hash = 0;
        int32_t slot = findKey(key, keySize, &hash);
        const int32_t elements = headerField(hdr::kBucketElements);
        if (slot >= 0 && !replace) {
            result = kCannotReplace;
            return;
        }
        if (slot < 0 && get32(currentBucket() + bkt::kCount) == elements) {
            // Refuse up front a split that could never end or would outgrow
            // the directory's limit, before anything is changed.
            const int32_t bits = bitsNeededFor(hash);
            // bitsNeededFor returns 32 when every hash in the bucket agrees with the new one, so
            // no split could separate them.
            if (bits > 31 || std::max(bits, headerField(hdr::kDirBits)) > kMaxDirBits)
                throw Failure{kFileWriteError};
            // The split frees this bucket's space: no other directory entry
            // may still name it (a whole-directory look, once per split).
            const CacheEntry &full = mCache.entry(mCurrent);
            if (dirNamesOutside(full.address, full.runFirst, full.runEnd))
                throw Failure{kFileReadError};
        }
        // On replace, the old record's space is freed first, and checkFreeChunk lets allocSpace
        // reuse it only because it is listed in mFreedInStore.
        if (slot >= 0) {
            const uint8_t *el = element(slot);
            freeSpace(get32(el + bkt::kEntryAddress),
                      get32(el + bkt::kKeySize) + get32(el + bkt::kDataSize));
        }
        const int32_t address = allocSpace(keySize + dataSize);
        if (slot < 0) {
            // After splitBucket, currentBucket is the half that hash maps to, so the probe below
            // works in that half.
            if (get32(currentBucket() + bkt::kCount) == elements)
                splitBucket(hash);
            uint8_t *bucket = currentBucket();
            slot = homeSlot(hash, elements);
            // Linear probing from the home slot, where -1 marks an empty slot. The bucket is not
            // full here, so the loop ends.
            while (get32(bucket + bkt::kElements + slot * bkt::kElementSize) != -1)
                slot = (slot + 1) % elements;
            put32(bucket + bkt::kCount, get32(bucket + bkt::kCount) + 1);
            uint8_t *el = element(slot);
            put32(el + bkt::kHash, hash);
            // The element keeps only the first kKeyStartSize bytes of the key, zero-padded when
            // the key is shorter.
            std::memset(el + bkt::kKeyStart, 0, bkt::kKeyStartSize);
            std::memcpy(el + bkt::kKeyStart, key,
                        static_cast<size_t>(std::min(keySize, bkt::kKeyStartSize)));
        }
        // A replaced key keeps its slot, hash and key start; only the address and sizes change.
        uint8_t *el = element(slot);
        put32(el + bkt::kEntryAddress, address);
        put32(el + bkt::kKeySize, keySize);
        put32(el + bkt::kDataSize, dataSize);

        // The record on file is the key immediately followed by the data, matching what readEntry
        // and fetch expect.
        Bytes entry(size_t(keySize) + size_t(dataSize));
        if (keySize > 0)
            std::memcpy(entry.data(), key, static_cast<size_t>(keySize));
        if (dataSize > 0)
            std::memcpy(entry.data() + keySize, data, static_cast<size_t>(dataSize));
        writeExact(address, entry.data(), entry.size());

        mCache.entry(mCurrent).changed = true;
        mBucketChanged = true;
        // endUpdate writes the bucket, any other buckets, the directory and the header, and then
        // commits.
        endUpdate();
    });
    // mBroken keeps the failing code for this handle.
    if (code != kNoError && code != kCannotReplace)
        mBroken = code; // the file may be half updated: no further use of this handle
    return code != kNoError ? code : result;
}

int32_t Database::firstKey(Bytes *key, bool *found)
{
    *found = false;
    return guarded([&] {
        // Starts at directory entry 0 with slot -1, so continueFrom looks at slot 0 first.
        getBucket(0);
        *found = continueFrom(-1, key);
    });
}

// A null key or a negative size ends iteration quietly (kNoError, found false). A key no longer
// present also ends it.
int32_t Database::nextKey(const void *key, int32_t keySize, Bytes *next, bool *found)
{
    *found = false;
    if (!key || keySize < 0)
        return kNoError;
    return guarded([&] {
        int32_t hash = 0;
        const int32_t slot = findKey(key, keySize, &hash);
        if (slot >= 0)
            *found = continueFrom(slot, next);
    });
}

int32_t Database::forEachKey(const std::function<void(const Bytes &)> &visit)
{
    Bytes key;
    bool found = false;
    int32_t code = firstKey(&key, &found);
    int64_t position = -1;
    while (code == kNoError && found) {
        // mIterPosition (run start and slot) must strictly increase. A directory that leads back
        // to an earlier bucket would otherwise loop forever, so it is reported as kFileReadError.
        if (mIterPosition <= position)
            return kFileReadError;
        position = mIterPosition;
        visit(key);
        Bytes next;
        code = nextKey(key.data(), static_cast<int32_t>(key.size()), &next, &found);
        key.swap(next);
    }
    return code;
}

bool Database::continueFrom(int32_t slot, Bytes *key)
{
    const int32_t elements = headerField(hdr::kBucketElements);
    const int32_t entries = dirEntries();
    for (;;) {
        ++slot;
        // Past the bucket's last slot, the walk jumps to the first index after this bucket's run,
        // so a bucket named by several entries is visited once.
        if (slot >= elements) {
            // The run of the current bucket, checked when it was reached,
            // holds the directory index; the next bucket's run follows it.
            mDirIndex = mCache.entry(mCurrent).runEnd;
            if (mDirIndex >= entries)
                return false;
            getBucket(mDirIndex);
            slot = 0;
        }
        if (get32(element(slot) + bkt::kHash) != -1)
            break;
    }
    // The bucket's run in the directory starts at an aligned index.
    const int32_t bits = get32(currentBucket() + bkt::kBits);
    // For example, with dirBits 4 and bucket bits 2 the run is 4 entries. mDirIndex 6 aligns to 4,
    // so the position is (4 << 32) | slot.
    const int32_t run = 1 << (headerField(hdr::kDirBits) - bits);
    mIterPosition = (int64_t(mDirIndex & ~(run - 1)) << 32) | uint32_t(slot);
    const uint8_t *bytes = readEntry(slot);
    key->assign(bytes, bytes + mCache.entry(mCurrent).recKeySize);
    return true;
}

} // namespace cw::db
