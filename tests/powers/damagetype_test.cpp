/*
 * Checks the damage type table and its lookups against the games' codes: each row carries a name,
 * a damage code, a special code and an icon group, and some rows exist only for FFv3R. The tests
 * read DamageTypeTable directly and compare damageTypeNames, damageTypeCode and damageTypeName
 * both with it and with a full copy of the expected rows, so the table's order, names and codes
 * are all fixed here.
 */
#include "damagetype.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace cw;

TEST(DamageType, TableHasUniquePairsAndTheExactNames)
{
    QSet<int> pairs;
    QStringList names;
    for (const DamageType &row : DamageTypeTable) {
        // Packs the pair into one key: Acid (6, 0) gives 1536, Doppelganger (0, 51) gives 51.
        EXPECT_FALSE(pairs.contains(row.damageCode * 256 + row.specialCode)) << row.name;
        pairs.insert(row.damageCode * 256 + row.specialCode);
        // Ordinary types have no special code, special types no damage code.
        EXPECT_TRUE(row.damageCode == 0 || row.specialCode == 0) << row.name;
        names.append(QString::fromLatin1(row.name));
    }
    EXPECT_EQ(names.size(), 47);
    EXPECT_TRUE(names.contains(QStringLiteral("Doppelganger")));
    EXPECT_TRUE(names.contains(QStringLiteral("Remove Defence")));
    EXPECT_EQ(names.first(), QStringLiteral("Acid"));
    EXPECT_EQ(names.last(), QStringLiteral("Weaken"));
    // The table must already be in case-insensitive alphabetical order, so sorting a copy changes
    // nothing.
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names, sorted); // list order is alphabetical
}

TEST(DamageType, ListsForEachGame)
{
    const QStringList ff = damageTypeNames(HeroType::FF);
    const QStringList v3r = damageTypeNames(HeroType::FFv3R);
    EXPECT_EQ(v3r.size(), 47);
    // FF lacks exactly the ten FFv3R-only types listed below: 47 - 10 = 37.
    EXPECT_EQ(ff.size(), 37);
    for (const char *v3rOnly :
         {"Buoyancy", "Decrease", "Doppelganger", "Increase", "Objectify", "Possession",
          "Remove Defence", "Restoration", "Toadify", "Weaken"}) {
        EXPECT_FALSE(ff.contains(QLatin1String(v3rOnly))) << v3rOnly;
        EXPECT_TRUE(v3r.contains(QLatin1String(v3rOnly))) << v3rOnly;
    }
    EXPECT_EQ(ff.first(), QStringLiteral("Acid"));
}

TEST(DamageType, CodeLookup)
{
    const struct {
        const char *name;
        const char *query;
        int expected;
    } cases[] = {
        {"Acid", "damage", 6},
        {"Acid", "special", 0},
        {"Acid", "icon", 1},
        {"Doppelganger", "damage", 0},
        {"Doppelganger", "special", 51},
        {"Doppelganger", "icon", 99},
        {"Buoyancy", "icon", 11},
        {"Weaken", "damage", 22},
        {"Crushing", "damage", 0},
        {"Crushing", "special", 0},
        {"Crushing", "icon", 3},
        {"No Such Type", "damage", 0},
        {"No Such Type", "icon", 3},
        {"acid", "damage", 0},
        {"acid", "icon", 3},
        {"Acid", "Damage", 0},
        {"Acid", "other", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(damageTypeCode(QString::fromLatin1(c.name), QString::fromLatin1(c.query)),
                  c.expected)
            << c.name << "/" << c.query;
}

TEST(DamageType, NameLookupCoversEveryRow)
{
    for (const DamageType &row : DamageTypeTable) {
        EXPECT_EQ(damageTypeName(row.damageCode, row.specialCode), QString::fromLatin1(row.name));
        // Each name's codes lead back to the name.
        const QString name = QString::fromLatin1(row.name);
        // Round trip through the code lookup: a name's damage and special codes lead back to that
        // same name.
        EXPECT_EQ(damageTypeName(damageTypeCode(name, "damage"), damageTypeCode(name, "special")),
                  name);
    }
    EXPECT_EQ(damageTypeName(0, 51), QStringLiteral("Doppelganger"));
    EXPECT_EQ(damageTypeName(0, 44), QStringLiteral("Remove Defence"));
    // Pairs in no row give an empty name, including an ordinary damage code combined with a
    // special code.
    EXPECT_EQ(damageTypeName(8, 0), QString());
    EXPECT_EQ(damageTypeName(9, 0), QString());
    EXPECT_EQ(damageTypeName(6, 1), QString());
}

TEST(DamageType, EveryRowAnswersWithTheGamesCodes)
{
    // name, damageCode, specialCode, iconGroup, FFv3R only; in list order.
    const struct {
        const char *name;
        int damage, special, icon;
        bool v3rOnly;
    } rows[] = {
        {"Acid", 6, 0, 1, false},
        {"Acid Burn", 18, 0, 1, false},
        {"Alteration", 0, 1, 8, false},
        {"Balance", 0, 20, 8, false},
        {"Blind", 17, 0, 8, false},
        {"Buoyancy", 0, 45, 11, true},
        {"Cerebral Balance", 0, 23, 99, false},
        {"Clone Target", 0, 14, 10, false},
        {"Cold", 7, 0, 2, false},
        {"Commuted Sentence", 0, 21, 99, false},
        {"Crushing", 0, 0, 3, false},
        {"Decrease", 21, 0, 9, true},
        {"Density Max", 0, 32, 5, false},
        {"Disrupt Object", 0, 37, 5, false},
        {"Doppelganger", 0, 51, 99, true},
        {"Electrical", 5, 0, 4, false},
        {"Energize", 0, 30, 5, false},
        {"Energy", 2, 0, 5, false},
        {"Energy Leech", 0, 3, 5, false},
        {"Energy Surge", 0, 35, 5, false},
        {"Freeze", 11, 0, 5, false},
        {"Genetic Damage", 0, 24, 10, false},
        {"Heat", 3, 0, 6, false},
        {"Hex", 19, 0, 8, false},
        {"Hypnosis", 14, 0, 7, false},
        {"Ignition", 0, 12, 6, false},
        {"Increase", 20, 0, 5, true},
        {"Irradiate", 16, 0, 10, false},
        {"Mental Blank", 15, 0, 7, false},
        {"Mercy", 0, 18, 99, false},
        {"Molecular Excitation", 0, 6, 5, false},
        {"Objectify", 23, 0, 8, true},
        {"Panic", 13, 0, 7, false},
        {"Piercing", 1, 0, 9, false},
        {"Polymorph", 25, 0, 8, false},
        {"Possession", 0, 41, 7, true},
        {"Power Null", 0, 34, 7, false},
        {"Purgatory", 0, 5, 8, false},
        {"Radiation", 4, 0, 10, false},
        {"Rage", 12, 0, 7, false},
        {"Rally The Troops", 0, 19, 99, false},
        {"Remove Defence", 0, 44, 99, true},
        {"Restoration", 0, 42, 99, true},
        {"Stasis", 10, 0, 8, false},
        {"Toadify", 24, 0, 8, true},
        {"Transfer", 0, 2, 5, false},
        {"Weaken", 22, 0, 7, true},
    };
    // Stops the test if the copy and the table differ in length, so rows[i] and v3r.at(i) below
    // stay in range.
    ASSERT_EQ(std::size(rows), size_t(DamageTypeCount));
    const QStringList v3r = damageTypeNames(HeroType::FFv3R);
    QStringList ff;
    for (int i = 0; i < DamageTypeCount; ++i) {
        const auto &row = rows[i];
        const QString name = QString::fromLatin1(row.name);
        // The FFv3R list shows every row, in the same order as the table.
        EXPECT_EQ(v3r.at(i), name);
        EXPECT_EQ(damageTypeCode(name, QStringLiteral("damage")), row.damage) << row.name;
        EXPECT_EQ(damageTypeCode(name, QStringLiteral("special")), row.special) << row.name;
        EXPECT_EQ(damageTypeCode(name, QStringLiteral("icon")), row.icon) << row.name;
        EXPECT_EQ(damageTypeName(row.damage, row.special), name);
        // The FF list is built from the rows not marked v3rOnly, in list order, so the game's list
        // must keep that order with those rows removed.
        if (!row.v3rOnly)
            ff.append(name);
    }
    EXPECT_EQ(damageTypeNames(HeroType::FF), ff);
}
