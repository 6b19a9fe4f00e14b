// Runs the built capework-cli's report and export commands on heroes and DAT
// folders the test makes.
#include "datfixture.h"

#include "clirunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace cw
{
namespace
{

using namespace testing;
using cw::test::CliRun;
using cw::test::runCli;

// Each test gets a fresh temporary folder: "Heroes" holds one hero file, mm.hero, and "Data" is
// only a path until a test calls makeDatFolder, so commands pointed at it before then see a
// missing folder.
class DatExportCliTest : public ::testing::Test
{
protected:
    // Builds the FF hero "Minute Man" with two powers and writes it to hero1() before any test
    // body runs.
    void SetUp() override
    {
        // If the temporary folder can't be made, this fatal failure in SetUp keeps the test body
        // from running.
        ASSERT_TRUE(mTemp.isValid());
        mDat = mTemp.filePath(QStringLiteral("Data"));
        mHeroes = mTemp.filePath(QStringLiteral("Heroes"));
        QDir().mkpath(mHeroes);
        HeroRecord hero = makeHero(QStringLiteral("Minute Man"), HeroType::FF);
        hero.setPowerSlot(1, makePower("Punch", PowerKind::Melee));
        // The second power's name is 27 'p' characters. The send-to-dat test expects a warning on
        // stderr, and dat-list must give this name back whole.
        hero.setPowerSlot(2, makePower(QByteArray(27, 'p').constData(), PowerKind::Area));
        QFile file(hero1());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The QFile closes when SetUp returns, so the bytes are on disk before any command reads
        // them.
        file.write(hero.bytes());
    }

    QString hero1() const { return QDir(mHeroes).filePath(QStringLiteral("mm.hero")); }
    // Takes a Latin-1 name, which may hold a subfolder such as "Lang/English/strings.txt".
    QString dat(const char *name) const { return QDir(mDat).filePath(QLatin1String(name)); }

    QTemporaryDir mTemp;
    QString mDat;
    QString mHeroes;
};

// The report written with -o and the report on stdout must match byte for byte. Lines end in CRLF
// with fixed leading spaces.
TEST_F(DatExportCliTest, ReportToFileAndStdout)
{
    const QString out = mTemp.filePath(QStringLiteral("mm.txt"));
    const CliRun toFile = runCli({QStringLiteral("report"), hero1(), QStringLiteral("-o"), out});
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err.constData();
    const QByteArray text = readAll(out);
    EXPECT_TRUE(text.contains("\r\n Hero File: Minute Man\r\n"));
    EXPECT_TRUE(text.contains("\r\n     File Type:    FF\r\n"));
    EXPECT_TRUE(text.contains("\r\n     Punch (Melee):\r\n"));
    const CliRun toStdout = runCli({QStringLiteral("report"), hero1()});
    ASSERT_EQ(toStdout.exitCode, 0);
    EXPECT_EQ(toStdout.out, text);
    // A command missing its arguments exits with 2, while failures at run time exit with 1 in the
    // tests below.
    EXPECT_EQ(runCli({QStringLiteral("report")}).exitCode, 2);
}

TEST_F(DatExportCliTest, SendToDatWritesTheRecordsAndWarnsAboutLongNames)
{
    makeDatFolder(mDat);
    const CliRun run =
        runCli({QStringLiteral("send-to-dat"), hero1(), mDat, QStringLiteral("--prefix"),
                QStringLiteral("MM"), QStringLiteral("--health=50")});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.out.contains("Hero info has being sent to DAT files"));
    EXPECT_TRUE(run.out.contains("Game data backed up in")) << run.out.constData();
    EXPECT_TRUE(run.err.contains("warning"));
    // The character key is the hero name with its space turned into an underscore, and the stored
    // record is 1020 bytes long.
    EXPECT_EQ(fetchRaw(dat("characters.dat"), "Minute_Man").value_or("").size(), 1020);
    // One key for each of the hero's two powers.
    EXPECT_EQ(keyCount(dat("powers.dat")), 2);
    // The --health=50 option shows up as the text "health" at offset 388 of the objects.dat
    // record.
    EXPECT_EQ(fetchRaw(dat("objects.dat"), "Minute_Man").value_or("").mid(388, 6), "health");
    EXPECT_TRUE(fetchRaw(dat("res.dat"), "animportrait_Minute_Man").has_value());

    // An unaccepted --pickup value is a usage error (exit 2), like missing arguments.
    EXPECT_EQ(runCli({QStringLiteral("send-to-dat"), hero1(), mDat, QStringLiteral("--pickup"),
                      QStringLiteral("123456")})
                  .exitCode,
              2);
    // Removing a database makes the check before the first write fail. The run exits with 1, names
    // the file and says nothing was written.
    QFile::remove(dat("objects.dat"));
    const CliRun failing = runCli({QStringLiteral("send-to-dat"), hero1(), mDat});
    EXPECT_EQ(failing.exitCode, 1);
    EXPECT_TRUE(failing.err.contains("objects.dat does not exist")) << failing.err.constData();
    EXPECT_TRUE(failing.err.contains("Nothing was written")) << failing.err.constData();
}

// With --prefix-count 3, power keys take the first three letters of the hero name: "Minute Man"
// gives "Min", so Punch is stored as "Min_Punch".
TEST_F(DatExportCliTest, BatchSendCountsAndFails)
{
    makeDatFolder(mDat);
    const CliRun run =
        runCli({QStringLiteral("batch-send"), mHeroes, mDat, QStringLiteral("--prefix-count"),
                QStringLiteral("3"), QStringLiteral("--scary"), QStringLiteral("2")});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    // Stdout starts with the backup line and ends with the count of imported hero files.
    EXPECT_TRUE(run.out.endsWith("\n1 hero Files have been imported to DAT files\n"))
        << run.out.constData();
    EXPECT_TRUE(run.out.startsWith("Game data backed up in ")) << run.out.constData();
    EXPECT_TRUE(fetchRaw(dat("powers.dat"), "Min_Punch").has_value());
    EXPECT_EQ(fetchRaw(dat("objects.dat"), "Minute_Man").value_or("").mid(460, 5), "scary");

    // One missing database fails the whole batch before any hero is sent.
    QFile::remove(dat("characters.dat"));
    const CliRun failing = runCli({QStringLiteral("batch-send"), mHeroes, mDat});
    EXPECT_EQ(failing.exitCode, 1);
    EXPECT_TRUE(failing.err.contains("characters.dat does not exist")) << failing.err.constData();
    // A DAT folder that doesn't exist parses as valid arguments, so it fails at run time with 1,
    // not 2.
    EXPECT_EQ(runCli({QStringLiteral("batch-send"), mHeroes, mTemp.filePath(QStringLiteral("no"))})
                  .exitCode,
              1);
}

TEST_F(DatExportCliTest, BackupsListsAndRestorePutsBack)
{
    makeDatFolder(mDat);
    // makeDatFolder leaves characters.dat empty, so this is the empty file that restore must give
    // back.
    const QByteArray before = readAll(dat("characters.dat"));
    ASSERT_EQ(runCli({QStringLiteral("send-to-dat"), hero1(), mDat}).exitCode, 0);
    ASSERT_NE(readAll(dat("characters.dat")), before);

    const CliRun listed = runCli({QStringLiteral("backups"), mDat});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.constData();
    // Exactly one backup, made by the single send above.
    const QList<QByteArray> lines = listed.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 1) << listed.out.constData();
    EXPECT_TRUE(lines[0].contains("characters.dat, powers.dat, objects.dat, res.dat"));
    // makeDatFolder makes no language file, so the backup records strings.txt as absent.
    EXPECT_TRUE(lines[0].contains("(absent: Lang/English/strings.txt)"));
    // The backup name is the text before the first space of its line.
    const QString name = QString::fromUtf8(lines[0].left(lines[0].indexOf(' ')));

    // Restore first backs up the current data, which can undo the restore, then puts the chosen
    // backup's bytes back.
    const CliRun restored = runCli({QStringLiteral("restore"), mDat, name});
    ASSERT_EQ(restored.exitCode, 0) << restored.err.constData();
    EXPECT_TRUE(restored.out.contains("Game data before the restore backed up in"));
    EXPECT_EQ(readAll(dat("characters.dat")), before);
    // strings.txt didn't exist when the backup was made, so restore deletes it.
    EXPECT_FALSE(QFile::exists(dat("Lang/English/strings.txt")));
    // Two backups now: the send's and the one restore made first.
    EXPECT_EQ(runCli({QStringLiteral("backups"), mDat}).out.trimmed().split('\n').size(), 2);

    const CliRun unknown = runCli({QStringLiteral("restore"), mDat, QStringLiteral("nosuch")});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains("no backup")) << unknown.err.constData();
    EXPECT_EQ(runCli({QStringLiteral("restore"), mDat}).exitCode, 2);
    EXPECT_EQ(runCli({QStringLiteral("backups")}).exitCode, 2);
}

// A copy of the program beside a library whose writes under "Broken" keys
// fail: a failure in the middle of the records makes the run fail.
TEST_F(DatExportCliTest, SendToDatFailsWhenAMiddleRecordFails)
{
    const QString bin = mTemp.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    // The program copy is placed in "bin", and the fake library is copied next to it under
    // ZELGDBM_FILE_NAME.
    const QString program = QDir(bin).filePath(QFileInfo(QStringLiteral(CAPEWORK_CLI)).fileName());
    ASSERT_TRUE(QFile::copy(QStringLiteral(CAPEWORK_CLI), program));
    ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_ZELGDBM),
                            QDir(bin).filePath(QStringLiteral(ZELGDBM_FILE_NAME))));
    makeDatFolder(mDat);
    HeroRecord hero = makeHero(QStringLiteral("Minute Man"), HeroType::FF);
    // Each power goes into the first free slot of 1 to 3, so Punch, Broken and Kick fill slots 1,
    // 2 and 3. This overwrites the hero SetUp wrote.
    for (const char *power : {"Punch", "Broken", "Kick"})
        hero.setPowerSlot(hero.slotInUse(1) ? (hero.slotInUse(2) ? 3 : 2) : 1,
                          makePower(power, PowerKind::Melee));
    QFile file(hero1());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(hero.bytes());
    // Closed so the bytes are on disk before the copied program reads the file.
    file.close();

    const CliRun run =
        test::runProgram(program, {QStringLiteral("send-to-dat"), hero1(), mDat,
                                   QStringLiteral("--prefix"), QStringLiteral("MM")});
    // The failed power record fails the run even though the records after it are still written:
    // exit 1, "error 4 writing" naming powers.dat, and no success line.
    EXPECT_EQ(run.exitCode, 1) << run.out.constData() << run.err.constData();
    EXPECT_TRUE(run.err.contains("error 4 writing")) << run.err.constData();
    EXPECT_TRUE(run.err.contains("powers.dat")) << run.err.constData();
    EXPECT_FALSE(run.out.contains("Hero info has being sent")) << run.out.constData();
}

TEST_F(DatExportCliTest, DatListAndImportReadTheHeroBack)
{
    makeDatFolder(mDat);
    ASSERT_EQ(runCli({QStringLiteral("send-to-dat"), hero1(), mDat, QStringLiteral("--prefix"),
                      QStringLiteral("MM"), QStringLiteral("--health=50")})
                  .exitCode,
              0);
    const CliRun list = runCli({QStringLiteral("dat-list"), mDat});
    ASSERT_EQ(list.exitCode, 0) << list.err.constData();
    // dat-list prints one JSON object whose "characters" array has an entry for each stored
    // character.
    const QJsonObject json = QJsonDocument::fromJson(list.out).object();
    const QJsonArray characters = json.value(QStringLiteral("characters")).toArray();
    ASSERT_EQ(characters.size(), 1) << list.out.constData();
    const QJsonObject mm = characters.first().toObject();
    EXPECT_EQ(mm.value(QStringLiteral("key")).toString(), QStringLiteral("Minute_Man"));
    EXPECT_EQ(mm.value(QStringLiteral("name")).toString(), QStringLiteral("Minute Man"));
    EXPECT_EQ(mm.value(QStringLiteral("game")).toString(), QStringLiteral("FF"));
    // Power names come back without the "MM" prefix used to store them.
    EXPECT_EQ(mm.value(QStringLiteral("powers")).toArray(),
              (QJsonArray{QStringLiteral("Punch"), QString(27, u'p')}));

    const QString out = mTemp.filePath(QStringLiteral("back.hero"));
    const CliRun import =
        runCli({QStringLiteral("import"), mDat, QStringLiteral("Minute_Man"), out});
    ASSERT_EQ(import.exitCode, 0) << import.err.constData();
    // Import reports the level, the health override and the --prefix option that would send the
    // hero the same way again.
    EXPECT_TRUE(import.out.contains("level 1")) << import.out.constData();
    EXPECT_TRUE(import.out.contains("health override 50")) << import.out.constData();
    EXPECT_TRUE(import.out.contains("--prefix \"MM\"")) << import.out.constData();
    HeroRecord back;
    QByteArray tail;
    // readHeroFile returns a status with ok and puts any bytes after the record into tail.
    ASSERT_TRUE(readHeroFile(out, back, tail).ok);
    EXPECT_EQ(back.name(), QStringLiteral("Minute Man"));
    EXPECT_EQ(back.powerSlot(1).powerName(), QStringLiteral("Punch"));
    EXPECT_EQ(back.mesh(), QStringLiteral("library\\characters\\hero\\character.nif"));

    const CliRun missing = runCli({QStringLiteral("import"), mDat, QStringLiteral("Nobody"), out});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("no character with the key")) << missing.err.constData();
    // Too few arguments give 2 for both import and dat-list. A DAT folder that doesn't exist gives
    // 1.
    EXPECT_EQ(runCli({QStringLiteral("import"), mDat}).exitCode, 2);
    EXPECT_EQ(runCli({QStringLiteral("dat-list")}).exitCode, 2);
    EXPECT_EQ(runCli({QStringLiteral("dat-list"), mTemp.filePath(QStringLiteral("none"))}).exitCode,
              1);
}

} // namespace
} // namespace cw
