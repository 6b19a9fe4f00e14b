#pragma once

#include "datfolder.h"
#include "languagefile.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace cw
{

class GameDatabase;
class GameDataBackups;

// One send or batch into a DAT folder as a unit of work. start() checks,
// before anything is written, that the library is there, that every database
// to be written exists, opens for writing and reads whole, and that the
// language file can be written; then it backs the folder up (once per run)
// and opens the language file. Records are then stored one by one, each
// hero's lines appended after its records, and finish() syncs the files to
// disk once.
class ExportSession
{
public:
    ExportSession(GameDatabase &database, GameDataBackups &backups, QString datFolder);

    // False with the message to show when a check or the backup failed;
    // nothing at all is written then.
    bool start(const QList<DatFile> &files, QString *error);

    // Stores a record (UDT text form); the library's result, 0 for success.
    int store(DatFile file, const QByteArray &key, const QByteArray &record);

    // Appends whole lines to the language file; false with a message.
    bool appendLines(const QByteArray &lines, QString *error);

    // Closes the language file and syncs the four databases and the language
    // file to disk; false with a message when a sync failed.
    bool finish(QString *error);

    // The backup made by start(), "" when this run had made it before.
    QString backupFolder() const { return mBackupFolder; }

    // The line for the message telling where the backup is ("" when none was made).
    QString backupNote() const;

private:
    bool checkDatabase(DatFile file, QString *error);

    GameDatabase &mDatabase;
    GameDataBackups &mBackups;
    QString mDatFolder;
    QString mPaths[4];
    LanguageFile mLanguage;
    QString mBackupFolder;
};

} // namespace cw
