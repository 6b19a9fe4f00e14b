/*
 * Tests BatchConverter with gtest on hero files written into a temporary folder. SetUp writes an
 * FFv3R hero and an FF hero with chosen power slots, meshes and material codes. It also writes
 * entries that must fail or be skipped: a file too short to be a hero, a file whose extension is
 * upper case, a text file, and a folder whose name ends in "hero". The tests convert lists of
 * names to one type or the other and read the results back through HeroRecord::fromBytes. They
 * check the summary, change log, failure list and the bytes left in the destination folder.
 */
#include "batchconverter.h"
#include "herorecord.h"
#include "testarchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cw;
using cw::test::readAll;
using cw::test::writeFile;

namespace
{

// Byte offsets inside one power slot that these tests read or write: name, EP cost, kind and
// subkind.
constexpr int nameAt = 0, epCostAt = 121, kindAt = 132, subKindAt = 136;

// Writes a slot's raw bytes directly. The name is padded with NULs to 30 bytes, so "Beam" gets 26
// NULs.
void setSlot(HeroRecord &hero, int n, const QByteArray &name, int kind, int subKind, int epCost)
{
    const int at = HeroRecord::slotOffset(n);
    hero.setRaw(at + nameAt, name + QByteArray(30 - name.size(), '\0'));
    hero.setByte(at + kindAt, kind);
    hero.setByte(at + subKindAt, subKind);
    hero.setByte(at + epCostAt, epCost);
}

class BatchConverterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        QDir().mkpath(source());
        QDir().mkpath(destination());

        // An FFv3R hero: a cone attack, a beam costing 2, a metal body, its own tail.
        HeroRecord ace;
        ace.setName("Ace");
        ace.setMesh("library\\characters\\ace\\character.nif");
        // Slot 1 (kind 2, subkind 4) is the cone attack that conversion to FF removes. Slot 2
        // (kind 2, subkind 1, cost 2) is the beam whose cost ToFFv3R expects raised to 4.
        setSlot(ace, 1, "Cone of Cold", 2, 4, 5);
        setSlot(ace, 2, "Beam", 2, 1, 2);
        ace.setMaterialCode(HeroType::FFv3R, {0x80, 0x3F});
        // The 256-byte 0xAB tail lets ToFFv3R check that an FFv3R source keeps its own tail.
        ASSERT_TRUE(
            writeHeroFile(source() + "/ace.hero", ace, HeroType::FFv3R, QByteArray(256, '\xAB')));

        // An FF hero: a power costing 7, a stone body.
        HeroRecord bob;
        bob.setName("Bob");
        bob.setMesh("custom_characters\\bob\\character.nif");
        setSlot(bob, 1, "Punch", 1, 0, 7);
        bob.setMaterialCode(HeroType::FF, {0x00, 0x40});
        // An FF hero is written with no tail, so its source file is only the record.
        ASSERT_TRUE(writeHeroFile(source() + "/bob.hero", bob, HeroType::FF, QByteArray()));

        // short.hero (100 bytes) is listed but must fail. x.HERO is not listed, because the match
        // is on lower-case "hero". notes.txt is ignored, and the superhero folder is listed and
        // must fail.
        writeFile(source() + "/short.hero", QByteArray(100, 'x'));
        writeFile(source() + "/x.HERO", QByteArray(4976, '\0'));
        writeFile(source() + "/notes.txt", "x");
        QDir().mkpath(source() + "/superhero");
    }
    QString source() const { return mDir.filePath("src"); }
    QString destination() const { return mDir.filePath("dst"); }
    // Reads a converted destination file back as a record.
    HeroRecord converted(const QString &name) const
    {
        return HeroRecord::fromBytes(readAll(destination() + "/" + name));
    }

    QTemporaryDir mDir;
};

TEST_F(BatchConverterTest, HeroListTakesEntriesEndingInHero)
{
    // The superhero folder is listed because only the name is matched, not whether the entry is a
    // file.
    EXPECT_EQ(BatchConverter::heroList(source()),
              QStringList({"ace.hero", "bob.hero", "short.hero", "superhero"}));
    // Windows' order: names without regard to case.
    writeFile(source() + "/B.hero", QByteArray(4976, '\0'));
    // a.hero sorts before ace.hero and B.hero before bob.hero, ignoring case.
    writeFile(source() + "/a.hero", QByteArray(4976, '\0'));
    EXPECT_EQ(BatchConverter::heroList(source()),
              QStringList({"a.hero", "ace.hero", "B.hero", "bob.hero", "short.hero", "superhero"}));
    // A missing folder or an empty path gives an empty list rather than an error.
    EXPECT_TRUE(BatchConverter::heroList(mDir.filePath("nowhere")).isEmpty());
    EXPECT_TRUE(BatchConverter::heroList(QString()).isEmpty());
}

TEST_F(BatchConverterTest, ToFF)
{
    BatchConverter batch;
    batch.convert(source(), destination(), {"ace.hero", "bob.hero"}, HeroType::FF);
    EXPECT_EQ(batch.summary(HeroType::FF), QString("2 Hero Files converted to FF"));

    const QByteArray aceFile = readAll(destination() + "/ace.hero");
    // The FF result is exactly HeroRecord::Size bytes, so the FFv3R tail is dropped.
    EXPECT_EQ(aceFile.size(), HeroRecord::Size);
    const HeroRecord ace = converted("ace.hero");
    // Byte 18 reads 19 after conversion to FF, and 20 after conversion to FFv3R (see ToFFv3R).
    EXPECT_EQ(ace.byte(18), 19);
    EXPECT_FALSE(ace.slotInUse(1)) << "the cone attack is removed";
    EXPECT_TRUE(ace.slotInUse(2));
    // For FF the mesh path moves from library\characters to custom_characters; ToFFv3R checks the
    // reverse.
    EXPECT_EQ(ace.mesh(), QString("custom_characters\\ace\\character.nif"));
    // The FFv3R material moves to the FF place and the FFv3R place is cleared to zero.
    EXPECT_EQ(ace.materialCode(HeroType::FF), (MaterialCode{0x80, 0x3F}));
    EXPECT_EQ(ace.materialCode(HeroType::FFv3R), (MaterialCode{0x00, 0x00}));

    // What changed beyond the game, file by file, for the final message.
    EXPECT_EQ(batch.changeLog(),
              QStringList({"ace.hero:",
                           "    Mesh: \"library\\characters\\ace\\character.nif\" becomes "
                           "\"custom_characters\\ace\\character.nif\"",
                           "    Power 1 \"Cone of Cold\": removed: FF has no cone attacks"}));

    // Already an FF hero: its own material stays.
    const HeroRecord bob = converted("bob.hero");
    EXPECT_EQ(bob.materialCode(HeroType::FF), (MaterialCode{0x00, 0x40}));
    EXPECT_EQ(bob.mesh(), QString("custom_characters\\bob\\character.nif"));
}

TEST_F(BatchConverterTest, ToFFv3R)
{
    BatchConverter batch;
    // The source folder ends in a slash and the names come in reverse order; both must still
    // convert.
    batch.convert(source() + "/", destination(), {"bob.hero", "ace.hero"}, HeroType::FFv3R);
    EXPECT_EQ(batch.summary(HeroType::FFv3R), QString("2 Hero Files converted to FFv3R"));

    const QByteArray bobFile = readAll(destination() + "/bob.hero");
    ASSERT_EQ(bobFile.size(), HeroRecord::V3rFileSize);
    const HeroRecord bob = HeroRecord::fromBytes(bobFile);
    EXPECT_EQ(bob.byte(18), 20);
    // Bob's EP cost of 7 is written as 6 for FFv3R.
    EXPECT_EQ(bob.byte(HeroRecord::slotOffset(1) + epCostAt), 6);
    EXPECT_EQ(bob.mesh(), QString("library\\characters\\bob\\character.nif"));
    EXPECT_EQ(bob.materialCode(HeroType::FFv3R), (MaterialCode{0x00, 0x40}));
    // The FFv3R file is the record followed by a 256-byte tail, which is all zeros for an FF
    // source.
    EXPECT_EQ(bobFile.mid(HeroRecord::Size), QByteArray(256, '\0')) << "an FF source has no tail";

    const QByteArray aceFile = readAll(destination() + "/ace.hero");
    const HeroRecord ace = HeroRecord::fromBytes(aceFile);
    EXPECT_EQ(ace.byte(HeroRecord::slotOffset(2) + epCostAt), 4) << "EP cost 2 is raised to 4";
    EXPECT_EQ(ace.materialCode(HeroType::FFv3R), (MaterialCode{0x80, 0x3F}))
        << "keeps its own material";
    EXPECT_EQ(aceFile.mid(HeroRecord::Size), QByteArray(256, '\xAB')) << "keeps its own tail";
}

TEST_F(BatchConverterTest, FailuresDoNotStopTheBatch)
{
    // Existing destination files: the failing short.hero must keep its old content, while the
    // converted bob.hero replaces a 6000-byte file.
    writeFile(destination() + "/short.hero", "old destination");
    writeFile(destination() + "/bob.hero", QByteArray(6000, 'o'));
    BatchConverter batch;
    // The whole heroList is converted. ace and bob succeed, while short.hero and the superhero
    // folder fail and are reported in list order.
    batch.convert(source(), destination(), BatchConverter::heroList(source()), HeroType::FF);
    EXPECT_EQ(batch.convertedCount(), 2);
    ASSERT_EQ(batch.failures().size(), 2);
    EXPECT_EQ(batch.failures().at(0).name, QString("short.hero"));
    EXPECT_EQ(batch.failures().at(1).name, QString("superhero"));
    EXPECT_TRUE(batch.summary(HeroType::FF)
                    .startsWith("2 Hero Files converted to FF; 2 failed:\nshort.hero: "))
        << batch.summary(HeroType::FF).toStdString();
    EXPECT_EQ(readAll(destination() + "/short.hero"), "old destination");
    EXPECT_EQ(readAll(destination() + "/bob.hero").size(), HeroRecord::Size)
        << "replaced, not overwritten";
}

TEST_F(BatchConverterTest, FilesThatAreNotHeroesAreListedAmongTheFailures)
{
    // The file has the size of an FFv3R file but varied bytes, so only a check of its contents can
    // reject it.
    QByteArray random(HeroRecord::V3rFileSize, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 2654435761u) >> 11);
    writeFile(source() + "/random.hero", random);
    writeFile(destination() + "/random.hero", "old destination");
    BatchConverter batch;
    batch.convert(source(), destination(), {"ace.hero", "random.hero"}, HeroType::FF);
    EXPECT_EQ(batch.convertedCount(), 1);
    ASSERT_EQ(batch.failures().size(), 1);
    EXPECT_EQ(batch.failures().at(0).name, QString("random.hero"));
    EXPECT_TRUE(batch.summary(HeroType::FF).contains("does not look like a hero file"))
        << batch.summary(HeroType::FF).toStdString();
    // A rejected source leaves the existing destination file untouched.
    EXPECT_EQ(readAll(destination() + "/random.hero"), "old destination");
}

TEST_F(BatchConverterTest, SummaryCountsAndProgressCanStop)
{
    BatchConverter batch;
    batch.convert(source(), destination(), {}, HeroType::FF);
    EXPECT_EQ(batch.summary(HeroType::FF), QString("0 Hero Files converted to FF"));
    batch.convert(source(), destination(), {"bob.hero"}, HeroType::FF);
    EXPECT_EQ(batch.summary(HeroType::FF), QString("1 Hero File converted to FF"));

    // The callback allows the call with done 0 and refuses once done reaches 1, so the batch stops
    // after ace.hero.
    batch.setProgress([](int done, int, const QString &) { return done < 1; });
    batch.convert(source(), destination(), {"ace.hero", "bob.hero"}, HeroType::FFv3R);
    EXPECT_TRUE(batch.wasStopped());
    // One converted file, not a running total across the three calls, shows that each convert call
    // starts counting afresh.
    EXPECT_EQ(batch.convertedCount(), 1);
}

TEST(BatchConverterPaths, OneSeparatorBetweenFolderAndName)
{
    // A separator is added only when the folder lacks one, and a folder ending in a backslash
    // keeps that separator.
    EXPECT_EQ(BatchConverter::pathIn("/h", "a.hero"), QString("/h/a.hero"));
    EXPECT_EQ(BatchConverter::pathIn("/h/", "a.hero"), QString("/h/a.hero"));
    EXPECT_EQ(BatchConverter::pathIn("C:\\h\\", "a.hero"), QString("C:\\h\\a.hero"));
}

} // namespace
