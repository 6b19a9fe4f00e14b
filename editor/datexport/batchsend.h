#pragma once

#include "herorecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace cw
{

class GameDatabase;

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
    QString setupError; // the library or the language file: nothing was sent
    int sent = 0;       // hero files done
    int failedWrites = 0;
    int skippedFiles = 0; // hero files that could not be read or written back
    bool cancelled = false;
    QString pickup; // the pickup text after a refill with "2.9"

    // Count + " hero Files have been imported to DAT files".
    QString message() const;
};

// The record key of a hero file: the name field with NUL read as space,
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
BatchSendResult batchSendToDat(GameDatabase &database, const BatchSendRequest &request,
                               const BatchSendObserver &observer = {});

} // namespace cw
