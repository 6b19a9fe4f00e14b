#pragma once

#include <QString>
#include <QStringList>

namespace cw
{

// Makes the contents of each existing file of `paths` durable: opened and
// synced to disk (fsync; FlushFileBuffers on Windows). Missing files are
// passed over. False with a message naming every file that failed.
bool syncFiles(const QStringList &paths, QString *error);

} // namespace cw
