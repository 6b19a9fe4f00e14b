/*
 * Serves reads of the inner RandomFile from a map of whole pages keyed by page number. readAt
 * answers from mPages when every page the range touches is held. Otherwise it spends one of the
 * mExactReads misses in readExact, or reads all touched pages in one inner call. keep is the only
 * way pages enter the map. writeAt and resize go to the inner file first, then patch, drop or
 * clear the cached copies so they follow it.
 */
#include "cachedfile.h"

#include <algorithm>
#include <cstring>

namespace cw::db {

void CachedFile::keep(int64_t page, const uint8_t *bytes)
{
    // When the map is full and the page is new, every page is dropped; replacing a page already
    // held never clears. The caller must pass a full kPageSize bytes.
    if (mPages.size() >= mCapacityPages && mPages.find(page) == mPages.end())
        mPages.clear(); // simple and rare: start over
    mPages[page].assign(bytes, bytes + kPageSize);
}

IoStatus CachedFile::readAt(int64_t offset, void *buffer, size_t n, size_t *got)
{
    *got = 0;
    if (offset < 0)
        return IoStatus::SeekFailed;
    if (n == 0)
        return IoStatus::Ok;
    const int64_t first = offset / int64_t(kPageSize);
    // Example: offset 4000 with n 200 ends at byte 4199, so first is 0 and last is 1.
    const int64_t last = (offset + int64_t(n) - 1) / int64_t(kPageSize);
    bool cached = true;
    for (int64_t p = first; p <= last && cached; ++p)
        cached = mPages.count(p) != 0;
    auto *out = static_cast<uint8_t *>(buffer);
    if (!cached && mExactReads > 0) {
        --mExactReads;
        return readExact(offset, out, n, got);
    }
    if (cached) {
        for (int64_t p = first; p <= last; ++p) {
            const int64_t pageStart = p * int64_t(kPageSize);
            const int64_t from = std::max(offset, pageStart);
            const int64_t to = std::min(offset + int64_t(n), pageStart + int64_t(kPageSize));
            // Continuing the example, page 0 gives 96 bytes (4000 to 4096) into out, and page 1
            // gives 104 bytes into out + 96.
            std::memcpy(out + (from - offset), mPages[p].data() + (from - pageStart),
                        size_t(to - from));
        }
        *got = n;
        return IoStatus::Ok;
    }
    // One read of every page the range touches; the complete ones are kept.
    const int64_t start = first * int64_t(kPageSize);
    std::vector<uint8_t> span(size_t(last - first + 1) * kPageSize);
    size_t read = 0;
    const IoStatus s = mInner->readAt(start, span.data(), span.size(), &read);
    if (s != IoStatus::Ok)
        return s;
    for (int64_t p = first; p <= last; ++p) {
        const size_t at = size_t(p - first) * kPageSize;
        // A short read at the end of the file leaves its last page incomplete, so that page is not
        // kept; a 6000-byte file read from 0 keeps page 0 only.
        if (at + kPageSize <= read)
            keep(p, span.data() + at);
    }
    const size_t skip = size_t(offset - start);
    if (read > skip) {
        *got = std::min(n, read - skip);
        std::memcpy(out, span.data() + skip, *got);
    }
    return IoStatus::Ok;
}

// Reads just the bytes asked for, straight into the caller's buffer, and
// keeps the whole pages among them.
IoStatus CachedFile::readExact(int64_t offset, uint8_t *out, size_t n, size_t *got)
{
    const IoStatus s = mInner->readAt(offset, out, n, got);
    if (s != IoStatus::Ok || !mKeepFirstReads)
        return s;
    const int64_t size = int64_t(kPageSize);
    // Starts at the first page boundary at or after offset and keeps only pages lying wholly
    // within the bytes read: offset 100 with 9000 bytes got keeps page 1 only.
    for (int64_t p = (offset + size - 1) / size; (p + 1) * size <= offset + int64_t(*got); ++p)
        keep(p, out + (p * size - offset));
    return s;
}

IoStatus CachedFile::writeAt(int64_t offset, const void *buffer, size_t n)
{
    const IoStatus s = mInner->writeAt(offset, buffer, n);
    if (n == 0 || offset < 0)
        return s;
    const int64_t first = offset / int64_t(kPageSize);
    const int64_t last = (offset + int64_t(n) - 1) / int64_t(kPageSize);
    const auto *in = static_cast<const uint8_t *>(buffer);
    for (int64_t p = first; p <= last; ++p) {
        auto it = mPages.find(p);
        if (it == mPages.end())
            continue;
        if (s != IoStatus::Ok) { // the file's bytes are unknown now
            mPages.erase(it);
            continue;
        }
        const int64_t pageStart = p * int64_t(kPageSize);
        const int64_t from = std::max(offset, pageStart);
        const int64_t to = std::min(offset + int64_t(n), pageStart + int64_t(kPageSize));
        std::memcpy(it->second.data() + (from - pageStart), in + (from - offset), size_t(to - from));
    }
    return s;
}

IoStatus CachedFile::resize(int64_t length)
{
    // Every page is dropped before the length changes, even when the resize then fails.
    mPages.clear();
    return mInner->resize(length);
}

} // namespace cw::db
