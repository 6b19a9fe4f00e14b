/*
 * Wraps every file opened through the owning FaultyOpener so that all their I/O calls share one
 * counter in it, and the call whose index equals failAt fails in the way the opener's fault names.
 * The opener hands open, exists and remove to its MemoryOpener, so file contents stay in memory
 * and can be compared afterwards.
 */
#include "faultyopener.h"

namespace cw::db::test
{
namespace
{

class FaultyFile final : public RandomFile
{
public:
    FaultyFile(std::unique_ptr<RandomFile> inner, FaultyOpener &owner)
        : mInner(std::move(inner)), mOwner(owner)
    {
    }

    IoStatus readAt(int64_t offset, void *buffer, size_t n, size_t *got) override
    {
        if (failing()) {
            *got = 0;
            // A short read reads only half the bytes but reports Ok, so the caller sees what looks
            // like the end of the file.
            if (mOwner.fault == Fault::Short) {
                mInner->readAt(offset, buffer, n / 2, got);
                return IoStatus::Ok;
            }
            return mOwner.fault == Fault::Seek ? IoStatus::SeekFailed : IoStatus::Failed;
        }
        return mInner->readAt(offset, buffer, n, got);
    }

    IoStatus writeAt(int64_t offset, const void *buffer, size_t n) override
    {
        if (failing()) {
            if (mOwner.fault == Fault::Short) {
                mInner->writeAt(offset, buffer, n / 2); // a partial write, reported as failed
                return IoStatus::Failed;
            }
            return mOwner.fault == Fault::Seek ? IoStatus::SeekFailed : IoStatus::Failed;
        }
        return mInner->writeAt(offset, buffer, n);
    }

    IoStatus length(int64_t *length) override
    {
        return failing() ? IoStatus::Failed : mInner->length(length);
    }

    IoStatus resize(int64_t length) override
    {
        return failing() ? IoStatus::Failed : mInner->resize(length);
    }
    // Locks are not counted, so taking a lock never shifts which call failAt picks.
    IoStatus lock(LockKind kind, int timeoutMs) override { return mInner->lock(kind, timeoutMs); }
    IoStatus sync() override { return failing() ? IoStatus::Failed : mInner->sync(); }

private:
    // The counter advances on every counted call, so exactly one call can match failAt; with
    // Fault::None nothing fails.
    bool failing() { return mOwner.calls++ == mOwner.failAt && mOwner.fault != Fault::None; }

    std::unique_ptr<RandomFile> mInner;
    FaultyOpener &mOwner;
};

} // namespace

std::unique_ptr<RandomFile> FaultyOpener::open(const char *path, OpenMode mode, int permissions)
{
    auto inner = memory.open(path, mode, permissions);
    if (!inner)
        return nullptr;
    // Each file keeps a reference to this opener, so the opener must outlive the files it opens.
    return std::make_unique<FaultyFile>(std::move(inner), *this);
}

bool FaultyOpener::exists(const char *path)
{
    return memory.exists(path);
}

bool FaultyOpener::remove(const char *path)
{
    return memory.remove(path);
}

} // namespace cw::db::test
