/*
 * Tests the built command-line program end to end. Each test writes hero files into its own
 * temporary folder, runs the program through runCli or runProgram, and checks the exit code,
 * standard error and the JSON or files it produced. The ExitCodes table sets the contract: 0 for
 * success, 2 for bad arguments or an unknown command, and 1 for a failure on the files themselves.
 * The full-disk test needs a mounted SmallDisk, and without root rights it skips itself.
 */
#include "clirunner.h"
#include "heroexamples.h"
#include "smalldisk.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace cw;
using namespace cw::test;

namespace
{


// Gives each test its own temporary folder, removed with the fixture, so names such as mm.hero or
// x.hero never clash between tests.
class CliTest : public ::testing::Test
{
protected:
    // Stops the test before anything is written when no temporary folder could be made, since
    // every path() below is built on it.
    void SetUp() override { ASSERT_TRUE(mDir.isValid()); }
    QString path(const char *name) const { return mDir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir mDir;
};

} // namespace

TEST_F(CliTest, InfoPrintsTheHeroAsJson)
{
    // The sample FFv3R hero supplies the name, strength, attributes, voice, mesh and the power in
    // slot 2 unchanged; only the fields changed below are set to values the JSON checks can
    // predict.
    HeroRecord hero = sampleHero(HeroType::FFv3R);
    // Stored 9 is expected back as agility 10, the same one-higher level as strength's stored 2
    // becoming 3.
    hero.setStat(HeroStat::Agility, 9);
    hero.setMaterialCode(HeroType::FFv3R, MaterialCode{0x00, 0x00}); // Flesh
    // The JSON check below expects this code to read back as weight 160.
    hero.setWeightCode(0x4297);
    // The skin must survive the file's single-byte encoding and come back from info as the same
    // UTF-8 text.
    hero.setSkin(QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC")); // Windows-1252 bytes E9 80
    // With special code 51, this direct power is expected to be listed with damage type
    // Doppelganger, and reserved30 gets a known byte for the raw fields dump.
    PowerRecord dopple = makePower(QStringLiteral("Mirror"), PowerKind::Direct);
    dopple.setSpecialCode(51);
    dopple.setByte(PowerOffset::reserved30, 0xAB);
    // Slots count from 1 but the powers array from 0, so slot 4 appears at index 3 and slot 5 at
    // index 4.
    hero.setPowerSlot(4, dopple);
    PowerRecord boost = makePower(QStringLiteral("Boost"), PowerKind::Special);
    boost.setSpecialCode(52);
    hero.setPowerSlot(5, boost);
    // FFv3R files carry a tail after the record, so one is passed here.
    ASSERT_TRUE(writeHeroFile(path("mm.hero"), hero, HeroType::FFv3R, sampleTail()));

    const CliRun run = runCli({QStringLiteral("info"), path("mm.hero")});
    // Standard error is printed on failure so a nonzero exit shows its reason.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonParseError parseError;
    const QJsonObject json = QJsonDocument::fromJson(run.out, &parseError).object();
    // Checked before any field is read, because object() of a failed parse is empty and every
    // EXPECT below would fail without a hint; the raw output is printed instead.
    ASSERT_EQ(parseError.error, QJsonParseError::NoError) << run.out.toStdString();

    EXPECT_EQ(json["game"].toString(), QStringLiteral("FFv3R"));
    EXPECT_EQ(json["name"].toString(), QStringLiteral("Minute Man"));
    EXPECT_EQ(json["stats"]["strength"].toInt(), 3); // stored 2 = level 3
    EXPECT_EQ(json["stats"]["agility"].toInt(), 10);
    EXPECT_EQ(json["attributes"].toArray().at(0).toString(), QStringLiteral("ATTRIB_ACROBAT"));
    // Only the first of the five attributes is checked by name.
    EXPECT_EQ(json["attributes"].toArray().size(), 5);
    EXPECT_EQ(json["voice"].toString(), QStringLiteral("MM"));
    EXPECT_EQ(json["aiClass"].toString(), QStringLiteral("CZeroCost"));
    EXPECT_EQ(json["mesh"].toString(),
              QStringLiteral("library\\characters\\minuteman\\minuteman.nif"));
    EXPECT_EQ(json["skin"].toString(), QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC"));
    EXPECT_EQ(json["material"].toString(), QStringLiteral("Flesh"));
    EXPECT_EQ(json["weight"].toInt(), 160);

    const QJsonArray powers = json["powers"].toArray();
    // All ten slots are listed, used or not; index 9 is expected to be unused.
    ASSERT_EQ(powers.size(), 10);
    const QJsonObject shot = powers.at(1).toObject();
    EXPECT_EQ(shot["slot"].toInt(), 2);
    EXPECT_TRUE(shot["inUse"].toBool());
    EXPECT_EQ(shot["name"].toString(), QStringLiteral("Musket Shot"));
    EXPECT_EQ(shot["kind"].toString(), QStringLiteral("ranged"));
    EXPECT_EQ(shot["subKind"].toString(), QStringLiteral("projectile"));
    EXPECT_EQ(shot["level"].toInt(), 5);
    EXPECT_EQ(shot["damageType"].toString(), QStringLiteral("Piercing"));
    EXPECT_EQ(shot["fields"]["epCost"].toInt(), 2);
    EXPECT_EQ(shot["fields"]["kindCode"].toInt(), 2);
    // Each power lists every raw field, PowerFieldCount of them, not only the ones given names
    // above.
    EXPECT_EQ(shot["fields"].toObject().size(), PowerFieldCount);
    const QJsonObject mirror = powers.at(3).toObject();
    EXPECT_EQ(mirror["damageType"].toString(), QStringLiteral("Doppelganger"));
    // left(2) takes the first two hex digits, "ab" for the 0xAB byte set above, and ignores the
    // rest of the field's text.
    EXPECT_EQ(mirror["fields"]["reserved30"].toString().left(2), QStringLiteral("ab"));
    EXPECT_EQ(powers.at(4).toObject()["kind"].toString(), QStringLiteral("special"));
    // Special code 52 on a special power is expected to be named Afterburner.
    EXPECT_EQ(powers.at(4).toObject()["specialType"].toString(), QStringLiteral("Afterburner"));
    EXPECT_FALSE(powers.at(9).toObject()["inUse"].toBool());
}

TEST_F(CliTest, ConvertWritesTheTargetGame)
{
    HeroRecord hero = sampleHero(HeroType::FF);
    // The material is set only in the FF place; after conversion it must be found in the FFv3R
    // place.
    hero.setMaterialCode(HeroType::FF, MaterialCode{0x80, 0x3F});
    ASSERT_TRUE(writeHeroFile(path("ff.hero"), hero, HeroType::FF, QByteArray()));

    CliRun run = runCli({"convert", "--to", "FFv3R", path("ff.hero"), path("v3r.hero")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    HeroRecord converted;
    // The tail starts filled with 0x55, so reading it back as all zeros proves readHeroFile
    // replaced it with the converted file's tail, which convert writes as zeros when the FF source
    // has none.
    QByteArray tail(HeroRecord::TailSize, '\x55');
    const HeroReadResult result = readHeroFile(path("v3r.hero"), converted, tail);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.type, HeroType::FFv3R);
    EXPECT_EQ(tail, QByteArray(HeroRecord::TailSize, '\0'));
    EXPECT_EQ(converted.materialCode(HeroType::FFv3R), (MaterialCode{0x80, 0x3F}));

    run = runCli({"info", path("v3r.hero")});
    ASSERT_EQ(run.exitCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(json["game"].toString(), QStringLiteral("FFv3R"));
    // Through info the same code shows as Metal, tying the raw bytes checked above to the name the
    // JSON uses.
    EXPECT_EQ(json["material"].toString(), QStringLiteral("Metal"));
    EXPECT_EQ(json["mesh"].toString(),
              QStringLiteral("library\\characters\\minuteman\\minuteman.nif"));
}

TEST_F(CliTest, ExitCodes)
{
    // A 10-byte file is too short for any hero; its error is expected to quote that size.
    ASSERT_TRUE(putFile(path("short.hero"), QByteArray(10, 'x')));
    ASSERT_TRUE(
        writeHeroFile(path("ok.hero"), sampleHero(HeroType::FF), HeroType::FF, QByteArray()));
    // Each row gives the arguments, the expected exit code and a text that standard error must
    // contain.
    const struct {
        QStringList args;
        int exitCode;
        const char *stderrHas;
    } cases[] = {
        {{"--help"}, 0, ""},
        {{"convert", "--help"}, 0, ""},
        {{}, 2, "usage"},
        {{"frobnicate"}, 2, "unknown command"},
        {{"info"}, 2, "usage"},
        {{"info", "a.hero", "b.hero"}, 2, "usage"},
        {{"convert", path("ok.hero"), path("x.hero")}, 2, "usage"},
        {{"convert", "--to", "FF3", path("ok.hero"), path("x.hero")}, 2, "FF3"},
        {{"convert", "--to", "FF", "--fast", path("ok.hero"), path("x.hero")}, 2, "usage"},
        {{"info", path("short.hero")}, 1, "10 bytes"},
        {{"info", path("missing.hero")}, 1, "missing.hero"},
        {{"convert", "--to", "FF", path("short.hero"), path("x.hero")}, 1, "short.hero"},
    };
    // Both checks run for each row even when one fails, and the failing arguments are printed with
    // the exit-code check.
    for (const auto &c : cases) {
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.stderrHas)) << run.err.toStdString();
    }
    // No convert row may leave x.hero behind, whether it failed on its arguments or on its input
    // file.
    EXPECT_FALSE(QFile::exists(path("x.hero")));
    EXPECT_TRUE(runCli({"--help"}).out.contains("convert"));
    const CliRun version = runCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The version line is the program name, the CW_VERSION the test is built with, and one
    // newline.
    EXPECT_EQ(version.out, QByteArray("capework-cli " CW_VERSION "\n"));
}

TEST_F(CliTest, FilesThatAreNotHeroesAreRefusedWithoutWaiting)
{
    QByteArray random(HeroRecord::V3rFileSize, '\0');
    // Each byte is derived from its index, so the buffer has the size of an FFv3R file but varied
    // contents.
    for (int i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 2654435761u) >> 11);
    ASSERT_TRUE(putFile(path("random.hero"), random));
    // Opening a FIFO for reading blocks until a writer appears, so the program has to refuse it
    // without opening it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.hero")).constData(), 0600), 0);
    // The destination starts as "old" so each run can show it was left untouched.
    ASSERT_TRUE(putFile(path("out.hero"), "old"));
    const struct {
        const char *file;
        const char *reason;
    } cases[] = {{"random.hero", "does not look like a hero file"},
                 {"pipe.hero", "not a regular file"}};
    for (const auto &c : cases) {
        const QString file = path(c.file);
        for (const QStringList &args :
             {QStringList{"info", file},
              QStringList{"convert", "--to", "FF", file, path("out.hero")},
              QStringList{"report", file, "-o", path("out.hero")}}) {
            // A 10-second limit instead of the default 60: a run stuck on the pipe ends with exit
            // code -1 and fails the check quickly.
            const CliRun run = runProgram(QStringLiteral(CAPEWORK_CLI), args, 10000);
            EXPECT_EQ(run.exitCode, 1) << c.file << " " << args.first().toStdString();
            EXPECT_TRUE(run.err.contains(c.reason)) << run.err.toStdString();
            EXPECT_EQ(fileBytes(path("out.hero")), QByteArray("old"));
        }
    }
}

TEST_F(CliTest, AFullDiskFailsLoudlyAndKeepsTheOldDestination)
{
    // A 256 KiB tmpfs; mounting needs root, so without it the test is skipped rather than failed.
    SmallDisk disk(256);
    if (!disk.isMounted()) {
        GTEST_SKIP() << disk.skipReason();
    }
    ASSERT_TRUE(
        writeHeroFile(path("mm.hero"), sampleHero(HeroType::FF), HeroType::FF, QByteArray()));
    const QString hero = disk.path(QStringLiteral("converted.hero"));
    const QString report = disk.path(QStringLiteral("report.txt"));
    // The old destinations are written before the disk is filled, so the failed runs must leave
    // them as they were.
    const QByteArray oldHero = QByteArray(HeroRecord::Size, 'h');
    const QByteArray oldReport = "the old report\r\n";
    ASSERT_TRUE(putFile(hero, oldHero));
    ASSERT_TRUE(putFile(report, oldReport));
    ASSERT_TRUE(disk.fill());

    const struct {
        QStringList args;
        QString target;
        QByteArray old;
    } cases[] = {
        {{"convert", "--to", "FFv3R", path("mm.hero"), hero}, hero, oldHero},
        {{"report", path("mm.hero"), "-o", report}, report, oldReport},
    };
    for (const auto &c : cases) {
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args.first().toStdString();
        // The message must name both the destination path and the system's text for running out of
        // space.
        EXPECT_TRUE(run.err.contains(c.target.toUtf8())) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("No space left on device")) << run.err.toStdString();
        EXPECT_EQ(fileBytes(c.target), c.old);
    }
    // No temporary file with the .capework-tmp suffix may be left on the small disk; QDir::Hidden
    // also lists names that start with a dot.
    EXPECT_TRUE(QDir(disk.path(QString()))
                    .entryList({QStringLiteral("*.capework-tmp")}, QDir::Files | QDir::Hidden)
                    .isEmpty());
}
