#include "bucketcache.h"

namespace cw::db
{

void BucketCache::create(int32_t size, int32_t bucketSize)
{
    // Buffers are sized when an entry is first filled (see fill()).
    mBucketSize = bucketSize;
    std::vector<CacheEntry> entries(static_cast<size_t>(size));
    mEntries.swap(entries);
}

int32_t BucketCache::find(int32_t address) const
{
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].address == address)
            return static_cast<int32_t>(i);
    }
    return -1;
}

CacheEntry &BucketCache::fill(int32_t i, int32_t address)
{
    CacheEntry &e = entry(i);
    if (e.bucket.size() != static_cast<size_t>(mBucketSize))
        e.bucket.assign(static_cast<size_t>(mBucketSize), 0);
    e.address = address;
    e.changed = false;
    e.clearRecord();
    return e;
}

int32_t BucketCache::nextSlot()
{
    mLastSlot = (mLastSlot + 1) % size();
    return mLastSlot;
}

} // namespace cw::db
