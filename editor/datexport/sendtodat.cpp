#include "sendtodat.h"

#include "datrecords.h"
#include "gamedatabase.h"
#include "textcodec.h"
#include "valueencodings.h"

namespace cw
{

bool SendToDatResult::succeeded() const
{
    return setupError.isEmpty() && characters <= 0 && powers <= 0 && objects <= 0 && res <= 0;
}

QString SendToDatResult::message() const
{
    if (!setupError.isEmpty())
        return setupError;
    const std::pair<int, DatFile> results[] = {{characters, DatFile::Characters},
                                               {powers, DatFile::Powers},
                                               {objects, DatFile::Objects},
                                               {res, DatFile::Res}};
    for (const auto &[code, file] : results) {
        if (code > 0)
            return datErrorMessage(code, file);
    }
    return QStringLiteral("Hero info has being sent to DAT files");
}

QByteArray sendHeroKey(const QString &dialogHeroName, const QString &mainHeroName)
{
    QString key = trimSpaces(dialogHeroName);
    if (key.isEmpty())
        key = mainHeroName;
    key.replace(u' ', u'_');
    return toAnsi(key);
}

QByteArray sendPowerPrefix(const QString &prefix, const QByteArray &heroKey)
{
    const QString trimmed = trimSpaces(prefix);
    return (trimmed.isEmpty() ? heroKey : toAnsi(trimmed)) + ' ';
}

bool powerNamesTooLong(const QStringList &powerEntries, const QByteArray &powerPrefix)
{
    for (const QString &entry : powerEntries) {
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
    return QByteArray(data, qstrnlen(data, PowerRecord::TextWidth));
}

SendToDatResult sendHeroToDat(GameDatabase &database, const HeroRecord &hero,
                              const SendToDatRequest &request)
{
    SendToDatResult result;
    result.pickup = request.pickup;

    LanguageFile language;
    if (!startExport(database, request.datFolder, language, &result.setupError))
        return result;

    const QByteArray heroKey = sendHeroKey(request.dialogHeroName, request.mainHeroName);
    const QByteArray prefix = sendPowerPrefix(request.prefix, heroKey);
    const QByteArray typedName = toAnsi(request.dialogHeroName);
    const QByteArray typedPrefix = toAnsi(request.prefix);

    language.appendHeroLines(typedName);

    UdTemplate udt;
    CharacterRecordInput character;
    character.heroKey = heroKey;
    character.v3r = request.v3r;
    for (int n = 1; n <= PowerSlotCount; ++n) {
        if (hero.slotInUse(n))
            character.powerKeys[n - 1] = prefix + slotName(hero.powerSlot(n));
    }
    result.characters = database.write(datFilePath(request.datFolder, DatFile::Characters), heroKey,
                                       characterRecord(udt, hero, character));

    const QString powersPath = datFilePath(request.datFolder, DatFile::Powers);
    for (int n = 1; n <= PowerSlotCount; ++n) {
        if (!hero.slotInUse(n))
            continue;
        const PowerRecord power = hero.powerSlot(n);
        const QByteArray key = character.powerKeys[n - 1];
        result.powers = database.write(powersPath, key, powerRecord(udt, power, key));
        const QByteArray name = trimControl(slotName(power));
        language.appendPowerLines(typedPrefix, name);
    }

    result.pickup = pickupOrDefault(result.pickup);
    ObjectRecordInput object;
    object.heroKey = heroKey;
    object.templateClass = toAnsi(trimSpaces(request.templateClass));
    object.v3r = request.v3r;
    object.pickup = result.pickup;
    if (leadingNumber(request.health) != 0)
        object.health = request.health;
    result.objects = database.write(datFilePath(request.datFolder, DatFile::Objects), heroKey,
                                    objectRecord(udt, hero, object));

    if (request.portrait)
        result.res = database.write(datFilePath(request.datFolder, DatFile::Res),
                                    "animportrait_" + heroKey, portraitRecord(udt, hero, heroKey));

    QString closeError;
    if (!language.close(&closeError) && result.succeeded())
        result.setupError = closeError;
    return result;
}

} // namespace cw
