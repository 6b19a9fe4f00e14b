/*
 * Wraps one 184-byte power slot in PowerRecord and adds the helpers around it: a field table that
 * names every byte range, fixed-width text coding for the three 30-byte name fields, and lookups
 * that turn the kind and sub-kind bytes into names, a PowerShape and a picture name. A record
 * starts zero-filled. fromBytes overlays raw bytes on it, the byte and text accessors read and
 * patch single fields in place, and toBytes hands all 184 bytes back, so bytes no setter touches
 * come out as they went in. powerShapeOf is the single mapping from codes to shape, and
 * powerKindPicture builds on it.
 */
#include "powerrecord.h"

#include "textcodec.h"

#include <cstring>

namespace cw
{

// Each entry begins where the previous one ends (0, 30, 60, 90, 120, 121, ... 183) and the widths
// add up to 184, so a loop over the table visits every byte once. A field added or moved in
// PowerOffset must be matched here and in PowerFieldCount.
const PowerField PowerFieldTable[PowerFieldCount] = {
    {"powerName", PowerOffset::powerName, 30, PowerFieldKind::Text},
    {"reserved30", PowerOffset::reserved30, 30, PowerFieldKind::Reserved},
    {"animationName", PowerOffset::animationName, 30, PowerFieldKind::Text},
    {"attachedFxName", PowerOffset::attachedFxName, 30, PowerFieldKind::Text},
    {"reserved120", PowerOffset::reserved120, 1, PowerFieldKind::Reserved},
    {"epCost", PowerOffset::epCost, 1, PowerFieldKind::Code},
    {"swiftness", PowerOffset::swiftness, 1, PowerFieldKind::Code},
    {"accuracy", PowerOffset::accuracy, 1, PowerFieldKind::Code},
    {"stun", PowerOffset::stun, 1, PowerFieldKind::Code},
    {"knockback", PowerOffset::knockback, 1, PowerFieldKind::Code},
    {"reserved126", PowerOffset::reserved126, 1, PowerFieldKind::Reserved},
    {"range", PowerOffset::range, 1, PowerFieldKind::Code},
    {"arcRadius", PowerOffset::arcRadius, 1, PowerFieldKind::Code},
    {"reserved129", PowerOffset::reserved129, 3, PowerFieldKind::Reserved},
    {"kindCode", PowerOffset::kindCode, 1, PowerFieldKind::Code},
    {"reserved133", PowerOffset::reserved133, 3, PowerFieldKind::Reserved},
    {"subKindCode", PowerOffset::subKindCode, 1, PowerFieldKind::Code},
    {"reserved137", PowerOffset::reserved137, 3, PowerFieldKind::Reserved},
    {"magnitude", PowerOffset::magnitude, 1, PowerFieldKind::Code},
    {"reserved141", PowerOffset::reserved141, 3, PowerFieldKind::Reserved},
    {"damageCode", PowerOffset::damageCode, 1, PowerFieldKind::Code},
    {"reserved145", PowerOffset::reserved145, 7, PowerFieldKind::Reserved},
    {"maxInstances", PowerOffset::maxInstances, 1, PowerFieldKind::Count},
    {"reserved153", PowerOffset::reserved153, 3, PowerFieldKind::Reserved},
    {"powerFlags1", PowerOffset::powerFlags1, 1, PowerFieldKind::Bits},
    {"powerFlags2", PowerOffset::powerFlags2, 1, PowerFieldKind::Bits},
    {"reserved158", PowerOffset::reserved158, 2, PowerFieldKind::Reserved},
    {"specialCode", PowerOffset::specialCode, 1, PowerFieldKind::Code},
    {"reserved161", PowerOffset::reserved161, 11, PowerFieldKind::Reserved},
    {"attacksBlocked", PowerOffset::attacksBlocked, 1, PowerFieldKind::Bits},
    {"reserved173", PowerOffset::reserved173, 3, PowerFieldKind::Reserved},
    {"damageBlockedLow", PowerOffset::damageBlockedLow, 1, PowerFieldKind::Bits},
    {"damageBlockedHigh", PowerOffset::damageBlockedHigh, 1, PowerFieldKind::Bits},
    {"reserved178", PowerOffset::reserved178, 2, PowerFieldKind::Reserved},
    {"successRating", PowerOffset::successRating, 1, PowerFieldKind::Code},
    {"duration", PowerOffset::duration, 1, PowerFieldKind::Code},
    {"blockType", PowerOffset::blockType, 1, PowerFieldKind::Code},
    {"reserved183", PowerOffset::reserved183, 1, PowerFieldKind::Reserved},
};

PowerRecord PowerRecord::fromBytes(const QByteArray &bytes)
{
    PowerRecord record;
    // The constructor has already zeroed the record, so input shorter than Size leaves its tail at
    // zero and only the first Size bytes of longer input are taken; an empty array gives an
    // all-zero record.
    std::memcpy(record.mBytes.data(), bytes.constData(), qMin<qsizetype>(bytes.size(), Size));
    return record;
}

// Copies exactly Size bytes with no length check, so `data` must point at a full 184-byte record.
PowerRecord PowerRecord::fromBytes(const char *data)
{
    PowerRecord record;
    std::memcpy(record.mBytes.data(), data, Size);
    return record;
}

QByteArray PowerRecord::toBytes() const
{
    return QByteArray(reinterpret_cast<const char *>(mBytes.data()), Size);
}

// There is no bounds check: `offset` must leave 30 bytes inside the record, as the text offsets 0,
// 60 and 90 do.
QString PowerRecord::text(int offset) const
{
    return decodeFixedText(reinterpret_cast<const char *>(mBytes.data()) + offset, TextWidth);
}

// Overwrites only the 30 bytes at `offset`, taking the first TextWidth bytes of the encoded field;
// every other byte of the record stays as it was.
void PowerRecord::setText(int offset, const QString &value)
{
    const QByteArray field = encodeText30(value);
    std::memcpy(mBytes.data() + offset, field.constData(), TextWidth);
}

bool PowerRecord::inUse() const
{
    const auto *name = mBytes.data() + PowerOffset::powerName;
    // The position of the first NUL decides. Example: "Punch" followed by NULs stops at i = 5 and
    // counts as in use, while a NUL at i = 0 (an empty name) gives false.
    for (int i = 0; i < TextWidth; ++i) {
        if (name[i] == 0)
            return i >= 1;
    }
    return false; // 30 characters without a NUL
}

// Zeroes only the 30 name bytes, so inUse() is false afterwards while the stats, the flags and the
// other two text fields keep their values.
void PowerRecord::clearName()
{
    std::memset(mBytes.data() + PowerOffset::powerName, 0, TextWidth);
}

QByteArray encodeText30(const QString &text)
{
    return encodeFixedText(text, PowerRecord::TextWidth);
}

QString decodeText30(const QByteArray &bytes)
{
    // The length is capped at both the array size and 30, so a short array is read only as far as
    // it goes and bytes past the 30th are ignored.
    return decodeFixedText(bytes.constData(),
                           static_cast<int>(qMin<qsizetype>(bytes.size(), PowerRecord::TextWidth)));
}

// Codes 1..7 map to a name; 0 and any other code give an empty string.
QString powerKindName(int kindCode)
{
    switch (kindCode) {
    case PowerKind::Melee:
        return QStringLiteral("melee");
    case PowerKind::Ranged:
        return QStringLiteral("ranged");
    case PowerKind::Area:
        return QStringLiteral("area");
    case PowerKind::Direct:
        return QStringLiteral("direct");
    case PowerKind::ActiveDefense:
        return QStringLiteral("active defense");
    case PowerKind::PassiveDefense:
        return QStringLiteral("passive defense");
    case PowerKind::Special:
        return QStringLiteral("special");
    default:
        return QString();
    }
}

// Only sub-kinds 1..4 have names; RangedSubKind::None (0) and unknown codes give an empty string.
QString rangedSubKindName(int subKindCode)
{
    switch (subKindCode) {
    case RangedSubKind::Beam:
        return QStringLiteral("beam");
    case RangedSubKind::Projectile:
        return QStringLiteral("projectile");
    case RangedSubKind::ExplosiveProjectile:
        return QStringLiteral("explosive projectile");
    case RangedSubKind::Cone:
        return QStringLiteral("cone");
    default:
        return QString();
    }
}

PowerShape powerShapeOf(int kindCode, int subKindCode)
{
    switch (kindCode) {
    case PowerKind::Melee:
        return PowerShape::Melee;
    case PowerKind::Ranged:
        // Only the ranged kind looks at the sub-kind; for every other kind subKindCode is ignored.
        switch (subKindCode) {
        case RangedSubKind::Beam:
            return PowerShape::Beam;
        case RangedSubKind::Projectile:
        // Plain and explosive projectiles share one shape, so code that must tell them apart has
        // to read subKindCode itself. Example: kind 2 with sub-kind 3 gives Projectile.
        case RangedSubKind::ExplosiveProjectile:
            return PowerShape::Projectile;
        case RangedSubKind::Cone:
            return PowerShape::Cone;
        default:
            return PowerShape::None;
        }
    case PowerKind::Area:
        return PowerShape::Area;
    case PowerKind::Direct:
        return PowerShape::Direct;
    case PowerKind::ActiveDefense:
        return PowerShape::ActiveDefense;
    case PowerKind::PassiveDefense:
        return PowerShape::PassiveDefense;
    case PowerKind::Special:
        return PowerShape::Special;
    default:
        return PowerShape::None;
    }
}

QString powerKindPicture(int kindCode, int subKindCode)
{
    // Goes through powerShapeOf, so the picture follows the same code rules as the shape,
    // including None for an unknown ranged sub-kind.
    switch (powerShapeOf(kindCode, subKindCode)) {
    case PowerShape::None:
        return QString();
    case PowerShape::Melee:
        return QStringLiteral("MELEE");
    case PowerShape::Beam:
        return QStringLiteral("BEAM");
    case PowerShape::Projectile:
        return QStringLiteral("PROJECTILE");
    case PowerShape::Cone:
        return QStringLiteral("CONE");
    case PowerShape::Area:
        return QStringLiteral("AREA");
    case PowerShape::Direct:
        return QStringLiteral("DIRECT");
    case PowerShape::ActiveDefense:
    // Both defense shapes share one picture.
    case PowerShape::PassiveDefense:
        return QStringLiteral("DEFENSE");
    case PowerShape::Special:
        return QStringLiteral("SPECIAL");
    }
    // Reached only for a PowerShape value outside the named ones listed above.
    return QString();
}

} // namespace cw
