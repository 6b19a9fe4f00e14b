/*
 * Replaces a file by writing the whole byte array to a temporary file in the target's folder. The
 * temporary file is flushed, forced to disk and checked for length, given the old file's
 * permissions, and then renamed over the target. Each failure returns a result whose ok is false,
 * with a "<path>: <reason>" message. The temporary file is removed by QTemporaryFile's
 * auto-remove; only a successful rename turns auto-remove off, so the renamed file is kept.
 */
#include "safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cstdio>
#include <unistd.h>
#endif

namespace cw
{

namespace
{

bool syncHandle(QFile &file)
{
#ifdef Q_OS_WIN
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()))) != 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// Builds a failed result whose error is "<native path>: <reason>" and whose ok stays false.
SafeWriteResult failed(const QString &path, const QString &reason)
{
    SafeWriteResult result;
    result.error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
    return result;
}

} // namespace

SafeWriteResult writeFileSafely(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    // The dot-prefixed name lies in the target's own folder, so the final rename stays within one
    // folder. QTemporaryFile replaces the six X's with unique characters.
    QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                        QStringLiteral(".XXXXXX"));
    temp.setAutoRemove(true);
    if (!temp.open())
        return failed(path, temp.errorString());
    if (temp.write(bytes) != bytes.size() || !temp.flush())
        return failed(path, temp.errorString());
    if (!syncHandle(temp))
        return failed(path, QStringLiteral("the file could not be synced to disk"));
    // The size is read back after the sync and compared with the number of bytes given.
    if (temp.size() != bytes.size())
        return failed(path, QStringLiteral("the file on disk is shorter than written"));
    if (info.exists())
        temp.setPermissions(QFile::permissions(path));
    // The temporary file is closed before the rename so its handle is released; auto-remove still
    // applies until it is switched off below.
    temp.close();
    // Rename over the old file (QFile::rename refuses an existing target).
#ifdef Q_OS_WIN
    const bool renamed =
        MoveFileExW(
            reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(temp.fileName()).utf16()),
            reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    const bool renamed = ::rename(QFile::encodeName(temp.fileName()).constData(),
                                  QFile::encodeName(path).constData()) == 0;
#endif
    if (!renamed)
        return failed(path, QStringLiteral("the new file could not replace the old one"));
    temp.setAutoRemove(false);
    SafeWriteResult result;
    result.ok = true;
    return result;
}

} // namespace cw
