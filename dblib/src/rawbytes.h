#pragma once

// A byte vector whose resize leaves the new bytes as they are: for buffers
// that a read fills completely right away (header, bucket, entry), so a call
// does not clear what it is about to read.

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace cw::db
{

template <typename T> struct NoInitAllocator : std::allocator<T> {
    template <typename U> struct rebind {
        using other = NoInitAllocator<U>;
    };
    NoInitAllocator() = default;
    template <typename U> NoInitAllocator(const NoInitAllocator<U> &) noexcept {}

    template <typename U> void construct(U *p) noexcept { ::new (static_cast<void *>(p)) U; }
    template <typename U, typename... Args> void construct(U *p, Args &&...args)
    {
        ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }
};

using RawBytes = std::vector<uint8_t, NoInitAllocator<uint8_t>>;
// Room for bytes about to be read, kept between uses: growing it neither
// clears nor keeps what was there.
class ScratchBytes
{
public:
    uint8_t *take(size_t n)
    {
        if (n > mCapacity) {
            mData.reset(new uint8_t[n]);
            mCapacity = n;
        }
        return mData.get();
    }

private:
    std::unique_ptr<uint8_t[]> mData;
    size_t mCapacity = 0;
};

// Directory entries, read straight into place.
using DirEntries = std::vector<int32_t, NoInitAllocator<int32_t>>;

} // namespace cw::db
