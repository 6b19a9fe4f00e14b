/*
 * Forces files to disk so data written by the export survives a crash or power cut, reporting
 * every file that could not be synced.
 */
#include "filesync.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace cw
{

namespace
{

bool syncOpenFile(QFile &file)
{
#ifdef Q_OS_WIN
    // Qt's file descriptor is turned into the Windows handle that FlushFileBuffers takes.
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()))) != 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

} // namespace

bool syncFiles(const QStringList &paths, QString *error)
{
    QStringList failed;
    for (const QString &path : paths) {
        // A missing file is neither an error nor created.
        if (!QFile::exists(path))
            continue;
        QFile file(path);
        // Windows flushes only handles opened for writing; opening without
        // truncation changes nothing.
        if (!file.open(QIODevice::ReadWrite) || !syncOpenFile(file))
            failed << QDir::toNativeSeparators(path);
    }
    // Failures are gathered over all paths, so one message names every file that failed.
    if (failed.isEmpty())
        return true;
    *error = QStringLiteral("These files could not be synced to disk and may be lost in a "
                            "power cut: %1")
                 .arg(failed.join(QStringLiteral(", ")));
    return false;
}

} // namespace cw
