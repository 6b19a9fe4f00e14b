#pragma once

#include "datfolder.h"
#include "herorecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace cw
{

class GameDatabase;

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
    // The library or the language file failed (nothing is written when the
    // library or the file cannot be opened).
    QString setupError;
    // The database results, 0 for success.
    int characters = 0;
    int powers = 0;
    int objects = 0;
    int res = 0;
    // The pickup text after an empty or zero text was refilled with "2.9".
    QString pickup;

    bool succeeded() const;
    // The message the dialog shows: the setup error, the first failing file,
    // or "Hero info has being sent to DAT files".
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

// Writes the hero into the four databases of the DAT folder and its lines
// into the language file. A write failure does not stop the following writes.
SendToDatResult sendHeroToDat(GameDatabase &database, const HeroRecord &hero,
                              const SendToDatRequest &request);

} // namespace cw
