/*
 * Maps "\"-separated game-relative paths onto real files on case-sensitive disks. resolveGamePath
 * walks the components and joins them with joinPath. When a component's exact name is absent, it
 * asks findEntryIgnoringCase, which lists that folder.
 */
#include "gamepath.h"

#include <QDir>
#include <QFileInfo>

namespace cw
{

namespace
{

// The entry of `folder` named `name` without regard to case, or "" when none.
QString findEntryIgnoringCase(const QString &folder, const QString &name)
{
    // An empty folder means the current working folder. Entries are sorted by name, so among names
    // that differ only in case, the first in that order wins.
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return QString();
}

} // namespace

QString toSlashes(const QString &gameRelative)
{
    QString path = gameRelative;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

QString joinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

QString resolveGamePath(const QString &base, const QString &gameRelative)
{
    const QStringList parts = toSlashes(gameRelative).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path = base;
    bool onDisk = true; // every component so far exists
    for (const QString &part : parts) {
        if (part == QLatin1String("."))
            continue;
        // Case matching is tried only while every earlier component exists; ".." skips it and is
        // appended unchanged.
        if (onDisk && part != QLatin1String("..")) {
            const QString exact = joinPath(path, part);
            if (!QFileInfo::exists(exact)) {
                const QString found = findEntryIgnoringCase(path, part);
                if (!found.isEmpty()) {
                    path = joinPath(path, found);
                    continue;
                }
                onDisk = false;
            }
            path = exact;
            continue;
        }
        path = joinPath(path, part);
        // After ".." the whole path is checked again, so later components are matched only if it
        // still exists.
        if (part == QLatin1String("..") && onDisk)
            onDisk = QFileInfo::exists(path);
    }
    return path;
}

} // namespace cw
