/*
 * Pins the fixed texts of the power editor's choice lists and the helpers that map between stored
 * codes and list entries. listPositionForCode turns a stored code into a list position, and each
 * special type entry pairs a name with its two-digit code, which specialTypeCode reads back and
 * specialTypeName turns into the name.
 */
#include "powerlists.h"

#include <gtest/gtest.h>

using namespace cw;

TEST(PowerLists, ExactTexts)
{
    const struct {
        const QStringList &list;
        QStringList expected;
    } cases[] = {
        {PowerLists::epCost(),
         {"None", "Trace (FF)", "Minor (FF)", "Very Low (FF)", "Low", "Medium", "High",
          "Very High (FF)", "Extreme (FF)"}},
        {PowerLists::attackMagnitude(),
         {"None", "Very Low", "Low", "Medium", "High", "Very High", "Extreme"}},
        {PowerLists::hitPoints(), {"None", "Low", "Medium", "High", "Extreme"}},
        {PowerLists::stun(), {"None", "Low", "Medium", "High", "Very High", "Extreme"}},
        {PowerLists::knockback(), {"None", "Low", "Medium", "High", "Extreme"}},
        {PowerLists::swiftness(), {"Very Slow", "Slow", "Normal", "Fast", "Very Fast"}},
        {PowerLists::accuracy(), {"Very Low", "Low", "Medium", "High", "Very High"}},
        {PowerLists::range(), {"Short", "Medium", "Long"}},
        {PowerLists::arc(), {"No Arc", "90 Degrees", "180 Degrees", "360 Degrees"}},
        {PowerLists::projectileRadius(), {"None", "Small", "Medium", "Large"}},
        {PowerLists::coneAngle(), {"Narrow", "Medium", "Wide", "Extreme"}},
        {PowerLists::blockType(),
         {"Normal", "Deflect", "Reflect", "Redirect", "Absorb", "Pass Through (FFv3R)"}},
        {PowerLists::duration(), {"Short", "Medium", "Long"}},
        {PowerLists::successRating(),
         {"Rare", "Occasional", "Frequent", "Very Frequent", "Almost Always"}},
        {PowerLists::powerLevel(), {"1", "2", "3", "4", "5"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.list, c.expected) << c.expected.join(',').toStdString();
    // maxInstances is the only list here that takes a game, and its texts differ between FF and
    // FFv3R.
    EXPECT_EQ(PowerLists::maxInstances(HeroType::FF), QStringList({"Max 1", "Max 2", "Max 3"}));
    EXPECT_EQ(PowerLists::maxInstances(HeroType::FFv3R), QStringList({"2", "3", "4"}));
}

TEST(PowerLists, CodeBeyondTheListSelectsTheFirstEntry)
{
    // A code inside the list is its own position; a code equal to the length, beyond it or
    // negative selects position 0, so code 3 with 3 entries gives 0.
    EXPECT_EQ(listPositionForCode(2, 3), 2);
    EXPECT_EQ(listPositionForCode(3, 3), 0);
    EXPECT_EQ(listPositionForCode(255, 9), 0);
    EXPECT_EQ(listPositionForCode(-1, 9), 0);
}

TEST(PowerLists, SpecialTypeEntriesCarryTheirCodes)
{
    // The game's special types, in list order.
    const std::pair<const char *, int> expected[14] = {
        {"300 Percenter", 25},    {"Afterburner", 52},   {"Blind Justice", 22},
        {"Cloak of Shadows", 10}, {"Clone Self", 15},    {"Decloak", 11},
        {"Displace Image", 36},   {"Electrify", 26},     {"Empathy", 33},
        {"Living Fires", 48},     {"Sonic Boom", 50},    {"Speeding Bullet", 28},
        {"Sprint", 27},           {"Teleport Self", 31},
    };
    const QStringList v3r = specialTypeEntries(HeroType::FFv3R);
    // Fourteen named entries plus a closing entry of one space.
    ASSERT_EQ(v3r.size(), 15);
    EXPECT_EQ(v3r.last(), QStringLiteral(" "));
    for (int i = 0; i < 14; ++i) {
        const auto &[name, code] = expected[i];
        // Each entry starts with its name and a space and ends with a space and its code, as in
        // "Sprint      27".
        EXPECT_TRUE(v3r.at(i).startsWith(QLatin1String(name) + QLatin1Char(' '))) << name;
        EXPECT_TRUE(v3r.at(i).endsWith(QStringLiteral(" %1").arg(code))) << name;
        EXPECT_EQ(specialTypeCode(v3r.at(i)), code) << v3r.at(i).toStdString();
        EXPECT_EQ(specialTypeName(code), QLatin1String(name));
    }
    const QStringList ff = specialTypeEntries(HeroType::FF);
    // FF drops the three FFv3R-only types Afterburner, Living Fires and Sonic Boom, and still
    // starts with 300 Percenter's code 25.
    ASSERT_EQ(ff.size(), 12);
    for (const QString &entry : ff)
        EXPECT_FALSE(entry.contains("Afterburner") || entry.contains("Living Fires") ||
                     entry.contains("Sonic Boom"));
    EXPECT_TRUE(ff.at(0).endsWith(QLatin1String(" 25")));
}

TEST(PowerLists, SpecialTypeCodeOfOtherTexts)
{
    // As these cases expect, the code is two digits at the end after a space, or the whole text:
    // "x 05" gives 5 and "25" gives 25, while one digit as in "x 7", digits not preceded by a
    // space as in "x123", or no digits give -1.
    EXPECT_EQ(specialTypeCode(QStringLiteral("Sprint      27")), 27);
    EXPECT_EQ(specialTypeCode(QStringLiteral("x 05")), 5);
    EXPECT_EQ(specialTypeCode(QStringLiteral("25")), 25);
    EXPECT_EQ(specialTypeCode(QStringLiteral(" ")), -1); // the closing entry
    EXPECT_EQ(specialTypeCode(QString()), -1);
    EXPECT_EQ(specialTypeCode(QStringLiteral("Sprint")), -1);
    EXPECT_EQ(specialTypeCode(QStringLiteral("x 7")), -1);
    EXPECT_EQ(specialTypeCode(QStringLiteral("x123")), -1); // beyond 99
    // No special type has code 99, so its name is empty.
    EXPECT_EQ(specialTypeName(99), QString());
}
