/*
 * Tests for reading, writing and converting hero files on disk, each test working in a fresh
 * QTemporaryDir from the HeroFileTest fixture. The expected bytes of a written file come from
 * expectedFile, which lays the fixed stamps of stampsOf over a copy of the record and, for FFv3R
 * only, appends the tail. Read tests build files, pass them through readHeroFile, and check the
 * returned type, record and tail, and that a failed read leaves both arguments as they were.
 * FaultyFileOps, installed through ScopedFileOps, makes chosen file steps fail so the save paths
 * can be checked.
 */
#include "faultyfileops.h"
#include "heroexamples.h"
#include "heroops.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace cw;
using namespace cw::test;

namespace
{

// One run of bytes that a written file must hold at offset, whatever the record has there.
struct Stamp {
    int offset;
    QByteArray bytes;
};

// Wraps a NUL-terminated string, so the result never holds a zero byte; raw keeps the low eight
// bits of each value, for bytes above 127 and for zeros.
QByteArray b(const char *text)
{
    return QByteArray(text);
}
QByteArray raw(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// The net bytes of the stamps as they stand in the file.
QList<Stamp> stampsOf(HeroType type)
{
    // The runs shared by both games come first and each game's own runs follow. Offsets 813 and
    // 2654 sit just before power slot 1, which starts at 814, and just after slot 10, which ends
    // at 2653, as herorecord_test checks.
    QList<Stamp> stamps{
        {0, b("HDR4") + raw({5, 0})},
        {8, b("sCDef")},
        {17, b("[")},
        {813, raw({1})},
        {2654, b("generic_hero")},
        {2939, b("GAME_OBJ_HERO")},
        {2970, b("mass")},
    };
    // The FF aiClass stamp is 12 letters plus 18 NULs, so it covers the whole 30-byte field at
    // 775. Bytes 13 and 18 take 0x0C and 0x13 here and 0x0E and 0x14 for FFv3R, the values that
    // convertHeroRecord writes to those bytes.
    if (type == HeroType::FF) {
        stamps += {{13, raw({0x0C, 0x00})},
                   {18, raw({0x13, 0x00})},
                   {775, b("CGenericHero") + QByteArray(18, '\0')},
                   {3006, b("material")}};
    } else {
        // The 0x80 0x3F at 3040 lands where FF keeps its material code, and the last run puts
        // "material" at 3078.
        stamps += {{13, raw({0x0E, 0x00})}, {18, raw({0x14, 0x00})},
                   {3006, b("useVoice")},   {3040, raw({0x80, 0x3F})},
                   {3042, b("mock")},       {3076, raw({0x80, 0x3F}) + b("material")}};
    }
    return stamps;
}

// Each replace swaps a run for one of the same length, so the result stays the record's length.
// The tail is appended only for FFv3R, and an FF tail is ignored however long it is.
QByteArray expectedFile(const HeroRecord &hero, HeroType type, const QByteArray &tail)
{
    QByteArray out = hero.bytes();
    for (const Stamp &stamp : stampsOf(type))
        out.replace(stamp.offset, stamp.bytes.size(), stamp.bytes);
    if (type == HeroType::FFv3R)
        out += tail;
    return out;
}

// Each test gets its own temporary directory, and path joins a name onto it; SetUp stops the test
// if the directory could not be made.
class HeroFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mDir.isValid()); }
    QString path(const char *name) const { return mDir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir mDir;
};

} // namespace

// Compares byte by byte so that a failure names the first differing offset, then checks that the
// stamps left the caller's record alone and that a second write over the file gives the same
// bytes.
TEST_F(HeroFileTest, WritesTheRecordAndTheStampsOfEachGame)
{
    for (HeroType type : {HeroType::FF, HeroType::FFv3R}) {
        const HeroRecord hero = sampleHero(type);
        const HeroRecord before = hero;
        const QByteArray tail = sampleTail();
        const QString file = path("stamps.hero");
        // Removing the previous game's file makes each first write start from no file rather than
        // write in place over older bytes.
        QFile::remove(file);
        QString error;
        ASSERT_TRUE(writeHeroFile(file, hero, type, tail, &error)) << error.toStdString();
        const QByteArray bytes = fileBytes(file);
        const QByteArray expected = expectedFile(hero, type, tail);
        ASSERT_EQ(bytes.size(), expected.size());
        for (int i = 0; i < bytes.size(); ++i)
            ASSERT_EQ(bytes.at(i), expected.at(i))
                << heroTypeText(type).toStdString() << " at " << i;
        EXPECT_EQ(hero, before); // the stamps go to the file only

        // The material code sits at the game's own place.
        const int materialAt = type == HeroType::FF ? 3040 : 3112;
        EXPECT_EQ(bytes.mid(materialAt, 2), raw({0x80, 0x3F}));

        // Writing again gives the same file.
        ASSERT_TRUE(writeHeroFile(file, hero, type, tail));
        EXPECT_EQ(fileBytes(file), bytes);
    }
}

TEST_F(HeroFileTest, FFStampFillsTheWholeAiClassWithTheGenericHero)
{
    const struct {
        const char *aiClass;
        QByteArray inFile;
    } cases[] = {
        {"CZeroCost", b("CGenericHero") + QByteArray(18, '\0')},
        // A longer class leaves nothing of its end behind.
        {"CCenturionSpearman", b("CGenericHero") + QByteArray(18, '\0')},
    };
    for (const auto &c : cases) {
        HeroRecord hero;
        hero.setAiClass(QString::fromLatin1(c.aiClass));
        const QString file = path("ai.hero");
        ASSERT_TRUE(
            writeHeroFile(file, hero, HeroType::FF, QByteArray(), nullptr, HeroWriteMode::Replace));
        // CCenturionSpearman has 18 letters, six more than CGenericHero, so the stamp's NULs must
        // also clear bytes 787 to 792.
        EXPECT_EQ(fileBytes(file).mid(775, 30), c.inFile) << c.aiClass;
        ASSERT_TRUE(writeHeroFile(file, hero, HeroType::FFv3R, QByteArray(), nullptr,
                                  HeroWriteMode::Replace));
        // FFv3R has no aiClass stamp, so the field comes out exactly as the record holds it.
        EXPECT_EQ(fileBytes(file).mid(775, 30), hero.raw(775, 30)) << c.aiClass;
    }
}

// The record starts full of the pattern so the check shows newHeroRecord clears every byte, not
// just the fields it sets.
TEST_F(HeroFileTest, NewHeroIsZeroExceptFieldsAndStamps)
{
    HeroRecord hero = patternHero();
    newHeroRecord(hero);
    EXPECT_EQ(hero.bytes(), QByteArray(HeroRecord::Size, '\0'));
    hero.setName(QStringLiteral("newhero"));
    EXPECT_EQ(blankHeroRecord().bytes(), QByteArray(HeroRecord::Size, '\0')); // never changed
    const QString file = path("newhero.hero");
    // A zero tail of TailSize is passed, yet the expected file has none: an FF write ignores the
    // tail.
    ASSERT_TRUE(writeHeroFile(file, hero, HeroType::FF, QByteArray(HeroRecord::TailSize, '\0')));
    EXPECT_EQ(fileBytes(file), expectedFile(hero, HeroType::FF, QByteArray()));
}

TEST_F(HeroFileTest, ReadTellsTheTypeByByte18)
{
    const struct {
        int byte18;
        HeroType type;
    } cases[] = {{20, HeroType::FFv3R},
                 {19, HeroType::FF},
                 {0, HeroType::FF},
                 {21, HeroType::FF},
                 {0x94, HeroType::FF}};
    // Each file is a marked record of 'r' bytes plus a 't' tail; among the tested values only 20
    // at byte 18 reads as FFv3R, and 0x94 shows that a high byte does not count.
    for (const auto &c : cases) {
        QByteArray bytes = withHeroMarks(QByteArray(HeroRecord::Size, 'r')) + sampleTail('t');
        bytes[18] = static_cast<char>(c.byte18);
        bytes[19] = 0x14; // only byte 18 tells the type
        const QString file = path("read.hero");
        ASSERT_TRUE(putFile(file, bytes));

        HeroRecord hero;
        QByteArray tail = sampleTail('o');
        const HeroReadResult result = readHeroFile(file, hero, tail);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(result.type, c.type) << c.byte18;
        EXPECT_EQ(hero.bytes(), bytes.left(HeroRecord::Size));
        // An FF read leaves the caller's tail as it was ('o'), and an FFv3R read fills it with the
        // file's bytes after the record ('t').
        EXPECT_EQ(tail, c.type == HeroType::FFv3R ? sampleTail('t') : sampleTail('o'));
    }
}

TEST_F(HeroFileTest, FFv3RRoundTripKeepsTheTail)
{
    const QString file = path("v3r.hero");
    const QByteArray tail = sampleTail('a');
    ASSERT_TRUE(writeHeroFile(file, sampleHero(HeroType::FFv3R), HeroType::FFv3R, tail));
    const QByteArray first = fileBytes(file);
    // The file is the record followed by the tail, so this size holds only if the tail fills
    // V3rFileSize minus Size bytes.
    EXPECT_EQ(first.size(), HeroRecord::V3rFileSize);
    EXPECT_EQ(first.mid(HeroRecord::Size), tail);

    HeroRecord hero;
    QByteArray readTail(HeroRecord::TailSize, '\0');
    const HeroReadResult result = readHeroFile(file, hero, readTail);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.type, HeroType::FFv3R);
    EXPECT_EQ(readTail, tail);
    const QString second = path("v3r-again.hero");
    ASSERT_TRUE(writeHeroFile(second, hero, result.type, readTail));
    EXPECT_EQ(fileBytes(second), first);
}

TEST_F(HeroFileTest, InPlaceWriteKeepsBytesBeyondTheWrittenRange)
{
    const QString file = path("longer.hero");
    // All 'x' and ten bytes longer than an FFv3R file, so any byte past the record that the
    // in-place write touched would show.
    const QByteArray old = QByteArray(HeroRecord::V3rFileSize + 10, 'x');
    ASSERT_TRUE(putFile(file, old));
    const HeroRecord hero = sampleHero(HeroType::FF);
    ASSERT_TRUE(writeHeroFile(file, hero, HeroType::FF, QByteArray()));
    const QByteArray bytes = fileBytes(file);
    EXPECT_EQ(bytes.left(HeroRecord::Size), expectedFile(hero, HeroType::FF, QByteArray()));
    EXPECT_EQ(bytes.mid(HeroRecord::Size), old.mid(HeroRecord::Size));

    // Replacing (Save As, conversion) starts from no file.
    ASSERT_TRUE(
        writeHeroFile(file, hero, HeroType::FF, QByteArray(), nullptr, HeroWriteMode::Replace));
    EXPECT_EQ(fileBytes(file).size(), HeroRecord::Size);
}

TEST_F(HeroFileTest, RefusesShortFilesAndLeavesTheHeroAlone)
{
    // ffFile cuts the marked buffer back with left so each case has exactly the stated length;
    // v3rFile sets byte 18 to 20, so those files read as FFv3R and must reach V3rFileSize.
    auto ffFile = [](int size) { return withHeroMarks(QByteArray(size, '\x01')).left(size); };
    auto v3rFile = [](int size) {
        QByteArray bytes = withHeroMarks(QByteArray(size, '\x01'));
        bytes[18] = 20;
        return bytes;
    };
    // A file one record long is enough for FF but short for FFv3R, which also needs the tail.
    const struct {
        QByteArray bytes;
        const char *length;
    } cases[] = {
        {QByteArray(), "0 bytes"},
        {ffFile(100), "100 bytes"},
        {ffFile(HeroRecord::Size - 1), "4975 bytes"},
        {v3rFile(HeroRecord::Size), "4976 bytes"},
        {v3rFile(HeroRecord::V3rFileSize - 1), "5231 bytes"},
    };
    for (const auto &c : cases) {
        const QString file = path("short.hero");
        ASSERT_TRUE(putFile(file, c.bytes));
        HeroRecord hero = sampleHero(HeroType::FF);
        const HeroRecord before = hero;
        QByteArray tail = sampleTail();
        const HeroReadResult result = readHeroFile(file, hero, tail);
        EXPECT_FALSE(result.ok) << c.length;
        // The message must name the file with native separators and give the length found.
        EXPECT_TRUE(result.error.contains(QDir::toNativeSeparators(file)))
            << result.error.toStdString();
        EXPECT_TRUE(result.error.contains(QLatin1String(c.length))) << result.error.toStdString();
        // A refused read must write no part of the record or tail into the caller's objects.
        EXPECT_EQ(hero, before);
        EXPECT_EQ(tail, sampleTail());
    }
    // An FF file of exactly the record's length is fine.
    ASSERT_TRUE(putFile(path("exact.hero"), ffFile(HeroRecord::Size)));
    HeroRecord hero;
    QByteArray tail;
    EXPECT_TRUE(readHeroFile(path("exact.hero"), hero, tail).ok);
}

TEST_F(HeroFileTest, ReportsFilesThatCannotBeReadOrWritten)
{
    HeroRecord hero = sampleHero(HeroType::FF);
    QByteArray tail = sampleTail();
    HeroReadResult result = readHeroFile(path("missing.hero"), hero, tail);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QLatin1String("missing.hero")));
    // A directory fails like a missing file, and the record must still be untouched afterwards.
    result = readHeroFile(mDir.path(), hero, tail);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(hero, sampleHero(HeroType::FF));

    QString error;
    EXPECT_FALSE(writeHeroFile(path("no/such/folder/x.hero"), hero, HeroType::FF, tail, &error));
    EXPECT_TRUE(error.contains(QLatin1String("x.hero"))) << error.toStdString();

    // A folder in the way: nothing is written and the folder stays.
    ASSERT_TRUE(QDir(mDir.path()).mkdir(QStringLiteral("taken.hero")));
    error.clear();
    EXPECT_FALSE(writeHeroFile(path("taken.hero"), hero, HeroType::FF, tail, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(path("taken.hero")).isDir());
}

TEST_F(HeroFileTest, LeavesNoTemporaryFilesBehind)
{
    // The second write changes the type over an existing file; QDir::Hidden also lists dot-named
    // temporaries like the stale one in the last test.
    ASSERT_TRUE(
        writeHeroFile(path("a.hero"), sampleHero(HeroType::FF), HeroType::FF, QByteArray()));
    ASSERT_TRUE(
        writeHeroFile(path("a.hero"), sampleHero(HeroType::FF), HeroType::FFv3R, sampleTail()));
    EXPECT_EQ(QDir(mDir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("a.hero")});
}

TEST_F(HeroFileTest, InPlaceWriteHonoursAReadOnlyFile)
{
    const QString file = path("locked.hero");
    ASSERT_TRUE(putFile(file, QByteArray(HeroRecord::Size, 'x')));
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    // The write would succeed for a process that ignores permissions, as the superuser does, so
    // the test is skipped then.
    if (QFileInfo(file).isWritable())
        GTEST_SKIP() << "running with rights that ignore file permissions";
    QString error;
    EXPECT_FALSE(writeHeroFile(file, sampleHero(HeroType::FF), HeroType::FF, QByteArray(), &error));
    EXPECT_TRUE(error.contains(QLatin1String("read-only")));
    EXPECT_EQ(fileBytes(file), QByteArray(HeroRecord::Size, 'x'));
}

TEST_F(HeroFileTest, SavingKeepsTheFilePermissions)
{
    // A save goes through a temporary file renamed over the target: the hero file
    // must come out with the permissions it had, not those of a temporary file.
    const QString file = path("shared.hero");
    ASSERT_TRUE(putFile(file, QByteArray(HeroRecord::Size, 'x')));
    const QFileDevice::Permissions shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(file, shared));
    for (HeroWriteMode mode : {HeroWriteMode::InPlace, HeroWriteMode::Replace}) {
        ASSERT_TRUE(writeHeroFile(file, sampleHero(HeroType::FF), HeroType::FF, QByteArray(),
                                  nullptr, mode));
        // ReadUser and WriteUser report the running user's access rather than a stored bit, so
        // they are masked off before the comparison.
        EXPECT_EQ(QFile::permissions(file) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                  shared);
    }
}

TEST_F(HeroFileTest, FilesWithoutTheHeroMarksAreRefusedUnlessAllowed)
{
    // A fixed spread of byte values as long as an FFv3R file, which the cases below require to
    // lack both marks.
    QByteArray random(HeroRecord::V3rFileSize, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 2654435761u) >> 13);
    QByteArray noHdr4 = withHeroMarks(random);
    // Byte 2 lies inside the HDR4 run at offset 0 and byte 12 inside the sCDef run at 8, so each
    // file loses just one mark.
    noHdr4[2] = 'X';
    QByteArray noScdef = withHeroMarks(random);
    noScdef[12] = 'g';
    const struct {
        const char *name;
        QByteArray bytes;
        bool marked;
    } cases[] = {
        {"random bytes", random, false},
        {"no HDR4", noHdr4, false},
        {"no sCDef", noScdef, false},
        {"both marks", withHeroMarks(random), true},
    };
    for (const auto &c : cases) {
        const QString file = path("maybe.hero");
        ASSERT_TRUE(putFile(file, c.bytes));
        HeroRecord hero = sampleHero(HeroType::FF);
        QByteArray tail = sampleTail();
        HeroReadResult result = readHeroFile(file, hero, tail);
        EXPECT_EQ(result.ok, c.marked) << c.name;
        // unmarked tells a refusal for missing marks apart from other failures; the message and
        // the untouched record are checked only in that case.
        EXPECT_EQ(result.unmarked, !c.marked) << c.name;
        if (!c.marked) {
            EXPECT_TRUE(result.error.contains(QLatin1String("does not look like a hero file")));
            EXPECT_EQ(hero, sampleHero(HeroType::FF)) << c.name;
        }
        // With HeroMarks::NotRequired even the random file is read, and its first Size bytes
        // become the record.
        result = readHeroFile(file, hero, tail, HeroMarks::NotRequired);
        EXPECT_TRUE(result.ok) << c.name;
        EXPECT_EQ(hero.bytes(), c.bytes.left(HeroRecord::Size)) << c.name;

        // A conversion skips such a file and leaves the destination alone.
        ASSERT_TRUE(putFile(path("out.hero"), "old"));
        QString error;
        // convertHeroFile returns true only for the marked file, and only then is out.hero
        // overwritten.
        EXPECT_EQ(convertHeroFile(file, path("out.hero"), HeroType::FFv3R, &error), c.marked);
        EXPECT_EQ(fileBytes(path("out.hero")) == "old", !c.marked) << c.name;
    }
}

// A FIFO with no writer could block an open or a read, a folder has no bytes and /dev/zero never
// ends; each must be refused even with marks not required.
TEST_F(HeroFileTest, OnlyRegularFilesAreReadAndNeverWaitedOn)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.hero")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(mDir.path()).mkdir(QStringLiteral("folder.hero")));
    for (const char *name : {"pipe.hero", "folder.hero", "/dev/zero"}) {
        const QString file = name[0] == '/' ? QString::fromLatin1(name) : path(name);
        HeroRecord hero = sampleHero(HeroType::FF);
        QByteArray tail = sampleTail();
        const HeroReadResult result = readHeroFile(file, hero, tail, HeroMarks::NotRequired);
        EXPECT_FALSE(result.ok) << name;
        // The refusal concerns the kind of file, not its content, so unmarked stays false.
        EXPECT_FALSE(result.unmarked) << name;
        EXPECT_TRUE(result.error.contains(QDir::toNativeSeparators(file)))
            << result.error.toStdString();
        EXPECT_EQ(hero, sampleHero(HeroType::FF));
        QString error;
        EXPECT_FALSE(convertHeroFile(file, path("out.hero"), HeroType::FF, &error)) << name;
    }
    EXPECT_FALSE(QFileInfo::exists(path("out.hero")));
}

TEST_F(HeroFileTest, AHugeFileIsReadAndConvertedWithBoundedMemory)
{
    // A sparse file of 1 GiB that starts like a hero file.
    const QString file = path("huge.hero");
    QByteArray start = withHeroMarks(QByteArray(HeroRecord::V3rFileSize, '\x02'));
    // The game marker is set to 20 so the read below reports FFv3R and fills the tail.
    start[HeroOffset::gameMarker2] = 20;
    ASSERT_TRUE(putFile(file, start));
    ASSERT_TRUE(QFile::resize(file, qint64(1) << 30));

    struct rusage before;
    ::getrusage(RUSAGE_SELF, &before);
    HeroRecord hero;
    QByteArray tail;
    const HeroReadResult result = readHeroFile(file, hero, tail);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.type, HeroType::FFv3R);
    EXPECT_EQ(tail, start.mid(HeroRecord::Size));
    QString error;
    ASSERT_TRUE(convertHeroFile(file, path("small.hero"), HeroType::FF, &error))
        << error.toStdString();
    EXPECT_EQ(QFileInfo(path("small.hero")).size(), HeroRecord::Size);
    struct rusage after;
    ::getrusage(RUSAGE_SELF, &after);
    // ru_maxrss counts KiB on Linux, so growth must stay under 64 MiB, far below the 1 GiB file:
    // neither the read nor the conversion may load the whole file.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "peak memory grew in KiB";
}

TEST_F(HeroFileTest, AFailedSaveKeepsTheOldFileAndADirectSaveIsTold)
{
    const QString file = path("kept.hero");
    // A marked old file of 'k' bytes, seven longer than an FFv3R file, so both the whole old file
    // and the bytes past the record can be checked later.
    const QByteArray old = withHeroMarks(QByteArray(HeroRecord::V3rFileSize + 7, 'k'));
    ASSERT_TRUE(putFile(file, old));
    {
        FaultyFileOps ops;
        // A failing write step must leave the old file whole; the expected text is the system
        // message for ENOSPC.
        ops.failing = FaultyFileOps::Step::Write;
        ops.writeBudget = 1000;
        const ScopedFileOps scope(ops);
        QString error;
        EXPECT_FALSE(
            writeHeroFile(file, sampleHero(HeroType::FF), HeroType::FF, QByteArray(), &error));
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(file))) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String("No space left on device")));
        EXPECT_EQ(fileBytes(file), old);
    }
    // The inner braces ended the first ScopedFileOps before this one is set up. With the Create
    // step failing with EACCES, the save still succeeds by writing straight into the target and
    // reports that through direct.
    FaultyFileOps ops;
    ops.failing = FaultyFileOps::Step::Create;
    ops.code = EACCES;
    const ScopedFileOps scope(ops);
    bool direct = false;
    const HeroRecord hero = sampleHero(HeroType::FF);
    ASSERT_TRUE(writeHeroFile(file, hero, HeroType::FF, QByteArray(), nullptr,
                              HeroWriteMode::InPlace, &direct));
    EXPECT_TRUE(direct);
    // The direct write works in place, so the bytes past the record still come from the old file.
    EXPECT_EQ(fileBytes(file),
              expectedFile(hero, HeroType::FF, QByteArray()) + old.mid(HeroRecord::Size));
}

TEST_F(HeroFileTest, OpeningAHeroRemovesStaleTemporariesOfKilledSaves)
{
    ASSERT_TRUE(
        writeHeroFile(path("a.hero"), sampleHero(HeroType::FF), HeroType::FF, QByteArray()));
    // The name follows the dot-prefixed pattern of a save's temporary, and the file is backdated
    // ten minutes below.
    const QString stale = path(".a.hero.0123abcd.capework-tmp");
    ASSERT_TRUE(putFile(stale, "half a hero"));
    QFile file(stale);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-600),
                                 QFileDevice::FileModificationTime));
    file.close();
    HeroRecord hero;
    QByteArray tail;
    // Reading a.hero must remove the stale temporary, leaving a.hero as the only file.
    ASSERT_TRUE(readHeroFile(path("a.hero"), hero, tail).ok);
    EXPECT_EQ(QDir(mDir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("a.hero")});
}
