// Buckets and entries: reading through the cache, writing back, lookup.

#include "database.h"

#include "errors.h"
#include "format.h"
#include "hash.h"

#include <algorithm>
#include <cstring>

namespace cw::db
{

// Makes the bucket named by directory entry dirIndex current, taking it from the cache when
// present and otherwise reading and validating it from the file.
void Database::getBucket(int32_t dirIndex)
{
    mDirIndex = dirIndex;
    const int32_t address = dirAt(dirIndex);
    const int32_t bucketSize = headerField(hdr::kBucketSize);
    // The bucket must start after the first block and end at or before kNextBlock.
    if (address < blockSize() || int64_t(address) + bucketSize > headerField(hdr::kNextBlock))
        throw Failure{kFileReadError};
    if (!mCache.exists()) {
        mCache.create(kDefaultCacheSize, bucketSize);
        mCurrent = 0;
    }
    int32_t cached = mCurrent;
    // Checking the current entry first avoids a cache search on repeated lookups in one bucket.
    if (mCache.entry(cached).address != address)
        cached = mCache.find(address);
    if (cached >= 0) {
        mCurrent = cached;
        CacheEntry &e = mCache.entry(cached);
        // A cached bucket reached through an index outside its remembered run has its run checked
        // afresh.
        if (dirIndex < e.runFirst || dirIndex >= e.runEnd)
            checkRun(e, dirIndex);
        return;
    }
    const int32_t slot = mCache.nextSlot();
    // The slot being reused may hold unwritten changes, which must reach the file before its bytes
    // are overwritten.
    if (mCache.entry(slot).changed)
        writeBucket(mCache.entry(slot));
    ensureWithinFile(int64_t(address) + bucketSize, static_cast<size_t>(bucketSize));
    CacheEntry &e = mCache.fill(slot, address);
    mCurrent = slot;
    try {
        readExact(address, e.bucket.data(), e.bucket.size());
        validateBucket(e.bucket.data());
        checkRun(e, dirIndex);
    } catch (...) {
        // Address 0 marks a cache slot as empty; checkFreeChunk also skips slots with address 0.
        e.address = 0; // never leave a half-read bucket in the cache
        throw;
    }
}

void Database::writeBucket(CacheEntry &entry)
{
    writeExact(entry.address, entry.bucket.data(), entry.bucket.size());
    entry.changed = false;
    // Drops the cached record of this bucket.
    entry.clearRecord();
}

// Everything the engine relies on when it works with this bucket's contents.
void Database::validateBucket(const uint8_t *bucket) const
{
    const int32_t elements = headerField(hdr::kBucketElements);
    const int32_t dirBits = headerField(hdr::kDirBits);
    const int64_t b = blockSize();
    const int64_t nextBlock = headerField(hdr::kNextBlock);
    const int32_t availCount = get32(bucket + bkt::kAvailCount);
    const int32_t bits = get32(bucket + bkt::kBits);
    const int32_t count = get32(bucket + bkt::kCount);
    bool ok = availCount >= 0 && availCount <= bkt::kAvailSlots && bits >= 0 && bits <= dirBits &&
              count >= 0 && count <= elements;
    for (int32_t i = 0; ok && i < availCount; ++i) {
        const uint8_t *p = bucket + bkt::kAvailTable + i * kAvailElementSize;
        ok = validChunk({get32(p), get32(p + 4)});
    }
    int32_t used = 0;
    for (int32_t i = 0; ok && i < elements; ++i) {
        const uint8_t *el = bucket + bkt::kElements + i * bkt::kElementSize;
        const int32_t hash = get32(el + bkt::kHash);
        // -1 marks an empty slot; any other negative hash fails the check below.
        if (hash == -1)
            continue;
        ++used;
        const int64_t start = get32(el + bkt::kEntryAddress);
        const int64_t keySize = get32(el + bkt::kKeySize);
        const int64_t dataSize = get32(el + bkt::kDataSize);
        ok = hash >= 0 && keySize >= 0 && dataSize >= 0 && start >= b &&
             start + keySize + dataSize <= nextBlock;
    }
    // store relies on count to know that a free slot exists, so count must equal the number of
    // used slots.
    if (!ok || used != count)
        throw Failure{kFileReadError};
}

// The bucket reached through dirIndex is named by exactly its aligned run of
// directory entries; the run is remembered so later uses skip the check.
void Database::checkRun(CacheEntry &entry, int32_t dirIndex)
{
    const int32_t dirBits = headerField(hdr::kDirBits);
    const int32_t bits = get32(entry.bucket.data() + bkt::kBits);
    if (bits < 0 || bits > dirBits)
        throw Failure{kFileReadError};
    // For example, with dirBits 5 and bits 3 the run is 4. dirIndex 13 gives entries 12 to 15,
    // which must name this bucket, while 11 and 16 must not.
    const int32_t run = int32_t(1) << (dirBits - bits);
    const int32_t first = dirIndex & ~(run - 1);
    const int32_t end = first + run;
    // One entry either side is loaded so the neighbours can be compared.
    loadDir(std::max(first - 1, 0), std::min(end + 1, dirEntries()));
    bool ok = (first == 0 || dirAt(first - 1) != entry.address) &&
              (end == dirEntries() || dirAt(end) != entry.address);
    for (int32_t i = first; ok && i < end; ++i)
        ok = dirAt(i) == entry.address;
    if (!ok)
        throw Failure{kFileReadError};
    entry.runFirst = first;
    entry.runEnd = end;
}

const uint8_t *Database::readEntry(int32_t slot)
{
    CacheEntry &e = mCache.entry(mCurrent);
    // Each cache entry remembers one record by slot, and a repeat read of that slot returns it
    // without file access.
    if (e.recSlot == slot)
        return e.recBytes.data();
    const uint8_t *el = element(slot);
    const int32_t address = get32(el + bkt::kEntryAddress);
    const int32_t keySize = get32(el + bkt::kKeySize);
    const int32_t dataSize = get32(el + bkt::kDataSize);
    const size_t total = size_t(keySize) + size_t(dataSize);
    // The old record is cleared before reading, so a failed read leaves no stale record claimed
    // for this slot.
    e.clearRecord();
    ensureWithinFile(int64_t(address) + int64_t(total), total);
    // At least one byte is allocated, so data() has storage even for an empty record.
    e.recBytes.resize(total > 0 ? total : 1);
    readExact(address, e.recBytes.data(), total);
    e.recHash = get32(el + bkt::kHash);
    e.recKeySize = keySize;
    e.recDataSize = dataSize;
    e.recSlot = slot;
    return e.recBytes.data();
}

int32_t Database::findKey(const void *key, int32_t keySize, int32_t *hashOut)
{
    const int32_t hash = hashKey(key, static_cast<size_t>(keySize));
    *hashOut = hash;
    // The directory index comes from the hash and the current dirBits, and getBucket makes that
    // bucket current.
    getBucket(dirIndexFor(hash, headerField(hdr::kDirBits)));
    const CacheEntry &e = mCache.entry(mCurrent);
    // Fast path: the cached record already holds this exact key.
    if (e.recSlot >= 0 && e.recHash == hash && e.recKeySize == keySize &&
        std::memcmp(e.recBytes.data(), key, static_cast<size_t>(keySize)) == 0)
        return e.recSlot;

    const int32_t elements = headerField(hdr::kBucketElements);
    const int32_t home = homeSlot(hash, elements);
    int32_t slot = home;
    do {
        const uint8_t *el = element(slot);
        const int32_t slotHash = get32(el + bkt::kHash);
        // An empty slot ends the probe, because store places each new key in the first empty slot
        // from its home.
        if (slotHash == -1)
            return -1;
        // The hash and key size are compared before the record is read from the file, so most
        // mismatches cost no read.
        if (slotHash == hash && get32(el + bkt::kKeySize) == keySize) {
            const uint8_t *bytes = readEntry(slot);
            if (std::memcmp(bytes, key, static_cast<size_t>(keySize)) == 0)
                return slot;
        }
        slot = (slot + 1) % elements;
    } while (slot != home);
    // Every slot was used and none matched.
    return -1;
}

} // namespace cw::db
