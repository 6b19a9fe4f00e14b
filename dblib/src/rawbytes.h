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

} // namespace cw::db
