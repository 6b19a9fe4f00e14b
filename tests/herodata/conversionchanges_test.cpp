/*
 * Tests conversionChanges, which describes in words what convertHeroRecord changed when a hero is
 * converted for a target game. changesOf puts one power in slot 1 of an empty hero, converts a
 * copy and compares it with the original. The table covers removal, energy cost, damage and
 * special types, a flag and the no-change case. A second test fixes the order of the lines: mesh
 * first, then powers by slot.
 */
#include "conversionchanges.h"
#include "heroexamples.h"

#include "damagetype.h"
#include "powerlists.h"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace
{

// One power in slot 1 of an otherwise empty hero, converted for `target`.
QStringList changesOf(const PowerRecord &power, HeroType target)
{
    HeroRecord before;
    before.setPowerSlot(1, power);
    HeroRecord after = before;
    convertHeroRecord(after, target);
    return conversionChanges(before, after, target);
}

// Takes the power by value, so the shared zap, boost and skin records stay unchanged between
// cases.
PowerRecord with(PowerRecord power, int offset, quint8 value)
{
    power.setByte(offset, value);
    return power;
}

TEST(ConversionChanges, TellsEachPowerFieldInWords)
{
    const PowerRecord zap =
        makePower(QStringLiteral("Zap"), PowerKind::Ranged, RangedSubKind::Beam);
    const PowerRecord boost = makePower(QStringLiteral("Boost"), PowerKind::Special);
    const PowerRecord skin = makePower(QStringLiteral("Skin"), PowerKind::PassiveDefense);
    const struct {
        const char *what;
        PowerRecord power;
        HeroType target;
        QStringList expected;
    } cases[] = {
        {"cone",
         makePower(QStringLiteral("Breath"), PowerKind::Ranged, RangedSubKind::Cone),
         HeroType::FF,
         {"Power 1 \"Breath\": removed: FF has no cone attacks"}},
        {"energy cost",
         with(zap, PowerOffset::epCost, 2),
         HeroType::FFv3R,
         {"Power 1 \"Zap\": energy cost Minor becomes Low"}},
        {"damage type",
         with(zap, PowerOffset::damageCode, 22),
         HeroType::FF,
         {QStringLiteral("Power 1 \"Zap\": damage type %1 becomes Crushing")
              .arg(damageTypeName(22, 0))}},
        {"special type",
         with(boost, PowerOffset::specialCode, 48),
         HeroType::FF,
         {QStringLiteral("Power 1 \"Boost\": special type %1 becomes %2")
              .arg(specialTypeName(48), specialTypeName(25))}},
        {"flag shown otherwise",
         with(skin, PowerOffset::powerFlags1, PowerFlag1::AlwaysActive),
         HeroType::FF,
         {"Power 1 \"Skin\": \"Always Active\" is shown as \"Inactive\" in FF"}},
        {"nothing", zap, HeroType::FF, {}},
    };
    // c.what names the failing case in the output.
    for (const auto &c : cases)
        EXPECT_EQ(changesOf(c.power, c.target), c.expected) << c.what;
}

TEST(ConversionChanges, MeshFirstThenPowersInSlotOrder)
{
    HeroRecord before;
    before.setMesh(QStringLiteral("custom_characters\\a\\a.nif"));
    // Slot 2 is filled before slot 1, yet the lines must follow slot order. Here epCost 1 becomes
    // Low and 8 becomes High for FFv3R.
    before.setPowerSlot(
        2, with(makePower(QStringLiteral("Two"), PowerKind::Melee), PowerOffset::epCost, 8));
    before.setPowerSlot(
        1, with(makePower(QStringLiteral("One"), PowerKind::Melee), PowerOffset::epCost, 1));
    HeroRecord after = before;
    convertHeroRecord(after, HeroType::FFv3R);
    EXPECT_EQ(conversionChanges(before, after, HeroType::FFv3R),
              QStringList({"Mesh: \"custom_characters\\a\\a.nif\" becomes "
                           "\"library\\characters\\a\\a.nif\"",
                           "Power 1 \"One\": energy cost Trace becomes Low",
                           "Power 2 \"Two\": energy cost Extreme becomes High"}));
}

} // namespace
