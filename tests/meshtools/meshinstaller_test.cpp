/*
 * Tests MeshInstaller, which unpacks a mesh package under tempParent, picks one mesh folder,
 * applies the file-name rules of the chosen game and copies the result into the install folder.
 * Packages are built from a QMap of path to contents. The install folder is read back with
 * filesIn, so both names and contents are compared. The installer helper records every replace
 * question in mAsked and answers with a fixed value. Several tests also require tempParent to be
 * empty afterwards, whatever the outcome.
 */
#include "meshinstaller.h"
#include "testarchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace
{

using Files = QMap<QString, QByteArray>;

// Every file below `folder` with its contents, by relative path.
Files filesIn(const QString &folder)
{
    // Only files are listed, so folders appear only through their files. QMap keeps keys sorted,
    // so two maps compare equal whatever order the iterator used.
    Files files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readAll(path));
    }
    return files;
}

// Entries come out in key order; their folders are implied by the paths.
QList<ArchiveEntry> entriesOf(const Files &files)
{
    QList<ArchiveEntry> entries;
    for (auto it = files.begin(); it != files.end(); ++it)
        entries << file(it.key(), it.value());
    return entries;
}

class MeshInstallerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        // The install folder is Art/custom_characters inside the temporary folder; tempParent is a
        // sibling tmp folder.
        QDir().mkpath(installFolder());
        QDir().mkpath(tempParent());
    }
    QString installFolder() const { return mDir.filePath("Art/custom_characters"); }
    QString tempParent() const { return mDir.filePath("tmp"); }
    // The package is written into mDir, outside both the install and temporary folders. EXPECT is
    // used because gtest's fatal ASSERT macros only work in functions that return void.
    QString package(const QString &name, const Files &files,
                    ArchiveFormat format = ArchiveFormat::Zip)
    {
        const QString path = mDir.filePath(name);
        EXPECT_TRUE(writeArchive(path, format, entriesOf(files)));
        return path;
    }
    // The answer callback captures this to append to mAsked, so the returned installer must not
    // outlive the fixture.
    MeshInstaller installer(const QString &game, bool answer = true)
    {
        MeshInstaller installer({installFolder(), game, tempParent()});
        installer.setAskReplace([this, answer](const QString &mesh) {
            mAsked << mesh;
            return answer;
        });
        return installer;
    }

    QTemporaryDir mDir;
    QStringList mAsked;
};

TEST_F(MeshInstallerTest, FileNameRulesOfEachGame)
{
    // These strings are passed as the game setting. The last case shows that any other string,
    // even an empty one, is handled like FFv3R.
    const QString ff = "Freedom Force";
    const QString v3r = "Freedom Force vs The 3rd Reich";
    const QString all = "Install everything";
    // For a named game, that game's prefixed variant replaces the plain file when both are packed,
    // and a lone variant keeps its own name. The other game's variants are dropped. Under FFv3R,
    // character.kf plays the variant role for keyframes.kf. "Install everything" copies names
    // unchanged.
    const struct {
        const char *what;
        QString game;
        Files package;
        Files installed;
    } cases[] = {
        {"FF takes ff_character.nif as character.nif",
         ff,
         {{"ace/character.nif", "v3r"}, {"ace/ff_character.nif", "ff"}},
         {{"ace/character.nif", "ff"}}},
        {"everything installs as packed",
         all,
         {{"ace/character.nif", "v3r"}, {"ace/ff_character.nif", "ff"}},
         {{"ace/character.nif", "v3r"}, {"ace/ff_character.nif", "ff"}}},
        {"FFv3R takes character.kf as keyframes.kf",
         v3r,
         {{"ace/keyframes.kf", "k"}, {"ace/character.kf", "ck"}},
         {{"ace/keyframes.kf", "ck"}}},
        {"FFv3R keeps a lone character.kf",
         v3r,
         {{"ace/character.kf", "ck"}},
         {{"ace/character.kf", "ck"}}},
        {"FF keeps ff_character.nif with nothing to replace",
         ff,
         {{"ace/ff_character.nif", "ff"}},
         {{"ace/ff_character.nif", "ff"}}},
        {"FFv3R rules run in order, 3rcharacter.nif wins",
         v3r,
         {{"ace/character.nif", "a"},
          {"ace/ffv3r_character.nif", "b"},
          {"ace/3rcharacter.nif", "c"}},
         {{"ace/character.nif", "c"}}},
        {"any other setting counts as FFv3R",
         "",
         {{"ace/character.nif", "ff"},
          {"ace/ffv3r_character.nif", "v3r"},
          {"ace/ff_head.nif", "x"}},
         {{"ace/character.nif", "v3r"}}},
        {"rules apply in nested folders",
         ff,
         {{"ace/lod/ff_head.nif", "ffh"}, {"ace/lod/head.nif", "h"}},
         {{"ace/lod/head.nif", "ffh"}}},
        {"FF with every variant",
         ff,
         {{"ace/character.nif", "n"},
          {"ace/ff_character.nif", "ffn"},
          {"ace/ffv3r_character.nif", "x"},
          {"ace/3rcharacter.nif", "x"},
          {"ace/character.kf", "x"},
          {"ace/keyframes.kf", "k"},
          {"ace/ff_keyframes.kf", "ffk"},
          {"ace/ffv3r_keyframes.kf", "x"},
          {"ace/head.nif", "h"},
          {"ace/ff_head.nif", "ffh"},
          {"ace/ffv3r_head.nif", "x"},
          {"ace/skins/red/portrait.tga", "p"}},
         {{"ace/character.nif", "ffn"},
          {"ace/keyframes.kf", "ffk"},
          {"ace/head.nif", "ffh"},
          {"ace/skins/red/portrait.tga", "p"}}},
        {"names match without regard to case",
         ff,
         {{"ace/Character.NIF", "n"}, {"ace/FF_Character.nif", "ffn"}, {"ace/FFV3R_HEAD.NIF", "x"}},
         {{"ace/character.nif", "ffn"}}},
    };
    // Each case runs for both zip and 7z. The install folder is wiped and recreated before each
    // case so that files from the previous case cannot match.
    for (ArchiveFormat format : {ArchiveFormat::Zip, ArchiveFormat::SevenZip}) {
        for (const auto &c : cases) {
            QDir(installFolder()).removeRecursively();
            QDir().mkpath(installFolder());
            MeshInstaller mesh = installer(c.game);
            const auto outcome = mesh.install(package("p.pkg", c.package, format));
            EXPECT_EQ(outcome, MeshInstaller::Outcome::Installed)
                << c.what << ": " << mesh.errorString().toStdString();
            EXPECT_EQ(filesIn(installFolder()), c.installed) << c.what;
            // The status text names the installed mesh folder.
            EXPECT_EQ(mesh.statusText(), QString("ace installed")) << c.what;
            // The install folder is always empty here, so no replace question may be asked.
            EXPECT_TRUE(mAsked.isEmpty()) << c.what;
            EXPECT_TRUE(QDir(tempParent()).isEmpty()) << c.what << ": temporary folder left";
        }
    }
}

TEST_F(MeshInstallerTest, ReplaceQuestionNoKeepsAndYesReplacesTheWholeFolder)
{
    // The existing folder is "Ace" while the package holds "ace"; the names count as the same
    // mesh, which is why the question is asked.
    writeFile(installFolder() + "/Ace/character.nif", "old");
    writeFile(installFolder() + "/Ace/only_old.txt", "old");
    const QString pkg = package("ace.zip", {{"ace/character.nif", "new"}});

    MeshInstaller no = installer("Install everything", false);
    EXPECT_EQ(no.install(pkg), MeshInstaller::Outcome::Declined);
    // The question carries the package's folder name, not the spelling already on disk.
    EXPECT_EQ(mAsked, QStringList{"ace"});
    EXPECT_EQ(filesIn(installFolder()),
              (Files{{"Ace/character.nif", "old"}, {"Ace/only_old.txt", "old"}}));

    MeshInstaller yes = installer("Install everything", true);
    EXPECT_EQ(yes.install(pkg), MeshInstaller::Outcome::Installed);
    // Answering yes removes the whole old folder, only_old.txt included, and the new folder takes
    // the package's spelling.
    EXPECT_EQ(filesIn(installFolder()), (Files{{"ace/character.nif", "new"}}));
    EXPECT_TRUE(QDir(tempParent()).isEmpty());
}

TEST_F(MeshInstallerTest, TheLastMeshFolderIsInstalledAndMacFoldersAreSkipped)
{
    MeshInstaller mesh = installer("Install everything");
    // The package holds two mesh folders plus a __MACOSX folder; bob is installed, and the
    // __MACOSX junk is neither chosen nor copied.
    ASSERT_EQ(mesh.install(package("two.zip", {{"ace/character.nif", "a"},
                                               {"bob/character.nif", "b"},
                                               {"__MACOSX/bob/._character.nif", "junk"}})),
              MeshInstaller::Outcome::Installed);
    EXPECT_EQ(mesh.meshName(), QString("bob"));
    EXPECT_EQ(filesIn(installFolder()), (Files{{"bob/character.nif", "b"}}));

    // "Last" as Windows lists the folders: without regard to case.
    const QString unpacked = QDir(tempParent()).filePath("unpacked");
    // By plain byte order "Zed" would sort first because capitals come before small letters.
    // Compared without case it comes last, so meshFolderName returns it.
    for (const char *folder : {"Zed", "ace", "bob"})
        ASSERT_TRUE(QDir().mkpath(unpacked + "/" + folder));
    EXPECT_EQ(MeshInstaller::meshFolderName(unpacked), QString("Zed"));
}

TEST_F(MeshInstallerTest, FailuresInstallNothingAndLeaveTheInstallFolderAlone)
{
    // The snapshot proves that no failure changes an existing mesh.
    writeFile(installFolder() + "/keep/character.nif", "keep");
    const Files before = filesIn(installFolder());
    writeFile(mDir.filePath("noise.zip"), QByteArray(2000, 'z'));
    // hostile.zip holds a valid mesh plus two escaping entries; the whole install must fail
    // instead of installing the good part.
    ASSERT_TRUE(writeArchive(mDir.filePath("hostile.zip"), ArchiveFormat::Zip,
                             {file("ace/character.nif", "n"), file("../../evil.txt", "x"),
                              file(mDir.filePath("abs.txt"), "x")}));
    const struct {
        QString archive;
        const char *reason;
    } cases[] = {
        {package("loose.zip", {{"character.nif", "n"}}), "no mesh folder"},
        {mDir.filePath("noise.zip"), "could not be unpacked"},
        {mDir.filePath("missing.zip"), "could not be unpacked"},
        {mDir.filePath("hostile.zip"), "outside its folder"},
    };
    // Each case must give Failed, an error containing the reason phrase, an unchanged install
    // folder and an emptied temporary folder.
    for (const auto &c : cases) {
        MeshInstaller mesh = installer("Freedom Force");
        EXPECT_EQ(mesh.install(c.archive), MeshInstaller::Outcome::Failed) << c.reason;
        EXPECT_TRUE(mesh.errorString().contains(c.reason)) << mesh.errorString().toStdString();
        EXPECT_EQ(filesIn(installFolder()), before) << c.reason;
        EXPECT_TRUE(QDir(tempParent()).isEmpty()) << c.reason;
    }
    // Nothing was written at the places the two escaping entries point to: abs.txt in mDir, or
    // evil.txt in mDir's parent.
    EXPECT_FALSE(QFileInfo::exists(mDir.filePath("abs.txt")));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(mDir.path()).dir().filePath("evil.txt")));
}

TEST_F(MeshInstallerTest, AMissingInstallFolderIsReported)
{
    const QString pkg = package("ace.zip", {{"ace/character.nif", "n"}});
    // An empty path and a folder that does not exist both fail the install, and the missing folder
    // must not be created.
    for (const QString &folder : {QString(), mDir.filePath("nowhere")}) {
        MeshInstaller mesh({folder, "Freedom Force", tempParent()});
        EXPECT_EQ(mesh.install(pkg), MeshInstaller::Outcome::Failed);
        EXPECT_FALSE(mesh.errorString().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(mDir.filePath("nowhere")));
}

TEST_F(MeshInstallerTest, CancellingWhileCopyingKeepsTheInstalledMesh)
{
    writeFile(installFolder() + "/ace/character.nif", "old");
    MeshInstaller mesh = installer("Install everything", true);
    // The callback receives a step name; returning false only for "Copying" cancels after
    // unpacking, when copying begins.
    mesh.setProgress([](const QString &step, qint64, qint64) { return step != "Copying"; });
    EXPECT_EQ(mesh.install(package("ace.zip", {{"ace/character.nif", "new"}, {"ace/b", "b"}})),
              MeshInstaller::Outcome::Cancelled);
    // The old mesh is intact and the new file b is absent. The entryList check also catches hidden
    // or empty leftover folders that filesIn would not list.
    EXPECT_EQ(filesIn(installFolder()), (Files{{"ace/character.nif", "old"}}));
    EXPECT_EQ(
        QDir(installFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{"ace"});
}

} // namespace
