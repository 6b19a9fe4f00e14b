// Splitting a full bucket (doubling the directory when needed) and writing
// everything a store changed back to the file.

#include "database.h"

#include "errors.h"
#include "format.h"

#include <cstring>

namespace cw::db
{

// The bucket bits at which the half that takes hash is no longer full; 32
// when the bucket's keys and hash agree in all 31 bits (no split can help).
int32_t Database::bitsNeededFor(int32_t hash)
{
    const uint8_t *bucket = currentBucket();
    const int32_t elements = headerField(hdr::kBucketElements);
    // Each candidate bit count compares the top bits of the 31-bit hashes (h >> (31 - bits))
    // against the new hash. For example, bits 3 uses shift 28.
    for (int32_t bits = get32(bucket + bkt::kBits) + 1; bits <= 31; ++bits) {
        const int shift = 31 - bits;
        int32_t same = 0;
        for (int32_t i = 0; i < elements; ++i) {
            const int32_t h = get32(bucket + bkt::kElements + i * bkt::kElementSize);
            if ((h >> shift) == (hash >> shift))
                ++same;
        }
        // Fewer than all elements match, so the half taking hash would have room after splitting
        // to this many bits.
        if (same < elements)
            return bits;
    }
    return 32;
}

void Database::doubleDirectory(std::vector<AvailElement> *oldDirectories)
{
    const int32_t dirSize = headerField(hdr::kDirSize);
    const DirEntries &old = directory();
    // The directory's new space is taken before it is rebuilt. The old space is only recorded here
    // and freed at the end of splitBucket.
    const int32_t address = allocSpace(2 * dirSize);
    DirEntries doubled(old.size() * 2);
    for (size_t i = 0; i < old.size(); ++i)
        doubled[2 * i] = doubled[2 * i + 1] = old[i];
    oldDirectories->push_back({dirSize, headerField(hdr::kDirAddress)});
    mDir.swap(doubled);
    mDirFirst = 0;
    mDirtyFirst = 0;
    // Every entry of the new copy is marked dirty, so writeDirectory writes it whole.
    mDirtyEnd = static_cast<int32_t>(mDir.size());
    mDirChanged = true;
    setHeaderField(hdr::kDirAddress, address);
    setHeaderField(hdr::kDirSize, 2 * dirSize);
    setHeaderField(hdr::kDirBits, headerField(hdr::kDirBits) + 1);
    mHeaderChanged = true;
    mDirIndex *= 2;
    for (int32_t i = 0; i < mCache.size(); ++i) { // each run now covers twice the entries
        mCache.entry(i).runFirst *= 2;
        mCache.entry(i).runEnd *= 2;
    }
}

// Splits the current bucket until it is no longer full. The loop repeats because all elements may
// fall into one half.
void Database::splitBucket(int32_t hash)
{
    const int32_t bucketSize = headerField(hdr::kBucketSize);
    const int32_t elements = headerField(hdr::kBucketElements);
    if (!mCache.exists()) {
        mCache.create(kDefaultCacheSize, bucketSize);
        mCurrent = 0;
    }
    std::vector<AvailElement> oldDirectories;
    while (get32(currentBucket() + bkt::kCount) == elements) {
        int32_t halves[2];
        for (int32_t &half : halves) {
            // The full bucket's own cache slot is never chosen, because its elements are still
            // needed for redistribution.
            do
                half = mCache.nextSlot();
            while (half == mCurrent);
            if (mCache.entry(half).changed)
                writeBucket(mCache.entry(half));
        }
        uint8_t *full = currentBucket();
        const int32_t newBits = get32(full + bkt::kBits) + 1;
        uint8_t *bytes[2];
        for (int i = 0; i < 2; ++i) {
            CacheEntry &e = mCache.fill(halves[i], 0);
            bytes[i] = e.bucket.data();
            std::memset(bytes[i], 0, e.bucket.size());
            put32(bytes[i] + bkt::kBits, newBits);
            for (int32_t s = 0; s < elements; ++s)
                put32(bytes[i] + bkt::kElements + s * bkt::kElementSize, -1);
        }
        int32_t addresses[2];
        addresses[0] = allocSpace(bucketSize);
        addresses[1] = allocSpace(bucketSize);
        mCache.entry(halves[0]).address = addresses[0];
        mCache.entry(halves[1]).address = addresses[1];

        // Bucket bits equal to dirBits means only one entry names the bucket, so the directory
        // doubles to give each half an entry.
        if (headerField(hdr::kDirBits) == newBits - 1)
            doubleDirectory(&oldDirectories);

        for (int32_t s = 0; s < elements; ++s) {
            const uint8_t *el = full + bkt::kElements + s * bkt::kElementSize;
            const int32_t h = get32(el + bkt::kHash);
            // Bit newBits, counted from the top of the 31-bit hash, chooses the half. For example,
            // newBits 3 gives (h >> 28) & 1.
            uint8_t *half = bytes[(h >> (31 - newBits)) & 1];
            int32_t slot = homeSlot(h, elements);
            while (get32(half + bkt::kElements + slot * bkt::kElementSize) != -1)
                slot = (slot + 1) % elements;
            std::memcpy(half + bkt::kElements + slot * bkt::kElementSize, el, bkt::kElementSize);
            put32(half + bkt::kCount, get32(half + bkt::kCount) + 1);
        }

        AvailTable table0 = bucketTable(bytes[0]);
        AvailTable table1 = bucketTable(bytes[1]);
        table1.insert({blockSize(), allocSpace(blockSize())});
        AvailTable fullTable = bucketTable(full);
        const int32_t fullCount = fullTable.count();
        for (int32_t i = 0; i < fullCount; ++i) {
            // A full table (kAvailSlots entries) sends its first entry to half 1, which then has
            // two. Half 0 gets kAvailSlots - 1, leaving room for the old bucket's space inserted
            // below.
            if (i == 0 && fullCount == bkt::kAvailSlots)
                table1.insert(fullTable.at(i));
            else
                table0.insert(fullTable.at(i));
        }

        const int32_t dirBits = headerField(hdr::kDirBits);
        const int32_t s = dirBits - newBits;
        // For example, with dirBits 4, newBits 3 and mDirIndex 5, s is 1. This gives start1 6, end
        // 8 and start0 4, so entries 4-5 name half 0 and 6-7 name half 1.
        const int32_t start1 = ((mDirIndex >> s) | 1) << s;
        const int32_t end = (((mDirIndex >> s) | 1) + 1) << s;
        const int32_t start0 = start1 - (end - start1);
        for (int32_t i = start0; i < start1; ++i)
            setDirAt(i, addresses[0]);
        for (int32_t i = start1; i < end; ++i)
            setDirAt(i, addresses[1]);

        mCache.entry(halves[0]).changed = true;
        mCache.entry(halves[1]).changed = true;
        mCache.entry(halves[0]).runFirst = start0;
        mCache.entry(halves[0]).runEnd = start1;
        mCache.entry(halves[1]).runFirst = start1;
        mCache.entry(halves[1]).runEnd = end;
        mBucketChanged = mDirChanged = mOtherBucketsChanged = true;

        mDirIndex = dirIndexFor(hash, dirBits);
        CacheEntry &old = mCache.entry(mCurrent);
        const AvailElement oldSpace{bucketSize, old.address};
        // Address 0 and changed false keep the full bucket's old bytes from ever being written
        // back. Its space goes into the other half's free table.
        old.address = 0;
        old.changed = false;
        if (dirAt(mDirIndex) == addresses[0]) {
            mCurrent = halves[0];
            table1.insert(oldSpace);
        } else {
            mCurrent = halves[1];
            table0.insert(oldSpace);
        }
    }
    // Old directories are freed only after every split round has finished.
    for (const AvailElement &dir : oldDirectories)
        freeSpace(dir.address, dir.size);
}

void Database::endUpdate()
{
    // The current bucket, other changed buckets, the directory entries and the header are all
    // written before commitWrites.
    if (mBucketChanged && mCurrent >= 0) {
        writeBucket(mCache.entry(mCurrent));
        mBucketChanged = false;
    }
    if (mOtherBucketsChanged) {
        // After a split, both halves are marked changed in the cache and are written here.
        for (int32_t i = 0; i < mCache.size(); ++i) {
            if (mCache.entry(i).changed)
                writeBucket(mCache.entry(i));
        }
        mOtherBucketsChanged = false;
    }
    if (mDirChanged) {
        writeDirectory();
        mDirChanged = false;
    }
    if (mHeaderChanged) {
        writeExact(0, mHeader.data(), mHeader.size());
        mHeaderChanged = false;
    }
    commitWrites();
}

} // namespace cw::db
