#include "damagetype.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace cw;

TEST(DamageType, TableHasUniquePairsAndTheExactNames)
{
    QSet<int> pairs;
    QStringList names;
    for (const DamageType &row : DamageTypeTable) {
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
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names, sorted); // list order is alphabetical
}

TEST(DamageType, ListsForEachGame)
{
    const QStringList ff = damageTypeNames(HeroType::FF);
    const QStringList v3r = damageTypeNames(HeroType::FFv3R);
    EXPECT_EQ(v3r.size(), 47);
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
        EXPECT_EQ(damageTypeName(damageTypeCode(name, "damage"), damageTypeCode(name, "special")),
                  name);
    }
    EXPECT_EQ(damageTypeName(0, 51), QStringLiteral("Doppelganger"));
    EXPECT_EQ(damageTypeName(0, 44), QStringLiteral("Remove Defence"));
    EXPECT_EQ(damageTypeName(8, 0), QString());
    EXPECT_EQ(damageTypeName(9, 0), QString());
    EXPECT_EQ(damageTypeName(6, 1), QString());
}
