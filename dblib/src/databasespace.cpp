// File space: best-fit allocation from the bucket's and the header's
// free-space tables, fresh blocks at the end, and pushing/popping parts of
// the header's table to and from the file.

#include "database.h"

#include "errors.h"
#include "format.h"

namespace cw::db
{

int32_t Database::allocSpace(int32_t n)
{
    AvailElement chunk;
    AvailTable bucket = bucketTable(currentBucket());
    if (bucket.takeBestFit(n, &chunk)) {
        checkFreeChunk(chunk, false);
    } else {
        if (headerField(hdr::kAvailCount) == 0 && headerField(hdr::kAvailNext) != 0)
            popAvailBlock();
        if (headerTable().takeBestFit(n, &chunk))
            checkFreeChunk(chunk, true);
        else
            chunk = endChunk(n);
        mHeaderChanged = true;
    }
    freeSpace(chunk.address + n, chunk.size - n);
    return chunk.address;
}

// Whole blocks at the end of the file, enough for n bytes.
AvailElement Database::endChunk(int32_t n)
{
    const int64_t b = blockSize();
    int64_t size = b;
    while (size < n)
        size += b;
    const int64_t start = headerField(hdr::kNextBlock);
    if (start + size > INT32_MAX)
        throw Failure{kFileWriteError}; // addresses are 32-bit: the file is full
    setHeaderField(hdr::kNextBlock, static_cast<int32_t>(start + size));
    mHeaderChanged = true;
    return {static_cast<int32_t>(size), static_cast<int32_t>(start)};
}

void Database::putInHeader(AvailElement e)
{
    if (headerTable().full())
        pushAvailBlock();
    headerTable().insert(e);
    mHeaderChanged = true;
}

void Database::freeSpace(int32_t address, int32_t n)
{
    if (n <= 4)
        return;
    mFreedInStore.push_back({n, address});
    uint8_t *bucketBytes = currentBucket();
    AvailTable bucket = bucketTable(bucketBytes);
    if (n >= blockSize())
        putInHeader({n, address});
    else if (bucket.count() < bkt::kAvailSlots)
        bucket.insert({n, address});
    else
        putInHeader({n, address});

    if (!mHeaderChanged)
        return;
    AvailTable header = headerTable();
    if (bucket.count() < 2 && header.count() >= 1) {
        bucket.insert(header.removeAt(header.count() - 1));
        mBucketChanged = true;
    } else {
        while (bucket.count() > 4 && !header.full()) {
            header.insert(bucket.removeAt(0));
            mBucketChanged = true;
        }
    }
}

void Database::pushAvailBlock()
{
    const int32_t availSize = headerField(hdr::kAvailSize);
    const int32_t length = availBlockLength(availSize);
    AvailTable header = headerTable();
    AvailElement chunk;
    if (header.takeBestFit(length, &chunk))
        checkFreeChunk(chunk, true);
    else
        chunk = endChunk(length);
    mHeaderChanged = true;

    Bytes block(static_cast<size_t>(length), 0);
    put32(block.data() + avb::kSize, availSize);
    put32(block.data() + avb::kNext, headerField(hdr::kAvailNext));
    setHeaderField(hdr::kAvailNext, chunk.address);
    const int32_t capacity = (length - avb::kEntries) / kAvailElementSize;
    AvailTable pushed(block.data() + avb::kCount, block.data() + avb::kEntries, capacity);

    const int32_t count = header.count();
    int32_t moved = 0;
    for (int32_t i = 1; i < count; ++i) {
        if (i % 2 == 1)
            pushed.setAt(moved++, header.at(i));
        else
            header.setAt(i / 2, header.at(i));
    }
    pushed.setCount(moved);
    header.setCount(count / 2);
    header.clearUnused();

    freeSpace(chunk.address + length, chunk.size - length);
    writeExact(chunk.address, block.data(), block.size());
}

void Database::popAvailBlock()
{
    const int32_t length = availBlockLength(headerField(hdr::kAvailSize));
    const int32_t address = headerField(hdr::kAvailNext);
    Bytes block(static_cast<size_t>(length), 0);
    readExact(address, block.data(), block.size());

    // The block must fit the header and its own length.
    const int32_t size = get32(block.data() + avb::kSize);
    const int32_t count = get32(block.data() + avb::kCount);
    const int32_t next = get32(block.data() + avb::kNext);
    const int32_t b = blockSize();
    bool ok = size >= 1 && size <= (b - hdr::kAvailTable) / kAvailElementSize && count >= 0 &&
              count <= size && count <= (length - avb::kEntries) / kAvailElementSize &&
              (next == 0 || (next >= b && int64_t(next) + availBlockLength(size) <=
                                              headerField(hdr::kNextBlock)));
    if (!ok || count >= size)
        throw Failure{kFileReadError};
    checkFreeChunk({length, address}, true);
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t *p = block.data() + avb::kEntries + i * kAvailElementSize;
        checkFreeChunk({get32(p), get32(p + 4)}, true);
    }

    std::copy(block.begin(), block.end(), mHeader.begin() + avb::kHeaderOffset);
    AvailTable header = headerTable();
    header.clearUnused();
    header.insert({length, address});
    mHeaderChanged = true;
}

} // namespace cw::db

namespace cw::db
{

void Database::checkFreeChunk(AvailElement e, bool everyBucket)
{
    const int64_t start = e.address;
    const int64_t end = start + e.size;
    auto clear = [&](int64_t from, int64_t size) { return end <= from || start >= from + size; };
    bool ok = e.size > 0 && start >= blockSize() && end <= headerField(hdr::kNextBlock) &&
              clear(headerField(hdr::kDirAddress), headerField(hdr::kDirSize));
    // Buckets. A chunk from the header's table or a popped block (space of a
    // block or more, reused rarely) is checked against every bucket, which
    // reads the whole directory. A chunk from the current bucket's own table
    // (small space, reused by most stores) is checked against the buckets
    // this call has seen, so that a store's cost does not grow with the file;
    // a bucket table pointing into a bucket the call never saw is left to
    // `zelgdbm check`.
    const int32_t bucketSize = headerField(hdr::kBucketSize);
    const DirEntries &dir = ok && everyBucket ? directory() : mDir;
    for (size_t i = 0; ok && i < dir.size(); ++i) {
        if (i == 0 || dir[i] != dir[i - 1])
            ok = clear(dir[i], bucketSize);
    }
    for (int32_t i = 0; ok && i < mCache.size(); ++i) {
        const int32_t address = mCache.entry(i).address;
        ok = address == 0 || clear(address, bucketSize);
    }
    if (ok && mCurrent >= 0 && mCache.exists()) {
        const uint8_t *bucket = const_cast<BucketCache &>(mCache).entry(mCurrent).bucket.data();
        const int32_t elements = headerField(hdr::kBucketElements);
        for (int32_t i = 0; ok && i < elements; ++i) {
            const uint8_t *el = bucket + bkt::kElements + i * bkt::kElementSize;
            if (get32(el + bkt::kHash) == -1)
                continue;
            const int64_t entry = get32(el + bkt::kEntryAddress);
            const int64_t size = int64_t(get32(el + bkt::kKeySize)) + get32(el + bkt::kDataSize);
            if (size == 0 || clear(entry, size))
                continue;
            // Only the entry this store has just freed (a replace) may be reused.
            ok = false;
            for (const AvailElement &f : mFreedInStore)
                ok = ok || (entry >= f.address && entry + size <= int64_t(f.address) + f.size);
        }
    }
    if (!ok)
        throw Failure{kFileReadError};
}

} // namespace cw::db
