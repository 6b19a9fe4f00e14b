/*
 * Tests for the fixed value lists (voices, AI classes, stat texts), the attribute list built from
 * ATTRIB.INI text, and the power rows built from a HeroRecord. Lookups ignore case, and a stored
 * value with no match gives 0 (the blank first item) for AI classes but -1 for voices. The power
 * rows run only to the last slot in use.
 */
#include "attributelist.h"
#include "powerlist.h"
#include "valuelists.h"

#include <gtest/gtest.h>

using namespace cw;

TEST(ValueLists, ListsHaveTheirItemsInOrder)
{
    const QStringList voices = voiceItems();
    // The blank first item counts toward the 87 voices. The dejavu item keeps its trailing space,
    // so lookups must match it exactly.
    ASSERT_EQ(voices.size(), 87);
    EXPECT_EQ(voices.first(), QString());
    EXPECT_EQ(voices.at(1), QStringLiteral("AL - alchemiss / alchemiss_neutral"));
    EXPECT_TRUE(voices.contains(QStringLiteral("DV - dejavu / dejavu_clone ")));
    EXPECT_EQ(voices.last(), QStringLiteral("Z1 - berlin_female"));
    const QStringList ai = aiClassItems();
    ASSERT_EQ(ai.size(), 74);
    EXPECT_EQ(ai.at(1), QStringLiteral("CAlienSergeant"));
    EXPECT_EQ(ai.last(), QStringLiteral("CZeroCost"));
    const QStringList agility = statItems(Stat::Agility);
    ASSERT_EQ(agility.size(), 10);
    EXPECT_EQ(agility.first(), QStringLiteral("1    Very Sluggish"));
    EXPECT_EQ(agility.last(), QStringLiteral("10  Lightning-Fast"));
    // A stat item sits at its value minus one: "3    Minor Energy" is at index 2.
    EXPECT_EQ(statItems(Stat::Energy).at(2), QStringLiteral("3    Minor Energy"));
}

TEST(ValueLists, StoredAiClassAndVoiceFindTheirItems)
{
    const QStringList ai = aiClassItems();
    // The AI class matches without case. An unknown or empty class gives 0, the blank item.
    EXPECT_EQ(ai.at(aiClassIndex(ai, QStringLiteral("ctrex"))), QStringLiteral("CTRex"));
    EXPECT_EQ(aiClassIndex(ai, QStringLiteral("CUnknown")), 0);
    EXPECT_EQ(aiClassIndex(ai, QString()), 0);
    const QStringList voices = voiceItems();
    // A voice is found by its two-letter code without case, and a missing or empty code gives -1.
    EXPECT_EQ(voices.at(voiceIndex(voices, QStringLiteral("tm"))).left(2), QStringLiteral("TM"));
    EXPECT_EQ(voiceIndex(voices, QStringLiteral("ZZ")), -1);
    EXPECT_EQ(voiceIndex(voices, QString()), -1);
}

TEST(AttributeList, LinesBecomePaddedItems)
{
    // Blank lines and lines without a comma are dropped, and a blank item goes first. The display
    // part is padded or cut to 45 characters: "heavy hitter" is 12 characters plus 33 spaces.
    // Everything after the first comma is the internal name, so the long line gives "x,y" and
    // "trailing," gives an empty name.
    const QStringList items = attributes::itemsFromText(
        QStringLiteral("heavy hitter,heavy hitter\r\n"
                       "\r\n"
                       "no comma here\r\n"
                       "a name that is longer than forty five characters!!,x,y\n"
                       "trailing,\r"));
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items.at(0), QString());
    EXPECT_EQ(items.at(1), QStringLiteral("heavy hitter") + QString(33, QLatin1Char(' ')) +
                               QStringLiteral("heavy hitter"));
    EXPECT_EQ(items.at(2).left(45),
              QStringLiteral("a name that is longer than forty five charact"));
    EXPECT_EQ(attributes::internalName(items.at(2)), QStringLiteral("x,y"));
    EXPECT_EQ(attributes::internalName(items.at(3)), QString());
}

TEST(AttributeList, StoredNamesMatchWithoutCase)
{
    const QStringList items =
        attributes::itemsFromText(QStringLiteral("acid blood FFX,acidblood\r\nflier,flier\r\n"));
    EXPECT_EQ(attributes::indexOf(items, QStringLiteral("ACIDBLOOD")), 1);
    // Trailing NUL characters are ignored in the match. An empty name finds the blank item at 0,
    // and an unknown name gives -1.
    EXPECT_EQ(attributes::indexOf(items, QStringLiteral("flier") + QChar(0) + QChar(0)), 2);
    EXPECT_EQ(attributes::indexOf(items, QString()), 0);
    EXPECT_EQ(attributes::indexOf(items, QStringLiteral("unknown")), -1);
    // A file that cannot be read still gives the blank item.
    EXPECT_EQ(attributes::loadItems(QStringLiteral("/nonexistent/ATTRIB.INI")),
              QStringList{QString()});
}

TEST(PowerList, RowsRunToTheLastSlotInUse)
{
    HeroRecord hero;
    PowerRecord power;
    power.setPowerName(QStringLiteral("Punch"));
    power.setKindCode(1);
    hero.setPowerSlot(1, power);
    power.setPowerName(QStringLiteral("Odd"));
    power.setKindCode(2);
    power.setSubKindCode(9); // no picture: the icon stays as it was
    hero.setPowerSlot(3, power);
    PowerRecord fullName;
    // The 30-character name counts as empty, so slot 4 does not stretch the list past slot 3.
    fullName.setPowerName(QString(30, QLatin1Char('n'))); // 30 characters count as empty
    hero.setPowerSlot(4, fullName);
    const powerlist::Rows rows = powerlist::rowsFromRecord(hero);
    EXPECT_EQ(rows.entries, (QStringList{"Punch", "<empty>", "Odd"}));
    EXPECT_EQ(rows.icons[0], QStringLiteral("MELEE"));
    EXPECT_EQ(rows.icons[1], QStringLiteral("BLANK"));
    // Subkind 9 has no picture, so its icon text stays empty. The fourth icon, past the rows, is
    // BLANK.
    EXPECT_EQ(rows.icons[2], QString());
    EXPECT_EQ(rows.icons[3], QStringLiteral("BLANK"));
    EXPECT_TRUE(powerlist::rowsFromRecord(HeroRecord()).entries.isEmpty());
    // "<EMPTY>" and "<empty>" both count, so the match ignores case.
    EXPECT_EQ(powerlist::trailingEmptyCount({"a", "<EMPTY>", "<empty>"}), 2);
}
