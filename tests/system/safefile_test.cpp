/*
 * Tests writeFileSafely, replaceFileHead and copyFileSafely, which write through a temporary file
 * beside the target and then put it in the target's place. FaultyFileOps, active while a
 * ScopedFileOps holds it, makes one chosen step fail with a given errno. The tests then check that
 * the old bytes survive, that no temporary remains and that the error starts with the native path.
 * When the temporary cannot be created, the existing file is written directly, and result.direct
 * reports this.
 */
#include "faultyfileops.h"
#include "regularfile.h"
#include "safefile.h"
#include "safefilewriter.h"
#include "smalldisk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace cw;
using namespace cw::test;
using Step = FaultyFileOps::Step;

namespace
{

// Bytes cycle through 61 values starting at seed, so a cut or shifted copy does not compare equal.
// For example, pattern(3, 'a') is "abc".
QByteArray pattern(int size, char seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + i % 61);
    return bytes;
}

// A file that vanished shows up as a mismatch rather than as empty contents.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Returns false unless every byte was written.
bool put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class SafeFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mDir.isValid()); }
    QString path(const char *name) const { return mDir.filePath(QString::fromLatin1(name)); }
    // Hidden files are included because temporaries start with a dot. Sorting by name lets results
    // compare with literal lists.
    QStringList entries() const
    {
        return QDir(mDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    QTemporaryDir mDir;
};

} // namespace

// The 0640 mode set before the second write must still hold after it, so the replacement takes the
// old file's permissions.
TEST_F(SafeFileTest, WritesNewAndReplacesOldFilesKeepingPermissions)
{
    const QString file = path("hero.hero");
    SafeWriteResult result = writeFileSafely(file, pattern(5000, 'a'));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_FALSE(result.direct);
    EXPECT_EQ(contents(file), pattern(5000, 'a'));

    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    result = writeFileSafely(file, "short");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(contents(file), QByteArray("short"));
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // Through a symbolic link the file it points to is replaced, the link stays.
    ASSERT_TRUE(QFile::link(file, path("link.hero")));
    // Writing through the link changes the target's bytes, while link.hero remains a symbolic link
    // and no other entry appears.
    ASSERT_TRUE(writeFileSafely(path("link.hero"), "via link").ok);
    EXPECT_EQ(contents(file), QByteArray("via link"));
    EXPECT_TRUE(QFileInfo(path("link.hero")).isSymLink());
    EXPECT_EQ(entries(), (QStringList{"hero.hero", "link.hero"}));

    // A name as long as the file system allows still gets its temporary file.
    const QString longName = mDir.filePath(QString(250, u'n') + QStringLiteral(".hero"));
    result = writeFileSafely(longName, "long");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(contents(longName), QByteArray("long"));
}

// Each row starts from a fresh 5232-byte old file and writes 8000 bytes. writeBudget lets that
// many bytes through before the fault, so the 3000 and 7999 rows fail partway. shortBy makes the
// size check see 100 bytes fewer, which gives "7900 bytes landed on disk instead of 8000". Every
// message must name its cause and say that the old file keeps its bytes.
TEST_F(SafeFileTest, EveryFailingStepKeepsTheOldFileAndLeavesNoTemporary)
{
    const struct {
        Step step;
        int code;
        qint64 writeBudget;
        qint64 shortBy;
        const char *reason;
    } cases[] = {
        {Step::Create, ENOSPC, 0, 0, "No space left on device"},
        {Step::Write, ENOSPC, 0, 0, "No space left on device"},
        {Step::Write, ENOSPC, 3000, 0, "No space left on device"}, // half the bytes landed
        {Step::Write, EIO, 7999, 0, "Input/output error"},
        {Step::Sync, EIO, 0, 0, "flushing to disk failed"},
        {Step::Size, EIO, 0, 0, "length on disk"},
        {Step::Size, 0, 0, 100, "7900 bytes landed on disk instead of 8000"},
        {Step::Close, EDQUOT, 0, 0, "closing failed"},
        {Step::Rename, EXDEV, 0, 0, "cannot be replaced"},
    };
    for (const auto &c : cases) {
        const QString file = path("old.hero");
        ASSERT_TRUE(put(file, pattern(5232, 'o')));
        FaultyFileOps ops;
        ops.failing = c.step;
        ops.code = c.code;
        ops.writeBudget = c.writeBudget;
        ops.shortBy = c.shortBy;
        // The scope ends with the loop body, so one row's faults never reach the next.
        const ScopedFileOps scope(ops);

        const SafeWriteResult result = writeFileSafely(file, pattern(8000, 'n'));
        const std::string error = result.error.toStdString();
        EXPECT_FALSE(result.ok) << int(c.step) << " " << c.reason;
        EXPECT_TRUE(result.error.startsWith(QDir::toNativeSeparators(file) + ": ")) << error;
        EXPECT_TRUE(result.error.contains(QLatin1String(c.reason))) << error;
        EXPECT_TRUE(result.error.contains(QLatin1String("the old file keeps its bytes"))) << error;
        EXPECT_EQ(contents(file), pattern(5232, 'o')) << error;
        EXPECT_EQ(entries(), QStringList{"old.hero"}) << error;
    }
}

TEST_F(SafeFileTest, RefusesFoldersAndSpecialFilesAndReportsMissingFolders)
{
    ASSERT_TRUE(QDir(mDir.path()).mkdir(QStringLiteral("taken.hero")));
    SafeWriteResult result = writeFileSafely(path("taken.hero"), "x");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QLatin1String("folder"))) << result.error.toStdString();
    EXPECT_TRUE(QFileInfo(path("taken.hero")).isDir());

    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.hero")).constData(), 0600), 0);
    result = writeFileSafely(path("pipe.hero"), "x");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QLatin1String("not a regular file")));
    EXPECT_EQ(fileKind(path("pipe.hero")), FileKind::Other);

    result = writeFileSafely(path("no/such/folder/x.hero"), "x");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QLatin1String("x.hero")));
    EXPECT_TRUE(result.error.contains(QLatin1String("No such file or directory")));
}

// EACCES on creating the temporary turns the call into a direct write. Both a longer (9000) and a
// shorter (100) replacement must leave exactly the new bytes, so a shorter write also shrinks the
// file.
TEST_F(SafeFileTest, AFolderThatRefusesNewFilesGetsADirectWrite)
{
    // Longer and shorter than the old file.
    for (int size : {9000, 100}) {
        const QString file = path("locked-folder.hero");
        ASSERT_TRUE(put(file, pattern(5232, 'o')));
        FaultyFileOps ops;
        ops.failing = Step::Create;
        ops.code = EACCES;
        const ScopedFileOps scope(ops);
        const SafeWriteResult result = writeFileSafely(file, pattern(size, 'n'));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_TRUE(result.direct);
        EXPECT_EQ(contents(file), pattern(size, 'n'));
        EXPECT_EQ(entries(), QStringList{"locked-folder.hero"});
    }
    // A new file cannot be written there at all.
    FaultyFileOps ops;
    ops.failing = Step::Create;
    ops.code = EACCES;
    const ScopedFileOps scope(ops);
    // With no existing file there is nothing to write directly, so the EACCES becomes the error.
    const SafeWriteResult result = writeFileSafely(path("new.hero"), "x");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QLatin1String("Permission denied")));
}

// Whether the fault hit before or after bytes changed, the file must end holding its original 5232
// bytes. The message may say either that the old bytes were put back or that the old file kept
// them.
TEST_F(SafeFileTest, AFailedDirectWritePutsTheOldBytesBack)
{
    const struct {
        Step step;
        qint64 writeBudget;
    } cases[] = {{Step::Write, 6000}, {Step::Write, 100}, {Step::Sync, 0}, {Step::Size, 0}};
    for (const auto &c : cases) {
        const QString file = path("direct.hero");
        ASSERT_TRUE(put(file, pattern(5232, 'o')));
        // Creating the temporary file fails first, then the chosen step.
        struct TwoFaults : FaultyFileOps {
            Step second = Step::None;
            // Returning EACCES from the create step forces the direct write. Only then is the
            // chosen step armed with ENOSPC, so the create step itself never uses the second
            // fault.
            int createNew(const QString &, Handle *) override
            {
                failing = second;
                code = ENOSPC;
                return EACCES;
            }
        } ops;
        ops.second = c.step;
        ops.writeBudget = c.writeBudget;
        const ScopedFileOps scope(ops);
        const SafeWriteResult result = writeFileSafely(file, pattern(9000, 'n'));
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.error.contains(QLatin1String("the old bytes were put back")) ||
                    result.error.contains(QLatin1String("the old file keeps its bytes")))
            << result.error.toStdString();
        EXPECT_EQ(contents(file), pattern(5232, 'o')) << result.error.toStdString();
    }
}

// A 5000-byte head over a 300000-byte file keeps the old bytes from offset 5000 onward. A head
// longer than the old file replaces it whole, and a missing file is created holding just the head.
TEST_F(SafeFileTest, ReplacingTheHeadStreamsTheRestOfTheOldFile)
{
    const QString file = path("long.hero");
    const QByteArray old = pattern(300000, 'o');
    ASSERT_TRUE(put(file, old));
    ASSERT_TRUE(replaceFileHead(file, pattern(5000, 'h')).ok);
    EXPECT_EQ(contents(file), pattern(5000, 'h') + old.mid(5000));

    // A head longer than the old file, and no old file at all.
    ASSERT_TRUE(put(file, "tiny"));
    ASSERT_TRUE(replaceFileHead(file, pattern(10, 'h')).ok);
    EXPECT_EQ(contents(file), pattern(10, 'h'));
    ASSERT_TRUE(replaceFileHead(path("fresh.hero"), "head").ok);
    EXPECT_EQ(contents(path("fresh.hero")), QByteArray("head"));

    // Copies work the same way, from files and resources alike.
    ASSERT_TRUE(copyFileSafely(file, path("copy.hero")).ok);
    EXPECT_EQ(contents(path("copy.hero")), pattern(10, 'h'));
    const SafeWriteResult missing = copyFileSafely(path("absent"), path("copy.hero"));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.contains(QLatin1String("absent")));
    EXPECT_EQ(contents(path("copy.hero")), pattern(10, 'h'));
}

// Dot-prefixed temporaries with an eight-character lower-case or digit tag that are over a minute
// old are removed by the next write in the folder. A young one, an upper-case or three-character
// tag, a name without the leading dot and an ordinary file are kept.
TEST_F(SafeFileTest, StrayTemporariesOlderThanAMinuteGoAtTheNextWrite)
{
    const QDateTime old = QDateTime::currentDateTime().addSecs(-120);
    const QStringList stray = {".a.hero.k3j9x0qa.capework-tmp",
                               ".capework.INI.00000000.capework-tmp"};
    const QStringList kept = {".b.hero.abcdefgh.capework-tmp", // young
                              "notes.capework-tmp", ".c.hero.ABCDEFGH.capework-tmp",
                              ".d.hero.abc.capework-tmp", "e.hero"};
    for (const QString &name : stray + kept) {
        ASSERT_TRUE(put(mDir.filePath(name), "x"));
        QFile file(mDir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Only the first kept name keeps a fresh modification time; every other file is dated two
        // minutes back.
        const bool young = name == kept.first();
        ASSERT_TRUE(young || file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    EXPECT_TRUE(isSafeWriteTemporary(stray.first()));
    EXPECT_FALSE(isSafeWriteTemporary(QStringLiteral("e.hero")));

    ASSERT_TRUE(writeFileSafely(path("e.hero"), "new").ok);
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(entries(), expected);
}

// Runs only when SmallDisk mounts; otherwise the test is skipped with its reason. Both old files
// are written before the disk is filled, so the 8192-byte replacement cannot fit. writeFileSafely
// must fail, keep the old bytes and leave no temporary. The same bytes then go through QSaveFile
// and the outcome is printed; below Qt 6.5 the test expects that file's contents to have changed.
TEST(SafeFileDiskFull, AFullDiskKeepsTheOldFileWhereQSaveFileLostIt)
{
    SmallDisk disk(256);
    if (!disk.isMounted()) {
        GTEST_SKIP() << disk.skipReason();
    }
    const QString mine = disk.path(QStringLiteral("mine.hero"));
    const QString theirs = disk.path(QStringLiteral("qsavefile.hero"));
    const QByteArray old = pattern(5232, 'o');
    ASSERT_TRUE(put(mine, old));
    ASSERT_TRUE(put(theirs, old));
    ASSERT_TRUE(disk.fill());
    const QByteArray replacement = pattern(8192, 'n');

    const SafeWriteResult result = writeFileSafely(mine, replacement);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.startsWith(mine + ": ")) << result.error.toStdString();
    EXPECT_TRUE(result.error.contains(QLatin1String("No space left on device")))
        << result.error.toStdString();
    EXPECT_EQ(contents(mine), old);
    const QStringList left =
        QDir(disk.path(QString()))
            .entryList({QStringLiteral("*.capework-tmp")}, QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();

    // write() then commit(): Qt 6.4 writes the buffered bytes inside commit(),
    // loses the error and renames the short temporary file over the target.
    QSaveFile save(theirs);
    ASSERT_TRUE(save.open(QIODevice::WriteOnly));
    const bool wrote = save.write(replacement) == replacement.size();
    const bool committed = save.commit();
    const QByteArray after = contents(theirs);
    const bool lost = after != old;
    std::printf("QSaveFile: write %s, commit %s, the old file %s (%lld bytes now)\n",
                wrote ? "ok" : "failed", committed ? "reported success" : "reported failure",
                lost ? "was lost" : "was kept", static_cast<long long>(after.size()));
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    EXPECT_TRUE(lost) << "the Qt 6.4 fault this test shows did not happen";
#endif
}
