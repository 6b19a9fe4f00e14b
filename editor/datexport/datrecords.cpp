#include "datrecords.h"

#include "material.h"
#include "valueencodings.h"

namespace cw
{

namespace
{

constexpr int kOverrideName = 32; // an attribute override: 32-byte name, 4-byte value
constexpr int kOverrideSize = kOverrideName + 4;

// Positions of the builder are 1-based; record offsets 0-based.
void put(UdTemplate &udt, const QByteArray &text, int offset)
{
    udt.store(text, offset + 1);
}

void putByte(UdTemplate &udt, quint8 byte, int offset)
{
    udt.storeByte(byte, offset + 1);
}

// A single-precision value goes in least significant byte first, each byte as
// it is; a zero byte writes nothing.
void putSingle(UdTemplate &udt, const QByteArray &mostSignificantFirst, int offset)
{
    for (int i = 0; i < mostSignificantFirst.size(); ++i)
        udt.storeRaw(QByteArray(1, mostSignificantFirst.at(mostSignificantFirst.size() - 1 - i)),
                     offset + 1 + i);
}

void putOverride(UdTemplate &udt, const char *name, const QString &number, int offset)
{
    put(udt, name, offset);
    putSingle(udt, encodeSingle(number), offset + kOverrideName);
}

void putMaterial(UdTemplate &udt, MaterialCode code, int offset)
{
    // Only the upper half of the material's value is written.
    udt.storeRaw(QByteArray(1, char(code.first)), offset + kOverrideName + 2 + 1);
    udt.storeRaw(QByteArray(1, char(code.second)), offset + kOverrideName + 3 + 1);
}

HeroType typeOf(bool v3r)
{
    return v3r ? HeroType::FFv3R : HeroType::FF;
}

} // namespace

QByteArray characterRecord(UdTemplate &udt, const HeroRecord &hero, const CharacterRecordInput &in)
{
    udt.init(in.v3r ? DatRecordSize::characterV3R : DatRecordSize::characterFF);
    put(udt, hero.raw(HeroOffset::fileTag, 8), 0);
    put(udt, hero.raw(HeroOffset::defTag, 9), 8);
    putByte(udt, 0x21, 17);
    putByte(udt, in.v3r ? 4 : 3, 18);
    put(udt, in.heroKey, 21);
    putByte(udt, hero.byte(HeroOffset::strength), 306);
    putByte(udt, hero.byte(HeroOffset::speed), 307);
    putByte(udt, hero.byte(HeroOffset::endurance), 308);
    putByte(udt, hero.byte(HeroOffset::energy), 310);
    putByte(udt, hero.byte(HeroOffset::agility), 311);
    for (int n = 0; n < HeroAttributeCount; ++n)
        put(udt, hero.raw(HeroOffset::attribute1 + 30 * n, 30), 312 + 30 * n);
    for (int n = 0; n < PowerSlotCount; ++n)
        put(udt, in.powerKeys[n], 462 + 30 * n);
    put(udt, hero.raw(HeroOffset::voice, HeroWidth::voice), 772);
    put(udt, in.overrideAi ? in.aiClass : hero.raw(HeroOffset::aiClass, HeroWidth::text), 775);
    putByte(udt, 5, 807);
    putByte(udt, 5, 808);
    putByte(udt, 5, 811);
    putByte(udt, 1, 812);
    putByte(udt, 0xFF, 814);
    putByte(udt, 0x7F, 815);
    putByte(udt, 0xFF, 816);
    putByte(udt, 0x7F, 817);
    putByte(udt, 0x80, 820);
    putByte(udt, 0x3F, 821);
    return udt.value();
}

QByteArray powerRecord(UdTemplate &udt, const PowerRecord &power, const QByteArray &powerKey)
{
    udt.init(DatRecordSize::power);
    auto text = [&](int offset) {
        return QByteArray(reinterpret_cast<const char *>(power.data() + offset),
                          PowerRecord::TextWidth);
    };
    put(udt, powerKey, PowerOffset::powerName);
    put(udt, text(PowerOffset::animationName), PowerOffset::animationName);
    put(udt, text(PowerOffset::attachedFxName), PowerOffset::attachedFxName);
    static constexpr int byteFields[] = {
        PowerOffset::epCost,
        PowerOffset::swiftness,
        PowerOffset::accuracy,
        PowerOffset::stun,
        PowerOffset::knockback,
        PowerOffset::reserved126,
        PowerOffset::range,
        PowerOffset::arcRadius,
        PowerOffset::kindCode,
        PowerOffset::subKindCode,
        PowerOffset::magnitude,
        PowerOffset::damageCode,
        PowerOffset::maxInstances,
        PowerOffset::powerFlags1,
        PowerOffset::powerFlags2,
        PowerOffset::specialCode,
        PowerOffset::attacksBlocked,
        PowerOffset::damageBlockedLow,
        PowerOffset::damageBlockedHigh,
        PowerOffset::successRating,
        PowerOffset::duration,
        PowerOffset::blockType,
    };
    for (int offset : byteFields)
        putByte(udt, power.byte(offset), offset);
    return udt.value();
}

long long heroMass(const HeroRecord &hero, bool v3r)
{
    const MaterialCode code = hero.materialCode(typeOf(v3r));
    const QString material = materialNameFromCode(code.first, code.second);
    int pounds = decodeWeight(hero.weightCode(), material);
    if (pounds == 0)
        pounds = 77;
    return roundHalfEven(pounds / 2.20462262 / double(exportFactor(material)));
}

QByteArray objectRecord(UdTemplate &udt, const HeroRecord &hero, const ObjectRecordInput &in)
{
    udt.init(DatRecordSize::object);
    put(udt, in.heroKey, 0);
    put(udt, hero.raw(HeroOffset::mesh, HeroWidth::mesh), 30);
    put(udt, in.templateClass, 285);

    int offset = 316;
    putOverride(udt, "mass", QString::number(heroMass(hero, in.v3r)), offset);
    offset += kOverrideSize;
    putOverride(udt, "pickupDistance", in.pickup, offset);
    offset += kOverrideSize;
    if (!in.health.isEmpty()) {
        putOverride(udt, "health", in.health, offset);
        offset += kOverrideSize;
    }
    put(udt, "material", offset);
    putMaterial(udt, hero.materialCode(typeOf(in.v3r)), offset);
    if (!in.scary.isEmpty())
        putOverride(udt, "scary", in.scary, 460);
    put(udt, hero.raw(HeroOffset::skin, HeroWidth::text), 886);
    return udt.value();
}

QByteArray portraitPath(const QByteArray &meshField)
{
    const qsizetype nul = meshField.indexOf('\0');
    if (nul < 13)
        return nul < 0 ? meshField : meshField.left(nul);
    return meshField.left(nul - 13) + "head.nif";
}

QByteArray portraitRecord(UdTemplate &udt, const HeroRecord &hero, const QByteArray &heroKey)
{
    udt.init(DatRecordSize::portrait);
    put(udt, "animportrait_", 0);
    put(udt, heroKey, 13);
    put(udt, portraitPath(hero.raw(HeroOffset::mesh, HeroWidth::mesh)), 30);
    return udt.value();
}

} // namespace cw
