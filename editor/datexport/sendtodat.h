#pragma once

#include "datfolder.h"
#include "herorecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace cw
{

class GameDatabase;
class GameDataBackups;

// The backups of the run (GameDataBackups::shared()).
GameDataBackups &defaultBackups();

// What the "Send Hero File To DAT" dialog and the main window hand to the send.
struct SendToDatRequest {
    QString datFolder;
    QString dialogHeroName; // as typed in the dialog
    QString mainHeroName;   // the main window's hero name
    QString prefix;         // the dialog's power prefix, as typed
    QString templateClass;
    QString pickup = QStringLiteral("2.9");
    QString health = QStringLiteral("0");
    bool portrait = true;
    bool v3r = false; // the main window's hero type text is "FFv3R"
};

struct SendToDatResult {
    // A name was refused, or a check before the first write failed (the
    // library, a database, the language file, the backup): nothing was written.
    QString setupError;
    // The database results, 0 for success; for the powers the first failing
    // power's result.
    int characters = 0;
    int powers = 0;
    int objects = 0;
    int res = 0;
    int failedWrites = 0; // every record that failed
    // The records are stored but their language lines could not be appended.
    QString languageError;
    // The files could not be synced to disk at the end.
    QString syncError;
    // Names whose control characters were written as spaces, and where the
    // game data was backed up before the first write ("" when it was earlier
    // in this run).
    QStringList notes;
    QString backupFolder;
    // The pickup text after an empty or zero text was refilled with "2.9".
    QString pickup;

    bool wroteNothing() const { return !setupError.isEmpty(); }
    bool succeeded() const;
    // The message the dialog shows: the setup error; or the first failing
    // file, a language file or sync failure, or "Hero info has being sent to
    // DAT files"; followed by the notes and the backup's place.
    QString message() const;
};

// The hero's record key: the dialog's name trimmed of spaces (the main
// window's name unchanged when that is empty), spaces replaced by "_".
QByteArray sendHeroKey(const QString &dialogHeroName, const QString &mainHeroName);

// The power prefix: the dialog's prefix trimmed (the hero key when empty),
// followed by a space.
QByteArray sendPowerPrefix(const QString &prefix, const QByteArray &heroKey);

// True when some power list entry with the prefix (its space included) is
// longer than 29 characters, so the user is asked before sending.
bool powerNamesTooLong(const QStringList &powerEntries, const QByteArray &powerPrefix);

// The question asked then.
QString powerNameLengthQuestion();

// The power-slot name up to its first NUL, as stored bytes.
QByteArray slotName(const PowerRecord &power);

// Writes the hero into the four databases of the DAT folder and then its
// lines into the language file. Nothing is written when a name holds
// characters outside Windows-1252 or a check before the first write fails;
// the folder is backed up (once per run) before the first write. A write
// failure does not stop the following writes.
SendToDatResult sendHeroToDat(GameDatabase &database, const HeroRecord &hero,
                              const SendToDatRequest &request,
                              GameDataBackups &backups = defaultBackups());

} // namespace cw
