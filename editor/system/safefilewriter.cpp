/*
 * SafeFileWriter streams bytes into a file through a FileOps object, so that the old file survives
 * until commit(). open() follows a symbolic link to its target and refuses folders, devices and
 * read-only files. It then creates a randomly named temporary file beside the target. If the
 * folder refuses that with a permission error and the target is an existing regular file, it
 * writes the target in place instead and keeps every old byte it overwrites in an undo buffer.
 * write() and copyFrom() advance mOffset. commit() truncates, syncs, checks the length, closes and
 * renames. Any failure keeps the first error, and abandon() removes the temporary file or writes
 * the old bytes back.
 */
#include "safefilewriter.h"

#include "regularfile.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#ifndef Q_OS_WIN
#include <cerrno>
#endif

namespace cw
{

namespace
{

constexpr qint64 kBlock = 64 * 1024;

// The folder refuses a new file: the case in which a writable file is written
// in place instead.
bool isPermissionError(int code)
{
#ifdef Q_OS_WIN
    return code == 5; // ERROR_ACCESS_DENIED
#else
    return code == EACCES || code == EPERM;
#endif
}

// Eight characters drawn from 36 follow the cut file name, for example
// ".report.ini.k3x9a0qz.capework-tmp" for report.ini.
QString temporaryPath(const QString &target)
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString tag;
    for (int i = 0; i < 8; ++i)
        tag += QLatin1Char(digits[QRandomGenerator::global()->bounded(36)]);
    const QFileInfo info(target);
    // The name is cut so that the temporary name stays within the file
    // system's limit for long targets.
    return info.absolutePath() + QLatin1String("/.") + info.fileName().left(64) + QLatin1Char('.') +
           tag + QLatin1String(".capework-tmp");
}

} // namespace

SafeFileWriter::SafeFileWriter(const QString &path, FileOps &ops) : mPath(path), mOps(ops) {}

SafeFileWriter::~SafeFileWriter()
{
    abandon();
}

bool SafeFileWriter::open()
{
    const QFileInfo info(mPath);
    // Writing goes to the link's target, so the link itself stays and the rename replaces the file
    // it points to.
    mTarget = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    const FileKind kind = fileKind(mTarget);
    if (kind == FileKind::Folder)
        return fail(QStringLiteral("a folder stands there"));
    if (kind == FileKind::Other)
        return fail(QStringLiteral("it is not a regular file (a device, pipe or socket)"));
    // A read-only file is the owner's word that it must not change.
    if (kind == FileKind::Regular && !QFileInfo(mTarget).isWritable())
        return fail(QStringLiteral("the file is read-only"));
    removeStrayTemporaries(QFileInfo(mTarget).absolutePath());

    int code = 0;
    // At most five names are tried. The loop stops early on success, or when the failure left no
    // file at the chosen name: that is not a name clash, so another name would not help.
    for (int attempt = 0; attempt < 5; ++attempt) {
        mTemporary = temporaryPath(mTarget);
        code = mOps.createNew(mTemporary, &mHandle);
        if (code == 0 || QFileInfo::exists(mTemporary) == false)
            break;
    }
    if (code != 0) {
        mTemporary.clear();
        // Only a permission error on an existing regular file leads to writing in place. A Missing
        // target, or any other error, fails with its code.
        if (kind == FileKind::Regular && isPermissionError(code))
            return openDirect();
        return failWith("a temporary file cannot be made beside it", code);
    }
    mOpen = true;
    if (kind == FileKind::Regular) // best effort: some file systems keep no permissions
        mOps.copyPermissions(mTarget, mHandle);
    return true;
}

// mResult.direct is set first, so that abandon() treats any later failure as an in-place write.
// mOld is a separate read-only handle on the target, which saveUndo() reads before bytes are
// overwritten.
bool SafeFileWriter::openDirect()
{
    mResult.direct = true;
    if (const int code = mOps.openExisting(mTarget, &mHandle))
        return failWith("its folder does not allow a temporary file, and the file itself cannot "
                        "be written",
                        code);
    mOld.setFileName(mTarget);
    int code = mOps.size(mHandle, &mOldSize);
    if (code == 0 && !mOld.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        fail(QStringLiteral("its old bytes cannot be read: ") + mOld.errorString());
    else if (code != 0)
        failWith("its length cannot be read", code);
    if (!mResult.error.isEmpty()) { // nothing written yet
        mOps.close(mHandle);
        return false;
    }
    mOpen = true;
    return true;
}

// Saves the old bytes in [mOffset, mOffset + size) that lie inside the old length. Example: with
// an old size of 100, mOffset at 90 and size 30, bytes 90 to 99 are saved. Since writes run
// contiguously from 0, mUndo always holds the overwritten prefix.
bool SafeFileWriter::saveUndo(qint64 size)
{
    if (mOffset >= mOldSize)
        return true;
    const qint64 length = qMin(size, mOldSize - mOffset);
    if (!mOld.seek(mOffset))
        return fail(QStringLiteral("its old bytes cannot be read: ") + mOld.errorString());
    const QByteArray old = mOld.read(length);
    if (old.size() != length)
        return fail(QStringLiteral("its old bytes cannot be read: ") + mOld.errorString());
    mUndo += old;
    return true;
}

// Does nothing once an error is recorded, so the first error is the one reported. In place, the
// undo copy is taken before anything is written. Short writes are repeated until all bytes are
// out.
bool SafeFileWriter::write(const char *data, qint64 size)
{
    if (!mOpen || !mResult.error.isEmpty())
        return false;
    if (mResult.direct && !saveUndo(size))
        return false;
    while (size > 0) {
        qint64 written = 0;
        const int code = mOps.write(mHandle, mOffset, data, size, &written);
        if (code != 0)
            return failWith("writing failed", code);
        // A write that reports success but moves no bytes is a failure; otherwise the loop would
        // never end.
        if (written <= 0)
            return fail(QStringLiteral("writing failed: nothing was written"));
        data += written;
        size -= written;
        mOffset += written;
    }
    return true;
}

bool SafeFileWriter::copyFrom(QIODevice &source)
{
    // Uninitialized skips zero-filling the 64 KiB buffer; only the first `got` bytes of each read
    // are passed on.
    QByteArray block(kBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 got = source.read(block.data(), kBlock);
        if (got < 0)
            return fail(QStringLiteral("reading the bytes to write failed: ") +
                        source.errorString());
        if (got == 0)
            return true;
        if (!write(block.constData(), got))
            return false;
    }
}

// fail() keeps an earlier error, so `reason` is reported only when nothing failed before.
bool SafeFileWriter::cancel(const QString &reason)
{
    fail(reason);
    abandon();
    return false;
}

SafeWriteResult SafeFileWriter::commit()
{
    // A writer that was never opened, or that has already failed, is abandoned here and returns
    // its error.
    if (!mOpen || !mResult.error.isEmpty()) {
        if (mResult.error.isEmpty())
            fail(QStringLiteral("it was not opened"));
        abandon();
        return mResult;
    }
    qint64 onDisk = -1;
    // When in place and the new content is shorter than the old, the file is cut to mOffset;
    // otherwise old trailing bytes would remain.
    if (mResult.direct && mOffset < mOldSize) {
        if (const int code = mOps.truncate(mHandle, mOffset))
            failWith("shortening failed", code);
    }
    if (mResult.error.isEmpty()) {
        if (const int code = mOps.sync(mHandle))
            failWith("flushing to disk failed", code);
        else if (const int sizeCode = mOps.size(mHandle, &onDisk))
            failWith("its length on disk cannot be read", sizeCode);
        else if (onDisk != mOffset)
            fail(QStringLiteral("%1 bytes landed on disk instead of %2").arg(onDisk).arg(mOffset));
    }
    if (!mResult.error.isEmpty()) {
        abandon();
        return mResult;
    }
    // mOpen is cleared before the close, so a failed close is not followed by a second close in
    // abandon(). In place, abandon() then takes its not-open branch and writes no undo bytes.
    mOpen = false;
    if (const int code = mOps.close(mHandle)) {
        failWith("closing failed", code);
        abandon();
        return mResult;
    }
    if (!mResult.direct) {
        if (const int code = mOps.rename(mTemporary, mTarget)) {
            failWith("the old file cannot be replaced", code);
            abandon();
            return mResult;
        }
        mTemporary.clear();
        mOps.syncFolder(QFileInfo(mTarget).absolutePath()); // best effort
    }
    // mDone stops the destructor's abandon() from touching a committed file.
    mDone = true;
    mResult.ok = true;
    return mResult;
}

// Only the first reason is kept. Each call sets ok to false and returns false, so callers can
// write `return fail(...)`.
bool SafeFileWriter::fail(const QString &reason)
{
    if (mResult.error.isEmpty())
        mResult.error = QDir::toNativeSeparators(mPath) + QLatin1String(": ") + reason;
    mResult.ok = false;
    return false;
}

bool SafeFileWriter::failWith(const char *step, int code)
{
    return fail(QLatin1String(step) + QLatin1String(" (") + qt_error_string(code) +
                QLatin1Char(')'));
}

// Runs at most once. With a temporary file, it closes and removes that file. The "keeps its bytes"
// note is added only when there is an error and a regular file still stands at the target.
void SafeFileWriter::abandon()
{
    if (mDone)
        return;
    mDone = true;
    if (!mResult.direct) {
        if (mOpen)
            mOps.close(mHandle);
        mOpen = false;
        if (!mTemporary.isEmpty() && mOps.remove(mTemporary) == 0)
            mTemporary.clear();
        if (!mResult.error.isEmpty() && fileKind(mTarget) == FileKind::Regular)
            mResult.error += QLatin1String("; the old file keeps its bytes");
        return;
    }
    if (!mOpen) {
        // A failure before anything was written, or after the file was closed.
        if (!mResult.error.isEmpty() && mOffset == 0)
            mResult.error += QLatin1String("; the old file keeps its bytes");
        return;
    }
    // Puts the old bytes back where they were written over.
    int code = 0;
    qint64 at = 0;
    // Writes mUndo back from offset 0, repeating short writes. A write that moves nothing becomes
    // code -1, which ends the loop.
    while (code == 0 && at < mUndo.size()) {
        qint64 written = 0;
        code = mOps.write(mHandle, at, mUndo.constData() + at, mUndo.size() - at, &written);
        if (code == 0 && written <= 0)
            code = -1;
        at += written;
    }
    // Cutting to mOldSize drops whatever was written past the old end.
    if (code == 0)
        code = mOps.truncate(mHandle, mOldSize);
    if (code == 0)
        code = mOps.sync(mHandle);
    mOps.close(mHandle);
    mOpen = false;
    // A writer destroyed after open() without commit() has no error, so the restore adds nothing
    // to any message.
    if (mResult.error.isEmpty())
        return;
    mResult.error += code == 0 ? QLatin1String("; the old bytes were put back")
                               : QLatin1String("; the old bytes could not all be put back");
}

} // namespace cw
