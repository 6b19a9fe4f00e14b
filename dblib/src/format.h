#pragma once

// On-disk layout of a database file: offsets of every field, the fixed
// sizes, and little-endian access to byte buffers.

#include <bit>
#include <cstdint>
#include <cstring>

namespace cw::db
{

static_assert(std::endian::native == std::endian::little,
              "the file format is little-endian and the engine keeps it in memory as is");

constexpr int32_t kMagic = static_cast<int32_t>(0xFADEDBADu);
constexpr int32_t kDefaultBlockSize = 1024;
constexpr int32_t kMinBlockSize = 512;
constexpr int32_t kMaxBlockSize = 1 << 24;
constexpr int32_t kMaxDirBits = 24;
constexpr int32_t kDefaultCacheSize = 50;
constexpr int32_t kMinCacheSize = 10;
constexpr int32_t kMaxCacheSize = 65536;

// Header block.
namespace hdr
{
constexpr int kMagic = 0;
constexpr int kBlockSize = 4;
constexpr int kDirAddress = 8;
constexpr int kDirSize = 12;
constexpr int kDirBits = 16;
constexpr int kBucketSize = 20;
constexpr int kBucketElements = 24;
constexpr int kNextBlock = 28;
constexpr int kAvailSize = 32;
constexpr int kAvailCount = 36;
constexpr int kAvailNext = 40;
constexpr int kAvailTable = 44;
constexpr int kFixedPart = 52; // read first, before the block size is known
} // namespace hdr

// Bucket.
namespace bkt
{
constexpr int kAvailCount = 0;
constexpr int kAvailTable = 4;
constexpr int kAvailSlots = 6;
constexpr int kBits = 52;
constexpr int kCount = 56;
constexpr int kElements = 60;
constexpr int kElementSize = 20;
// Element fields.
constexpr int kHash = 0;
constexpr int kKeyStart = 4;
constexpr int kEntryAddress = 8;
constexpr int kKeySize = 12;
constexpr int kDataSize = 16;
constexpr int kKeyStartSize = 4;
} // namespace bkt

// Block of the free-space table pushed out of the header.
namespace avb
{
constexpr int kSize = 0;
constexpr int kCount = 4;
constexpr int kNext = 8;
constexpr int kEntries = 12;
// The header fields that a popped block is read over.
constexpr int kHeaderOffset = hdr::kAvailSize;
} // namespace avb

constexpr int kAvailElementSize = 8;

inline int32_t get32(const uint8_t *p)
{
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void put32(uint8_t *p, int32_t v)
{
    std::memcpy(p, &v, 4);
}

inline int32_t bucketElementsFor(int32_t bucketSize)
{
    return (bucketSize - 80) / 20 + 1;
}
inline int32_t availSizeFor(int32_t blockSize)
{
    return (blockSize - 52) / 8 + 1;
}
inline int32_t availBlockLength(int32_t availSize)
{
    return (availSize * 8) / 2 + 20;
}
inline int32_t homeSlot(int32_t hash, int32_t elements)
{
    return hash % elements;
}
inline int32_t dirIndexFor(int32_t hash, int32_t dirBits)
{
    return hash >> (31 - dirBits);
}

} // namespace cw::db
