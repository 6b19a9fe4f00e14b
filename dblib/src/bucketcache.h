#pragma once

// The bucket cache: up to a fixed number of bucket buffers, refilled round
// robin, each with a copy of the one entry of its bucket read last. Entries
// and their buffers are made when first used, so a call that reads one
// bucket pays for one.

#include "rawbytes.h"

#include <cstddef>
#include <cstdint>
#include <deque>

namespace cw::db
{

struct CacheEntry {
    RawBytes bucket;
    int32_t address = 0; // 0: holds no bucket
    bool changed = false;
    // Directory entries runFirst to runEnd - 1 are known to name this bucket.
    int32_t runFirst = 0;
    int32_t runEnd = 0;
    // Record cache.
    int32_t recHash = -1;
    int32_t recKeySize = 0;
    int32_t recDataSize = 0;
    int32_t recSlot = -1;
    RawBytes recBytes;

    void clearRecord()
    {
        recHash = -1;
        recSlot = -1;
        recBytes.clear();
    }
};

class BucketCache
{
public:
    bool exists() const { return mCapacity > 0; }
    void create(int32_t capacity, int32_t bucketSize);
    int32_t capacity() const { return mCapacity; }
    // Entries made so far (0 to size() - 1); entry() makes missing ones.
    int32_t size() const { return static_cast<int32_t>(mEntries.size()); }
    CacheEntry &entry(int32_t i)
    {
        while (static_cast<size_t>(i) >= mEntries.size())
            mEntries.emplace_back();
        return mEntries[static_cast<size_t>(i)];
    }
    int32_t find(int32_t address) const;
    // Gives entry i to the bucket at address (not changed, no record copy).
    CacheEntry &fill(int32_t i, int32_t address);
    // Steps the round-robin slot and returns it.
    int32_t nextSlot();
    void resetRoundRobin() { mLastSlot = -1; }

private:
    std::deque<CacheEntry> mEntries; // references stay valid as it grows
    int32_t mCapacity = 0;
    int32_t mLastSlot = -1;
    int32_t mBucketSize = 0;
};

} // namespace cw::db
