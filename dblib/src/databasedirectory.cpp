// The directory as a window of entries read on demand: a lookup reads the
// few entries around the one it needs, never the whole directory.

#include "database.h"

#include "errors.h"
#include "format.h"

#include <algorithm>
#include <cstring>

namespace cw::db
{
namespace
{

// Entries are read in aligned pieces of this many (256 bytes).
constexpr int32_t kDirPiece = 64;

} // namespace

// Widens the window to hold entries first to end - 1 (within the directory).
// The window grows at least to twice its size, so a walk over the whole
// directory reads and copies each entry a bounded number of times.
void Database::loadDir(int32_t first, int32_t end)
{
    const int32_t entries = dirEntries();
    const int32_t have = static_cast<int32_t>(mDir.size());
    if (first < 0 || end > entries || first >= end)
        throw Failure{kFileReadError};
    if (have > 0 && first >= mDirFirst && end <= mDirFirst + have)
        return;
    // Whole pieces and one entry either side: a bucket's run (aligned, and
    // within one piece unless longer) is then checked with its neighbours
    // without a second read.
    int32_t from = std::max(0, (first & ~(kDirPiece - 1)) - 1);
    int32_t to = std::min(entries, ((end + kDirPiece - 1) & ~(kDirPiece - 1)) + 1);
    if (have > 0) {
        if (from < mDirFirst)
            from = std::max(0, std::min(from, mDirFirst - have));
        if (to > mDirFirst + have)
            to = std::min(entries, std::max(to, mDirFirst + 2 * have));
        from = std::min(from, mDirFirst);
        to = std::max(to, mDirFirst + have);
    }
    const int64_t address = headerField(hdr::kDirAddress);
    const size_t bytes = size_t(to - from) * 4;
    ensureWithinFile(address + 4 * int64_t(to), bytes);
    DirEntries window(static_cast<size_t>(to - from));
    if (have == 0 || mDirtyFirst >= mDirtyEnd) { // nothing to keep: one read
        readExact(address + 4 * int64_t(from), window.data(), bytes);
    } else {
        const int32_t before = mDirFirst - from;
        const int32_t after = to - (mDirFirst + have);
        if (before > 0)
            readExact(address + 4 * int64_t(from), window.data(), size_t(before) * 4);
        std::memcpy(window.data() + before, mDir.data(), size_t(have) * 4);
        if (after > 0)
            readExact(address + 4 * int64_t(mDirFirst + have), window.data() + before + have,
                      size_t(after) * 4);
    }
    mDir.swap(window);
    mDirFirst = from;
}

void Database::setDirAt(int32_t i, int32_t address)
{
    dirAt(i); // loads it
    mDir[static_cast<size_t>(i - mDirFirst)] = address;
    if (mDirtyFirst >= mDirtyEnd) {
        mDirtyFirst = i;
        mDirtyEnd = i + 1;
    } else {
        mDirtyFirst = std::min(mDirtyFirst, i);
        mDirtyEnd = std::max(mDirtyEnd, i + 1);
    }
    mDirChanged = true;
}

// Writes the changed entries back: the same bytes as writing it whole.
void Database::writeDirectory()
{
    if (mDirtyFirst < mDirtyEnd) {
        writeExact(headerField(hdr::kDirAddress) + 4 * int64_t(mDirtyFirst),
                   mDir.data() + (mDirtyFirst - mDirFirst), size_t(mDirtyEnd - mDirtyFirst) * 4);
    }
    mDirtyFirst = mDirtyEnd = 0;
}

const DirEntries &Database::directory()
{
    const int32_t entries = dirEntries();
    if (mDirFirst != 0 || static_cast<int32_t>(mDir.size()) != entries)
        loadDir(0, entries);
    return mDir;
}

// True when address appears in the directory outside entries first to end - 1.
bool Database::dirNamesOutside(int32_t address, int32_t first, int32_t end)
{
    const DirEntries &all = directory();
    return std::find(all.begin(), all.begin() + first, address) != all.begin() + first ||
           std::find(all.begin() + end, all.end(), address) != all.end();
}

} // namespace cw::db
