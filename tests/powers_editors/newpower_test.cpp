// The choices of the "New Power" dialog and the records they prepare.
#include "newpowerchoice.h"

#include <gtest/gtest.h>

using namespace cw;

// FFv3R lists nine kinds and FF eight. Each entry is padded to at least 15 characters, and its
// first 15 characters, trimmed, give the kind word. FF has no cone, so its index 3 is already
// "area".
TEST(NewPowerChoice, EntriesByHeroType)
{
    const QStringList v3r = NewPowerChoice::entries(HeroGame{"FFv3R"});
    const QStringList ff = NewPowerChoice::entries(HeroGame{"FF"});
    ASSERT_EQ(v3r.size(), 9);
    ASSERT_EQ(ff.size(), 8);
    const QStringList words = {"melee",  "projectile", "beam",           "cone",
                               "area",   "direct",     "active defense", "passive defense",
                               "special"};
    for (int i = 0; i < v3r.size(); ++i) {
        EXPECT_GE(v3r.at(i).size(), 15);
        EXPECT_EQ(v3r.at(i).left(15).trimmed(), words.at(i));
    }
    EXPECT_EQ(ff.at(3).left(15).trimmed(), "area");
}

TEST(NewPowerChoice, BlankRecords)
{
    struct Case {
        const char *heroType;
        int position;
        const char *name;
        quint8 kind;
        quint8 subKind;
    };
    // Each case checks the exact bytes: the name is space-padded to 30 bytes at offset 0, the kind
    // is at byte 132, the sub kind is at byte 136, and every other byte is zero. With no hero
    // type, position 3 still names "cone" but gets sub kind 0.
    for (const Case &c :
         {Case{"FFv3R", 3, "cone", 2, 4}, Case{"FFv3R", 1, "projectile", 2, 2},
          Case{"FFv3R", 2, "beam", 2, 1}, Case{"FF", 3, "area", 3, 0},
          Case{"FF", 5, "active defense", 5, 0}, Case{"FF", 6, "passive defense", 6, 0},
          Case{"FFv3R", 8, "special", 7, 0}, Case{"", 3, "cone", 2, 0}}) {
        const HeroGame game{QLatin1String(c.heroType)};
        const PowerRecord r =
            NewPowerChoice::blankRecord(NewPowerChoice::entries(game), c.position, game);
        QByteArray expected(PowerRecord::Size, '\0');
        expected.replace(0, 30, QByteArray(c.name).leftJustified(30, ' '));
        expected[132] = static_cast<char>(c.kind);
        expected[136] = static_cast<char>(c.subKind);
        EXPECT_EQ(r.toBytes().toHex(), expected.toHex()) << c.heroType << " " << c.name;
    }
    // A kind/sub-kind pair without a per-kind editor goes to the unified one.
    EXPECT_FALSE(editorKindFor(2, 0).has_value());
    EXPECT_EQ(editorKindFor(2, 3), EditorKind::Projectile);
    // A direct kind maps to its editor even with an unlisted sub kind such as 9.
    EXPECT_EQ(editorKindFor(4, 9), EditorKind::Direct);
}
