/*
 * Backs each path with a byte vector in the opener's map. Every MemoryFile opened on a path refers
 * to that same vector, so bytes written through one handle are seen by the next open, and the
 * opener must outlive its files. std::map keeps element addresses stable when other paths are
 * inserted, so the held references stay valid.
 */
#include "memoryfile.h"

#include <algorithm>
#include <cstring>

namespace cw::db
{
namespace
{

class MemoryFile final : public RandomFile
{
public:
    MemoryFile(std::vector<uint8_t> &bytes, size_t maxSize) : mBytes(bytes), mMaxSize(maxSize) {}

    IoStatus readAt(int64_t offset, void *buffer, size_t n, size_t *got) override
    {
        *got = 0;
        if (offset < 0)
            return IoStatus::SeekFailed;
        // A read at or past the end reports Ok with zero bytes, as a real file does at its end.
        if (static_cast<uint64_t>(offset) >= mBytes.size())
            return IoStatus::Ok;
        *got = std::min(n, mBytes.size() - static_cast<size_t>(offset));
        std::memcpy(buffer, mBytes.data() + offset, *got);
        return IoStatus::Ok;
    }

    IoStatus writeAt(int64_t offset, const void *buffer, size_t n) override
    {
        if (offset < 0)
            return IoStatus::SeekFailed;
        // With maxFileSize 100, a 10-byte write at offset 95 ends at 105 and fails without
        // touching the vector. A write that fits grows the vector, and any gap reads as zeros.
        const uint64_t end = static_cast<uint64_t>(offset) + n;
        if (end > mMaxSize)
            return IoStatus::Failed;
        if (end > mBytes.size())
            mBytes.resize(end);
        if (n > 0)
            std::memcpy(mBytes.data() + offset, buffer, n);
        return IoStatus::Ok;
    }

    IoStatus length(int64_t *length) override
    {
        *length = static_cast<int64_t>(mBytes.size());
        return IoStatus::Ok;
    }

    IoStatus resize(int64_t length) override
    {
        if (length < 0)
            return IoStatus::SeekFailed;
        if (static_cast<uint64_t>(length) > mMaxSize)
            return IoStatus::Failed;
        mBytes.resize(static_cast<size_t>(length));
        return IoStatus::Ok;
    }

    // One process: nobody else can hold the lock.
    IoStatus lock(LockKind, int) override { return IoStatus::Ok; }
    IoStatus sync() override { return IoStatus::Ok; }

private:
    std::vector<uint8_t> &mBytes;
    size_t mMaxSize;
};

} // namespace

std::unique_ptr<RandomFile> MemoryOpener::open(const char *path, OpenMode mode, int)
{
    auto it = files.find(path);
    if (it == files.end()) {
        // Only ReadWriteCreate adds a missing path; the other modes return null.
        if (mode != OpenMode::ReadWriteCreate)
            return nullptr;
        it = files.emplace(path, std::vector<uint8_t>()).first;
    }
    return std::make_unique<MemoryFile>(it->second, maxFileSize);
}

bool MemoryOpener::exists(const char *path)
{
    return files.count(path) != 0;
}

bool MemoryOpener::remove(const char *path)
{
    // Erasing an absent path does nothing, so removal reports success unconditionally.
    files.erase(path);
    return true;
}

} // namespace cw::db
