/*
 * Routes each write, resize, file creation and deletion through CrashOpener::change before it
 * reaches the memory files, and checks writes and growing resizes against the capacity. CrashFile
 * passes reads and lengths straight through. The counter, crash flag and capacity live in the
 * opener and are shared by every file it opened, so the crash point counts the database's and the
 * journal's changes together.
 */
#include "crashopener.h"

#include <algorithm>

namespace cw::db::test
{
namespace
{

class CrashFile final : public RandomFile
{
public:
    CrashFile(std::unique_ptr<RandomFile> inner, CrashOpener &disk)
        : mInner(std::move(inner)), mDisk(disk)
    {
    }

    IoStatus readAt(int64_t offset, void *buffer, size_t n, size_t *got) override
    {
        return mInner->readAt(offset, buffer, n, got);
    }

    IoStatus writeAt(int64_t offset, const void *buffer, size_t n) override
    {
        bool half = false;
        if (mDisk.change(&half)) {
            int64_t size = 0;
            mInner->length(&size);
            const int64_t room = mDisk.capacity - mDisk.used();
            const int64_t growth = std::max<int64_t>(0, offset + int64_t(n) - size);
            if (mDisk.capacity < 0 || growth <= room)
                return mInner->writeAt(offset, buffer, n);
            // Full: the bytes up to the last free one land, as a short write.
            const int64_t fits = std::max<int64_t>(0, size + room - offset);
            // Example of a full disk: size 3072, room 100, offset 3000 and n 300 give a growth of
            // 228, which is over the room; fits is 172, so 172 bytes land and the write fails.
            if (fits > 0)
                mInner->writeAt(offset, buffer, size_t(std::min<int64_t>(fits, int64_t(n))));
            return IoStatus::Failed;
        }
        // Only the crashing change with halfWrite set lands half its bytes (n 300 writes 150).
        // Once crashed, change returns early and half stays false, so nothing lands.
        if (half)
            mInner->writeAt(offset, buffer, n / 2);
        return IoStatus::Failed;
    }

    IoStatus length(int64_t *length) override { return mInner->length(length); }
    IoStatus resize(int64_t length) override
    {
        if (!mDisk.change())
            return IoStatus::Failed;
        int64_t size = 0;
        mInner->length(&size);
        // A shrink makes length - size negative, so it always fits.
        if (mDisk.capacity >= 0 && length - size > mDisk.capacity - mDisk.used())
            return IoStatus::Failed;
        return mInner->resize(length);
    }
    IoStatus lock(LockKind, int) override { return IoStatus::Ok; }
    IoStatus sync() override { return mDisk.crashed ? IoStatus::Failed : IoStatus::Ok; }

private:
    std::unique_ptr<RandomFile> mInner;
    CrashOpener &mDisk;
};

} // namespace

int64_t CrashOpener::used() const
{
    int64_t total = 0;
    for (const auto &[path, bytes] : memory.files)
        total += int64_t(bytes.size());
    return total;
}

bool CrashOpener::change(bool *half)
{
    if (crashed)
        return false;
    // The counter grows with every allowed change. Since it starts at 0, a crashAt of -1 never
    // matches it.
    if (changes++ != crashAt)
        return true;
    crashed = true;
    if (half)
        *half = halfWrite;
    return false;
}

std::unique_ptr<RandomFile> CrashOpener::open(const char *path, OpenMode mode, int permissions)
{
    // Only creating a missing file counts as a change. Opening an existing one does not.
    if (mode == OpenMode::ReadWriteCreate && !memory.exists(path) && !change())
        return nullptr;
    auto inner = memory.open(path, mode, permissions);
    if (!inner)
        return nullptr;
    return std::make_unique<CrashFile>(std::move(inner), *this);
}

bool CrashOpener::remove(const char *path)
{
    // When the change is refused, the && skips memory.remove, so the file stays.
    return change() && memory.remove(path);
}

} // namespace cw::db::test
