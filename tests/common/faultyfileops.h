#pragma once

// File operations that pass every call to the real ones except one step,
// which fails once with a chosen error code: the fault injection of the safe
// writes.
#include "fileops.h"

#include <QList>

#include <cerrno>

namespace cw::test
{

class FaultyFileOps : public FileOps
{
public:
    enum class Step { None, Create, OpenExisting, Write, Truncate, Sync, Size, Close, Rename };

    Step failing = Step::None;
    int code = ENOSPC;
    // Write faults: this many bytes land before the failing write (a write
    // that crosses the mark lands the bytes before it and fails).
    qint64 writeBudget = 0;
    // Size: reports the file this many bytes shorter instead of failing.
    qint64 shortBy = 0;
    QList<Step> calls;

    int createNew(const QString &path, Handle *handle) override
    {
        return step(Step::Create) ? code : mReal.createNew(path, handle);
    }
    int openExisting(const QString &path, Handle *handle) override
    {
        return step(Step::OpenExisting) ? code : mReal.openExisting(path, handle);
    }
    int write(Handle handle, qint64 offset, const char *data, qint64 size, qint64 *written) override
    {
        calls << Step::Write;
        if (failing != Step::Write)
            return mReal.write(handle, offset, data, size, written);
        const qint64 allowed = qMin(size, qMax<qint64>(0, writeBudget - mWritten));
        *written = 0;
        if (allowed > 0 && mReal.write(handle, offset, data, allowed, written) == 0)
            mWritten += *written;
        if (*written == size)
            return 0;
        failing = Step::None; // the next writes (putting old bytes back) work
        return code;
    }
    int truncate(Handle handle, qint64 size) override
    {
        return step(Step::Truncate) ? code : mReal.truncate(handle, size);
    }
    int sync(Handle handle) override { return step(Step::Sync) ? code : mReal.sync(handle); }
    int size(Handle handle, qint64 *size) override
    {
        const bool fault = step(Step::Size);
        if (fault && shortBy == 0)
            return code;
        const int result = mReal.size(handle, size);
        if (fault)
            *size -= shortBy;
        return result;
    }
    int close(Handle handle) override
    {
        const int result = mReal.close(handle); // the handle is gone either way
        return step(Step::Close) ? code : result;
    }
    int copyPermissions(const QString &model, Handle handle) override
    {
        return mReal.copyPermissions(model, handle);
    }
    int rename(const QString &from, const QString &to) override
    {
        return step(Step::Rename) ? code : mReal.rename(from, to);
    }
    int remove(const QString &path) override { return mReal.remove(path); }
    int syncFolder(const QString &folder) override { return mReal.syncFolder(folder); }

private:
    // Each fault happens once: the calls that put old bytes back work.
    bool step(Step s)
    {
        calls << s;
        if (failing != s)
            return false;
        failing = Step::None;
        return true;
    }

    FileOps &mReal = FileOps::native();
    qint64 mWritten = 0;
};

} // namespace cw::test
