/*
 * Unit tests for the hero form helpers: cutting a pasted mesh path back at "library", checking
 * weight text with 170 as the fallback, and carrying a HeroForm into a HeroRecord and back for
 * both hero types. The last case shows that boxes left empty or without a selection keep what the
 * record already holds.
 */
#include "heroform.h"
#include "material.h"

#include <gtest/gtest.h>

using namespace cw;

TEST(HeroForm, MeshIsCutAtLibraryAfterTheFirstCharacter)
{
    EXPECT_EQ(meshFromLibrary(QStringLiteral("X:\\Art\\library\\characters\\ace\\a.nif")),
              QStringLiteral("library\\characters\\ace\\a.nif"));
    // A path that already starts at "library", or one with only "Library" in capitals, comes back
    // unchanged.
    EXPECT_EQ(meshFromLibrary(QStringLiteral("library\\x.nif")), QStringLiteral("library\\x.nif"));
    EXPECT_EQ(meshFromLibrary(QStringLiteral("X:\\Library\\x.nif")),
              QStringLiteral("X:\\Library\\x.nif"));
}

TEST(HeroForm, WeightTexts)
{
    struct Case {
        const char *text;
        bool number;
        const char *stored;
    };
    // Zero, negative numbers and the overflowing 1e999 all count as numbers but are stored as
    // "170". A leading space makes the text a non-number. "1e3", ".5" and "5." are stored exactly
    // as typed.
    const Case cases[] = {
        {"160", true, "160"}, {"", false, "170"},    {"0", true, "170"},     {"0.0", true, "170"},
        {"-5", true, "170"},  {"1e3", true, "1e3"},  {".5", true, ".5"},     {"5.", true, "5."},
        {"1e", false, "170"}, {"abc", false, "170"}, {"1e999", true, "170"}, {" 5", false, "170"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isWeightNumber(QString::fromLatin1(c.text)), c.number);
        EXPECT_EQ(effectiveWeight(QString::fromLatin1(c.text)), QString::fromLatin1(c.stored));
    }
}

TEST(HeroForm, SaveThenOpenGivesTheSameBoxes)
{
    HeroForm form;
    form.name = QStringLiteral("  Bob  ");
    form.stats = {9, 0, 4, 2, 7};
    form.attributes = {QStringLiteral("flier"), QString(), QStringLiteral("heavy hitter"),
                       QString(), QStringLiteral("x")};
    // The spaces around the name, mesh and skin are trimmed on the way into the record, and the
    // voice is kept only as its two-letter code "MM".
    form.mesh = QStringLiteral(" library\\characters\\bob\\bob.nif ");
    form.skin = QStringLiteral("red ");
    form.material = 7; // Metal
    form.weight = QStringLiteral("250");
    form.aiClass = QStringLiteral("CTank");
    form.voice = QStringLiteral("MM - minute_man / mm_dupe / mm_neutral");
    for (HeroType type : {HeroType::FF, HeroType::FFv3R}) {
        HeroRecord hero;
        HeroForm saved = form;
        applyForm(saved, hero, type);
        // Material 7 gives the same two-byte code for FF and FFv3R.
        EXPECT_EQ(hero.materialCode(type), (MaterialCode{0x80, 0x3F}));
        const HeroForm read = formFromRecord(hero, type);
        EXPECT_EQ(read.name, QStringLiteral("Bob"));
        EXPECT_EQ(read.stats, form.stats);
        EXPECT_EQ(read.attributes, form.attributes);
        EXPECT_EQ(read.mesh, QStringLiteral("library\\characters\\bob\\bob.nif"));
        EXPECT_EQ(read.skin, QStringLiteral("red"));
        EXPECT_EQ(read.material, 7);
        EXPECT_EQ(read.weight, QStringLiteral("250"));
        EXPECT_EQ(read.aiClass, QStringLiteral("CTank"));
        EXPECT_EQ(read.voice, QStringLiteral("MM"));
        // The stats follow the form order, so {9, 0, 4, 2, 7} puts 2 in Agility and 7 in Energy.
        EXPECT_EQ(hero.stat(HeroStat::Agility), 2);
        EXPECT_EQ(hero.stat(HeroStat::Energy), 7);
    }
}

TEST(HeroForm, EmptyBoxesKeepWhatTheRecordHolds)
{
    HeroRecord hero;
    hero.setVoice(QStringLiteral("ZZ"));
    hero.setAiClass(QStringLiteral("CKept"));
    hero.setStat(HeroStat::Speed, 12);
    HeroForm form = formFromRecord(hero, HeroType::FF);
    // A speed of 12 is outside the list, so its box reads -1. Applying the form with -1 leaves 12
    // in the record.
    EXPECT_EQ(form.stats[1], -1); // outside the list: no selection
    form.voice.clear();
    // A whitespace-only AI class counts as empty and keeps "CKept".
    form.aiClass = QStringLiteral("   ");
    form.weight.clear();
    applyForm(form, hero, HeroType::FF);
    EXPECT_EQ(hero.voice(), QStringLiteral("ZZ"));
    EXPECT_EQ(hero.aiClass(), QStringLiteral("CKept"));
    EXPECT_EQ(hero.stat(HeroStat::Speed), 12);
    // applyForm also writes the fallback "170" back into the form's own weight box.
    EXPECT_EQ(form.weight, QStringLiteral("170"));
    EXPECT_EQ(hero.weightCode(), 0x42A2); // 170 pounds of flesh
}
