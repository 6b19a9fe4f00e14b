/*
 * Tests batchSendToDat, which sends each hero file of a folder into the DAT databases of a game
 * folder, and the helpers heroFilesIn, batchHeroKey and batchPrefix. The fixture uses mDat,
 * mHeroes and mLibrary from DatFolderTest. writeHero places files in mHeroes, request() aims a
 * BatchSendRequest at both folders, and run() gathers the reported errors. The tests read raw
 * records from characters.dat, powers.dat and objects.dat at fixed byte offsets, and check the
 * melee write-back into the hero files and the language file. They also check how write failures,
 * cancelling, unreadable files, FIFOs and a full disk are counted and reported.
 */
#include "batchsend.h"
#include "datfixture.h"
#include "datfoldertest.h"
#include "faultydatabase.h"
#include "smalldisk.h"
#include "zelgdbmlibrary.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>

#include <sys/stat.h>

namespace cw
{
namespace
{

using namespace testing;

// A fixture whose helpers build the inputs of one batch: hero files in mHeroes and a request that
// points at mDat and mHeroes.
class BatchSendTest : public DatFolderTest
{
protected:

    // Writes a hero file: the record, for FFv3R followed by a recognisable tail.
    QString writeHero(const char *file, const HeroRecord &hero, bool v3r)
    {
        // The 'T' tail lets a test see whether the bytes after the record survive a write-back
        // unchanged.
        QByteArray bytes = hero.bytes();
        if (v3r)
            bytes += QByteArray(HeroRecord::TailSize, 'T');
        const QString path = QDir(mHeroes).filePath(QLatin1String(file));
        QFile out(path);
        // EXPECT rather than ASSERT because googletest's ASSERT cannot be used in a function that
        // returns a value; a failed open is still recorded, and the path is returned anyway.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    BatchSendRequest request() const
    {
        // Only the two folders are set; every override keeps its BatchSendRequest default.
        BatchSendRequest r;
        r.datFolder = mDat;
        r.heroFolder = mHeroes;
        return r;
    }

    // errors may be null, and then messages are dropped; the lambda captures the pointer, so the
    // list must outlive the call.
    BatchSendResult run(const BatchSendRequest &r, QStringList *errors = nullptr)
    {
        BatchSendObserver observer;
        observer.error = [errors](const QString &m) {
            if (errors)
                errors->append(m);
        };
        // Runs against the real mLibrary; a test that needs failing writes calls batchSendToDat
        // with a FaultyDatabase instead.
        return batchSendToDat(mLibrary, r, observer);
    }

};

TEST_F(BatchSendTest, FFAndV3RHeroesWithOverridesAndMeleeWriteBack)
{
    makeDatFolder(mDat);
    HeroRecord ff = makeHero(QStringLiteral("Minute Man"), HeroType::FF);
    ff.setMaterialCode(HeroType::FF, materialCodeFromIndex(9));    // Stone
    ff.setMaterialCode(HeroType::FFv3R, materialCodeFromIndex(7)); // not this game's place
    PowerRecord punch = makePower("Punch", PowerKind::Melee);
    punch.setArcRadius(2);
    ff.setPowerSlot(1, punch);
    HeroRecord v3r = makeHero(QStringLiteral("Iron Lady"), HeroType::FFv3R);
    v3r.setMaterialCode(HeroType::FFv3R, materialCodeFromIndex(7)); // Metal
    v3r.setPowerSlot(2, punch);
    const QString ffPath = writeHero("a.hero", ff, false);
    // The upper-case .HERO file is still picked up and notes.txt is not, so exactly two heroes are
    // sent.
    const QString v3rPath = writeHero("b.HERO", v3r, true);
    writeHero("notes.txt", ff, false);

    BatchSendRequest r = request();
    // The AI class text is written into each character record, at offset 775 in the check below.
    r.aiClass = QStringLiteral("* None");
    r.templateClass = QStringLiteral("GAME_OBJ_VILLIAN");
    r.scary = QStringLiteral("2");
    QStringList errors;
    const BatchSendResult result = run(r, &errors);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(u'\n'));
    EXPECT_EQ(result.sent, 2);
    EXPECT_EQ(firstParagraph(result.message()), "2 hero Files have been imported to DAT files");

    const QByteArray ffChar = fetchRaw(dat("characters.dat"), "Minute_Man").value_or("");
    // Character records are 1020 bytes for the FF hero and 2040 for the FFv3R hero, each following
    // its own file's game.
    ASSERT_EQ(ffChar.size(), 1020);
    EXPECT_EQ(ffChar[18], 3);
    // A power's key is the hero's batchPrefix plus the power name, padded with zeros; Minute_M_ is
    // the prefix that a count of 8 gives in HeroKeyAndPrefix.
    EXPECT_EQ(ffChar.mid(462, 16), QByteArray("Minute_M_Punch\0\0", 16));
    EXPECT_EQ(ffChar.mid(775, 7), QByteArray("* None\0", 7));
    const QByteArray v3rChar = fetchRaw(dat("characters.dat"), "Iron_Lady").value_or("");
    ASSERT_EQ(v3rChar.size(), 2040);
    EXPECT_EQ(v3rChar[18], 4);
    EXPECT_EQ(v3rChar.mid(492, 15), QByteArray("Iron_Lad_Punch\0", 15));

    // The melee adjustment of each file's game, in the record and the file.
    const QByteArray ffPunch = fetchRaw(dat("powers.dat"), "Minute_M_Punch").value_or("");
    // Bytes 126 and 127 of each stored melee power hold the game's reserved126 flag (0 for FF, 1
    // for FFv3R) and range 5, adjusted from the punch with arc radius 2.
    ASSERT_EQ(ffPunch.size(), 184);
    EXPECT_EQ(ffPunch[126], 0);
    EXPECT_EQ(ffPunch[127], 5);
    const QByteArray v3rPunch = fetchRaw(dat("powers.dat"), "Iron_Lad_Punch").value_or("");
    ASSERT_EQ(v3rPunch.size(), 184);
    EXPECT_EQ(v3rPunch[126], 1);
    EXPECT_EQ(v3rPunch[127], 5);
    const QByteArray v3rFile = readAll(v3rPath);
    ASSERT_EQ(v3rFile.size(), HeroRecord::V3rFileSize);
    // The same two bytes are written back into slot 2 of the FFv3R hero file.
    EXPECT_EQ(v3rFile.mid(HeroRecord::slotOffset(2) + 126, 2), QByteArray("\x01\x05", 2));
    EXPECT_EQ(v3rFile.mid(HeroRecord::Size), QByteArray(HeroRecord::TailSize, 'T'));
    HeroRecord expected = v3r;
    PowerRecord adjusted = punch;
    adjusted.setByte(PowerOffset::reserved126, 1);
    adjusted.setRange(5);
    expected.setPowerSlot(2, adjusted);
    // The expected record is the original hero with only slot 2's reserved126 and range changed,
    // so any other byte written back would show up here.
    EXPECT_EQ(v3rFile.left(HeroRecord::Size), expected.bytes()); // nothing else changed
    // The FF file gets its write-back too, with flag 0.
    EXPECT_EQ(readAll(ffPath).mid(HeroRecord::slotOffset(1) + 126, 2), QByteArray("\x00\x05", 2));

    // Template class, the game's own material place and the scary override.
    const QByteArray object = fetchRaw(dat("objects.dat"), "Minute_Man").value_or("");
    ASSERT_EQ(object.size(), 2284);
    // The template class override appears at offset 285 of the object record.
    EXPECT_EQ(object.mid(285, 17), QByteArray("GAME_OBJ_VILLIAN\0", 17));
    EXPECT_EQ(object.mid(388, 8), QByteArray("material"));
    // These four bytes come from the FF material place set to index 9; the FFv3R place, set to
    // index 7 on this hero, is ignored.
    EXPECT_EQ(object.mid(420, 4).toHex(), QByteArray("\0\0\0\x40", 4).toHex());
    // Without a health override, material fills the 36-byte property slot at 388 and the slot at
    // 424 stays zero, while scary sits at 460 here as in HealthAndScaryTogether.
    EXPECT_EQ(object.mid(424, 36), QByteArray(36, '\0'));
    EXPECT_EQ(object.mid(460, 6), QByteArray("scary\0", 6));
    float two = 2;
    // The scary value is stored as a 4-byte float in native byte order, 32 bytes into its slot.
    EXPECT_EQ(object.mid(492, 4), QByteArray(reinterpret_cast<const char *>(&two), 4));
    // A portrait resource is written for the FFv3R hero.
    EXPECT_TRUE(fetchRaw(dat("res.dat"), "animportrait_Iron_Lady").has_value());

    // strings.txt holds the name, the two descriptions and each power's texts per hero, in send
    // order, with CRLF line ends.
    EXPECT_EQ(readAll(dat("Lang/English/strings.txt")),
              QByteArray("Minute_Man_01, Minute_Man\r\n"
                         "Minute_Man_desc_01, Minute_Man short description\r\n"
                         "Minute_Man_desc_02, Minute_Man bio\r\n"
                         "Minute_Man Punch_01, Punch\r\n"
                         "Minute_Man Punch_desc_01, Punch description\r\n"
                         "Iron_Lady_01, Iron_Lady\r\n"
                         "Iron_Lady_desc_01, Iron_Lady short description\r\n"
                         "Iron_Lady_desc_02, Iron_Lady bio\r\n"
                         "Iron_Lady Punch_01, Punch\r\n"
                         "Iron_Lady Punch_desc_01, Punch description\r\n"));
}

TEST_F(BatchSendTest, HealthAndScaryTogether)
{
    makeDatFolder(mDat);
    writeHero("a.hero", makeHero(QStringLiteral("Solo"), HeroType::FF), false);
    BatchSendRequest r = request();
    r.health = QStringLiteral("50");
    r.scary = QStringLiteral("2");
    // With portraits off, res.dat is never written, which keyCount reports as -1.
    r.portrait = false;
    ASSERT_EQ(run(r).sent, 1);
    // The 2284 zero bytes stand in for a missing record, so the checks below fail on content
    // rather than on an empty array.
    const QByteArray object = fetchRaw(dat("objects.dat"), "Solo").value_or(QByteArray(2284, 0));
    // With health set, the properties fill the slots at 388, 424 and 460 in the order health,
    // material, scary.
    EXPECT_EQ(object.mid(388, 6), QByteArray("health"));
    EXPECT_EQ(object.mid(424, 8), QByteArray("material"));
    EXPECT_EQ(object.mid(460, 5), QByteArray("scary"));
    EXPECT_EQ(keyCount(dat("res.dat")), -1); // never written
}

TEST_F(BatchSendTest, EveryFailedWriteIsReported)
{
    makeDatFolder(mDat);
    HeroRecord three = makeHero(QStringLiteral("Trio"), HeroType::FF);
    for (int n : {1, 4, 7})
        three.setPowerSlot(n, makePower("Zap", PowerKind::Direct));
    writeHero("a.hero", three, false);
    writeHero("b.hero", makeHero(QStringLiteral("Other"), HeroType::FF), false);
    FaultyDatabase faulty(mLibrary);
    faulty.failCode = 3;
    // Every write under Trio, Trio_Zap or Other fails with code 3; all three Zap powers share the
    // key Trio_Zap.
    faulty.failingKeys = {"Trio", "Trio_Zap", "Other"};
    QStringList errors;
    BatchSendObserver observer;
    observer.error = [&](const QString &m) { errors << m; };
    const BatchSendResult result = batchSendToDat(faulty, request(), observer);
    // Both heroes still count as sent: a failed write is reported and counted without dropping the
    // file.
    EXPECT_EQ(result.sent, 2);
    // 7 failed writes: Trio's character, three powers and object, plus Other's character and
    // object, since Other has no powers.
    EXPECT_EQ(result.failedWrites, 7);
    // Each error gives the code and then the database in capitals, in send order: the character,
    // its powers, then its object.
    EXPECT_EQ(errors, QStringList({QStringLiteral("ERROR: 3\r\nAccessing CHARACTERS.DAT"),
                                   QStringLiteral("ERROR: 3\r\nAccessing POWERS.DAT"),
                                   QStringLiteral("ERROR: 3\r\nAccessing POWERS.DAT"),
                                   QStringLiteral("ERROR: 3\r\nAccessing POWERS.DAT"),
                                   QStringLiteral("ERROR: 3\r\nAccessing OBJECTS.DAT"),
                                   QStringLiteral("ERROR: 3\r\nAccessing CHARACTERS.DAT"),
                                   QStringLiteral("ERROR: 3\r\nAccessing OBJECTS.DAT")}));
    // res.dat still gets both portraits because none of its keys fail.
    EXPECT_EQ(keyCount(dat("res.dat")), 2);
}

TEST_F(BatchSendTest, CancelStopsBetweenFilesAndUnreadableFilesAreSkipped)
{
    makeDatFolder(mDat);
    for (const char *name : {"a.hero", "b.hero", "c.hero"})
        writeHero(name, makeHero(QString::fromLatin1(name).left(1), HeroType::FF), false);
    // 0short.hero sorts first, so progress reports it at index 0.
    QFile shortFile(QDir(mHeroes).filePath(QStringLiteral("0short.hero")));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write("too short");
    shortFile.close();

    QStringList errors;
    QStringList seen;
    BatchSendObserver observer;
    observer.error = [&](const QString &m) { errors << m; };
    // Returning false cancels the run; index counts from 0, so the call for b.hero at index 2
    // stops the run before b is sent.
    observer.progress = [&](int index, int total, const QString &file) {
        // The total includes the unreadable file: four files in all.
        EXPECT_EQ(total, 4);
        seen << QFileInfo(file).fileName();
        return index < 2;
    };
    const BatchSendResult result = batchSendToDat(mLibrary, request(), observer);
    EXPECT_TRUE(result.cancelled);
    // Only a.hero is sent: 0short.hero fails to read and is reported, b.hero is cancelled and
    // c.hero is never reached.
    EXPECT_EQ(result.sent, 1);
    EXPECT_EQ(firstParagraph(result.message()), "1 hero Files have been imported to DAT files");
    EXPECT_EQ(seen, QStringList({"0short.hero", "a.hero", "b.hero"}));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("0short.hero")));
    EXPECT_EQ(keyCount(dat("characters.dat")), 1);
}

TEST_F(BatchSendTest, FilesThatAreNotHeroesAreSkippedAndListed)
{
    makeDatFolder(mDat);
    writeHero("a.hero", makeHero(QStringLiteral("Alpha"), HeroType::FF), false);
    QByteArray random(HeroRecord::V3rFileSize, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 2654435761u) >> 11);
    const QString randomPath = QDir(mHeroes).filePath(QStringLiteral("random.hero"));
    QFile randomFile(randomPath);
    ASSERT_TRUE(randomFile.open(QIODevice::WriteOnly));
    randomFile.write(random);
    randomFile.close();
    // A FIFO is not even listed, and never waited on.
    const QString pipe = QDir(mHeroes).filePath(QStringLiteral("pipe.hero"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    QStringList errors;
    const BatchSendResult result = run(request(), &errors);
    EXPECT_EQ(result.sent, 1);
    // One file is skipped, random.hero; the pipe is not listed, so it is neither counted nor
    // reported.
    EXPECT_EQ(result.skippedFiles, 1) << errors.join('\n').toStdString();
    ASSERT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("random.hero")));
    EXPECT_TRUE(errors[0].contains(QStringLiteral("does not look like a hero file")));
    // A refused file is left byte-for-byte as it was.
    EXPECT_EQ(readAll(randomPath), random);
    EXPECT_EQ(keyCount(dat("characters.dat")), 1);
}

TEST_F(BatchSendTest, AFullDiskLeavesEveryHeroFileWhole)
{
    test::SmallDisk disk(256);
    if (!disk.isMounted()) {
        GTEST_SKIP() << disk.skipReason();
    }
    makeDatFolder(mDat);
    // The hero folder is moved onto the small disk so that the write-backs into the hero files hit
    // the full disk, while mDat stays off it.
    mHeroes = disk.path(QStringLiteral("Heroes"));
    ASSERT_TRUE(QDir().mkpath(mHeroes));
    PowerRecord punch = makePower("Punch", PowerKind::Melee);
    punch.setArcRadius(2);
    QMap<QString, QByteArray> before;
    for (const char *name : {"a", "b", "c"}) {
        HeroRecord hero = makeHero(QString::fromLatin1(name), HeroType::FFv3R);
        hero.setPowerSlot(1, punch); // needs the melee write-back
        const QString path = writeHero((QByteArray(name) + ".hero").constData(), hero, true);
        before.insert(path, readAll(path));
    }
    ASSERT_TRUE(disk.fill());

    QStringList errors;
    const BatchSendResult result = run(request(), &errors);
    // All three heroes still count as sent, and each one's failed write-back is reported once,
    // giving three errors.
    EXPECT_EQ(result.sent, 3);
    ASSERT_EQ(errors.size(), 3) << errors.join('\n').toStdString();
    for (const QString &error : errors)
        EXPECT_TRUE(error.contains(QStringLiteral("No space left on device")))
            << error.toStdString();
    // Every hero file must read back exactly as before the batch.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(readAll(it.key()), it.value()) << it.key().toStdString();
}

TEST_F(BatchSendTest, EmptyFolderStillCreatesTheLanguageFile)
{
    makeDatFolder(mDat);
    // Even with no hero files to send, the language file is created.
    const BatchSendResult result = run(request());
    EXPECT_EQ(result.sent, 0);
    EXPECT_TRUE(QFile::exists(dat("Lang/English/strings.txt")));
}

TEST(BatchFiles, HeroFilesInTheOrderWindowsListsThem)
{
    QTemporaryDir folder;
    for (const char *name : {"b.hero", "C.HERO", "A.hero", "notes.txt"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList names;
    for (const QString &path : heroFilesIn(folder.path()))
        names << QFileInfo(path).fileName();
    // Only names ending in .hero, in any case, are returned, ordered by name without regard to
    // case.
    EXPECT_EQ(names, (QStringList{"A.hero", "b.hero", "C.HERO"}));
}

TEST(BatchKeys, HeroKeyAndPrefix)
{
    HeroRecord hero;
    hero.setName(QStringLiteral("Minute Man"));
    EXPECT_EQ(batchHeroKey(hero), "Minute_Man");
    // The count sets how many leading key characters are kept: 8 keeps Minute_M and 20 keeps the
    // whole key. 8.5 keeps 8 characters and 9.5 keeps 10, so halves round to the even count. 0,
    // empty, non-numeric and negative counts keep none, and each prefix ends with one underscore.
    const struct {
        const char *count;
        QByteArray prefix;
    } cases[] = {{"8", "Minute_M_"},
                 {"20", "Minute_Man_"},
                 {"0", "_"},
                 {"8.5", "Minute_M_"},
                 {"9.5", "Minute_Man_"},
                 {"", "_"},
                 {"abc", "_"},
                 {"-3", "_"}};
    for (const auto &c : cases)
        EXPECT_EQ(batchPrefix("Minute_Man", QString::fromLatin1(c.count)), c.prefix) << c.count;

    HeroRecord split;
    // A zero byte inside the stored name becomes an underscore instead of ending the key, while an
    // all-zero name gives an empty key.
    split.setRaw(HeroOffset::heroName, QByteArray("AB\0CD", 5));
    EXPECT_EQ(batchHeroKey(split), "AB_CD");
    split.setRaw(HeroOffset::heroName, QByteArray(30, '\0'));
    EXPECT_EQ(batchHeroKey(split), "");
    // An empty key still gets the trailing underscore.
    EXPECT_EQ(batchPrefix("", QStringLiteral("8")), "_");
}

} // namespace
} // namespace cw
