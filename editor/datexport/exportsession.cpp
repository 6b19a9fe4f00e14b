/*
 * Drives one export into a DAT folder. The constructor resolves the four database paths, and
 * start() runs every check and the backup before the first write. After that, store() and
 * appendLines() pass records and language lines through, and finish() closes the language file and
 * syncs everything. start() must succeed before store() or appendLines() are used, and finish()
 * comes last. The message suffixes tell how far it got: a failing check or backup writes nothing
 * at all, while a failing language-file open follows a backup already made.
 */
#include "exportsession.h"

#include "filesync.h"
#include "gamedatabackup.h"
#include "gamedatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace cw
{

ExportSession::ExportSession(GameDatabase &database, GameDataBackups &backups, QString datFolder)
    : mDatabase(database), mBackups(backups), mDatFolder(std::move(datFolder))
{
    // mPaths is indexed by the enum value, so these four DatFile values must fall in 0 to 3.
    for (DatFile file : {DatFile::Characters, DatFile::Powers, DatFile::Objects, DatFile::Res})
        mPaths[int(file)] = datFilePath(mDatFolder, file);
}

bool ExportSession::checkDatabase(DatFile file, QString *error)
{
    const QString &path = mPaths[int(file)];
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.isFile()) {
        *error = QStringLiteral("The database %1 does not exist.").arg(shown);
        return false;
    }
    // Opening ReadWrite does not truncate, so the check changes nothing; the handle is closed
    // again before the library opens the file.
    QFile writable(path);
    if (!writable.open(QIODevice::ReadWrite)) {
        *error = QStringLiteral("The database %1 cannot be opened for writing: %2")
                     .arg(shown, writable.errorString());
        return false;
    }
    writable.close();
    // An empty file becomes a new database at the first write.
    if (info.size() == 0)
        return true;
    // Listing every key reads every bucket: a damaged file answers with its code.
    QList<QByteArray> keys;
    const int code = mDatabase.list(path, &keys);
    // Only positive codes fail the check; 0 and any negative result count as usable.
    if (code > 0) {
        // The code's words follow a colon only when there is text for that code.
        const QString words = databaseResultText(code);
        *error = QStringLiteral("The database %1 cannot be used (error %2%3).")
                     .arg(shown)
                     .arg(code)
                     .arg(words.isEmpty() ? QString() : QStringLiteral(": ") + words);
        return false;
    }
    return true;
}

bool ExportSession::start(const QList<DatFile> &files, QString *error)
{
    QString reason;
    if (!mDatabase.ensureAvailable(&reason)) {
        *error = libraryErrorMessage(reason);
        return false;
    }
    const QString nothing = QStringLiteral("\r\nNothing was written.");
    for (DatFile file : files) {
        // The first failing database stops the checks, so later ones go unreported.
        if (!checkDatabase(file, error)) {
            *error += nothing;
            return false;
        }
    }
    if (!LanguageFile::checkWritable(mDatFolder, error)) {
        *error += nothing;
        return false;
    }
    // Coming after all checks, the backup is made only for an export that can go ahead.
    if (!mBackups.backUpOnce(mDatFolder, &mBackupFolder, error)) {
        *error += nothing;
        return false;
    }
    // The backup exists by now, so the message claims only that the databases were untouched.
    if (!mLanguage.open(mDatFolder, error)) {
        *error += QStringLiteral("\r\nNothing was written into the databases.");
        return false;
    }
    return true;
}

int ExportSession::store(DatFile file, const QByteArray &key, const QByteArray &record)
{
    return mDatabase.write(mPaths[int(file)], key, record);
}

bool ExportSession::appendLines(const QByteArray &lines, QString *error)
{
    return mLanguage.append(lines, error);
}

bool ExportSession::finish(QString *error)
{
    const QString language = mLanguage.path();
    mLanguage.close();
    // All four database paths are synced, including any not written in this session; the language
    // path is added only when it is non-empty.
    QStringList paths(std::begin(mPaths), std::end(mPaths));
    if (!language.isEmpty())
        paths << language;
    return syncFiles(paths, error);
}

QString ExportSession::backupNote() const
{
    // Empty when backUpOnce found this folder already backed up earlier in the run.
    return mBackupFolder.isEmpty()
               ? QString()
               : QStringLiteral("The game data as it was before was backed up in %1")
                     .arg(QDir::toNativeSeparators(mBackupFolder));
}

} // namespace cw
