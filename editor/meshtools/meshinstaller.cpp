/*
 * Installs a mesh package in stages. install checks the install folder, unpacks the archive into a
 * QTemporaryDir with ArchiveExtractor, and fails if any entry was refused. It then picks the mesh
 * folder, asks before replacing a mesh of the same name, applies the game's file rules below the
 * temporary folder, copies the mesh into a hidden staging folder and swaps it into place by
 * renames. The one Progress callback serves both unpacking and copying, and mCancelled tells a
 * cancelled copy from a failed one. The temporary folder is deleted when temp goes out of scope,
 * on every return.
 */
#include "meshinstaller.h"

#include "archiveextractor.h"
#include "gamepath.h"
#include "meshfilerules.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace cw
{

namespace
{

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Deletes a real folder with everything in it, or deletes a file or link itself without following
// it. A path with nothing there counts as removed, but a dangling link is still removed because
// isSymLink holds for it.
bool removeAll(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return !info.exists() && !info.isSymLink() ? true : QFile::remove(path);
}

} // namespace

QString MeshInstaller::meshFolderName(const QString &unpackedFolder)
{
    // Links are left out, and hidden folders too, since QDir::Hidden is not in the filter. The
    // case-blind name sort means last() takes, say, "zed" from "ace", "Bolt" and "zed".
    QStringList folders = QDir(unpackedFolder)
                              .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                         QDir::Name | QDir::IgnoreCase); // as Windows lists them
    folders.removeAll(QStringLiteral("__MACOSX"));
    return folders.isEmpty() ? QString() : folders.last();
}

// Walks the tree once to collect folders and regular files and add up their sizes. It creates
// every folder first, then copies the files, so progress counts bytes against a known total.
bool MeshInstaller::copyFolder(const QString &from, const QString &to)
{
    qint64 total = 0;
    QStringList files;
    QStringList folders;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // Links to folders are neither created nor entered. Links to files pass isFile and are
        // copied as well.
        if (info.isDir() && !info.isSymLink()) {
            folders << path;
        } else if (info.isFile()) {
            files << path;
            total += info.size();
        }
    }
    const QDir source(from);
    if (!QDir().mkpath(to)) {
        mError = QStringLiteral("The folder %1 could not be created.").arg(native(to));
        return false;
    }
    for (const QString &folder : folders) {
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(folder);
        if (!QDir().mkpath(target)) {
            mError = QStringLiteral("The folder %1 could not be created.").arg(native(target));
            return false;
        }
    }
    qint64 done = 0;
    for (const QString &file : files) {
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(file);
        QFile in(file);
        // QFile::copy does not overwrite, so the target must not exist yet; install clears the
        // staging folder before calling this.
        if (!in.copy(target)) {
            mError =
                QStringLiteral("%1 could not be copied: %2").arg(native(target), in.errorString());
            return false;
        }
        done += QFileInfo(file).size();
        // Progress is checked after each whole file, so a cancel takes effect between files.
        if (mProgress && !mProgress(QStringLiteral("Copying"), done, total)) {
            mCancelled = true;
            return false;
        }
    }
    return true;
}

MeshInstaller::Outcome MeshInstaller::install(const QString &archivePath)
{
    mMesh.clear();
    mError.clear();
    mCancelled = false;

    // Spaces around the setting are trimmed before it is used.
    const QString installFolder = mOptions.installFolder.trimmed();
    if (installFolder.isEmpty()) {
        mError = QStringLiteral("No mesh install folder is set. Choose one in the settings.");
        return Outcome::Failed;
    }
    if (!QFileInfo(installFolder).isDir()) {
        mError =
            QStringLiteral("The mesh install folder %1 does not exist.").arg(native(installFolder));
        return Outcome::Failed;
    }

    const QString parent = mOptions.tempParent.isEmpty() ? QDir::tempPath() : mOptions.tempParent;
    // QTemporaryDir replaces XXXXXX with a unique suffix, and it removes the folder and everything
    // unpacked into it when temp is destroyed.
    QTemporaryDir temp(parent + QStringLiteral("/zel_temp-XXXXXX"));
    if (!temp.isValid()) {
        mError = QStringLiteral("No temporary folder could be made in %1: %2")
                     .arg(native(parent), temp.errorString());
        return Outcome::Failed;
    }

    ArchiveExtractor extractor;
    if (mProgress) {
        extractor.setProgress([this](qint64 done, qint64 total) {
            return mProgress(QStringLiteral("Unpacking"), done, total);
        });
    }
    const QString archiveName = QFileInfo(archivePath).fileName();
    if (!extractor.extract(archivePath, temp.path())) {
        if (extractor.wasCancelled())
            return Outcome::Cancelled;
        mError = QStringLiteral("The package %1 could not be unpacked: %2")
                     .arg(archiveName, extractor.errorString());
        return Outcome::Failed;
    }
    // Any refused entry fails the whole install, even though the rest was unpacked. At most the
    // first ten refused names are listed.
    if (!extractor.refusedEntries().isEmpty()) {
        mError =
            QStringLiteral("The package %1 holds entries that would be written outside its "
                           "folder, so nothing was installed:\n%2")
                .arg(archiveName, extractor.refusedEntries().mid(0, 10).join(QLatin1Char('\n')));
        return Outcome::Failed;
    }

    mMesh = meshFolderName(temp.path());
    if (mMesh.isEmpty()) {
        mError = QStringLiteral("The package %1 holds no mesh folder, so nothing was installed.")
                     .arg(archiveName);
        return Outcome::Failed;
    }

    // An installed mesh of the same name, in any case (the game does not
    // tell "Ace" from "ace").
    const QString existing = resolveGamePath(installFolder, mMesh);
    // exists() follows links, so a dangling link with the mesh's name is counted as installed
    // through isSymLink.
    const bool installed = QFileInfo::exists(existing) || QFileInfo(existing).isSymLink();
    // Without an AskReplace callback, an installed mesh is never replaced.
    if (installed && !(mAskReplace && mAskReplace(mMesh)))
        return Outcome::Declined;

    const MeshGame game = meshGameFromSetting(mOptions.gameForMesh);
    // checkFolder works below the temporary folder, so the rules reach the mesh folder and every
    // folder inside it.
    if (game != MeshGame::Everything)
        checkFolder(temp.path(), game);

    // Copy beside the target first; the old mesh goes only once the new
    // copy is whole.
    const QString staging =
        joinPath(installFolder, QStringLiteral(".") + mMesh + QStringLiteral(".partial"));
    // A staging folder left from an earlier run is removed first, because copying does not
    // overwrite.
    removeAll(staging);
    if (!copyFolder(temp.path() + QLatin1Char('/') + mMesh, staging)) {
        removeAll(staging);
        return mCancelled ? Outcome::Cancelled : Outcome::Failed;
    }
    // Swap by renames, so that a failure puts the old mesh back whole.
    const QString old =
        joinPath(installFolder, QStringLiteral(".") + mMesh + QStringLiteral(".old"));
    removeAll(old);
    // The old mesh is moved aside, not deleted, so it can be renamed back if the next step fails.
    if (installed && !QDir().rename(existing, old)) {
        removeAll(staging);
        mError =
            QStringLiteral("The installed mesh %1 could not be replaced.").arg(native(existing));
        return Outcome::Failed;
    }
    const QString target = joinPath(installFolder, mMesh);
    // Staging and target lie in the same folder, so this rename puts the new mesh under its name
    // in one step.
    if (!QDir().rename(staging, target)) {
        removeAll(staging);
        if (installed)
            QDir().rename(old, existing);
        mError = QStringLiteral("The mesh could not be moved to %1.").arg(native(target));
        return Outcome::Failed;
    }
    // The old mesh is deleted only once the new one is in place, and a failure to delete it does
    // not change the outcome.
    removeAll(old);
    return Outcome::Installed;
}

} // namespace cw
