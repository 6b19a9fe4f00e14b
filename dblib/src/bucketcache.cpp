#include "bucketcache.h"

namespace cw::db
{

void BucketCache::create(int32_t capacity, int32_t bucketSize)
{
    // Entries are made by entry() and their buffers sized by fill().
    mBucketSize = bucketSize;
    mCapacity = capacity;
    mEntries.clear();
}

int32_t BucketCache::find(int32_t address) const
{
    int32_t i = 0;
    for (const CacheEntry &e : mEntries) {
        if (e.address == address)
            return i;
        ++i;
    }
    return -1;
}

CacheEntry &BucketCache::fill(int32_t i, int32_t address)
{
    CacheEntry &e = entry(i);
    e.bucket.resize(static_cast<size_t>(mBucketSize)); // read or cleared by the caller
    e.address = address;
    e.changed = false;
    e.runFirst = e.runEnd = 0;
    e.clearRecord();
    return e;
}

int32_t BucketCache::nextSlot()
{
    mLastSlot = (mLastSlot + 1) % mCapacity;
    return mLastSlot;
}

} // namespace cw::db
