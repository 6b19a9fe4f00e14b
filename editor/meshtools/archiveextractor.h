#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace cw
{

// Unpacks a mesh package (zip, rar, 7z and whatever else libarchive reads)
// into a folder. Nothing is ever written outside that folder: entries with
// absolute paths or ".." components, and links that lead outside, are
// refused and listed in refusedEntries() instead of being written.
class ArchiveExtractor
{
public:
    // Called while unpacking with the archive bytes consumed so far and the
    // archive's size; returning false stops the extraction.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    void setProgress(Progress progress) { mProgress = std::move(progress); }

    // Unpacks `archivePath` into the existing folder `targetFolder`.
    // Returns false when the archive cannot be read or a file cannot be
    // written; errorString() then says why.
    bool extract(const QString &archivePath, const QString &targetFolder);

    QString errorString() const { return mError; }
    bool wasCancelled() const { return mCancelled; }
    const QStringList &refusedEntries() const { return mRefused; }
    int extractedEntries() const { return mExtracted; }

    // The entry path made relative and clean ("a/b/c"), or an empty string
    // when the path is absolute, names a drive or climbs out with "..".
    // Backslashes count as separators, as in archives made on Windows.
    static QString safeRelativePath(const QString &entryPath);

    // True when a symbolic link with the target `target` stays inside the
    // extraction folder: the target is relative and never climbs with "..",
    // so that no chain of links can lead out either.
    static bool linkStaysInside(const QString &target);

private:
    Progress mProgress;
    QString mError;
    QStringList mRefused;
    int mExtracted = 0;
    bool mCancelled = false;
};

} // namespace cw
