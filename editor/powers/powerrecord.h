#pragma once

#include "damagetype.h"
#include "herotype.h"
#include "powerlists.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace cw
{

// Byte offsets of the fields of a power record. The game's own power record has the
// same layout: the DAT export copies each field to the same offset, and every byte
// no editor touches (the reserved... ranges) is carried through unchanged.
namespace PowerOffset
{
constexpr int powerName = 0;       // 30 bytes text
constexpr int reserved30 = 30;     // 30 bytes
constexpr int animationName = 60;  // 30 bytes text
constexpr int attachedFxName = 90; // 30 bytes text
constexpr int reserved120 = 120;
constexpr int epCost = 121;
constexpr int swiftness = 122;
constexpr int accuracy = 123;
constexpr int stun = 124;
constexpr int knockback = 125;
constexpr int reserved126 = 126; // set for melee powers by the save adjustment
constexpr int range = 127;
constexpr int arcRadius = 128;
constexpr int reserved129 = 129; // 3 bytes
constexpr int kindCode = 132;
constexpr int reserved133 = 133; // 3 bytes
constexpr int subKindCode = 136;
constexpr int reserved137 = 137; // 3 bytes
constexpr int magnitude = 140;
constexpr int reserved141 = 141; // 3 bytes
constexpr int damageCode = 144;
constexpr int reserved145 = 145; // 7 bytes
constexpr int maxInstances = 152;
constexpr int reserved153 = 153; // 3 bytes
constexpr int powerFlags1 = 156;
constexpr int powerFlags2 = 157;
constexpr int reserved158 = 158; // 2 bytes
constexpr int specialCode = 160;
constexpr int reserved161 = 161; // 11 bytes
constexpr int attacksBlocked = 172;
constexpr int reserved173 = 173; // 3 bytes
constexpr int damageBlockedLow = 176;
constexpr int damageBlockedHigh = 177;
constexpr int reserved178 = 178; // 2 bytes
constexpr int successRating = 180;
constexpr int duration = 181;
constexpr int blockType = 182;
constexpr int reserved183 = 183;
} // namespace PowerOffset

// kindCode values.
namespace PowerKind
{
constexpr quint8 Melee = 1;
constexpr quint8 Ranged = 2;
constexpr quint8 Area = 3;
constexpr quint8 Direct = 4;
constexpr quint8 ActiveDefense = 5;
constexpr quint8 PassiveDefense = 6;
constexpr quint8 Special = 7;
} // namespace PowerKind

// subKindCode values of a ranged power (0 for every other kind).
namespace RangedSubKind
{
constexpr quint8 None = 0;
constexpr quint8 Beam = 1;
constexpr quint8 Projectile = 2;          // radius "None"
constexpr quint8 ExplosiveProjectile = 3; // any other radius
constexpr quint8 Cone = 4;                // FFv3R heroes only
} // namespace RangedSubKind

// Bits of powerFlags1; a bit's meaning depends on the power kind.
namespace PowerFlag1
{
constexpr quint8 ImpactSpawn = 0x01;  // projectile
constexpr quint8 AlwaysActive = 0x01; // passive defense ("Inactive" for an FF hero)
constexpr quint8 Inactive = 0x01;     // passive defense, FF hero
constexpr quint8 Grenade = 0x02;      // projectile
constexpr quint8 RemoteUse = 0x02;    // active defense
constexpr quint8 Moveable = 0x04;     // active defense
constexpr quint8 Homing = 0x08;       // projectile
constexpr quint8 Regenerate = 0x08;   // active defense
constexpr quint8 FlightSpawn = 0x10;  // projectile
constexpr quint8 Chained = 0x20;      // projectile
constexpr quint8 Penetrating = 0x40;  // beam
constexpr quint8 UpKnockback = 0x80;  // melee, ranged, area, direct
} // namespace PowerFlag1

// Bits of powerFlags2.
namespace PowerFlag2
{
constexpr quint8 GroundTargetsOnly = 0x01; // beam, cone, area
constexpr quint8 Proximity = 0x02;         // projectile
constexpr quint8 EnemiesOnly = 0x20;       // melee, ranged, area, direct
constexpr quint8 KnockbackSelf = 0x40;     // melee, ranged, area, direct
constexpr quint8 Sacrifice = 0x80;         // area
} // namespace PowerFlag2

// Bits of attacksBlocked (bit number = kind code).
namespace AttackBlocked
{
constexpr quint8 Melee = 0x02;
constexpr quint8 Ranged = 0x04;
constexpr quint8 Area = 0x08;
constexpr quint8 Direct = 0x10;
} // namespace AttackBlocked

// Bits of damageBlockedLow (bit number = damage code) and damageBlockedHigh.
namespace DamageBlocked
{
constexpr quint8 Crushing = 0x01;
constexpr quint8 Piercing = 0x02;
constexpr quint8 Energy = 0x04;
constexpr quint8 Fire = 0x08;
constexpr quint8 Radiation = 0x10;
constexpr quint8 Electrical = 0x20;
constexpr quint8 Acid = 0x40;
constexpr quint8 Cold = 0x80;
constexpr quint8 MentalHigh = 0x02;   // in damageBlockedHigh
constexpr quint8 MysticalHigh = 0x04; // in damageBlockedHigh
} // namespace DamageBlocked

// One power: 184 bytes laid out as in the hero file and the game's power record.
class PowerRecord
{
public:
    static constexpr int Size = 184;
    static constexpr int TextWidth = 30;

    PowerRecord() { mBytes.fill(0); }
    // The first 184 bytes of `bytes`, zero-padded when shorter.
    static PowerRecord fromBytes(const QByteArray &bytes);
    static PowerRecord fromBytes(const char *data);

    QByteArray toBytes() const;
    const quint8 *data() const { return mBytes.data(); }
    quint8 *data() { return mBytes.data(); }

    quint8 byte(int offset) const { return mBytes.at(offset); }
    void setByte(int offset, quint8 value) { mBytes.at(offset) = value; }

    // Text fields (30 bytes): read up to the first NUL; written trimmed of spaces,
    // cut to 30 bytes and NUL-padded.
    QString text(int offset) const;
    void setText(int offset, const QString &value);

    QString powerName() const { return text(PowerOffset::powerName); }
    void setPowerName(const QString &value) { setText(PowerOffset::powerName, value); }
    QString animationName() const { return text(PowerOffset::animationName); }
    void setAnimationName(const QString &value) { setText(PowerOffset::animationName, value); }
    QString attachedFxName() const { return text(PowerOffset::attachedFxName); }
    void setAttachedFxName(const QString &value) { setText(PowerOffset::attachedFxName, value); }

    quint8 epCost() const { return byte(PowerOffset::epCost); }
    quint8 swiftness() const { return byte(PowerOffset::swiftness); }
    quint8 accuracy() const { return byte(PowerOffset::accuracy); }
    quint8 stun() const { return byte(PowerOffset::stun); }
    quint8 knockback() const { return byte(PowerOffset::knockback); }
    quint8 range() const { return byte(PowerOffset::range); }
    quint8 arcRadius() const { return byte(PowerOffset::arcRadius); }
    quint8 kindCode() const { return byte(PowerOffset::kindCode); }
    quint8 subKindCode() const { return byte(PowerOffset::subKindCode); }
    quint8 magnitude() const { return byte(PowerOffset::magnitude); }
    quint8 damageCode() const { return byte(PowerOffset::damageCode); }
    quint8 maxInstances() const { return byte(PowerOffset::maxInstances); }
    quint8 powerFlags1() const { return byte(PowerOffset::powerFlags1); }
    quint8 powerFlags2() const { return byte(PowerOffset::powerFlags2); }
    quint8 specialCode() const { return byte(PowerOffset::specialCode); }
    quint8 attacksBlocked() const { return byte(PowerOffset::attacksBlocked); }
    quint8 damageBlockedLow() const { return byte(PowerOffset::damageBlockedLow); }
    quint8 damageBlockedHigh() const { return byte(PowerOffset::damageBlockedHigh); }
    quint8 successRating() const { return byte(PowerOffset::successRating); }
    quint8 duration() const { return byte(PowerOffset::duration); }
    quint8 blockType() const { return byte(PowerOffset::blockType); }

    void setEpCost(quint8 v) { setByte(PowerOffset::epCost, v); }
    void setSwiftness(quint8 v) { setByte(PowerOffset::swiftness, v); }
    void setAccuracy(quint8 v) { setByte(PowerOffset::accuracy, v); }
    void setStun(quint8 v) { setByte(PowerOffset::stun, v); }
    void setKnockback(quint8 v) { setByte(PowerOffset::knockback, v); }
    void setRange(quint8 v) { setByte(PowerOffset::range, v); }
    void setArcRadius(quint8 v) { setByte(PowerOffset::arcRadius, v); }
    void setKindCode(quint8 v) { setByte(PowerOffset::kindCode, v); }
    void setSubKindCode(quint8 v) { setByte(PowerOffset::subKindCode, v); }
    void setMagnitude(quint8 v) { setByte(PowerOffset::magnitude, v); }
    void setDamageCode(quint8 v) { setByte(PowerOffset::damageCode, v); }
    void setMaxInstances(quint8 v) { setByte(PowerOffset::maxInstances, v); }
    void setPowerFlags1(quint8 v) { setByte(PowerOffset::powerFlags1, v); }
    void setPowerFlags2(quint8 v) { setByte(PowerOffset::powerFlags2, v); }
    void setSpecialCode(quint8 v) { setByte(PowerOffset::specialCode, v); }
    void setAttacksBlocked(quint8 v) { setByte(PowerOffset::attacksBlocked, v); }
    void setDamageBlockedLow(quint8 v) { setByte(PowerOffset::damageBlockedLow, v); }
    void setDamageBlockedHigh(quint8 v) { setByte(PowerOffset::damageBlockedHigh, v); }
    void setSuccessRating(quint8 v) { setByte(PowerOffset::successRating, v); }
    void setDuration(quint8 v) { setByte(PowerOffset::duration, v); }
    void setBlockType(quint8 v) { setByte(PowerOffset::blockType, v); }

    // The one test of whether a slot holds a power: the first NUL of the name
    // field lies at offset 1..29. An empty name and a 30-byte name without NUL
    // both count as empty.
    bool inUse() const;

    // Empties the slot the way the game conversion and the Remove button do:
    // the name becomes 30 NUL bytes, every other byte stays.
    void clearName();

    bool operator==(const PowerRecord &other) const = default;

private:
    std::array<quint8, Size> mBytes;
};

// What a field of the power record holds.
enum class PowerFieldKind {
    Text,     // 30 bytes of Windows-1252 text, NUL-padded
    Code,     // a code: a list position or a kind / damage / special code
    Count,    // a plain number (maxInstances)
    Bits,     // flag bits
    Reserved, // carried unchanged, no meaning inside this program
};

// One field of the power record, by its name as the record layout gives it.
struct PowerField {
    const char *name;
    int offset;
    int width;
    PowerFieldKind kind;
};

constexpr int PowerFieldCount = 38;

// Every field of the record in offset order; together they cover the 184 bytes.
extern const PowerField PowerFieldTable[PowerFieldCount];

// Text fields shared by all power editors: trimmed of spaces, cut to 30 bytes,
// NUL-padded / read up to the first NUL.
QByteArray encodeText30(const QString &text);
QString decodeText30(const QByteArray &bytes);

// Names of the kinds and sub-kinds for reports and tools ("melee", "beam", ...);
// "" for a code without a name.
QString powerKindName(int kindCode);
QString rangedSubKindName(int subKindCode);


// The nine kinds of power a kind and sub-kind code pair stands for, in the
// order of the power editors; None for a pair that names none of them (a kind
// outside 1..7, or a ranged power without a known sub-kind).
enum class PowerShape {
    None,
    Melee,
    Beam,
    Projectile,
    Cone,
    Area,
    Direct,
    ActiveDefense,
    PassiveDefense,
    Special,
};
PowerShape powerShapeOf(int kindCode, int subKindCode);
// The resource picture of a power list entry: "MELEE", "BEAM", "PROJECTILE",
// "CONE", "AREA", "DIRECT", "DEFENSE", "SPECIAL"; "" for a kind or ranged sub-kind
// that has no picture (the power list then leaves the icon as it was).
QString powerKindPicture(int kindCode, int subKindCode);

} // namespace cw
