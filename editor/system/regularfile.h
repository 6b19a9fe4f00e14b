#pragma once

#include <QFile>
#include <QString>

namespace cw
{

// What stands at a path (symbolic links followed).
enum class FileKind { Missing, Regular, Folder, Other };

FileKind fileKind(const QString &path);

// Opens `path` for reading only when it is a regular file. A FIFO, a device or a
// folder is refused without waiting on it (the file is opened without blocking
// and its kind checked on the open file). False with `error` set to
// "<path> is ..." or "Cannot open <path>: <reason>".
bool openRegularFile(const QString &path, QFile &file, QString *error);

} // namespace cw
