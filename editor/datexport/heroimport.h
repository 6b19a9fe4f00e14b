#pragma once

#include "herorecord.h"
#include "sendtodat.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace cw
{

class GameDataReader;
class LanguageLines;

// What the import may use besides the databases.
struct HeroImportContext {
    const LanguageLines *lines = nullptr;         // null: read from the DAT folder
    const QList<QByteArray> *powerKeys = nullptr; // keys of powers.dat; null: listed when needed
    const QByteArray *character = nullptr;        // the character record, when read already
    bool objectAndPortrait = true; // false: the character and its powers only (a listing)
    // Power prefixes the send may have used for this hero (the voice box's
    // text is the send dialog's default); used when no language line tells.
    std::function<QStringList(const HeroRecord &hero)> prefixHints;
};

// A hero built back from its records in the game's databases.
struct HeroImport {
    bool ok = false;
    int code = 0;  // the library's code when nothing could be imported
    QString error; // why, naming the file

    HeroRecord hero;
    HeroType type = HeroType::FF;
    QByteArray heroKey;
    QString name;
    // The Send to DAT options that write the same records again (the DAT
    // folder is left empty); the scary override only the batch can write.
    SendToDatRequest resend;
    QString scary;
    bool batchKeys = false; // the power keys have the batch's form (prefix + "_")
    QByteArray linePrefix;  // the power prefix as the language lines have it
    // Everything that could not come back exactly, one sentence each.
    QStringList notes;

    // What was read.
    QByteArray character;
    std::array<QByteArray, PowerSlotCount> powerKeys; // empty: slot not in use
    std::array<QByteArray, PowerSlotCount> powers;
    QByteArray object;
    QByteArray portrait;
    QList<QByteArray> languageLines;
};

// Builds the hero stored under `heroKey` in the DAT folder's databases: its
// character record, the power records its power keys name, the object and
// portrait records of the same key, and its language lines. Levels are not
// stored (every power comes back at level 1); the weight comes back as the
// whole-pound weight nearest the stored mass; the overrides and the names
// become send options; each such point is listed in `notes`.
HeroImport importHeroFromDat(GameDataReader &reader, const QString &datFolder,
                             const QByteArray &heroKey, const HeroImportContext &context = {});

} // namespace cw
