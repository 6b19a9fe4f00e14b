/*
 * Tests convertHeroFile, which reads a hero file, converts it for a target game and writes a new
 * file. writeSource builds sampleHero with different material codes for both games and a cone
 * power in slot 3, and writes it with writeHeroFile. readBack reads the result, checks its
 * detected game and optionally returns its tail. Together they show which material moves, how the
 * tail is added, kept or dropped, the file sizes, the mesh rewrite, and that failed conversions
 * leave the destination alone.
 */
#include "heroexamples.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace
{

class HeroConvertTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mDir.isValid()); }
    QString path(const char *name) const { return mDir.filePath(QString::fromLatin1(name)); }

    // Writes a hero file of the given game with a material at its place.
    QString writeSource(HeroType type, const QByteArray &tail = sampleTail('s'))
    {
        HeroRecord hero = sampleHero(type);
        hero.setMaterialCode(HeroType::FF, MaterialCode{0x00, 0x41});    // Concrete
        hero.setMaterialCode(HeroType::FFv3R, MaterialCode{0xE0, 0x40}); // Wood
        PowerRecord cone =
            makePower(QStringLiteral("Cone of Cold"), PowerKind::Ranged, RangedSubKind::Cone);
        hero.setPowerSlot(3, cone);
        const QString file = path(type == HeroType::FF ? "ff.hero" : "v3r.hero");
        EXPECT_TRUE(writeHeroFile(file, hero, type, tail));
        return file;
    }

    HeroRecord readBack(const QString &file, HeroType expectedType, QByteArray *tail = nullptr)
    {
        HeroRecord hero;
        // The tail buffer starts filled with 0x55, so any zero tail returned must have been read
        // from the file.
        QByteArray readTail(HeroRecord::TailSize, '\x55');
        const HeroReadResult result = readHeroFile(file, hero, readTail);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(result.type, expectedType);
        if (tail)
            *tail = readTail;
        return hero;
    }

    QTemporaryDir mDir;
};

} // namespace

TEST_F(HeroConvertTest, FFToFFv3RMovesTheMaterialAndAddsAZeroTail)
{
    const QString source = writeSource(HeroType::FF);
    const QByteArray sourceBytes = fileBytes(source);
    QString error;
    ASSERT_TRUE(convertHeroFile(source, path("out.hero"), HeroType::FFv3R, &error))
        << error.toStdString();
    // The source bytes must match those before the conversion.
    EXPECT_EQ(fileBytes(source), sourceBytes); // the source is only read

    QByteArray tail;
    const HeroRecord hero = readBack(path("out.hero"), HeroType::FFv3R, &tail);
    // An FF source has no tail, so the FFv3R output reaches the full v3R size with 256 zero tail
    // bytes.
    EXPECT_EQ(fileBytes(path("out.hero")).size(), HeroRecord::V3rFileSize);
    EXPECT_EQ(tail, QByteArray(HeroRecord::TailSize, '\0'));
    EXPECT_EQ(hero.materialCode(HeroType::FFv3R), (MaterialCode{0x00, 0x41}));
    EXPECT_EQ(hero.mesh(), QStringLiteral("library\\characters\\minuteman\\minuteman.nif"));
    EXPECT_EQ(hero.powerSlot(2).epCost(), 4); // 2 -> 4
    EXPECT_EQ(hero.powerSlot(3).powerName(), QStringLiteral("Cone of Cold"));
    EXPECT_EQ(hero.name(), QStringLiteral("Minute Man"));
}

TEST_F(HeroConvertTest, FFv3RToFFMovesTheMaterialAndDropsTheTail)
{
    const QString source = writeSource(HeroType::FFv3R);
    ASSERT_TRUE(convertHeroFile(source, path("out.hero"), HeroType::FF));
    const HeroRecord hero = readBack(path("out.hero"), HeroType::FF);
    EXPECT_EQ(fileBytes(path("out.hero")).size(), HeroRecord::Size);
    EXPECT_EQ(hero.materialCode(HeroType::FF), (MaterialCode{0xE0, 0x40}));
    EXPECT_EQ(hero.materialCode(HeroType::FFv3R), MaterialCode{});
    EXPECT_EQ(hero.mesh(), QStringLiteral("custom_characters\\minuteman\\minuteman.nif"));
    // The cone slot is marked unused, but its record bytes stay, so kindCode still reads Ranged.
    EXPECT_FALSE(hero.slotInUse(3)); // the cone attack is gone
    EXPECT_EQ(hero.powerSlot(3).kindCode(), PowerKind::Ranged);
    // The 30 bytes from offset 775 must be exactly "CGenericHero" followed by 18 zero bytes.
    EXPECT_EQ(fileBytes(path("out.hero")).mid(775, 30),
              QByteArray("CGenericHero") + QByteArray(18, '\0'));
}

TEST_F(HeroConvertTest, SameGameKeepsItsOwnMaterialAndTail)
{
    // Within one game, both the game's own material code and the 'q' tail pass through unchanged.
    const QString v3r = writeSource(HeroType::FFv3R, sampleTail('q'));
    ASSERT_TRUE(convertHeroFile(v3r, path("same.hero"), HeroType::FFv3R));
    QByteArray tail;
    HeroRecord hero = readBack(path("same.hero"), HeroType::FFv3R, &tail);
    EXPECT_EQ(hero.materialCode(HeroType::FFv3R), (MaterialCode{0xE0, 0x40}));
    EXPECT_EQ(tail, sampleTail('q'));

    const QString ff = writeSource(HeroType::FF);
    ASSERT_TRUE(convertHeroFile(ff, path("same-ff.hero"), HeroType::FF));
    hero = readBack(path("same-ff.hero"), HeroType::FF);
    EXPECT_EQ(hero.materialCode(HeroType::FF), (MaterialCode{0x00, 0x41}));
}

TEST_F(HeroConvertTest, ReplacesAnExistingDestinationWhole)
{
    // A 9000-byte file shrinks to the FF size. The destination is replaced whole, not overwritten
    // in place with its extra bytes left behind.
    ASSERT_TRUE(putFile(path("out.hero"), QByteArray(9000, 'x')));
    ASSERT_TRUE(convertHeroFile(writeSource(HeroType::FFv3R), path("out.hero"), HeroType::FF));
    EXPECT_EQ(fileBytes(path("out.hero")).size(), HeroRecord::Size);
}

TEST_F(HeroConvertTest, RefusesBadSourcesAndKeepsTheDestination)
{
    // A 100-byte source must be refused with an error naming the file and its size, and a missing
    // source with one naming the file. The "keep me" destination stays untouched after both.
    ASSERT_TRUE(putFile(path("short.hero"), QByteArray(100, '\x01')));
    ASSERT_TRUE(putFile(path("out.hero"), QByteArray("keep me")));
    QString error;
    EXPECT_FALSE(convertHeroFile(path("short.hero"), path("out.hero"), HeroType::FF, &error));
    EXPECT_TRUE(error.contains(QLatin1String("short.hero")) && error.contains(QLatin1String("100")))
        << error.toStdString();
    EXPECT_FALSE(convertHeroFile(path("missing.hero"), path("out.hero"), HeroType::FF, &error));
    EXPECT_TRUE(error.contains(QLatin1String("missing.hero")));
    EXPECT_EQ(fileBytes(path("out.hero")), QByteArray("keep me"));

    // A destination folder that does not exist also fails, with a non-empty error.
    EXPECT_FALSE(convertHeroFile(writeSource(HeroType::FF), path("no/folder/out.hero"),
                                 HeroType::FF, &error));
    EXPECT_FALSE(error.isEmpty());
}
