/*
 * Makes, lists, prunes and restores backups of a DAT folder's four databases and language file.
 * backUp() copies each file into a hidden partial folder with safe writes and adds a manifest of
 * sizes, hashes and absent files. It then renames the folder to a date-time name and prunes older
 * backups; list() shows only folders whose manifest reads. restore() checks a backup against its
 * manifest, settles the databases and backs up the current state, then writes each file back and
 * removes those recorded absent. mDone holds the folders backed up or restored in this run, which
 * backUpOnce() then skips.
 */
#include "gamedatabackup.h"

#include "backupmanifest.h"
#include "datfolder.h"
#include "gamedatabase.h"
#include "gamepath.h"
#include "languagefile.h"
#include "safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace cw
{

namespace
{

// The format's text sorts by time; names made with it are kNameLength (19) characters long, so a
// counter suffix starts after them and a dash.
const char kNameFormat[] = "yyyy-MM-dd_HH-mm-ss";
constexpr int kNameLength = 19;
// A hidden folder a backup is assembled in; one left by a run that died is
// removed by a later backup once it is this old.
const char kPartialPrefix[] = ".partial-";
// Measured from the partial folder's last modification time.
constexpr qint64 kStalePartialSeconds = 3600;

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The DAT folder as an absolute path: every game file is named relative to it.
QString absoluteFolder(const QString &datFolder)
{
    return QDir(datFolder).absolutePath();
}

// The game files a backup holds, relative to the (absolute) DAT folder.
QStringList gameFiles(const QString &datFolder)
{
    QStringList files;
    const QDir dat(datFolder);
    // Each path is stored relative to the DAT folder; restore resolves these names against the
    // folder again.
    for (DatFile file : {DatFile::Characters, DatFile::Powers, DatFile::Objects, DatFile::Res})
        files << dat.relativeFilePath(datFilePath(datFolder, file));
    files << dat.relativeFilePath(LanguageFile::pathIn(datFolder));
    return files;
}

bool readWhole(const QString &path, QByteArray *bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(native(path), file.errorString());
        return false;
    }
    *bytes = file.readAll();
    // A short read counts as failure: the bytes read must match the file's size, so a file that
    // changes size while being read is refused.
    if (file.error() != QFileDevice::NoError || bytes->size() != file.size()) {
        *error = QStringLiteral("%1: %2").arg(native(path), file.errorString());
        return false;
    }
    return true;
}

// The number after the date and time of a backup's name (1 without one).
int counterOf(const QString &name)
{
    // A name with "-3" after its 19 characters gives 3, a bare 19-character name gives 1, and a
    // suffix that is not a number gives 0.
    return name.size() > kNameLength + 1 ? name.mid(kNameLength + 1).toInt() : 1;
}

void removeStalePartials(const QString &root, const QDateTime &now)
{
    // Only hidden folders with the partial prefix are examined; finished backups are never touched
    // here.
    const QFileInfoList entries = QDir(root).entryInfoList(
        {QLatin1String(kPartialPrefix) + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // A partial modified within the last hour may belong to a backup still in progress, so it
        // is left alone.
        if (entry.lastModified().secsTo(now) > kStalePartialSeconds)
            QDir(entry.absoluteFilePath()).removeRecursively();
    }
}

// Reads every database through the library before files are replaced: a
// store left unfinished by a program that died is settled by the library's
// next call, never replayed onto a restored file afterwards.
bool settleDatabases(GameDatabase &database, const QString &datFolder, QString *error)
{
    QString reason;
    if (!database.ensureAvailable(&reason)) {
        *error = libraryErrorMessage(reason) + QStringLiteral("\nNothing was restored.");
        return false;
    }
    for (DatFile file : {DatFile::Characters, DatFile::Powers, DatFile::Objects, DatFile::Res}) {
        const QString path = datFilePath(datFolder, file);
        // Empty files hold no database yet, so they are not listed.
        if (QFileInfo(path).size() == 0)
            continue;
        QList<QByteArray> keys;
        // Only the in-use result stops the restore; any other listing result is ignored here.
        if (database.list(path, &keys) == kDatabaseInUse) {
            *error = QStringLiteral("%1: %2 (close the game or the other program and restore "
                                    "again).\nNothing was restored.")
                         .arg(native(path), databaseResultText(kDatabaseInUse));
            return false;
        }
    }
    return true;
}

} // namespace

GameDataBackups &GameDataBackups::shared()
{
    static GameDataBackups backups;
    return backups;
}

QString GameDataBackups::backupRoot(const QString &datFolder)
{
    return QDir(absoluteFolder(datFolder)).filePath(QStringLiteral("capework-backups"));
}

QString GameDataBackups::runKey(const QString &datFolder) const
{
    // The canonical path resolves links but is empty for a folder that does not exist, in which
    // case the absolute path is used.
    const QFileInfo info(datFolder);
    QString key =
        info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
#ifdef Q_OS_WIN
    // Windows paths are lowercased so the same folder written in different case gives one key.
    key = key.toLower();
#endif
    return key;
}

bool GameDataBackups::backUpOnce(const QString &datFolder, QString *made, QString *error)
{
    // `made` is cleared first so a skipped backup reports "".
    made->clear();
    if (mDone.contains(runKey(datFolder)))
        return true;
    return backUp(datFolder, made, error);
}

bool GameDataBackups::backUp(const QString &givenFolder, QString *made, QString *error,
                             const QString &keep)
{
    // Made absolute once so the root, the relative file names and the run key all agree.
    const QString datFolder = absoluteFolder(givenFolder);
    const QString root = backupRoot(datFolder);
    auto fail = [&](const QString &reason) {
        *error = QStringLiteral("The game data could not be backed up to %1: %2")
                     .arg(native(root), reason);
        return false;
    };
    if (!QDir().mkpath(root))
        return fail(QStringLiteral("the folder could not be created"));
    // A clock set by tests replaces the current time for both the name and the manifest's date.
    const QDateTime now = mClock ? mClock() : QDateTime::currentDateTime();
    removeStalePartials(root, now);

    // QTemporaryDir fills in the XXXXXX and removes the folder when it goes out of scope, so every
    // early return below discards the partial backup.
    QTemporaryDir partial(
        QDir(root).filePath(QLatin1String(kPartialPrefix) + QStringLiteral("XXXXXX")));
    if (!partial.isValid())
        return fail(partial.errorString());

    BackupManifest manifest;
    manifest.made = now;
    const QDir dat(datFolder);
    for (const QString &relative : gameFiles(datFolder)) {
        const QString source = dat.filePath(relative);
        // A missing game file is recorded as absent, so a restore can remove it again.
        if (!QFileInfo(source).isFile()) {
            manifest.absent << relative;
            continue;
        }
        QByteArray bytes;
        QString reason;
        if (!readWhole(source, &bytes, &reason))
            return fail(reason);
        const SafeWriteResult written =
            writeFileSafely(partial.filePath(QFileInfo(relative).fileName()), bytes);
        if (!written.ok)
            return fail(written.error);
        // Size and hash come from the bytes read, so restore can tell a damaged copy.
        manifest.files.append({relative, bytes.size(), BackupManifest::hash(bytes)});
    }
    const SafeWriteResult written =
        writeFileSafely(partial.filePath(BackupManifest::fileName()), manifest.text());
    if (!written.ok)
        return fail(written.error);

    // Two backups in the same second get "-2", "-3", ... after the time, a
    // number above those of the second's backups still there.
    const QString base = now.toString(QLatin1String(kNameFormat));
    // The counter starts above the highest counter of same-second backups still present; e.g. with
    // base and base-2 there, base gives 1 and base-2 gives 2, so it starts at 3.
    int first = 1;
    for (const QString &existing : QDir(root).entryList({base + u'*'}, QDir::Dirs))
        first = qMax(first, counterOf(existing) + 1);
    QString name;
    for (int counter = first; counter < first + 10000; ++counter) {
        const QString candidate = counter == 1 ? base : base + QStringLiteral("-%1").arg(counter);
        // A candidate already taken is skipped.
        if (QFileInfo::exists(QDir(root).filePath(candidate)))
            continue;
        if (QDir(root).rename(partial.path(), candidate)) {
            name = candidate;
            break;
        }
        // The rename failed: if the candidate now exists something else took it and the next
        // counter is tried, otherwise the rename itself failed.
        if (!QFileInfo::exists(QDir(root).filePath(candidate)))
            return fail(
                QStringLiteral("the finished backup could not be renamed to %1").arg(candidate));
    }
    if (name.isEmpty())
        return fail(QStringLiteral("no free name for the backup folder"));
    // Auto-removal is turned off only after the rename succeeded, so the finished folder outlives
    // the QTemporaryDir.
    partial.setAutoRemove(false);
    *made = QDir(root).filePath(name);
    mDone.insert(runKey(datFolder));
    // Pruning runs once the new backup is in place, so it counts among the ten kept.
    prune(datFolder, keep);
    return true;
}

QList<GameDataBackupInfo> GameDataBackups::list(const QString &datFolder)
{
    QList<GameDataBackupInfo> backups;
    const QDir root(backupRoot(datFolder));
    const QFileInfoList entries = root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // Hidden partial folders are skipped, and so is any folder whose manifest cannot be read.
        if (entry.fileName().startsWith(u'.'))
            continue;
        const std::optional<BackupManifest> manifest =
            BackupManifest::read(entry.absoluteFilePath());
        if (!manifest)
            continue;
        GameDataBackupInfo info;
        info.name = entry.fileName();
        info.path = entry.absoluteFilePath();
        info.made = manifest->made.toLocalTime();
        for (const BackupManifest::File &file : manifest->files)
            info.files << file.relative;
        info.absent = manifest->absent;
        backups.append(info);
    }
    // Newest first by manifest time; backups made in the same second are ordered by counter,
    // highest first.
    std::sort(backups.begin(), backups.end(),
              [](const GameDataBackupInfo &a, const GameDataBackupInfo &b) {
                  if (a.made != b.made)
                      return a.made > b.made;
                  return counterOf(a.name) > counterOf(b.name);
              });
    return backups;
}

void GameDataBackups::prune(const QString &datFolder, const QString &keep) const
{
    const QList<GameDataBackupInfo> backups = list(datFolder);
    int kept = 0;
    for (const GameDataBackupInfo &backup : backups) {
        // `keep` is always spared and not counted, so kKeep others stay besides it; e.g. twelve
        // backups including `keep` leave the newest ten others plus `keep`.
        if (backup.name == keep || kept < kKeep) {
            kept += backup.name == keep ? 0 : 1;
            continue;
        }
        QDir(backup.path).removeRecursively();
    }
}

bool GameDataBackups::restore(const QString &givenFolder, const QString &name, QString *undo,
                              QString *error, GameDatabase *database)
{
    const QString datFolder = absoluteFolder(givenFolder);
    undo->clear();
    const QString folder = QDir(backupRoot(datFolder)).filePath(name);
    const std::optional<BackupManifest> manifest =
        name.isEmpty() || name.contains(u'/') || name.contains(u'\\')
            ? std::nullopt
            : BackupManifest::read(folder);
    if (!manifest) {
        *error = QStringLiteral("There is no backup \"%1\" in %2.")
                     .arg(name, native(backupRoot(datFolder)));
        return false;
    }
    // Every file must be there with the bytes it was backed up with.
    QList<QByteArray> contents;
    // Every file is read and checked before anything changes; the bytes are kept in manifest order
    // for the writes below.
    for (const BackupManifest::File &file : manifest->files) {
        QByteArray bytes;
        QString reason;
        const QString stored = QDir(folder).filePath(QFileInfo(file.relative).fileName());
        if (!readWhole(stored, &bytes, &reason) || bytes.size() != file.size ||
            BackupManifest::hash(bytes) != file.sha256) {
            *error = QStringLiteral("The backup %1 is damaged (%2 is not as it was backed up); "
                                    "nothing was restored.")
                         .arg(native(folder), native(stored));
            return false;
        }
        contents.append(bytes);
    }
    // Settling comes before the undo backup, so that backup copies the settled databases.
    if (database && !settleDatabases(*database, datFolder, error))
        return false;

    QString reason;
    // The backup being restored is passed as `keep`, so pruning after the undo backup cannot
    // remove it.
    if (!backUp(datFolder, undo, &reason, name)) {
        *error = reason + QStringLiteral("\nNothing was restored.");
        return false;
    }

    QStringList restored;
    // From here the undo backup exists, so a failure reports which files were already restored and
    // where that backup is.
    auto stopped = [&](const QString &why) {
        *error = QStringLiteral("The restore stopped: %1\nRestored: %2\nThe game data as it was "
                                "before the restore is in %3.")
                     .arg(why,
                          restored.isEmpty() ? QStringLiteral("nothing")
                                             : restored.join(QStringLiteral(", ")),
                          native(*undo));
        return false;
    };
    for (int i = 0; i < manifest->files.size(); ++i) {
        const QString &relative = manifest->files[i].relative;
        const QString target = resolveGamePath(datFolder, relative);
        // The target's folder is created first in case it no longer exists.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return stopped(
                QStringLiteral("the folder of %1 could not be created").arg(native(target)));
        const SafeWriteResult written = writeFileSafely(target, contents[i]);
        if (!written.ok)
            return stopped(written.error);
        restored << relative;
    }
    // Files absent when the backup was made are removed so the folder matches it; one already
    // missing is passed over.
    for (const QString &relative : manifest->absent) {
        const QString target = resolveGamePath(datFolder, relative);
        if (QFileInfo(target).isFile() && !QFile::remove(target))
            return stopped(QStringLiteral("%1 could not be removed").arg(native(target)));
    }
    // The restored folder counts as backed up in this run, so a later export does not back it up
    // again.
    mDone.insert(runKey(datFolder));
    return true;
}

} // namespace cw
