#pragma once

#include "herorecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace cw
{

class GameDatabase;
class GameDataBackups;
GameDataBackups &defaultBackups();

// What the "Batch Send Hero Files To DAT" dialog hands to the batch.
struct BatchSendRequest {
    QString datFolder;
    QString heroFolder;
    QString aiClass = QStringLiteral("CGenericHero");
    QString templateClass = QStringLiteral("GAME_OBJ_HERO");
    QString prefixCount = QStringLiteral("8");
    QString pickup = QStringLiteral("2.9");
    QString health = QStringLiteral("0");
    QString scary = QStringLiteral("0");
    bool portrait = true;
};

struct BatchSendObserver {
    // Called before each hero file (index from 0); returning false stops the
    // batch there. May be empty.
    std::function<bool(int index, int total, const QString &file)> progress;
    // Called at once for every failed write or unreadable hero file, with the
    // message to show (critical). May be empty.
    std::function<void(const QString &message)> error;
};

struct BatchSendResult {
    QString setupError; // a check before the first write or the backup: nothing was sent
    int sent = 0;       // hero files done
    int failedWrites = 0;
    int skippedFiles = 0; // hero files that could not be read or written back
    bool cancelled = false;
    // The language file could not be appended to; the batch stopped after
    // that hero's records.
    QString languageError;
    QString syncError;    // the files could not be synced to disk at the end
    QStringList notes;    // names whose control characters were written as spaces
    QString backupFolder; // the backup made before the first write ("" when earlier in the run)
    QString pickup;       // the pickup text after a refill with "2.9"

    bool succeeded() const;
    // Count + " hero Files have been imported to DAT files", then the
    // language file or sync failure, the notes and the backup's place.
    QString message() const;
};

// The record key of a hero file: the name field with NUL and every other
// control character read as space,
// trimmed of spaces, spaces replaced by "_".
QByteArray batchHeroKey(const HeroRecord &hero);

// The first `count` characters of the hero key followed by "_"; the count is
// the number value of the text rounded half to even (negative counts as 0).
QByteArray batchPrefix(const QByteArray &heroKey, const QString &countText);

// The hero files of a folder (names ending in ".hero" in any case, files
// only), sorted by name.
QStringList heroFilesIn(const QString &folder);

// Sends every hero file of the hero folder. Each file gets the melee
// adjustment for its game written back over its first 4976 bytes (the rest of
// the file is kept; a file without a change is not rewritten).
// Before the first write the databases and the language file are checked and
// the DAT folder is backed up (once per run); each hero's language lines are
// appended after its records.
BatchSendResult batchSendToDat(GameDatabase &database, const BatchSendRequest &request,
                               const BatchSendObserver &observer = {},
                               GameDataBackups &backups = defaultBackups());

} // namespace cw
