/*
 * Opens a database file and keeps its header in mHeader. open wraps openFile so that a Failure or
 * an allocation failure becomes an error code with a null handle. openFile picks the mode from the
 * flags, passes the file through guardFile and reads the first block. It then either lays out a
 * new file with createNew, or checks an existing header with readExisting and validateHeader. The
 * I/O helpers turn short or failed reads and writes into a Failure, and writeExact keeps
 * mKnownLength current for ensureWithinFile.
 */
#include "database.h"

#include "cachedfile.h"
#include "errors.h"
#include "format.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace cw::db
{
namespace
{

// Reads above this size are first checked against the file's length, so a
// damaged size field cannot make the engine allocate more than the file holds.
constexpr size_t kUncheckedRead = 64 * 1024;
constexpr size_t kFirstRead = 4096;

int32_t readFailureCode(IoStatus s)
{
    return s == IoStatus::SeekFailed ? kFileSeekError : kFileReadError;
}
int32_t writeFailureCode(IoStatus s)
{
    return s == IoStatus::SeekFailed ? kFileSeekError : kFileWriteError;
}

} // namespace

std::unique_ptr<Database> Database::open(FileOpener &opener, const char *name, int32_t blockSize,
                                         int32_t flags, int permissions, int32_t *error)
{
    *error = kNoError;
    try {
        std::unique_ptr<Database> db(new Database);
        db->mName = name;
        db->openFile(opener, blockSize, flags, permissions);
        return db;
    } catch (const Failure &f) {
        *error = f.code;
    } catch (const std::bad_alloc &) {
        *error = kMallocError;
    }
    return nullptr;
}

void Database::openFile(FileOpener &opener, int32_t blockSize, int32_t flags, int permissions)
{
    // Bit 16 only selects fast mode and is removed before the mode is chosen; flags 18 opens a
    // writer that may create the file, in fast mode.
    if (flags & 16) {
        mFastWrite = true;
        flags &= ~16;
    }
    OpenMode mode = OpenMode::ReadWriteCreate;
    if (flags == 0)
        mode = OpenMode::ReadOnly;
    else if (flags == 1)
        mode = OpenMode::ReadWrite;
    mWriter = flags != 0;
    std::unique_ptr<RandomFile> file = opener.open(mName.c_str(), mode, permissions);
    if (!file)
        throw Failure{kFileOpenError};
    mFile = guardFile(opener, std::move(file), mode, permissions);
    // Flags 3 empties an existing file, so the read below finds no bytes and a new layout is made.
    if (flags == 3 && mFile->resize(0) != IoStatus::Ok)
        throw Failure{kFileWriteError};

    // One read brings in the whole header block of any usual block size (and,
    // in a small file, the directory and the first bucket into the page cache).
    mHeader.resize(kFirstRead);
    size_t got = 0;
    const IoStatus s = mFile->readAt(0, mHeader.data(), mHeader.size(), &got);
    if (s != IoStatus::Ok)
        throw Failure{readFailureCode(s)};
    // A read shorter than kFirstRead reached the end of the file, so the file's length is known
    // without asking.
    if (got < kFirstRead)
        mKnownLength = static_cast<int64_t>(got);
    if (got == 0) {
        if (!mWriter)
            throw Failure{kEmptyDatabase};
        createNew(blockSize);
        if (flags != 1)
            commitWrites(); // an existing empty file is laid out with its first store
    } else {
        readExisting(got);
    }
    mCache.resetRoundRobin();
    mCurrent = -1;
    mDirIndex = 0;
}

void Database::createNew(int32_t requestedBlockSize)
{
    const int32_t b = requestedBlockSize >= kMinBlockSize ? requestedBlockSize : kDefaultBlockSize;
    if (b > kMaxBlockSize)
        throw Failure{kBlockSizeError};
    int32_t dirSize = 32;
    int32_t dirBits = 3;
    // The directory fills one block. It starts at 32 bytes (3 bits) and doubles until it reaches
    // the block size: 4096 gives 10 bits after seven doublings, while 5000 overshoots to 8192 and
    // is refused.
    while (dirSize < b) {
        dirSize *= 2;
        ++dirBits;
    }
    if (dirSize != b)
        throw Failure{kBlockSizeError};

    mHeader.assign(static_cast<size_t>(b), 0);
    uint8_t *h = mHeader.data();
    put32(h + hdr::kMagic, kMagic);
    put32(h + hdr::kBlockSize, b);
    put32(h + hdr::kDirAddress, b);
    put32(h + hdr::kDirSize, b);
    put32(h + hdr::kDirBits, dirBits);
    put32(h + hdr::kBucketSize, b);
    put32(h + hdr::kBucketElements, bucketElementsFor(b));
    // Blocks 0 to 3 hold the header, the directory, the one bucket and a free block, so the first
    // unused byte is 4 blocks in.
    put32(h + hdr::kNextBlock, 4 * b);
    put32(h + hdr::kAvailSize, availSizeFor(b));
    put32(h + hdr::kAvailCount, 0);
    put32(h + hdr::kAvailNext, 0);
    // Every directory entry names the single bucket at block 2.
    mDir.assign(static_cast<size_t>(dirSize / 4), 2 * b);
    mDirFirst = 0;

    Bytes bucket(static_cast<size_t>(b), 0);
    // The bucket's avail table records block 3 (size b at address 3b) as free. That block is not
    // written, so the known length stays at 3 blocks.
    put32(bucket.data() + bkt::kAvailCount, 1);
    put32(bucket.data() + bkt::kAvailTable, b);
    put32(bucket.data() + bkt::kAvailTable + 4, 3 * b);
    // A hash field of -1 marks each slot empty.
    for (int32_t i = 0; i < bucketElementsFor(b); ++i)
        put32(bucket.data() + bkt::kElements + i * bkt::kElementSize, -1);

    writeExact(0, mHeader.data(), mHeader.size());
    writeExact(b, mDir.data(), mDir.size() * 4);
    writeExact(2 * b, bucket.data(), bucket.size());
    mKnownLength = 3 * int64_t(b);
}

// Only the header is read and checked here; directory entries, buckets and
// entries are checked when a call first uses them.
void Database::readExisting(size_t got)
{
    if (got < static_cast<size_t>(hdr::kFixedPart))
        throw Failure{kFileReadError};
    const int32_t magic = get32(mHeader.data() + hdr::kMagic);
    if (magic != kMagic) {
        std::printf("Magic Number = %x\n", static_cast<unsigned>(magic));
        std::fflush(stdout);
        throw Failure{kBadMagicNumber};
    }
    const int32_t b = get32(mHeader.data() + hdr::kBlockSize);
    if (b < kMinBlockSize || b > kMaxBlockSize)
        throw Failure{kFileReadError};
    // When the block size exceeds the first read, the rest is fetched, after ensureWithinFile has
    // refused a block the file cannot hold.
    if (static_cast<size_t>(b) > got) {
        ensureWithinFile(b, static_cast<size_t>(b));
        mHeader.resize(static_cast<size_t>(b));
        readExact(static_cast<int64_t>(got), mHeader.data() + got, static_cast<size_t>(b) - got);
    } else {
        mHeader.resize(static_cast<size_t>(b));
    }
    validateHeader();
    // validateHeader lets a negative directory address pass; it is refused here with a seek error.
    if (headerField(hdr::kDirAddress) < 0)
        throw Failure{kFileSeekError};
    // The directory window starts empty and is filled as calls use it.
    mDir.clear();
    mDirFirst = 0;
}

bool Database::validChunk(AvailElement e) const
{
    return e.size > 0 && e.address >= blockSize() &&
           int64_t(e.address) + e.size <= headerField(hdr::kNextBlock);
}

void Database::validateHeader() const
{
    const int32_t b = blockSize();
    const int32_t dirBits = headerField(hdr::kDirBits);
    const int32_t dirAddress = headerField(hdr::kDirAddress);
    const int32_t bucketSize = headerField(hdr::kBucketSize);
    const int32_t nextBlock = headerField(hdr::kNextBlock);
    const int32_t availSize = headerField(hdr::kAvailSize);
    const int32_t availCount = headerField(hdr::kAvailCount);
    const int32_t availNext = headerField(hdr::kAvailNext);
    bool ok = dirBits >= 0 && dirBits <= kMaxDirBits &&
              headerField(hdr::kDirSize) == (4 << dirBits) && nextBlock >= b && bucketSize >= 80 &&
              bucketSize <= kMaxBlockSize &&
              headerField(hdr::kBucketElements) == bucketElementsFor(bucketSize) &&
              availSize >= 1 && availSize <= (b - hdr::kAvailTable) / kAvailElementSize &&
              availCount >= 0 && availCount <= availSize;
    // When its address is non-negative, the directory must lie wholly between the header and the
    // next block.
    ok = ok &&
         (dirAddress < 0 || (dirAddress >= b && int64_t(dirAddress) + (4 << dirBits) <= nextBlock));
    // An avail next of 0 means there is no avail block; any other value must fit a block of
    // availSize entries below the next block.
    ok = ok && (availNext == 0 ||
                (availNext >= b && int64_t(availNext) + availBlockLength(availSize) <= nextBlock));
    if (!ok)
        throw Failure{kFileReadError};
    // Each entry in the header's avail table must have a positive size and lie between the header
    // and the next block.
    for (int32_t i = 0; i < availCount; ++i) {
        const uint8_t *p = mHeader.data() + hdr::kAvailTable + i * kAvailElementSize;
        if (!validChunk({get32(p), get32(p + 4)}))
            throw Failure{kFileReadError};
    }
}

int32_t Database::headerField(int offset) const
{
    return get32(mHeader.data() + offset);
}

void Database::setHeaderField(int offset, int32_t value)
{
    put32(mHeader.data() + offset, value);
}

AvailTable Database::headerTable()
{
    return AvailTable(mHeader.data() + hdr::kAvailCount, mHeader.data() + hdr::kAvailTable,
                      headerField(hdr::kAvailSize));
}

AvailTable Database::bucketTable(uint8_t *bucket)
{
    return AvailTable(bucket + bkt::kAvailCount, bucket + bkt::kAvailTable, bkt::kAvailSlots);
}

void Database::readExact(int64_t offset, void *buffer, size_t n)
{
    size_t got = 0;
    const IoStatus s = mFile->readAt(offset, buffer, n, &got);
    if (s != IoStatus::Ok)
        throw Failure{readFailureCode(s)};
    // A short read counts as a damaged file, since the expected bytes are not there.
    if (got != n)
        throw Failure{kFileReadError};
}

void Database::writeExact(int64_t offset, const void *buffer, size_t n)
{
    const IoStatus s = mFile->writeAt(offset, buffer, n);
    if (s != IoStatus::Ok)
        throw Failure{writeFailureCode(s)};
    // The length is tracked only once it is known; a write past it extends it.
    if (mKnownLength >= 0 && offset + int64_t(n) > mKnownLength)
        mKnownLength = offset + int64_t(n);
}

void Database::ensureWithinFile(int64_t end, size_t allocation)
{
    // Allocations up to 64 KiB skip the check. A larger one ending at 200000 in a 100000-byte file
    // throws kFileReadError.
    if (allocation <= kUncheckedRead)
        return;
    // The file length is asked for at most once and then kept in mKnownLength.
    if (mKnownLength < 0) {
        int64_t length = 0;
        const IoStatus s = mFile->length(&length);
        if (s != IoStatus::Ok)
            throw Failure{kFileReadError};
        mKnownLength = length;
    }
    if (end > mKnownLength)
        throw Failure{kFileReadError};
}

int32_t Database::setOption(int32_t option, int32_t value)
{
    if (mBroken)
        return mBroken;
    if (option == 1) {
        // The cache can be created only once, and its bucket size comes from the header.
        if (mCache.exists())
            return kOptionAlreadySet;
        return guarded([&] {
            // An out-of-range size is clamped, not refused.
            mCache.create(std::clamp(value, kMinCacheSize, kMaxCacheSize),
                          headerField(hdr::kBucketSize));
            mCurrent = 0;
        });
    }
    if (option == 2) {
        if (value != 0 && value != 1)
            return kIllegalOption;
        mFastWrite = value == 1;
        return kNoError;
    }
    return kIllegalOption;
}

} // namespace cw::db
