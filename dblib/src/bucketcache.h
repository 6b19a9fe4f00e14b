#pragma once

// The bucket cache: a fixed number of bucket buffers, refilled round robin,
// each with a copy of the one entry of its bucket read last.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cw::db
{

struct CacheEntry {
    std::vector<uint8_t> bucket;
    int32_t address = 0; // 0: holds no bucket
    bool changed = false;
    // Record cache.
    int32_t recHash = -1;
    int32_t recKeySize = 0;
    int32_t recDataSize = 0;
    int32_t recSlot = -1;
    std::vector<uint8_t> recBytes;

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
    bool exists() const { return !mEntries.empty(); }
    void create(int32_t size, int32_t bucketSize);
    int32_t size() const { return static_cast<int32_t>(mEntries.size()); }
    CacheEntry &entry(int32_t i) { return mEntries[static_cast<size_t>(i)]; }
    int32_t find(int32_t address) const;
    // Gives entry i to the bucket at address (not changed, no record copy).
    CacheEntry &fill(int32_t i, int32_t address);
    // Steps the round-robin slot and returns it.
    int32_t nextSlot();
    void resetRoundRobin() { mLastSlot = -1; }

private:
    std::vector<CacheEntry> mEntries;
    int32_t mLastSlot = -1;
    int32_t mBucketSize = 0;
};

} // namespace cw::db
