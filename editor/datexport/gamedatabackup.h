#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace cw
{

class GameDatabase;

// One backup of a DAT folder's game data.
struct GameDataBackupInfo {
    QString name;   // the folder name, "2026-12-12_21-05-03" (a "-2" ... when in the same second)
    QString path;   // the backup folder
    QDateTime made; // when it was made (local time)
    QStringList files;  // the game files it holds, relative to the DAT folder
    QStringList absent; // the game files that did not exist then
};

// Copies of the four databases and the language file of a DAT folder, kept in
// capework-backups/<date-time>/ inside it: made before the first write into a
// folder in each run, at most ten kept, and restored on request. A backup is
// assembled in a hidden folder and renamed into place when complete, so a
// backup that shows in the list is whole; every file goes through the safe
// write (temporary file, sync, rename).
class GameDataBackups
{
public:
    static constexpr int kKeep = 10;

    // The instance of the run (editor or command-line tool).
    static GameDataBackups &shared();

    // Backs up the folder unless that was done earlier in this run. True when
    // the folder is backed up; `made` gets the new backup folder, or "" when
    // the backup of this run was made earlier. False with a message.
    bool backUpOnce(const QString &datFolder, QString *made, QString *error);

    // Makes a new backup now and keeps the newest ten (never removing `keep`).
    bool backUp(const QString &datFolder, QString *made, QString *error,
                const QString &keep = QString());

    // Puts the files of the backup `name` back, each replaced by the safe
    // write, and removes game files the backup records as absent. The current
    // state is backed up first (`undo` gets that folder), so a restore can be
    // undone. With `database`, each database is first read whole through the
    // library, which settles a store another program left unfinished; one in
    // use by another program stops the restore. False with a message saying
    // what was and was not restored.
    bool restore(const QString &datFolder, const QString &name, QString *undo, QString *error,
                 GameDatabase *database = nullptr);

    // The complete backups of the folder, newest first.
    static QList<GameDataBackupInfo> list(const QString &datFolder);

    // The folder holding the backups: <datFolder>/capework-backups.
    static QString backupRoot(const QString &datFolder);

    // Tests: the clock the backups are named and dated by.
    void setClock(std::function<QDateTime()> clock) { mClock = std::move(clock); }

private:
    QString runKey(const QString &datFolder) const;
    void prune(const QString &datFolder, const QString &keep) const;

    QSet<QString> mDone; // folders backed up in this run
    std::function<QDateTime()> mClock;
};

} // namespace cw
