/*
 * Converts a list of hero files from one folder into another, one file at a time, through
 * convertHeroFile. It collects the number converted, each failure with its reason and the change
 * list of each file, then turns these into a summary line and an indented change log. convert
 * resets all of that state first, so one object can run several batches and report only the last
 * run.
 */
#include "batchconverter.h"

#include "gamepath.h"
#include "heroops.h"

#include <QDir>
#include <QFileInfo>

namespace cw
{

QStringList BatchConverter::heroList(const QString &folder)
{
    // An empty or missing folder, or a path to a plain file, gives an empty list rather than an
    // error.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QStringList();
    QStringList heroes;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                               QDir::Name | QDir::IgnoreCase); // as Windows lists them
    for (const QString &entry : entries) {
        if (entry.endsWith(QLatin1String("hero")))
            heroes << entry;
    }
    return heroes;
}

QString BatchConverter::pathIn(const QString &folder, const QString &name)
{
    return joinPath(folder, name);
}

void BatchConverter::convert(const QString &sourceFolder, const QString &destinationFolder,
                             const QStringList &names, HeroType target)
{
    mConverted = 0;
    mFailures.clear();
    mChanges.clear();
    mStopped = false;
    for (int i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        // Stopping returns before the closing progress call, so a caller that sees done equal to
        // total knows the batch ran to its end.
        if (mProgress && !mProgress(i, names.size(), name)) {
            mStopped = true;
            return;
        }
        QString error;
        QStringList changes;
        if (convertHeroFile(pathIn(sourceFolder, name), pathIn(destinationFolder, name), target,
                            &error, &changes)) {
            ++mConverted;
            // A file converted without changes leaves no entry, so changeLog lists only files with
            // something to report.
            if (!changes.isEmpty())
                mChanges.append({name, changes});
        } else {
            mFailures.append({name, error});
        }
    }
    // The closing call reports done equal to total with an empty name, e.g. (5, 5, "") for five
    // files.
    if (mProgress)
        mProgress(names.size(), names.size(), QString());
}

QString BatchConverter::summary(HeroType target) const
{
    QString text =
        QStringLiteral("%1 Hero File%2 converted to %3")
            .arg(mConverted)
            .arg(mConverted == 1 ? QString() : QStringLiteral("s"), heroTypeText(target));
    if (!mFailures.isEmpty()) {
        text += QStringLiteral("; %1 failed:").arg(mFailures.size());
        for (const Failure &failure : mFailures)
            text += QStringLiteral("\n%1: %2").arg(failure.name, failure.reason);
    }
    return text;
}

QStringList BatchConverter::changeLog() const
{
    QStringList lines;
    for (const FileChanges &file : mChanges) {
        lines << file.name + QLatin1Char(':');
        for (const QString &change : file.changes)
            lines << QStringLiteral("    ") + change;
    }
    return lines;
}

} // namespace cw
