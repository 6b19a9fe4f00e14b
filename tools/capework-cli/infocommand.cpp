// capework-cli info FILE.hero: the interpreted fields of a hero file as JSON.
#include "clicommand.h"

#include "herorecord.h"
#include "material.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace cw::cli
{

namespace
{

QJsonValue fieldValue(const PowerRecord &power, const PowerField &field)
{
    // Text fields give their string, reserved fields their raw bytes as lowercase hex, and every
    // other kind a single byte as a number.
    switch (field.kind) {
    case PowerFieldKind::Text:
        return power.text(field.offset);
    case PowerFieldKind::Reserved:
        // The reserved span is cut from the record bytes by offset and width; for example, a width
        // of 3 gives six hex digits.
        return QString::fromLatin1(power.toBytes().mid(field.offset, field.width).toHex());
    default:
        return power.byte(field.offset);
    }
}

QJsonObject powerJson(const HeroRecord &hero, int n)
{
    const PowerRecord power = hero.powerSlot(n);
    QJsonObject fields;
    // The raw field table is filled for every slot, whether the slot is in use or not.
    for (const PowerField &field : PowerFieldTable)
        fields.insert(QLatin1String(field.name), fieldValue(power, field));

    QJsonObject slot;
    slot.insert(QStringLiteral("slot"), n);
    slot.insert(QStringLiteral("inUse"), power.inUse());
    slot.insert(QStringLiteral("name"), power.powerName());
    slot.insert(QStringLiteral("kind"), powerKindName(power.kindCode()));
    // subKind is empty text for any power that is not ranged, so every slot carries the key.
    slot.insert(QStringLiteral("subKind"), power.kindCode() == PowerKind::Ranged
                                               ? rangedSubKindName(power.subKindCode())
                                               : QString());
    slot.insert(QStringLiteral("level"), hero.powerLevel(n));
    // The damage name is looked up from both the damage code and the special code.
    slot.insert(QStringLiteral("damageType"),
                damageTypeName(power.damageCode(), power.specialCode()));
    if (power.kindCode() == PowerKind::Special) // its specialCode is the special type
        slot.insert(QStringLiteral("specialType"), specialTypeName(power.specialCode()));
    slot.insert(QStringLiteral("fields"), fields);
    return slot;
}

QJsonObject heroJson(const HeroRecord &hero, HeroType type)
{
    // Names follow the HeroStat order from 0 upward. Each stored value is shown plus one, so a
    // stored 0 prints as 1.
    static const char *const statNames[HeroStatCount] = {"strength", "speed", "endurance", "energy",
                                                         "agility"};
    QJsonObject stats;
    for (int i = 0; i < HeroStatCount; ++i)
        stats.insert(QLatin1String(statNames[i]), hero.stat(static_cast<HeroStat>(i)) + 1);

    QJsonArray attributes;
    for (int n = 1; n <= HeroAttributeCount; ++n)
        attributes.append(hero.attribute(n));

    // The material code depends on the game type, and the weight is decoded using the material's
    // name.
    const MaterialCode code = hero.materialCode(type);
    const QString material = materialNameFromCode(code.first, code.second);

    QJsonArray powers;
    // All slots are listed, used or not; inUse tells them apart.
    for (int n = 1; n <= PowerSlotCount; ++n)
        powers.append(powerJson(hero, n));

    QJsonObject json;
    json.insert(QStringLiteral("game"), heroTypeText(type));
    json.insert(QStringLiteral("name"), hero.name());
    json.insert(QStringLiteral("stats"), stats);
    json.insert(QStringLiteral("attributes"), attributes);
    json.insert(QStringLiteral("voice"), hero.voice());
    json.insert(QStringLiteral("aiClass"), hero.aiClass());
    json.insert(QStringLiteral("mesh"), hero.mesh());
    json.insert(QStringLiteral("skin"), hero.skin());
    json.insert(QStringLiteral("material"), material);
    json.insert(QStringLiteral("weight"), decodeWeight(hero.weightCode(), material));
    json.insert(QStringLiteral("powers"), powers);
    return json;
}

} // namespace

int runInfo(const QStringList &args, CliIo &io)
{
    if (args.size() != 1 || args.first().startsWith(QLatin1Char('-'))) {
        printCommandUsage(findCommand("info"), io.err);
        return ExitUsage;
    }
    HeroRecord hero;
    // The read fills the tail buffer, but the JSON does not show it.
    QByteArray tail(HeroRecord::TailSize, '\0');
    const HeroReadResult result = readHeroFile(args.first(), hero, tail);
    if (!result.ok) {
        io.err << "capework-cli: " << result.error << '\n';
        return ExitRefused;
    }
    io.out << QJsonDocument(heroJson(hero, result.type)).toJson(QJsonDocument::Indented);
    return ExitOk;
}

} // namespace cw::cli
