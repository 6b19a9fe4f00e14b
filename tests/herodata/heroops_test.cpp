/*
 * Tests the record operations on heroes: copying power slots in and out with their levels, the
 * per-game adjustment of melee powers, and the changes convertHeroRecord makes to game markers,
 * mesh paths and power codes. Most cases start from patternHero so that a byte written by mistake
 * differs from the pattern and breaks an equality check. Slots are numbered 1 to 10, and the
 * out-of-range numbers tried here are ignored on write and read as empty or 0.
 */
#include "heroexamples.h"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

TEST(HeroOps, PowerSlotCopiesAndLevels)
{
    HeroRecord hero = sampleHero(HeroType::FF);
    PowerRecord working = makePower(QStringLiteral("untouched"), PowerKind::Area);
    // Slots 0 and 11 lie outside 1 to 10, so loading them leaves working as it was.
    loadPowerSlot(hero, 0, working);
    loadPowerSlot(hero, 11, working);
    EXPECT_EQ(working.powerName(), QStringLiteral("untouched"));
    loadPowerSlot(hero, 2, working);
    EXPECT_EQ(working, hero.powerSlot(2));

    working.setPowerName(QStringLiteral("Renamed"));
    storePowerSlot(hero, 10, working);
    EXPECT_EQ(hero.powerSlot(10), working);
    const HeroRecord before = hero;
    storePowerSlot(hero, 11, PowerRecord());
    storePowerSlot(hero, -1, PowerRecord());
    EXPECT_EQ(hero, before);

    // Only the low byte of 0x205 is kept, giving level 5.
    setPowerLevel(hero, 4, 0x205);
    EXPECT_EQ(getPowerLevel(hero, 4), 5);
    EXPECT_EQ(getPowerLevel(hero, 0), 0);
    EXPECT_EQ(getPowerLevel(hero, 11), 0);
}

TEST(HeroOps, AdjustPowersForGame)
{
    const struct {
        HeroType type;
        quint8 kind;
        quint8 arc;
        quint8 reserved126;
        quint8 range;
    } cases[] = {
        {HeroType::FF, PowerKind::Melee, 0, 0, 5},
        {HeroType::FF, PowerKind::Melee, 2, 0, 5},
        {HeroType::FFv3R, PowerKind::Melee, 1, 1, 5},
        {HeroType::FFv3R, PowerKind::Melee, 0, 2, 6},
        {HeroType::FF, PowerKind::Ranged, 0, 9, 1}, // other kinds are left alone
        {HeroType::FFv3R, PowerKind::Special, 0, 9, 1},
    };
    // Only melee powers change: FF sets reserved126 to 0 and range to 5 for any arc, while FFv3R
    // sets reserved126 to 1 and range 5 when the arc is 1, and 2 and range 6 when it is 0. Ranged
    // and special powers keep the 9 and 1 they start with.
    for (const auto &c : cases) {
        HeroRecord hero = patternHero();
        PowerRecord power = makePower(QString(), c.kind); // empty slots are adjusted too
        power.setArcRadius(c.arc);
        power.setByte(PowerOffset::reserved126, 9);
        power.setRange(1);
        hero.setPowerSlot(7, power);
        adjustPowersForGame(hero, c.type);
        const PowerRecord after = hero.powerSlot(7);
        EXPECT_EQ(after.byte(PowerOffset::reserved126), c.reserved126);
        EXPECT_EQ(after.range(), c.range);
        // Setting the two adjusted fields back to their start values lets one comparison prove
        // that every other byte of the slot is unchanged.
        PowerRecord rest = after;
        rest.setByte(PowerOffset::reserved126, 9);
        rest.setRange(1);
        EXPECT_EQ(rest, power); // nothing else changes
    }
}

TEST(HeroOps, ConvertMarkersAndMesh)
{
    const struct {
        HeroType target;
        const char *mesh;
        const char *converted;
    } cases[] = {
        {HeroType::FFv3R, "custom_characters\\hero\\hero.nif",
         "library\\characters\\hero\\hero.nif"},
        {HeroType::FFv3R, "Custom_characters\\hero\\hero.nif", "Custom_characters\\hero\\hero.nif"},
        {HeroType::FFv3R, "library\\characters\\x.nif", "library\\characters\\x.nif"},
        {HeroType::FF, "library\\characters\\hero\\hero.nif", "custom_characters\\hero\\hero.nif"},
        {HeroType::FF, "Library\\characters\\hero\\hero.nif",
         "Library\\characters\\hero\\hero.nif"},
        {HeroType::FF, "library\\art\\x.nif", "library\\art\\x.nif"},
        {HeroType::FF, "", ""},
    };
    for (const auto &c : cases) {
        HeroRecord hero = patternHero();
        hero.setMesh(QString::fromLatin1(c.mesh));
        convertHeroRecord(hero, c.target);
        EXPECT_EQ(hero.mesh(), QString::fromLatin1(c.converted));
        const bool v3r = c.target == HeroType::FFv3R;
        // Only bytes 13 and 18 are written, so the pattern bytes at 14 and 19 beside them must
        // survive.
        EXPECT_EQ(hero.byte(13), v3r ? 14 : 12);
        EXPECT_EQ(hero.byte(18), v3r ? 20 : 19);
        EXPECT_EQ(hero.byte(14), patternByte(14));
        EXPECT_EQ(hero.byte(19), patternByte(19));
    }
}

TEST(HeroOps, ConvertPowersToFF)
{
    struct Case {
        quint8 kind, subKind, damage, special;
        quint8 damageAfter, specialAfter;
        bool removed;
    };
    // Melee damage 20, 22 and 25 clear to 0 while 19 and 26 stay; area specials 41, 42, 44, 45 and
    // 51 clear while 43 and 48 stay; special powers turn 48, 50 and 52 into 25 and clear 51. A
    // ranged cone is removed, with its name cleared and both codes zeroed, while a beam keeps its
    // damage.
    const Case cases[] = {
        {PowerKind::Melee, 0, 22, 0, 0, 0, false},
        {PowerKind::Melee, 0, 20, 0, 0, 0, false},
        {PowerKind::Melee, 0, 25, 0, 0, 0, false},
        {PowerKind::Melee, 0, 19, 0, 19, 0, false},
        {PowerKind::Melee, 0, 26, 0, 26, 0, false},
        {PowerKind::Area, 0, 0, 41, 0, 0, false},
        {PowerKind::Area, 0, 0, 42, 0, 0, false},
        {PowerKind::Area, 0, 0, 44, 0, 0, false},
        {PowerKind::Area, 0, 0, 45, 0, 0, false},
        {PowerKind::Area, 0, 0, 51, 0, 0, false},
        {PowerKind::Area, 0, 0, 43, 0, 43, false},
        {PowerKind::Area, 0, 0, 48, 0, 48, false}, // 48 -> 25 only for special powers
        {PowerKind::Special, 0, 0, 48, 0, 25, false},
        {PowerKind::Special, 0, 0, 50, 0, 25, false},
        {PowerKind::Special, 0, 0, 52, 0, 25, false},
        {PowerKind::Special, 0, 0, 51, 0, 0, false},
        {PowerKind::Ranged, RangedSubKind::Cone, 22, 44, 0, 0, true},
        {PowerKind::Ranged, RangedSubKind::Beam, 3, 0, 3, 0, false},
    };
    for (const Case &c : cases) {
        HeroRecord hero = patternHero();
        // Building the slot from patternHero's slot 3 puts non-zero values in the bytes the
        // conversion must not touch.
        PowerRecord power = PowerRecord::fromBytes(hero.powerSlot(3).toBytes());
        power.setPowerName(QStringLiteral("Power"));
        power.setKindCode(c.kind);
        power.setSubKindCode(c.subKind);
        power.setDamageCode(c.damage);
        power.setSpecialCode(c.special);
        power.setEpCost(2); // stays for FF
        hero.setPowerSlot(3, power);
        convertHeroRecord(hero, HeroType::FF);

        PowerRecord expected = power;
        expected.setDamageCode(c.damageAfter);
        expected.setSpecialCode(c.specialAfter);
        if (c.removed)
            expected.clearName();
        EXPECT_EQ(hero.powerSlot(3), expected)
            << int(c.kind) << "/" << int(c.damage) << "/" << int(c.special);
        EXPECT_EQ(hero.slotInUse(3), !c.removed);
    }
}

TEST(HeroOps, ConvertPowersToFFv3RAndSkipEmptySlots)
{
    // Pairs of EP cost before and after converting to FFv3R: 1 to 4 become 4, 7 and 8 become 6,
    // and 0, 5, 6 and 9 stay.
    const quint8 costs[][2] = {{0, 0}, {1, 4}, {2, 4}, {3, 4}, {4, 4},
                               {5, 5}, {6, 6}, {7, 6}, {8, 6}, {9, 9}};
    for (const auto &cost : costs) {
        HeroRecord hero;
        PowerRecord power =
            makePower(QStringLiteral("Blast"), PowerKind::Ranged, RangedSubKind::Beam);
        power.setEpCost(cost[0]);
        power.setDamageCode(22);
        hero.setPowerSlot(1, power);
        convertHeroRecord(hero, HeroType::FFv3R);
        EXPECT_EQ(hero.powerSlot(1).epCost(), cost[1]) << int(cost[0]);
        EXPECT_EQ(hero.powerSlot(1).damageCode(), 22);
    }

    // Slots that are not in use (empty name, 30 characters without NUL) are not
    // converted.
    for (const QByteArray &name : {QByteArray(30, '\0'), QByteArray(30, 'N')}) {
        HeroRecord hero;
        // fromBytes gets only the 30 name bytes, all NUL or 30 letters with no terminator; both
        // count as unused, so neither direction changes the slot, not even the FF removal of a
        // cone.
        PowerRecord power = PowerRecord::fromBytes(name);
        power.setKindCode(PowerKind::Ranged);
        power.setSubKindCode(RangedSubKind::Cone);
        power.setEpCost(1);
        power.setDamageCode(22);
        hero.setPowerSlot(5, power);
        HeroRecord toV3r = hero;
        convertHeroRecord(toV3r, HeroType::FFv3R);
        convertHeroRecord(hero, HeroType::FF);
        EXPECT_EQ(toV3r.powerSlot(5), power);
        EXPECT_EQ(hero.powerSlot(5), power);
    }
}
