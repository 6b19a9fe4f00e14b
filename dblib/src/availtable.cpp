/*
 * Keeps a table of free chunks, sorted by ascending size, inside a byte buffer the caller owns: a
 * 32-bit count field and {size, address} slot pairs read and written through get32 and put32.
 * insert, removeAt and takeBestFit move entries with memmove, which keeps the order and the used
 * slots packed from 0 to count - 1. removeAt and clearUnused zero the slots past count. The table
 * allocates nothing; the constructor's pointers must stay valid while it is used.
 */
#include "availtable.h"

#include "format.h"

#include <cstring>

namespace cw::db
{

int32_t AvailTable::count() const
{
    return get32(mCountField);
}

void AvailTable::setCount(int32_t count)
{
    put32(mCountField, count);
}

AvailElement AvailTable::at(int32_t i) const
{
    const uint8_t *p = mEntries + i * kAvailElementSize;
    return {get32(p), get32(p + 4)};
}

void AvailTable::setAt(int32_t i, AvailElement element)
{
    uint8_t *p = mEntries + i * kAvailElementSize;
    put32(p, element.size);
    put32(p + 4, element.address);
}

void AvailTable::insert(AvailElement element)
{
    // Chunks of 4 bytes or less are dropped without being recorded.
    if (element.size <= 4)
        return;
    const int32_t n = count();
    int32_t pos = 0;
    // The new element goes before any entry of equal size. For example, inserting 16 into 8, 16,
    // 16, 32 puts it at position 1.
    while (pos < n && at(pos).size < element.size)
        ++pos;
    // There is no capacity check here; the caller must make sure the table is not full.
    std::memmove(mEntries + (pos + 1) * kAvailElementSize, mEntries + pos * kAvailElementSize,
                 static_cast<size_t>(n - pos) * kAvailElementSize);
    setAt(pos, element);
    setCount(n + 1);
}

AvailElement AvailTable::removeAt(int32_t i)
{
    const int32_t n = count();
    const AvailElement element = at(i);
    std::memmove(mEntries + i * kAvailElementSize, mEntries + (i + 1) * kAvailElementSize,
                 static_cast<size_t>(n - i - 1) * kAvailElementSize);
    // The vacated last slot is zeroed, so the slots past count stay zero.
    setAt(n - 1, {});
    setCount(n - 1);
    return element;
}

bool AvailTable::takeBestFit(int32_t n, AvailElement *out)
{
    const int32_t c = count();
    for (int32_t i = 0; i < c; ++i) {
        // Because entries are sorted by ascending size, the first one of at least n bytes is the
        // smallest that fits. For example, asking for 20 from 8, 24, 40 removes the 24 whole,
        // without splitting it.
        if (at(i).size >= n) {
            *out = removeAt(i);
            return true;
        }
    }
    return false;
}

void AvailTable::clearUnused()
{
    const int32_t c = count();
    if (c < mCapacity)
        std::memset(mEntries + c * kAvailElementSize, 0,
                    static_cast<size_t>(mCapacity - c) * kAvailElementSize);
}

} // namespace cw::db
