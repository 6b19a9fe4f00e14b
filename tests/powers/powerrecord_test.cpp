/*
 * Checks PowerRecord's fixed byte layout and its helpers. One test walks the field table for gaps
 * and widths. Another proves that each one-byte accessor reaches exactly its own offset. Others
 * pin the 30-byte text encoding, the in-use rule for the name field, clearName, and the pictures
 * and names picked by kind and sub-kind.
 */
#include "powerrecord.h"

#include <gtest/gtest.h>

using namespace cw;

TEST(PowerRecord, FieldTableCoversTheRecordInOrder)
{
    // next holds the offset where the following field must start, so any gap or overlap between
    // table entries fails at that entry's name.
    int next = 0;
    for (const PowerField &field : PowerFieldTable) {
        EXPECT_EQ(field.offset, next) << field.name;
        // Only text and plain fields have a fixed width (30 and 1); reserved fields may have any
        // width and are checked for position only.
        if (field.kind == PowerFieldKind::Text) {
            EXPECT_EQ(field.width, 30) << field.name;
        } else if (field.kind != PowerFieldKind::Reserved) {
            EXPECT_EQ(field.width, 1) << field.name;
        }
        next = field.offset + field.width;
    }
    // After the loop next is the end of the last field, so this proves the table covers every byte
    // of the record.
    EXPECT_EQ(next, PowerRecord::Size);
}

TEST(PowerRecord, AccessorsUseTheirOffsets)
{
    // Each case ties a setter and a getter, taken as member pointers, to the single offset both
    // must use.
    struct Case {
        int offset;
        void (PowerRecord::*set)(quint8);
        quint8 (PowerRecord::*get)() const;
    };
    const Case cases[] = {
        {121, &PowerRecord::setEpCost, &PowerRecord::epCost},
        {122, &PowerRecord::setSwiftness, &PowerRecord::swiftness},
        {123, &PowerRecord::setAccuracy, &PowerRecord::accuracy},
        {124, &PowerRecord::setStun, &PowerRecord::stun},
        {125, &PowerRecord::setKnockback, &PowerRecord::knockback},
        {127, &PowerRecord::setRange, &PowerRecord::range},
        {128, &PowerRecord::setArcRadius, &PowerRecord::arcRadius},
        {132, &PowerRecord::setKindCode, &PowerRecord::kindCode},
        {136, &PowerRecord::setSubKindCode, &PowerRecord::subKindCode},
        {140, &PowerRecord::setMagnitude, &PowerRecord::magnitude},
        {144, &PowerRecord::setDamageCode, &PowerRecord::damageCode},
        {152, &PowerRecord::setMaxInstances, &PowerRecord::maxInstances},
        {156, &PowerRecord::setPowerFlags1, &PowerRecord::powerFlags1},
        {157, &PowerRecord::setPowerFlags2, &PowerRecord::powerFlags2},
        {160, &PowerRecord::setSpecialCode, &PowerRecord::specialCode},
        {172, &PowerRecord::setAttacksBlocked, &PowerRecord::attacksBlocked},
        {176, &PowerRecord::setDamageBlockedLow, &PowerRecord::damageBlockedLow},
        {177, &PowerRecord::setDamageBlockedHigh, &PowerRecord::damageBlockedHigh},
        {180, &PowerRecord::setSuccessRating, &PowerRecord::successRating},
        {181, &PowerRecord::setDuration, &PowerRecord::duration},
        {182, &PowerRecord::setBlockType, &PowerRecord::blockType},
    };
    // Gaps in the offsets (126, 129 to 131 and so on) belong to no accessor here, so a setter that
    // writes there fails the byte scan below.
    for (const Case &c : cases) {
        // A fresh record must serialise to all zeros, since every byte but c.offset is expected to
        // be 0.
        PowerRecord power;
        (power.*c.set)(0xA5);
        const QByteArray bytes = power.toBytes();
        // ASSERT stops the scan at the first stray byte; for example, a setter that wrote 0xA5 to
        // 122 instead of 121 fails at i = 121.
        for (int i = 0; i < PowerRecord::Size; ++i)
            ASSERT_EQ(static_cast<quint8>(bytes.at(i)), i == c.offset ? 0xA5 : 0) << c.offset;
        EXPECT_EQ((power.*c.get)(), 0xA5);
    }
}

TEST(PowerRecord, TextFieldsTrimCutAndPad)
{
    PowerRecord power;
    // The two spaces on each side are trimmed, leaving 8 letters in bytes 0 to 7 and 22 NULs in
    // bytes 8 to 29.
    power.setPowerName(QStringLiteral("  Fireball  "));
    EXPECT_EQ(power.toBytes().mid(0, 30), QByteArray("Fireball") + QByteArray(22, '\0'));
    // Thirty-one letters are cut to 30, which fill bytes 60 to 89 with no closing NUL; decoding
    // still returns all 30 letters.
    power.setAnimationName(QString(31, QLatin1Char('a')));
    EXPECT_EQ(power.toBytes().mid(60, 30), QByteArray(30, 'a'));
    EXPECT_EQ(power.animationName(), QString(30, QLatin1Char('a')));
    // Byte 90 starts the attached FX name, so the cut must not spill the 31st letter into it.
    EXPECT_EQ(power.toBytes().at(90), '\0'); // the next field is untouched
    power.setAttachedFxName(QStringLiteral("fx"));
    EXPECT_EQ(power.attachedFxName(), QStringLiteral("fx"));

    EXPECT_EQ(encodeText30(QStringLiteral("  abcdefgh  ")),
              QByteArray("abcdefgh") + QByteArray(22, '\0'));
    EXPECT_EQ(decodeText30(QByteArray(30, 'z')), QString(30, QLatin1Char('z')));
    // Decoding stops at the first NUL, so "cd" and the 25 trailing x bytes are ignored.
    EXPECT_EQ(decodeText30(QByteArray("ab\0cd", 5) + QByteArray(25, 'x')), QStringLiteral("ab"));
}

TEST(PowerRecord, InUseTest)
{
    const struct {
        QByteArray name;
        bool inUse;
    } cases[] = {
        {QByteArray(30, '\0'), false},                     // begins with NUL
        {QByteArray("a") + QByteArray(29, '\0'), true},    // NUL at offset 1
        {QByteArray(29, 'a') + QByteArray(1, '\0'), true}, // NUL at offset 29
        {QByteArray(30, 'a'), false},                      // no NUL at all
        {QByteArray("   ") + QByteArray(27, '\0'), true},  // space-padded names count
    };
    for (const auto &c : cases) {
        // The 154 bytes of 0x7F after the name keep the rest of the record non-zero, so only the
        // name field decides inUse. The cases show it: in use needs a first byte that is not NUL
        // and a NUL somewhere in the 30 bytes.
        PowerRecord power = PowerRecord::fromBytes(c.name + QByteArray(154, '\x7f'));
        EXPECT_EQ(power.inUse(), c.inUse) << c.name.toHex().toStdString();
    }
}

TEST(PowerRecord, ClearNameKeepsTheRestOfTheSlot)
{
    // Every byte is 0x11 and "Cone!" leaves bytes 5 to 29 at 0x11, so a clear that stopped at the
    // text's end would fail.
    QByteArray bytes(PowerRecord::Size, '\x11');
    bytes.replace(0, 5, "Cone!");
    PowerRecord power = PowerRecord::fromBytes(bytes);
    // Clearing zeroes the first name byte, which by the in-use rule above frees the slot, while
    // bytes 30 onward stay as read.
    power.clearName();
    EXPECT_EQ(power.toBytes(), QByteArray(30, '\0') + bytes.mid(30));
    EXPECT_FALSE(power.inUse());
}

TEST(PowerRecord, KindNamesAndPictures)
{
    const struct {
        int kind;
        int subKind;
        const char *picture;
    } cases[] = {
        {1, 0, "MELEE"},  {2, 1, "BEAM"},    {2, 2, "PROJECTILE"}, {2, 3, "PROJECTILE"},
        {2, 4, "CONE"},   {2, 0, ""},        {2, 9, ""},           {3, 0, "AREA"},
        {4, 0, "DIRECT"}, {5, 0, "DEFENSE"}, {6, 0, "DEFENSE"},    {7, 0, "SPECIAL"},
        {0, 0, ""},       {8, 0, ""},
    };
    // Kind 2 takes its picture from the sub-kind: 1 gives BEAM, 2 and 3 give PROJECTILE, 4 gives
    // CONE, and any other gives "". Kinds 5 and 6 share DEFENSE, and kinds 0 and 8 give "".
    for (const auto &c : cases)
        EXPECT_EQ(powerKindPicture(c.kind, c.subKind), QString::fromLatin1(c.picture))
            << c.kind << "/" << c.subKind;
    EXPECT_EQ(powerKindName(PowerKind::PassiveDefense), QStringLiteral("passive defense"));
    EXPECT_EQ(rangedSubKindName(RangedSubKind::ExplosiveProjectile),
              QStringLiteral("explosive projectile"));
}
