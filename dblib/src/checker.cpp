/*
 * Walks a file image held in memory along the engine's structures and records each broken rule as
 * a line of text in mProblems. check runs the stages in a fixed order because later stages read
 * fields and addresses that earlier ones have vouched for. The header comes first, then the
 * directory with its buckets, then the avail chain and the overlap test. Each region found in use
 * or free is added to mChunks as it is checked. checkOverlaps finally sorts these regions to find
 * any two that share bytes or that pass the next block.
 */
#include "checker.h"

#include "format.h"
#include "hash.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace cw::db
{

bool Checker::inside(int64_t start, int64_t size) const
{
    // Both start and size must be non-negative, and the range must end no later than the end of
    // the image.
    return start >= 0 && size >= 0 && start + size <= int64_t(mFile.size());
}

int32_t Checker::at(int64_t offset) const
{
    // Reads four bytes with get32; the caller must already know they lie inside the image.
    return get32(mFile.data() + offset);
}

void Checker::problem(std::string text)
{
    mProblems.push_back(std::move(text));
}

std::vector<std::string> Checker::check()
{
    mProblems.clear();
    mNotes.clear();
    mChunks.clear();
    checkHeader();
    if (mProblems.empty())
        checkDirectory();
    if (mProblems.empty()) {
        checkAvailChain();
        checkOverlaps();
    }
    return mProblems;
}

void Checker::checkHeader()
{
    if (mFile.size() < size_t(hdr::kFixedPart)) {
        problem("file shorter than the fixed header fields");
        return;
    }
    if (at(hdr::kMagic) != kMagic) {
        problem("bad magic number");
        return;
    }
    mBlockSize = at(hdr::kBlockSize);
    mDirBits = at(hdr::kDirBits);
    mBucketSize = at(hdr::kBucketSize);
    mElements = at(hdr::kBucketElements);
    mNextBlock = at(hdr::kNextBlock);
    mAvailSize = at(hdr::kAvailSize);
    if (mBlockSize < kMinBlockSize || mBlockSize > kMaxBlockSize || !inside(0, mBlockSize)) {
        problem("block size " + std::to_string(mBlockSize) + " invalid or header outside the file");
        return;
    }
    // Example: 10 directory bits require a directory size field of 4096 (4 << 10).
    if (mDirBits < 0 || mDirBits > kMaxDirBits || at(hdr::kDirSize) != (4 << mDirBits))
        problem("directory size does not match 4 x 2^directory bits");
    if (mBucketSize < 80 || mBucketSize > kMaxBlockSize ||
        mElements != bucketElementsFor(mBucketSize))
        problem("bucket size and bucket elements inconsistent");
    if (mAvailSize < 1 || mAvailSize > (mBlockSize - hdr::kAvailTable) / kAvailElementSize)
        problem("header avail size does not fit the block");
    // Left by an older writer stopped in the middle of a store: never read,
    // and reused when the file grows.
    if (int64_t(mFile.size()) > mNextBlock && mNextBlock >= mBlockSize)
        mNotes.push_back(std::to_string(int64_t(mFile.size()) - mNextBlock) +
                         " bytes beyond the last block in use (harmless leftover)");
    else if (mNextBlock < mBlockSize)
        problem("next block " + std::to_string(mNextBlock) + " inside the header");
    // Stops here so that the header's avail table is read only after the block size, avail size
    // and next block have all passed, since its bounds depend on them.
    if (!mProblems.empty())
        return;
    mChunks.push_back({0, mBlockSize, "header"});
    checkAvailTable(hdr::kAvailCount, hdr::kAvailTable, mAvailSize, "header", true);
}

void Checker::checkAvailTable(int64_t countAt, int64_t tableAt, int32_t capacity,
                              const std::string &where, bool free)
{
    const int32_t count = at(countAt);
    if (count < 0 || count > capacity) {
        problem(where + ": avail count " + std::to_string(count) + " outside its table");
        return;
    }
    // Sizes must not decrease from one entry to the next; starting from 0 lets the first entry
    // take any size.
    int32_t previous = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t size = at(tableAt + i * 8);
        const int32_t address = at(tableAt + i * 8 + 4);
        if (size < previous)
            problem(where + ": avail table not sorted by size");
        if (size <= 4)
            problem(where + ": avail chunk of 4 bytes or less recorded");
        previous = size;
        // A chunk must start after the header and end no later than the next block; only chunks
        // inside that space are recorded for the overlap test.
        if (address < mBlockSize || int64_t(address) + size > mNextBlock)
            problem(where + ": free chunk at " + std::to_string(address) +
                    " outside the file space");
        else if (free)
            mChunks.push_back({address, size, "free chunk (" + where + ")"});
    }
}

void Checker::checkDirectory()
{
    const int64_t address = at(hdr::kDirAddress);
    const int64_t size = at(hdr::kDirSize);
    if (!inside(address, size) || address < mBlockSize) {
        problem("directory outside the file");
        return;
    }
    mChunks.push_back({address, size, "directory"});
    mDir.resize(size_t(size / 4));
    std::memcpy(mDir.data(), mFile.data() + address, size_t(size));
    std::set<int32_t> seen;
    size_t i = 0;
    // Equal consecutive entries form one run naming one bucket. Entries A A B B A give the runs A,
    // B, A, and the second run of A is reported.
    while (i < mDir.size()) {
        size_t j = i;
        while (j < mDir.size() && mDir[j] == mDir[i])
            ++j;
        if (!seen.insert(mDir[i]).second)
            problem("bucket " + std::to_string(mDir[i]) + " named by more than one run");
        else
            checkBucket(mDir[i], i, j - i);
        i = j;
    }
}

void Checker::checkBucket(int32_t address, size_t first, size_t run)
{
    const std::string where = "bucket " + std::to_string(address);
    if (address < mBlockSize || !inside(address, mBucketSize)) {
        problem(where + ": outside the file");
        return;
    }
    mChunks.push_back({address, mBucketSize, where});
    const int32_t bits = at(address + bkt::kBits);
    if (bits < 0 || bits > mDirBits) {
        problem(where + ": bucket bits " + std::to_string(bits) + " exceed directory bits");
        return;
    }
    // A bucket with bits b must fill exactly 2^(directory bits - b) entries, starting at a
    // multiple of that count. With 10 directory bits and bucket bits 8, that is four entries, such
    // as 8 to 11.
    const size_t expectedRun = size_t(1) << (mDirBits - bits);
    if (run % expectedRun != 0 || first % expectedRun != 0 || run != expectedRun)
        problem(where + ": directory run of " + std::to_string(run) + " at " +
                std::to_string(first) + " does not match bucket bits " + std::to_string(bits));
    checkAvailTable(address + bkt::kAvailCount, address + bkt::kAvailTable, bkt::kAvailSlots, where,
                    true);

    int32_t used = 0;
    for (int32_t slot = 0; slot < mElements; ++slot) {
        const int64_t el = address + bkt::kElements + int64_t(slot) * bkt::kElementSize;
        const int32_t hash = at(el + bkt::kHash);
        if (hash == -1)
            continue;
        ++used;
        const std::string elWhere = where + " slot " + std::to_string(slot);
        const int32_t entry = at(el + bkt::kEntryAddress);
        const int32_t keySize = at(el + bkt::kKeySize);
        const int32_t dataSize = at(el + bkt::kDataSize);
        // The entry is used only when its sizes are sane and its key and data lie in the image
        // past the header; otherwise the slot is skipped before any key byte is read.
        if (hash < 0 || keySize < 0 || dataSize < 0 || entry < mBlockSize ||
            !inside(entry, int64_t(keySize) + dataSize)) {
            problem(elWhere + ": entry outside the file or bad sizes");
            continue;
        }
        mChunks.push_back({entry, int64_t(keySize) + dataSize, elWhere + " entry"});
        const uint8_t *key = mFile.data() + entry;
        if (hashKey(key, size_t(keySize)) != hash)
            problem(elWhere + ": stored hash value differs from the key's");
        // When the key is shorter than the stored key start, only keySize bytes are compared.
        if (std::memcmp(mFile.data() + el + bkt::kKeyStart, key,
                        size_t(std::min(keySize, bkt::kKeyStartSize))) != 0)
            problem(elWhere + ": key start differs from the key");
        const size_t index = size_t(dirIndexFor(hash, mDirBits));
        if (index < first || index >= first + run)
            problem(elWhere + ": key belongs to directory index " + std::to_string(index));
        // Probing goes forward from the home slot and wraps at mElements. An empty slot met before
        // this one would end a lookup early, so the entry is reported as unreachable.
        for (int32_t s = homeSlot(hash, mElements); s != slot; s = (s + 1) % mElements) {
            if (at(address + bkt::kElements + int64_t(s) * bkt::kElementSize) == -1) {
                problem(elWhere + ": not reachable from its home slot");
                break;
            }
        }
    }
    if (used != at(address + bkt::kCount))
        problem(where + ": count " + std::to_string(at(address + bkt::kCount)) + " but " +
                std::to_string(used) + " used slots");
}

void Checker::checkAvailChain()
{
    std::set<int32_t> visited;
    int32_t next = at(hdr::kAvailNext);
    int32_t capacity = mAvailSize;
    while (next != 0) {
        const std::string where = "avail block " + std::to_string(next);
        // Each avail block's length comes from the size field of the structure before it: the
        // header's avail size for the first block, then the size read from the previous block.
        const int32_t length = availBlockLength(capacity);
        // visited holds every address seen, so a chain that returns to any earlier block stops
        // here instead of looping forever.
        if (!visited.insert(next).second) {
            problem(where + ": the chain of avail blocks loops");
            return;
        }
        if (next < mBlockSize || !inside(next, length)) {
            problem(where + ": outside the file");
            return;
        }
        mChunks.push_back({next, length, where});
        capacity = at(next + avb::kSize);
        if (capacity < 1 || capacity > (mBlockSize - hdr::kAvailTable) / kAvailElementSize) {
            problem(where + ": bad size field");
            return;
        }
        checkAvailTable(next + avb::kCount, next + avb::kEntries,
                        (length - avb::kEntries) / kAvailElementSize, where, true);
        next = at(next + avb::kNext);
    }
}

void Checker::checkOverlaps()
{
    std::sort(mChunks.begin(), mChunks.end(),
              [](const Chunk &a, const Chunk &b) { return a.start < b.start; });
    // reach is the furthest end of any chunk so far, and reacher is the chunk that set it.
    // Example: chunks 100 to 200, 150 to 160 and 180 to 250 report both later ones as overlapping
    // the first, then reach becomes 250.
    int64_t reach = 0;
    const Chunk *reacher = nullptr;
    for (const Chunk &c : mChunks) {
        // A zero-sized chunk, such as an entry with empty key and data, shares no bytes and is
        // skipped.
        if (c.size == 0)
            continue;
        if (reacher && c.start < reach)
            problem(c.what + " overlaps " + reacher->what);
        if (c.start + c.size > reach) {
            reach = c.start + c.size;
            reacher = &c;
        }
        if (c.start + c.size > mNextBlock)
            problem(c.what + " reaches beyond next block");
    }
}

} // namespace cw::db
