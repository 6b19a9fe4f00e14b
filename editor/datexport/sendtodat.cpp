/*
 * Turns the open hero and the dialog's request into records for the characters, powers, objects
 * and, when asked, res databases of a DAT folder, then appends the hero's language lines and syncs
 * the files. sendHeroToDat checks the names against Windows-1252, writes control characters as
 * spaces and notes which names changed, then starts an ExportSession over the chosen files, which
 * also yields the backup folder. Each record goes through a counting store, and the language lines
 * and sync come last. The key and prefix helpers are also called by the dialog to predict the
 * power prefix before sending.
 */
#include "sendtodat.h"

#include "datrecords.h"
#include "exportnames.h"
#include "exportsession.h"
#include "gamedatabackup.h"
#include "gamedatabase.h"
#include "languagefile.h"
#include "textcodec.h"
#include "valueencodings.h"

#include <QDir>

#include <array>
#include <utility>

namespace cw
{

GameDataBackups &defaultBackups()
{
    return GameDataBackups::shared();
}

bool SendToDatResult::succeeded() const
{
    // A code above zero is a failure; zero or a negative code counts as success here. failedWrites
    // catches every failing record, while powers holds only one power's code.
    return setupError.isEmpty() && failedWrites == 0 && characters <= 0 && powers <= 0 &&
           objects <= 0 && res <= 0 && languageError.isEmpty() && syncError.isEmpty();
}

QString SendToDatResult::message() const
{
    if (!setupError.isEmpty())
        return setupError;
    QStringList paragraphs;
    // Only the first file with a code above zero is reported, in this order, because of the break
    // below.
    const std::pair<int, DatFile> results[] = {{characters, DatFile::Characters},
                                               {powers, DatFile::Powers},
                                               {objects, DatFile::Objects},
                                               {res, DatFile::Res}};
    for (const auto &[code, file] : results) {
        if (code > 0) {
            paragraphs << datErrorMessage(code, file);
            break;
        }
    }
    // The language and sync errors are not exclusive: both can appear, after any file error.
    for (const QString &error : {languageError, syncError}) {
        if (!error.isEmpty())
            paragraphs << error;
    }
    if (paragraphs.isEmpty())
        paragraphs << QStringLiteral("Hero info has being sent to DAT files");
    paragraphs << notes;
    if (!backupFolder.isEmpty())
        paragraphs << QStringLiteral("The game data as it was before was backed up in %1")
                          .arg(QDir::toNativeSeparators(backupFolder));
    // The paragraphs are separated by an empty CRLF line.
    return paragraphs.join(QStringLiteral("\r\n\r\n"));
}

QByteArray sendHeroKey(const QString &dialogHeroName, const QString &mainHeroName)
{
    // For example " Iron Man " gives "Iron_Man"; a blank dialog name takes the main window's name
    // untrimmed, which still has its spaces replaced.
    QString key = trimSpaces(dialogHeroName);
    if (key.isEmpty())
        key = mainHeroName;
    key.replace(u' ', u'_');
    return toAnsi(key);
}

QByteArray sendPowerPrefix(const QString &prefix, const QByteArray &heroKey)
{
    const QString trimmed = trimSpaces(prefix);
    // For example an empty prefix with key "Iron_Man" gives "Iron_Man ", and "IM" gives "IM ".
    return (trimmed.isEmpty() ? heroKey : toAnsi(trimmed)) + ' ';
}

bool powerNamesTooLong(const QStringList &powerEntries, const QByteArray &powerPrefix)
{
    for (const QString &entry : powerEntries) {
        // The prefix's size includes its trailing space: "IM " (3) plus a 27-character entry gives
        // 30, over 29.
        if (entry.size() + powerPrefix.size() > 29)
            return true;
    }
    return false;
}

QString powerNameLengthQuestion()
{
    return QStringLiteral("Power Prefix + <space> + Power Name cannot be longer than 29 "
                          "characters.  Some of your power names may be truncated in the DAT "
                          "file. \r\rDo you want to continue?");
}

QByteArray slotName(const PowerRecord &power)
{
    const auto *data = reinterpret_cast<const char *>(power.data());
    // qstrnlen stops at the first NUL or at TextWidth, so a name that fills the whole field is
    // taken without a terminator.
    return QByteArray(data, qstrnlen(data, PowerRecord::TextWidth));
}

SendToDatResult sendHeroToDat(GameDatabase &database, const HeroRecord &hero,
                              const SendToDatRequest &request, GameDataBackups &backups)
{
    SendToDatResult result;
    result.pickup = request.pickup;

    // Names: nothing the game's files cannot hold, no line breaks.
    const bool mainNameUsed = trimSpaces(request.dialogHeroName).isEmpty();
    // The main window's name is checked only when it will be used, which is when the dialog's name
    // is blank.
    const std::pair<QString, QString> typed[] = {
        {QStringLiteral("hero name"), request.dialogHeroName},
        {QStringLiteral("hero name"), mainNameUsed ? request.mainHeroName : QString()},
        {QStringLiteral("power prefix"), request.prefix}};
    for (const auto &[what, text] : typed) {
        // The first refusal returns at once with setupError set, before any session starts, so
        // nothing is written.
        result.setupError = windows1252Refusal(what, text);
        if (!result.setupError.isEmpty())
            return result;
    }
    QStringList spaced;
    bool changed = false;
    const QString dialogName = spaceControls(request.dialogHeroName, &changed);
    bool mainChanged = false;
    const QString mainName = spaceControls(request.mainHeroName, &mainChanged);
    // std::exchange reads the shared flag and resets it, so each name's change is reported once;
    // the main name's change counts only when that name is used.
    if (std::exchange(changed, false) || (mainNameUsed && mainChanged))
        spaced << QStringLiteral("the hero name");
    const QString typedPrefixText = spaceControls(request.prefix, &changed);
    if (std::exchange(changed, false))
        spaced << QStringLiteral("the power prefix");
    std::array<QByteArray, PowerSlotCount> names;
    for (int n = 1; n <= PowerSlotCount; ++n) {
        if (!hero.slotInUse(n))
            continue;
        // Unused slots keep an empty name, so the loops below skip them.
        names[n - 1] = spaceControls(slotName(hero.powerSlot(n)), &changed);
        if (std::exchange(changed, false))
            spaced << QStringLiteral("the power \"%1\"").arg(fromAnsi(trimControl(names[n - 1])));
    }

    QList<DatFile> files{DatFile::Characters, DatFile::Powers, DatFile::Objects};
    if (request.portrait)
        files << DatFile::Res;
    ExportSession session(database, backups, request.datFolder);
    // A failed start fills setupError and returns before any write.
    if (!session.start(files, &result.setupError))
        return result;
    result.backupFolder = session.backupFolder();
    if (!spaced.isEmpty())
        result.notes << controlCharactersNote(spaced);

    const QByteArray heroKey = sendHeroKey(dialogName, mainName);
    const QByteArray prefix = sendPowerPrefix(typedPrefixText, heroKey);
    const QByteArray typedPrefix = toAnsi(typedPrefixText);
    QByteArray lines = heroLines(toAnsi(dialogName));
    // Every write with a code above zero adds to failedWrites; the code is returned so each file's
    // field can also hold it.
    auto store = [&](DatFile file, const QByteArray &key, const QByteArray &record) {
        const int code = session.store(file, key, record);
        if (code > 0)
            ++result.failedWrites;
        return code;
    };

    UdTemplate udt;
    CharacterRecordInput character;
    character.heroKey = heroKey;
    character.v3r = request.v3r;
    for (int n = 1; n <= PowerSlotCount; ++n) {
        if (hero.slotInUse(n))
            character.powerKeys[n - 1] = prefix + names[n - 1];
    }
    result.characters = store(DatFile::Characters, heroKey, characterRecord(udt, hero, character));

    for (int n = 1; n <= PowerSlotCount; ++n) {
        if (!hero.slotInUse(n))
            continue;
        const QByteArray key = character.powerKeys[n - 1];
        const int code = store(DatFile::Powers, key, powerRecord(udt, hero.powerSlot(n), key));
        // Keeps the first code above zero; until one occurs it follows each power's code.
        if (result.powers <= 0)
            result.powers = code;
        // The language lines take the prefix as typed, possibly empty, not the hero-key fallback
        // used in the keys.
        lines += powerLines(typedPrefix, trimControl(names[n - 1]));
    }

    // The refilled pickup is returned so the dialog can show it.
    result.pickup = pickupOrDefault(result.pickup);
    ObjectRecordInput object;
    object.heroKey = heroKey;
    object.templateClass = toAnsi(trimSpaces(request.templateClass));
    object.v3r = request.v3r;
    object.pickup = result.pickup;
    // A health text whose leading number is 0 leaves the template's health in place.
    if (leadingNumber(request.health) != 0)
        object.health = request.health;
    result.objects = store(DatFile::Objects, heroKey, objectRecord(udt, hero, object));

    if (request.portrait)
        result.res =
            store(DatFile::Res, "animportrait_" + heroKey, portraitRecord(udt, hero, heroKey));

    // These run after all stores; their errors do not undo records already written.
    session.appendLines(lines, &result.languageError);
    session.finish(&result.syncError);
    return result;
}

} // namespace cw
