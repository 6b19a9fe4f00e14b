// Send to DAT and batch send as units of work: the checks before the first
// write, whole language lines, names, every failed record, and the backups.
#include "batchsend.h"
#include "datfixture.h"
#include "datfoldertest.h"
#include "faultydatabase.h"
#include "gamedatabackup.h"
#include "languagefile.h"
#include "sendtodat.h"
#include "zelgdbmlibrary.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QMap>
#include <QTemporaryDir>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

namespace cw
{
namespace
{

using namespace testing;

// Every file under `folder` with its bytes, by relative path.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    // Hidden makes dot files count, so nothing written anywhere under the folder escapes the
    // comparison.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are relative paths, so snapshots taken in different runs compare equal when the
        // bytes match.
        files.insert(QDir(folder).relativeFilePath(path), readAll(path));
    }
    return files;
}

// The snapshot without the backups folder.
QMap<QString, QByteArray> gameFiles(const QString &folder)
{
    QMap<QString, QByteArray> files = snapshot(folder);
    // Sends make backups under "capework-backups/", so only game files are left for before/after
    // comparisons.
    files.removeIf([](const auto &entry) { return entry.key().startsWith(u"capework-backups/"); });
    return files;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Makes the parent folders, so nested paths such as the language file can be written straight
    // away.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // An ASSERT in this void helper returns only from the helper. The calling test goes on
    // running.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Public: the table of spoilt folders below works on the fixture.
class ExportUnitTest : public DatFolderTest
{
public:
    QString strings() const { return dat("Lang/English/strings.txt"); }

    // Three powers in slots 1 to 3: Punch and Kick (Melee) and Zap (Direct).
    static HeroRecord hero(const QString &name = QStringLiteral("Minute Man"))
    {
        HeroRecord h = makeHero(name, HeroType::FF);
        h.setPowerSlot(1, makePower("Punch", PowerKind::Melee));
        h.setPowerSlot(2, makePower("Kick", PowerKind::Melee));
        h.setPowerSlot(3, makePower("Zap", PowerKind::Direct));
        return h;
    }

    // The dialog and main hero names are the same, and powers get the prefix "MM".
    SendToDatRequest request(const QString &name = QStringLiteral("Minute Man")) const
    {
        SendToDatRequest r;
        r.datFolder = mDat;
        r.dialogHeroName = name;
        r.mainHeroName = name;
        r.prefix = QStringLiteral("MM");
        r.templateClass = QStringLiteral("GAME_OBJ_HERO");
        return r;
    }

    SendToDatResult send(const HeroRecord &h, const SendToDatRequest &r)
    {
        // Every send in a test shares mBackups, which decides whether a DAT folder has already
        // been backed up.
        return sendHeroToDat(mLibrary, h, r, mBackups);
    }

    BatchSendResult batch(GameDatabase &database, QStringList *errors = nullptr)
    {
        BatchSendRequest r;
        r.datFolder = mDat;
        r.heroFolder = mHeroes;
        BatchSendObserver observer;
        // The lambda captures the pointer by value, so a null errors pointer just drops the
        // messages.
        observer.error = [errors](const QString &m) {
            if (errors)
                errors->append(m);
        };
        return batchSendToDat(database, r, observer, mBackups);
    }

    void writeHeroFile(const char *name, const HeroRecord &h)
    {
        writeFile(QDir(mHeroes).filePath(QLatin1String(name)), h.bytes());
    }

    // Shared by all sends and batches of one test: a second send to the same folder makes no new
    // backup.
    GameDataBackups mBackups;
};

TEST_F(ExportUnitTest, AFailedCheckWritesNothingAnywhereAndNamesTheFile)
{
    // A table of ways to spoil a DAT folder, each with the file name the error must mention.
    const struct {
        const char *name;
        std::function<void(ExportUnitTest &)> spoil;
        const char *mentioned;
    } cases[] = {
        {"missing database", [](ExportUnitTest &t) { QFile::remove(t.dat("objects.dat")); },
         "objects.dat"},
        {"not a database",
         [](ExportUnitTest &t) { writeFile(t.dat("characters.dat"), QByteArray(4096, 'x')); },
         "characters.dat"},
        {"damaged database",
         [](ExportUnitTest &t) {
             // Enough keys for several buckets, then cut in the middle.
             for (int i = 0; i < 300; ++i)
                 ASSERT_EQ(t.mLibrary.write(t.dat("powers.dat"), "key" + QByteArray::number(i),
                                            QByteArray(100, 'v') + "UDT~"),
                           0);
             // Cutting the file in half goes through the stored records, so it no longer reads as
             // a whole database.
             QFile file(t.dat("powers.dat"));
             ASSERT_TRUE(file.resize(file.size() / 2));
         },
         "powers.dat"},
        {"language folder blocked", [](ExportUnitTest &t) { writeFile(t.dat("Lang"), "x"); },
         "strings.txt"},
        {"language file is a folder", [](ExportUnitTest &t) { QDir().mkpath(t.strings()); },
         "strings.txt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh folder so that one case's damage doesn't carry into the
        // next.
        QDir(mDat).removeRecursively();
        makeDatFolder(mDat);
        c.spoil(*this);
        // Taken after spoiling, so the check is that the send changed nothing, not that the folder
        // is empty.
        const QMap<QString, QByteArray> before = snapshot(mDat);

        const SendToDatResult result = send(hero(), request());
        EXPECT_TRUE(result.wroteNothing());
        EXPECT_TRUE(result.message().contains(QLatin1String(c.mentioned)))
            << qPrintable(result.message());
        EXPECT_TRUE(result.message().contains(QStringLiteral("Nothing was written")));
        EXPECT_EQ(snapshot(mDat), before);

        // The same a.hero is rewritten in each case, so the batch always sees exactly one hero.
        writeHeroFile("a.hero", hero());
        const BatchSendResult batched = batch(mLibrary);
        EXPECT_TRUE(batched.setupError.contains(QLatin1String(c.mentioned)))
            << qPrintable(batched.setupError);
        EXPECT_EQ(batched.sent, 0);
        EXPECT_EQ(snapshot(mDat), before);
    }
}

TEST_F(ExportUnitTest, LanguageLinesAreAppendedWholeAfterAHalfLastLine)
{
    // Three lines for the hero (name, short description, bio) and two for each power, with power
    // keys prefixed "MM ".
    const QByteArray lines = "Minute Man_01, Minute Man\r\n"
                             "Minute Man_desc_01, Minute Man short description\r\n"
                             "Minute Man_desc_02, Minute Man bio\r\n"
                             "MM Punch_01, Punch\r\n"
                             "MM Punch_desc_01, Punch description\r\n"
                             "MM Kick_01, Kick\r\n"
                             "MM Kick_desc_01, Kick description\r\n"
                             "MM Zap_01, Zap\r\n"
                             "MM Zap_desc_01, Zap description\r\n";
    const struct {
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"old\r\nhalf line", "old\r\nhalf line\r\n"}, // a half line is made whole, not lost
        {"old\r\nend torn\r", "old\r\nend torn\r\n"}, // only the LF was missing
        {"unix line\n", "unix line\n"},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before.constData());
        QDir(mDat).removeRecursively();
        makeDatFolder(mDat);
        writeFile(strings(), c.before);
        const SendToDatResult result = send(hero(), request());
        ASSERT_TRUE(result.succeeded()) << qPrintable(result.message());
        // The file is its repaired old content followed by the new lines.
        EXPECT_EQ(readAll(strings()), c.after + lines);
    }
}

#ifdef Q_OS_LINUX
TEST_F(ExportUnitTest, AnAppendThatFailsIsCutOffAgain)
{
    makeDatFolder(mDat);
    writeFile(strings(), "old line\r\n");
    LanguageFile language;
    QString error;
    ASSERT_TRUE(language.open(mDat, &error)) << qPrintable(error);

    // A file size limit stands in for a full disk: the write lands in part.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // The file already holds 10 bytes, so with a limit of 20 only 10 of the 202 appended bytes can
    // land.
    small.rlim_cur = 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool appended = language.append(QByteArray(200, 'x') + "\r\n", &error);
    // The limit is restored before any check runs, so later writes by the test framework aren't
    // cut.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(appended);
    EXPECT_TRUE(error.contains(QStringLiteral("strings.txt"))) << qPrintable(error);
    language.close();
    // append truncated the file back to its size before the failed write.
    EXPECT_EQ(readAll(strings()), QByteArray("old line\r\n"));
}

TEST_F(ExportUnitTest, ABatchStopsWhenTheLanguageFileIsFull)
{
    makeDatFolder(mDat);
    // The language file ends just below a file size limit that the small
    // databases stay under: the first hero's lines no longer fit.
    constexpr rlim_t limit = 256 * 1024;
    QByteArray filler;
    // Lines of 37 bytes are added until the filler is within 200 bytes of the limit. The first
    // hero's language lines are longer than the room left.
    while (filler.size() < qsizetype(limit) - 200)
        filler += "filler_01, A line of the game's own\r\n";
    writeFile(strings(), filler);
    writeHeroFile("a.hero", hero(QStringLiteral("First")));
    writeHeroFile("b.hero", hero(QStringLiteral("Second")));

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = limit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const BatchSendResult result = batch(mLibrary);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(result.succeeded());
    // The first hero's records go in but its language lines fail, so the batch counts one hero and
    // stops before the second.
    EXPECT_EQ(result.sent, 1);
    EXPECT_TRUE(result.languageError.contains(QStringLiteral("strings.txt")))
        << qPrintable(result.languageError);
    EXPECT_TRUE(result.message().contains(result.languageError));
    EXPECT_TRUE(fetchRaw(dat("characters.dat"), "First").has_value());
    EXPECT_FALSE(fetchRaw(dat("characters.dat"), "Second").has_value());
    // The partly written lines were cut off again.
    EXPECT_EQ(readAll(strings()), filler); // no half line left behind

    // A pipe or device in the language file's place is refused up front.
    QFile::remove(strings());
    // A link to /dev/null is refused by the check before any write.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), strings()));
    const SendToDatResult sent = send(hero(), request());
    EXPECT_TRUE(sent.wroteNothing());
    EXPECT_TRUE(sent.message().contains(QStringLiteral("not a regular file")))
        << qPrintable(sent.message());
}
#endif

TEST_F(ExportUnitTest, ControlCharactersInNamesBecomeSpaces)
{
    makeDatFolder(mDat);
    HeroRecord h = hero();
    // CR, LF and tab become spaces: "Pu\r\nnch" is keyed "MM Pu  nch" and "Kick\t" is keyed "MM
    // Kick ".
    h.setPowerSlot(1, makePower("Pu\r\nnch", PowerKind::Melee));
    h.setPowerSlot(2, makePower("Kick\t", PowerKind::Melee));
    // An empty slot 3, so Zap writes neither records nor lines.
    h.setPowerSlot(3, PowerRecord());
    SendToDatRequest r = request(QStringLiteral("Minute\r\nMan"));
    const SendToDatResult result = send(h, r);
    ASSERT_TRUE(result.succeeded()) << qPrintable(result.message());
    EXPECT_TRUE(result.message().contains(QStringLiteral("written as spaces")));
    EXPECT_TRUE(result.message().contains(QStringLiteral("the hero name")));
    // The hero name's two control characters become two spaces, and the spaces become underscores
    // in the key: "Minute__Man".
    EXPECT_TRUE(fetchRaw(dat("characters.dat"), "Minute__Man").has_value());
    EXPECT_TRUE(fetchRaw(dat("powers.dat"), "MM Pu  nch").has_value());
    EXPECT_TRUE(fetchRaw(dat("powers.dat"), "MM Kick ").has_value());
    // The language lines keep the spaces. The trailing space of "Kick " doesn't appear in them.
    EXPECT_EQ(readAll(strings()),
              QByteArray("Minute  Man_01, Minute  Man\r\n"
                         "Minute  Man_desc_01, Minute  Man short description\r\n"
                         "Minute  Man_desc_02, Minute  Man bio\r\n"
                         "MM Pu  nch_01, Pu  nch\r\n"
                         "MM Pu  nch_desc_01, Pu  nch description\r\n"
                         "MM Kick_01, Kick\r\n"
                         "MM Kick_desc_01, Kick description\r\n"));

    // The batch: a name field with a line break.
    HeroRecord broken = makeHero(QStringLiteral("Bad\nName"), HeroType::FF);
    // mHeroes starts empty in this fixture, so the batch sees only this file. Its message names
    // the file.
    writeHeroFile("broken.hero", broken);
    const BatchSendResult batched = batch(mLibrary);
    ASSERT_TRUE(batched.succeeded()) << qPrintable(batched.message());
    EXPECT_TRUE(batched.message().contains(QStringLiteral("broken.hero")));
    EXPECT_TRUE(fetchRaw(dat("characters.dat"), "Bad_Name").has_value());
    // In the batch the text of the language lines also uses the underscored name "Bad_Name".
    EXPECT_TRUE(readAll(strings()).endsWith("Bad_Name_desc_02, Bad_Name bio\r\n"));
}

TEST_F(ExportUnitTest, NamesOutsideWindows1252AreRefusedBeforeAnyWrite)
{
    makeDatFolder(mDat);
    const QMap<QString, QByteArray> before = snapshot(mDat);
    // Omega and the Cyrillic prefix letters aren't in Windows-1252, so the name and the prefix are
    // each refused before any write.
    SendToDatRequest named = request(QStringLiteral("Minute \u03A9"));
    SendToDatRequest prefixed = request();
    prefixed.prefix = QStringLiteral("\u0416\u0416");
    for (const SendToDatRequest &r : {named, prefixed}) {
        const SendToDatResult result = send(hero(), r);
        EXPECT_TRUE(result.wroteNothing());
        EXPECT_TRUE(result.message().contains(QStringLiteral("Windows-1252")));
        EXPECT_EQ(snapshot(mDat), before);
    }
    // The refusal quotes the character it couldn't encode.
    EXPECT_TRUE(send(hero(), named).message().contains(QStringLiteral("\u03A9")));
    // Letters Windows-1252 holds are taken.
    EXPECT_TRUE(send(hero(), request(QStringLiteral("Ren\u00E9e \u20AC"))).succeeded());
}

TEST_F(ExportUnitTest, EveryFailedRecordCountsNotOnlyTheLast)
{
    makeDatFolder(mDat);
    FaultyDatabase faulty(mLibrary);
    faulty.failingKeys = {"MM Kick"}; // the middle one of three powers
    const SendToDatResult result = sendHeroToDat(faulty, hero(), request(), mBackups);
    EXPECT_FALSE(result.succeeded());
    // Kick's failure doesn't stop the records after it. Only Punch and Zap are stored, and the
    // language lines are still appended.
    EXPECT_EQ(result.powers, 4);
    EXPECT_EQ(result.failedWrites, 1);
    // The failed record's message comes first, with code 4 and the database named.
    EXPECT_TRUE(result.message().startsWith(QStringLiteral("ERROR: 4\r\nAccessing POWERS.DAT")));
    EXPECT_EQ(keyCount(dat("powers.dat")), 2);
    EXPECT_TRUE(readAll(strings()).contains("MM Zap_desc_01")); // the lines still follow

    faulty.failingKeys = {"Minute_Man"};
    // Code 21 on the character record is reported as the database being in use by another program.
    faulty.failCode = 21;
    const SendToDatResult inUse = sendHeroToDat(faulty, hero(), request(), mBackups);
    EXPECT_TRUE(inUse.message().contains(QStringLiteral("in use by another program")))
        << qPrintable(inUse.message());

    writeHeroFile("a.hero", hero());
    // The batch stores powers under "Minute_M_Kick", not "MM Kick", so the failing key follows
    // that form. The observer gets exactly one error.
    faulty.failingKeys = {"Minute_M_Kick"};
    faulty.failCode = 4;
    QStringList errors;
    const BatchSendResult batched = batch(faulty, &errors);
    EXPECT_FALSE(batched.succeeded());
    EXPECT_EQ(batched.failedWrites, 1);
    EXPECT_EQ(errors, QStringList{QStringLiteral("ERROR: 4\r\nAccessing POWERS.DAT")});
}

TEST_F(ExportUnitTest, OneBackupPerRunAndFolderBeforeTheFirstWrite)
{
    makeDatFolder(mDat);
    writeFile(dat("characters.dat"), QByteArray());
    const QMap<QString, QByteArray> before = gameFiles(mDat);

    const SendToDatResult first = send(hero(), request());
    ASSERT_TRUE(first.succeeded()) << qPrintable(first.message());
    // The first send to a folder backs it up and names the backup folder in its message.
    ASSERT_FALSE(first.backupFolder.isEmpty());
    EXPECT_TRUE(first.message().contains(QDir::toNativeSeparators(first.backupFolder)));
    const SendToDatResult second =
        send(hero(QStringLiteral("Other")), request(QStringLiteral("Other")));
    // The second send to the same folder through the same mBackups makes no new backup.
    EXPECT_TRUE(second.backupFolder.isEmpty());

    const QList<GameDataBackupInfo> backups = GameDataBackups::list(mDat);
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(backups[0].path, first.backupFolder);
    // Files are listed in this order, and strings.txt is recorded as absent because it didn't
    // exist yet.
    EXPECT_EQ(backups[0].files,
              QStringList({"characters.dat", "powers.dat", "objects.dat", "res.dat"}));
    EXPECT_EQ(backups[0].absent, QStringList{QStringLiteral("Lang/English/strings.txt")});
    for (const QString &file : backups[0].files)
        EXPECT_EQ(readAll(QDir(first.backupFolder).filePath(file)), before.value(file));

    // Another folder gets its own backup in the same run, also when it is
    // named relative to the working folder.
    makeDatFolder(mTemp.filePath(QStringLiteral("Other")));
    const QString working = QDir::currentPath();
    // Both the send and the list take the relative name "Other", so both run before the working
    // folder is restored.
    ASSERT_TRUE(QDir::setCurrent(mTemp.path()));
    SendToDatRequest r = request();
    r.datFolder = QStringLiteral("Other");
    const SendToDatResult other = send(hero(), r);
    const QList<GameDataBackupInfo> others = GameDataBackups::list(QStringLiteral("Other"));
    QDir::setCurrent(working);
    EXPECT_TRUE(other.succeeded()) << qPrintable(other.message());
    EXPECT_FALSE(other.backupFolder.isEmpty());
    ASSERT_EQ(others.size(), 1);
    EXPECT_EQ(others[0].files.size(), 4);
}

TEST_F(ExportUnitTest, TheNewestTenAreKeptWithDistinctNamesInOneSecond)
{
    makeDatFolder(mDat);
    const QDateTime fixed(QDate(2026, 12, 12), QTime(21, 5, 3));
    // A fixed clock makes all twelve backups fall in the same second.
    mBackups.setClock([fixed] { return fixed; });
    QStringList made;
    for (int i = 0; i < 12; ++i) {
        QString folder;
        QString error;
        ASSERT_TRUE(mBackups.backUp(mDat, &folder, &error)) << qPrintable(error);
        made << QFileInfo(folder).fileName();
    }
    // The first name is the time as year-month-day_hour-minute-second. Later ones in the same
    // second add "-2" and up.
    EXPECT_EQ(made.first(), QStringLiteral("2026-12-12_21-05-03"));
    EXPECT_EQ(made[1], QStringLiteral("2026-12-12_21-05-03-2"));
    EXPECT_EQ(QSet<QString>(made.begin(), made.end()).size(), 12);
    QStringList kept;
    for (const GameDataBackupInfo &backup : GameDataBackups::list(mDat))
        kept << backup.name;
    // Only the ten newest are kept, listed newest first, so the expected list is the last ten
    // made, reversed.
    QStringList newest = made.mid(2);
    std::reverse(newest.begin(), newest.end());
    EXPECT_EQ(kept, newest);
    EXPECT_EQ(
        QDir(GameDataBackups::backupRoot(mDat)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(),
        10);
}

TEST_F(ExportUnitTest, RestorePutsTheBytesBackAndCanBeUndone)
{
    makeDatFolder(mDat);
    const QMap<QString, QByteArray> original = gameFiles(mDat);
    const SendToDatResult sent = send(hero(), request());
    ASSERT_TRUE(sent.succeeded()) << qPrintable(sent.message());
    ASSERT_TRUE(send(hero(QStringLiteral("Other")), request(QStringLiteral("Other"))).succeeded());
    const QMap<QString, QByteArray> afterSends = gameFiles(mDat);
    ASSERT_NE(afterSends, original);

    QString undo;
    QString error;
    const QString name = QFileInfo(sent.backupFolder).fileName();
    FaultyDatabase inUse(mLibrary);
    // A database reported as in use fails the restore before anything changes, and no undo backup
    // is named.
    inUse.listCode = 21; // another program holds a database
    EXPECT_FALSE(mBackups.restore(mDat, name, &undo, &error, &inUse));
    EXPECT_TRUE(error.contains(QStringLiteral("in use by another program"))) << qPrintable(error);
    EXPECT_EQ(gameFiles(mDat), afterSends);
    EXPECT_TRUE(undo.isEmpty());

    ASSERT_TRUE(mBackups.restore(mDat, name, &undo, &error, &mLibrary)) << qPrintable(error);
    // Restore also deletes strings.txt, which the backup recorded as absent.
    EXPECT_EQ(gameFiles(mDat), original); // strings.txt, absent then, is gone again
    ASSERT_FALSE(undo.isEmpty());
    // Restoring leaves the backup that was used in place.
    EXPECT_TRUE(QDir(sent.backupFolder).exists());

    // Restoring the undo backup brings back the state from after the sends.
    ASSERT_TRUE(mBackups.restore(mDat, QFileInfo(undo).fileName(), &undo, &error))
        << qPrintable(error);
    EXPECT_EQ(gameFiles(mDat), afterSends);

    // A damaged or unknown backup restores nothing.
    writeFile(QDir(sent.backupFolder).filePath(QStringLiteral("powers.dat")), "changed");
    EXPECT_FALSE(mBackups.restore(mDat, name, &undo, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("damaged"))) << qPrintable(error);
    // A name that climbs out of the backup folder, or one that doesn't exist, is refused.
    EXPECT_FALSE(mBackups.restore(mDat, QStringLiteral("../Data"), &undo, &error));
    EXPECT_FALSE(mBackups.restore(mDat, QStringLiteral("2000-01-01_00-00-00"), &undo, &error));
    // A manifest naming a file outside the DAT folder is not a backup of ours.
    const QString forged =
        GameDataBackups::backupRoot(mDat) + QStringLiteral("/2000-01-01_00-00-01");
    writeFile(forged + QStringLiteral("/escape.dat"), "x");
    // The forged manifest has the correct size (1) and SHA-256 of "x", so its only fault is the
    // path leading out of the DAT folder.
    writeFile(forged + QStringLiteral("/manifest.txt"),
              "Capework game data backup\nmade\t2000-01-01T00:00:01.000Z\nfile\t1\t" +
                  QCryptographicHash::hash("x", QCryptographicHash::Sha256).toHex() +
                  "\t../escape.dat\n");
    // Three backups: the send's, plus one undo backup for each of the two successful restores.
    // Failed restores added none, and the forged folder isn't counted.
    EXPECT_EQ(GameDataBackups::list(mDat).size(), 3); // the forged one is not listed
    EXPECT_FALSE(mBackups.restore(mDat, QStringLiteral("2000-01-01_00-00-01"), &undo, &error));
    EXPECT_FALSE(QFile::exists(mTemp.filePath(QStringLiteral("escape.dat"))));
    EXPECT_EQ(gameFiles(mDat), afterSends);
}

} // namespace
} // namespace cw
