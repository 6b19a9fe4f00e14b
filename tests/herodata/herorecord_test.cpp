/*
 * Tests the typed accessors of HeroRecord against fixed byte offsets in the record. Text setters
 * trim, pad with NULs and cut at the field width without writing past it, and out-of-range
 * attribute, slot and level numbers are ignored. Records come from patternHero where a stray write
 * must show, or are default-constructed where zeros are expected.
 */
#include "heroexamples.h"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

TEST(HeroRecord, TextFieldsAtTheirOffsets)
{
    struct Case {
        int offset;
        int width;
        void (HeroRecord::*set)(const QString &);
        QString (HeroRecord::*get)() const;
    };
    // Each row gives a field's offset and width with its setter and getter as member pointers, so
    // one loop checks all four fields.
    const Case cases[] = {
        {4938, 30, &HeroRecord::setName, &HeroRecord::name},
        {2684, 255, &HeroRecord::setMesh, &HeroRecord::mesh},
        {3540, 30, &HeroRecord::setSkin, &HeroRecord::skin},
        {775, 30, &HeroRecord::setAiClass, &HeroRecord::aiClass},
    };
    for (const Case &c : cases) {
        HeroRecord hero = patternHero();
        (hero.*c.set)(QStringLiteral("  Man  "));
        QByteArray expected = patternHero().bytes();
        // The setter trims the spaces, so the field holds Man followed by width minus 3 NULs.
        expected.replace(c.offset, c.width, QByteArray("Man") + QByteArray(c.width - 3, '\0'));
        EXPECT_EQ(hero.bytes(), expected) << c.offset;
        EXPECT_EQ((hero.*c.get)(), QStringLiteral("Man"));

        // A value of exactly the width has no terminator; a longer one is cut.
        (hero.*c.set)(QString(c.width + 1, QLatin1Char('w')));
        EXPECT_EQ(hero.raw(c.offset, c.width), QByteArray(c.width, 'w'));
        // The byte just past the field keeps its pattern value, so a value of width plus one was
        // cut rather than spilled over.
        EXPECT_EQ(hero.byte(c.offset + c.width), patternByte(c.offset + c.width));
        EXPECT_EQ((hero.*c.get)(), QString(c.width, QLatin1Char('w')));
    }
}

TEST(HeroRecord, NameInWindows1252)
{
    HeroRecord hero;
    hero.setName(QString::fromUtf8("Ren\xC3\xA9\xE2\x84\xA2"));
    // The two non-ASCII characters take one byte each in Windows-1252, so six bytes hold three
    // letters, two encoded bytes and the NUL, and reading gives back the same text.
    EXPECT_EQ(hero.raw(4938, 6), QByteArray("Ren\xE9\x99\0", 6));
    EXPECT_EQ(hero.name(), QString::fromUtf8("Ren\xC3\xA9\xE2\x84\xA2"));
}

TEST(HeroRecord, StatsAttributesVoice)
{
    HeroRecord hero;
    // The five stats sit at 306 to 311 and skip 309.
    const int offsets[HeroStatCount] = {306, 307, 308, 310, 311};
    for (int i = 0; i < HeroStatCount; ++i) {
        hero.setStat(static_cast<HeroStat>(i), 9 - i);
        EXPECT_EQ(hero.byte(offsets[i]), 9 - i);
        EXPECT_EQ(hero.stat(static_cast<HeroStat>(i)), 9 - i);
    }
    EXPECT_EQ(hero.byte(309), 0); // statSpare is carried

    // Attribute n is a 30-byte field at 312 + 30 × (n − 1), so attribute 5 starts at 432 and ends
    // at 461.
    for (int n = 1; n <= HeroAttributeCount; ++n)
        hero.setAttribute(n, QStringLiteral(" attr%1 ").arg(n));
    EXPECT_EQ(hero.raw(312, 30), QByteArray(" attr1 ") + QByteArray(23, '\0')); // not trimmed
    EXPECT_EQ(hero.attribute(5), QStringLiteral(" attr5 "));
    EXPECT_EQ(hero.raw(432, 7), QByteArray(" attr5 "));
    hero.setAttribute(2, QString());
    EXPECT_EQ(hero.raw(342, 30), QByteArray(30, '\0'));
    // Numbers 0 and 6 are ignored: byte 311 keeps stat value 5 and byte 462, just after attribute
    // 5, stays 0.
    hero.setAttribute(0, QStringLiteral("x"));
    hero.setAttribute(6, QStringLiteral("x"));
    EXPECT_EQ(hero.attribute(0), QString());
    EXPECT_EQ(hero.byte(311), 5); // nothing written before or after
    EXPECT_EQ(hero.byte(462), 0);

    const struct {
        const char *code;
        QByteArray stored;
        const char *read;
    } voices[] = {
        {"MM", QByteArray("MM\0", 3), "MM"},
        {"ABC", QByteArray("AB\0", 3), "AB"},
        {"Z", QByteArray("Z\0 ", 3), "Z"},
        {"", QByteArray("\0  ", 3), ""},
    };
    // The voice is three bytes at 772: two characters at most, a NUL, then spaces, so ABC is cut
    // to AB; byte 775, where the aiClass field starts, must stay 0.
    for (const auto &v : voices) {
        hero.setVoice(QString::fromLatin1(v.code));
        EXPECT_EQ(hero.raw(772, 3), v.stored) << v.code;
        EXPECT_EQ(hero.voice(), QString::fromLatin1(v.read));
        EXPECT_EQ(hero.byte(775), 0);
    }
}

TEST(HeroRecord, MaterialWeightAndSlots)
{
    HeroRecord hero = patternHero();
    // Each game has its own code, at 3040 and at 3112, so setting one leaves the other alone.
    hero.setMaterialCode(HeroType::FF, MaterialCode{0x00, 0x41});
    hero.setMaterialCode(HeroType::FFv3R, MaterialCode{0xE0, 0x40});
    EXPECT_EQ(hero.raw(3040, 2), QByteArray("\x00\x41", 2));
    EXPECT_EQ(hero.raw(3112, 2), QByteArray("\xE0\x40", 2));
    EXPECT_EQ(hero.materialCode(HeroType::FF), (MaterialCode{0x00, 0x41}));

    // The weight code is stored low byte first at 3004.
    hero.setWeightCode(0x4297);
    EXPECT_EQ(hero.byte(3004), 0x97);
    EXPECT_EQ(hero.byte(3005), 0x42);

    for (int n = 1; n <= PowerSlotCount; ++n) {
        PowerRecord power = makePower(QStringLiteral("Power %1").arg(n), PowerKind::Direct);
        hero.setPowerSlot(n, power);
        // Slot n takes 184 bytes from 814 + 184 × (n − 1), so slot 10 ends at 2653; its level is
        // one byte at 761 + n.
        EXPECT_EQ(hero.raw(814 + 184 * (n - 1), 184), power.toBytes());
        EXPECT_EQ(hero.powerSlot(n), power);
        hero.setPowerLevel(n, 0x100 + n); // the low byte is stored
        EXPECT_EQ(hero.byte(761 + n), n);
        EXPECT_EQ(hero.powerLevel(n), n);
    }
    const HeroRecord before = hero;
    hero.setPowerSlot(0, PowerRecord());
    hero.setPowerSlot(11, PowerRecord());
    hero.setPowerLevel(0, 7);
    hero.setPowerLevel(11, 7);
    EXPECT_EQ(hero, before);
    EXPECT_EQ(hero.powerLevel(0), 0);
    EXPECT_EQ(hero.powerLevel(11), 0);
    EXPECT_EQ(hero.powerSlot(11), PowerRecord());
    EXPECT_EQ(hero.byte(2654), patternByte(2654)); // slot 10 ends at 2653
}
