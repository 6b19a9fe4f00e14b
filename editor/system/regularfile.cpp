/*
 * Classifies what stands at a path and opens a path for reading only when it is a regular file,
 * refusing folders, devices, pipes and sockets with a readable message. On Windows, both steps go
 * through QFileInfo and the kind is checked before opening. Elsewhere, stat and a non-blocking
 * open are used, and the kind is checked on the opened descriptor. That descriptor is then handed
 * to the caller's QFile. refusal() words the error for a folder and for every other non-regular
 * kind.
 */
#include "regularfile.h"

#include <QDir>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace cw
{

namespace
{

QString refusal(const QString &path, FileKind kind)
{
    const QString shown = QDir::toNativeSeparators(path);
    return kind == FileKind::Folder
               ? QStringLiteral("\"%1\" is a folder, not a file.").arg(shown)
               : QStringLiteral("\"%1\" is not a regular file (a device, pipe or socket); it "
                                "was not read.")
                     .arg(shown);
}

#ifndef Q_OS_WIN
// stat and fstat have already followed symbolic links, so a link to a regular file counts as
// Regular.
FileKind kindOf(const struct stat &info)
{
    if (S_ISREG(info.st_mode))
        return FileKind::Regular;
    return S_ISDIR(info.st_mode) ? FileKind::Folder : FileKind::Other;
}
#endif

} // namespace

FileKind fileKind(const QString &path)
{
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    if (!info.exists())
        return FileKind::Missing;
    return info.isDir() ? FileKind::Folder : info.isFile() ? FileKind::Regular : FileKind::Other;
#else
    struct stat info;
    // Any stat failure reports Missing, not only an absent path; a permission error on a parent
    // folder counts too.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return FileKind::Missing;
    return kindOf(info);
#endif
}

bool openRegularFile(const QString &path, QFile &file, QString *error)
{
    const auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    const auto cannotOpen = [&](const QString &reason) {
        return fail(
            QStringLiteral("Cannot open \"%1\": %2").arg(QDir::toNativeSeparators(path), reason));
    };
#ifdef Q_OS_WIN
    // A Missing path passes this check and is left for file.open() to report as "Cannot open".
    const FileKind kind = fileKind(path);
    if (kind == FileKind::Folder || kind == FileKind::Other)
        return fail(refusal(path, kind));
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return cannotOpen(file.errorString());
    return true;
#else
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return cannotOpen(qt_error_string(errno));
    struct stat info;
    if (::fstat(fd, &info) != 0 || kindOf(info) != FileKind::Regular) {
        // fstat is asked again only to word the message. If it fails, the refusal falls back to
        // the not-a-regular-file text.
        const FileKind kind = ::fstat(fd, &info) == 0 ? kindOf(info) : FileKind::Other;
        ::close(fd);
        return fail(refusal(path, kind));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // With AutoCloseHandle, the QFile closes the descriptor when it closes. If the open fails, the
    // descriptor is closed here instead.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return cannotOpen(file.errorString());
    }
    return true;
#endif
}

} // namespace cw
