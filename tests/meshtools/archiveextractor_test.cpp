/*
 * Tests ArchiveExtractor on zip, 7z and tar packages built with writeArchive. The checks cover the
 * unpacked tree, progress callbacks, refused entries and error reporting. The parameterised
 * fixture gives each test a fresh temporary folder and puts the target two levels down, at
 * work/temp. An entry that escapes the target therefore lands somewhere tree() can still see. The
 * hostile-path and link tests scan the whole temporary folder, not just the target, to prove
 * nothing was written beside it. The plain TESTs use their own folders and cover tar links, broken
 * archives, cancelling, and the static safeRelativePath on its own.
 */
#include "archiveextractor.h"
#include "testarchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace
{

// Every path below `folder`, relative to it, sorted.
QStringList tree(const QString &folder)
{
    // QDir::Hidden and QDir::System are included so that dot-files and special entries such as
    // broken links are listed too; otherwise a stray entry could go unnoticed.
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(folder).relativeFilePath(it.next());
    // QDirIterator gives no fixed order, so sorting lets the result be compared directly with a
    // literal list.
    paths.sort();
    return paths;
}

// Each TEST_P below runs once for every ArchiveFormat listed in INSTANTIATE_TEST_SUITE_P.
class ArchiveExtractorTest : public ::testing::TestWithParam<ArchiveFormat>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        // The target sits under work/, so an entry that climbs one or two levels still lands
        // inside mDir, where tree(mDir.path()) will show it.
        mTarget = mDir.filePath("work/temp");
        ASSERT_TRUE(QDir().mkpath(mTarget));
    }
    // Every format uses the same .bin name, so each case relies on extract recognising the format
    // from the file itself rather than from its extension.
    QString archivePath() const { return mDir.filePath("package.bin"); }

    QTemporaryDir mDir;
    QString mTarget;
};

TEST_P(ArchiveExtractorTest, UnpacksNestedFoldersWithTheirContents)
{
    // Only "ace" is an explicit folder entry; lod, skins and skins/red exist only through file
    // paths, so implied folders must be created too. The 200000-byte file and the empty file cover
    // large and zero-length contents.
    ASSERT_TRUE(writeArchive(archivePath(), GetParam(),
                             {{"ace", {}, ArchiveEntry::Folder, {}},
                              file("ace/character.nif", "nif"),
                              file("ace/lod/head.nif", "head"),
                              file("ace/skins/red/portrait.tga", QByteArray(200000, 'x')),
                              file("ace/empty.txt", "")}));
    ArchiveExtractor extractor;
    // lastDone starts at -1 so that a first call with done == 0 still passes EXPECT_GE.
    qint64 lastDone = -1, lastTotal = 0;
    // Returning true lets the extraction go on; the check enforces that done never decreases
    // between calls.
    extractor.setProgress([&](qint64 done, qint64 total) {
        EXPECT_GE(done, lastDone);
        lastDone = done;
        lastTotal = total;
        return true;
    });
    ASSERT_TRUE(extractor.extract(archivePath(), mTarget)) << extractor.errorString().toStdString();
    EXPECT_EQ(tree(mTarget), QStringList({"ace", "ace/character.nif", "ace/empty.txt", "ace/lod",
                                          "ace/lod/head.nif", "ace/skins", "ace/skins/red",
                                          "ace/skins/red/portrait.tga"}));
    EXPECT_EQ(readAll(mTarget + "/ace/lod/head.nif"), "head");
    EXPECT_EQ(readAll(mTarget + "/ace/skins/red/portrait.tga"), QByteArray(200000, 'x'));
    EXPECT_TRUE(extractor.refusedEntries().isEmpty());
    // The total handed to the callback is expected to be the archive's size on disk, not the sum
    // of the unpacked sizes.
    EXPECT_EQ(lastTotal, QFileInfo(archivePath()).size());
    EXPECT_GT(lastDone, 0);
}

TEST_P(ArchiveExtractorTest, HostileEntriesWriteNothingOutsideTheFolder)
{
    // This absolute path lies inside mDir but outside the target; if it were written, the
    // whole-folder check below would list abs/owned.txt.
    const QString absolute = mDir.filePath("abs/owned.txt");
    // Five entries each try a different escape: a parent step, a climb after a real folder, a
    // parent step with a backslash, an absolute path and a drive-letter path. Only
    // ace/character.nif is harmless.
    ASSERT_TRUE(
        writeArchive(archivePath(), GetParam(),
                     {file("../escaped.txt", "x"), file("ace/../../climbed.txt", "x"),
                      file("..\\backslash.txt", "x"), file(absolute, "x"),
                      file("C:\\Windows\\drive.txt", "x"), file("ace/character.nif", "nif")}));
    ArchiveExtractor extractor;
    ASSERT_TRUE(extractor.extract(archivePath(), mTarget)) << extractor.errorString().toStdString();
    EXPECT_EQ(tree(mTarget), QStringList({"ace", "ace/character.nif"}));
    // Only the archive, the target and the one good file exist anywhere in the temporary folder.
    EXPECT_EQ(tree(mDir.path()), QStringList({"package.bin", "work", "work/temp", "work/temp/ace",
                                              "work/temp/ace/character.nif"}));
    // All five hostile entries are counted, and extract still returned true above, so refusing
    // entries does not fail the whole extraction.
    EXPECT_EQ(extractor.refusedEntries().size(), 5);
}

INSTANTIATE_TEST_SUITE_P(Formats, ArchiveExtractorTest,
                         ::testing::Values(ArchiveFormat::Zip, ArchiveFormat::SevenZip,
                                           ArchiveFormat::Tar));

TEST(ArchiveExtractor, LinksLeadingOutsideAreRefusedAndNothingIsWrittenThroughThem)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("temp");
    QDir().mkpath(target);
    QDir().mkpath(dir.filePath("victim"));
    const QString archive = dir.filePath("links.tar");
    // ace/up climbs two levels into victim and ace/abs names victim by absolute path.
    // ace/up/through.txt would be written through ace/up if that link existed. ace/hard is a hard
    // link outside the target, and ace/inner stays inside and must survive.
    ASSERT_TRUE(writeArchive(archive, ArchiveFormat::Tar,
                             {file("ace/character.nif", "nif"),
                              {"ace/up", {}, ArchiveEntry::Symlink, "../../victim"},
                              {"ace/abs", {}, ArchiveEntry::Symlink, dir.filePath("victim")},
                              file("ace/up/through.txt", "x"),
                              {"ace/hard", {}, ArchiveEntry::Hardlink, "../outside"},
                              {"ace/inner", {}, ArchiveEntry::Symlink, "character.nif"}}));
    ArchiveExtractor extractor;
    // The result is ignored on purpose: the test checks only what ends up on disk.
    extractor.extract(archive, target);
    EXPECT_TRUE(QDir(dir.filePath("victim")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("outside")));
    // The refused names may still exist as something else, but they must not be symlinks; the hard
    // link must not exist at all.
    EXPECT_FALSE(QFileInfo(target + "/ace/up").isSymLink());
    EXPECT_FALSE(QFileInfo(target + "/ace/abs").isSymLink());
    EXPECT_FALSE(QFileInfo::exists(target + "/ace/hard"));
    // A link that stays inside the target is kept as a real symlink, and reading through it gives
    // the file it points to.
    EXPECT_TRUE(QFileInfo(target + "/ace/inner").isSymLink());
    EXPECT_EQ(readAll(target + "/ace/inner"), "nif");
    EXPECT_TRUE(extractor.refusedEntries().contains("ace/up"));
    EXPECT_TRUE(extractor.refusedEntries().contains("ace/abs"));
    EXPECT_TRUE(extractor.refusedEntries().contains("ace/hard"));
}

TEST(ArchiveExtractor, ChainedLinksCannotReachOutside)
{
    // Each link alone points inside, but "c" goes through "a/b" (the folder
    // itself) and then climbs out of it.
    QTemporaryDir dir;
    const QString target = dir.filePath("temp");
    QDir().mkpath(target);
    writeFile(dir.filePath("victim/secret.txt"), "secret");
    const QString archive = dir.filePath("chain.tar");
    // Traced: a/b is ".." seen from a, which is the target root. c is "a/b/..", which is the
    // target's parent, dir. So c/victim/secret.txt is dir/victim/secret.txt, and
    // ace/ffv3r_head.nif reaches the same file through ../c.
    ASSERT_TRUE(
        writeArchive(archive, ArchiveFormat::Tar,
                     {file("ace/character.nif", "nif"),
                      {"a", {}, ArchiveEntry::Folder, {}},
                      {"a/b", {}, ArchiveEntry::Symlink, ".."},
                      {"c", {}, ArchiveEntry::Symlink, "a/b/.."},
                      {"ace/ffv3r_head.nif", {}, ArchiveEntry::Symlink, "../c/victim/secret.txt"},
                      {"ace/hard", {}, ArchiveEntry::Hardlink, "c/victim/secret.txt"}}));
    ArchiveExtractor extractor;
    extractor.extract(archive, target);
    // The trailing slash stops a sibling such as "temp2" from passing the startsWith check.
    const QString root = QFileInfo(target).canonicalFilePath() + "/";
    QDirIterator it(target, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // canonicalFilePath is empty for a dangling link, which reaches nothing and is allowed;
        // every entry that does resolve must stay under the target.
        const QString resolved = QFileInfo(it.next()).canonicalFilePath();
        EXPECT_TRUE(resolved.isEmpty() || resolved.startsWith(root))
            << it.filePath().toStdString() << " -> " << resolved.toStdString();
    }
    // Whatever is left at these paths must not hold the victim's contents.
    EXPECT_NE(readAll(target + "/ace/hard"), "secret");
    EXPECT_NE(readAll(target + "/ace/ffv3r_head.nif"), "secret");
    // Which link in the chain is refused is left to the extractor; the test only requires that at
    // least one is.
    EXPECT_FALSE(extractor.refusedEntries().isEmpty());
}

TEST(ArchiveExtractor, UnreadableArchivesFailWithAReason)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("temp");
    QDir().mkpath(target);
    // 3000 identical bytes that form no archive.
    writeFile(dir.filePath("noise.zip"), QByteArray(3000, '\x5a'));
    ASSERT_TRUE(writeArchive(dir.filePath("whole.zip"), ArchiveFormat::Zip,
                             {file("ace/character.nif", QByteArray(100000, 'n'))}));
    QByteArray whole = readAll(dir.filePath("whole.zip"));
    // Only the first half of a valid zip is kept, so the end of the file, where zip keeps its
    // central directory, is missing.
    writeFile(dir.filePath("cut.zip"), whole.left(whole.size() / 2));

    // missing.zip is never created. Each case gets a new extractor, so an error string from one
    // case cannot satisfy the next.
    for (const char *name : {"noise.zip", "cut.zip", "missing.zip"}) {
        ArchiveExtractor extractor;
        EXPECT_FALSE(extractor.extract(dir.filePath(name), target)) << name;
        EXPECT_FALSE(extractor.errorString().isEmpty()) << name;
    }
}

TEST(ArchiveExtractor, ProgressCanStopTheExtraction)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("temp");
    QDir().mkpath(target);
    ASSERT_TRUE(writeArchive(dir.filePath("p.zip"), ArchiveFormat::Zip,
                             {file("a/one", "1"), file("a/two", "2"), file("a/three", "3")}));
    ArchiveExtractor extractor;
    // Refusing on the first call makes extract return false, and wasCancelled separates this from
    // a real failure.
    extractor.setProgress([](qint64, qint64) { return false; });
    EXPECT_FALSE(extractor.extract(dir.filePath("p.zip"), target));
    EXPECT_TRUE(extractor.wasCancelled());
}

TEST(ArchiveExtractor, SafeRelativePaths)
{
    // Backslashes become slashes, and "." segments, empty segments and a trailing slash are
    // dropped. Any ".." segment gives an empty result, even in "ace/../x", which would stay
    // inside. So does a rooted or drive form, including drive-relative "c:x". "a..b" is an
    // ordinary name.
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"ace/character.nif", "ace/character.nif"},
        {"ace\\lod\\head.nif", "ace/lod/head.nif"},
        {"./ace//x", "ace/x"},
        {"ace/", "ace"},
        {"../x", ""},
        {"ace/../x", ""},
        {"/etc/passwd", ""},
        {"\\x", ""},
        {"C:\\x", ""},
        {"c:x", ""},
        {"..", ""},
        {"a..b/c", "a..b/c"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ArchiveExtractor::safeRelativePath(c.in), QString(c.out)) << c.in;
}

} // namespace
