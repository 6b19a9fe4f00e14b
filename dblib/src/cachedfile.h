#pragma once

// A read cache of whole 4 KiB pages in front of a database file. Writes go
// straight through (and patch the cached pages they touch), so the file on
// disk is always current; reads of cached pages cost no system call. Only
// complete pages are kept, so the end of the file is always read afresh.
//
// The first few reads that miss read just the bytes asked for: one call of
// the library touches a few scattered places (header, a directory piece, a
// bucket, an entry), and copying whole pages of a large file would cost more
// than it saves. Later misses (a walk over all keys, a long session) read
// and keep whole pages. A writer keeps the whole pages among those first
// reads too: its journal reads them again for the bytes a store overwrites.

#include "randomfile.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace cw::db {

class CachedFile final : public RandomFile {
public:
    explicit CachedFile(std::unique_ptr<RandomFile> inner, bool keepFirstReads = true,
                        size_t capacityBytes = 32u << 20)
        : mInner(std::move(inner)), mCapacityPages(capacityBytes / kPageSize),
          mKeepFirstReads(keepFirstReads)
    {
    }

    IoStatus readAt(int64_t offset, void *buffer, size_t n, size_t *got) override;
    IoStatus writeAt(int64_t offset, const void *buffer, size_t n) override;
    IoStatus length(int64_t *length) override { return mInner->length(length); }
    IoStatus resize(int64_t length) override;
    IoStatus lock(LockKind kind, int timeoutMs) override { return mInner->lock(kind, timeoutMs); }
    IoStatus sync() override { return mInner->sync(); }

    static constexpr size_t kPageSize = 4096;

    // Misses read exactly before whole pages are read.
    static constexpr int kExactReads = 8;

private:
    void keep(int64_t page, const uint8_t *bytes);
    IoStatus readExact(int64_t offset, uint8_t *out, size_t n, size_t *got);

    std::unique_ptr<RandomFile> mInner;
    size_t mCapacityPages;
    bool mKeepFirstReads;
    int mExactReads = kExactReads;
    std::unordered_map<int64_t, std::vector<uint8_t>> mPages;
};

} // namespace cw::db
