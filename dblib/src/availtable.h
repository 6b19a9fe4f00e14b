#pragma once

// A size-sorted table of free chunks held inside a header, bucket or pushed
// block buffer: a count field and capacity slots of {size, address}.

#include <cstddef>
#include <cstdint>

namespace cw::db
{

struct AvailElement {
    int32_t size = 0;
    int32_t address = 0;
};

class AvailTable
{
public:
    AvailTable(uint8_t *countField, uint8_t *entries, int32_t capacity)
        : mCountField(countField), mEntries(entries), mCapacity(capacity)
    {
    }

    int32_t count() const;
    int32_t capacity() const { return mCapacity; }
    bool full() const { return count() >= mCapacity; }
    AvailElement at(int32_t i) const;

    // Inserts before the first entry of equal or greater size; chunks of 4
    // bytes or less are dropped. The table must not be full.
    void insert(AvailElement element);
    // Removes entry i; later entries move down and the freed slot is zeroed.
    AvailElement removeAt(int32_t i);
    // Removes and returns the smallest entry of at least n bytes.
    bool takeBestFit(int32_t n, AvailElement *out);

    void setCount(int32_t count);
    void setAt(int32_t i, AvailElement element);
    // Zeroes the slots from count to capacity.
    void clearUnused();

private:
    uint8_t *mCountField;
    uint8_t *mEntries;
    int32_t mCapacity;
};

} // namespace cw::db
