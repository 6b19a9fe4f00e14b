/*
 * Tests NifConverter. It renames a NIF, and optionally a keyframes file, to an ff_ backup, runs
 * nifconvert.exe from the programs folder to write the result back under the original name, and
 * can then run changelighting.exe on that file. The fixture copies the programs named by
 * STANDIN_NIFCONVERT and STANDIN_CHANGELIGHTING into the program folder. Each run appends its
 * working folder, its arguments and, for lighting, the file's contents to a log beside it, which
 * runsOf reads back. The last test covers commandForProgram, which wraps Windows programs in wine
 * on other systems.
 */
#include "nifconverter.h"
#include "testarchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace
{

struct RecordedRun {
    QString cwd;
    QStringList args;
    QString found; // the lighting stand-in: the NIF's contents when it started
};

// The runs a stand-in recorded in its log.
QList<RecordedRun> runsOf(const QString &logPath)
{
    // Lines collect into run until "end". std::exchange then appends the run and resets it, so
    // fields never carry over into the next run. A run with no closing "end" is dropped.
    QList<RecordedRun> runs;
    RecordedRun run;
    for (const QByteArray &raw : readAll(logPath).split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith("cwd="))
            run.cwd = line.mid(4);
        else if (line.startsWith("arg="))
            run.args << line.mid(4);
        else if (line.startsWith("found="))
            run.found = line.mid(6);
        else if (line == "end")
            runs << std::exchange(run, RecordedRun());
    }
    return runs;
}

class NifConverterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        QDir().mkpath(programs());
        // The converter looks for these exact .exe names in the programs folder.
        ASSERT_TRUE(QFile::copy(STANDIN_NIFCONVERT, programs() + "/nifconvert.exe"));
        ASSERT_TRUE(QFile::copy(STANDIN_CHANGELIGHTING, programs() + "/changelighting.exe"));
    }
    QString programs() const { return mDir.filePath("program"); }
    QString art(const QString &name) const { return mDir.filePath("art/ace/" + name); }
    QList<RecordedRun> converterRuns() const { return runsOf(programs() + "/nifconvert.exe.log"); }
    QList<RecordedRun> lightingRuns() const
    {
        return runsOf(programs() + "/changelighting.exe.log");
    }

    // errorString is kept in mError so that failed assertions can print it.
    bool convert(const QString &nif, const QString &kf = QString(), bool lighting = false)
    {
        NifConverter converter(runAndWait);
        const bool ok = converter.convert({nif, kf, lighting, programs(), QString()});
        mError = converter.errorString();
        return ok;
    }

    QTemporaryDir mDir;
    QString mError;
};

TEST_F(NifConverterTest, ArgumentListsWithAndWithoutKeyframes)
{
    writeFile(art("character.nif"), "nif");
    writeFile(art("keyframes.kf"), "kf");
    ASSERT_TRUE(convert(art("character.nif"))) << mError.toStdString();
    ASSERT_TRUE(convert(art("character.nif"), art("keyframes.kf"))) << mError.toStdString();

    const QList<RecordedRun> runs = converterRuns();
    ASSERT_EQ(runs.size(), 2);
    // The converter gets the backup as a full path but its output as a bare file name, which is
    // why the working folder must be the NIF's folder (checked below). With keyframes, "-a" is
    // followed by the same backup-and-output pair for the kf.
    EXPECT_EQ(runs[0].args, QStringList({art("ff_character.nif"), "character.nif"}));
    EXPECT_EQ(runs[1].args, QStringList({art("ff_character.nif"), "character.nif", "-a",
                                         art("ff_keyframes.kf"), "keyframes.kf"}));
    EXPECT_EQ(QFileInfo(runs[0].cwd).canonicalFilePath(), QFileInfo(art("")).canonicalFilePath());
    EXPECT_EQ(readAll(art("ff_keyframes.kf")), "kf");
    // The keyframes file was backed up and then rewritten by the converter too.
    EXPECT_EQ(readAll(art("keyframes.kf")), "CONVERTED:kf");
    EXPECT_TRUE(lightingRuns().isEmpty());
}

TEST_F(NifConverterTest, ConvertingTwiceReplacesTheFirstBackup)
{
    writeFile(art("character.nif"), "nif");
    ASSERT_TRUE(convert(art("character.nif")));
    EXPECT_EQ(readAll(art("ff_character.nif")), "nif");
    EXPECT_EQ(readAll(art("character.nif")), "CONVERTED:nif");
    ASSERT_TRUE(convert(art("character.nif")));
    // The second run backs up the already converted file over the first backup, so the original
    // contents are no longer kept.
    EXPECT_EQ(readAll(art("ff_character.nif")), "CONVERTED:nif");
    EXPECT_EQ(readAll(art("character.nif")), "CONVERTED:CONVERTED:nif");
}

TEST_F(NifConverterTest, BaseNamesEndAtTheFirstDot)
{
    // The base name ends at the first dot and the extension is written as ".nif": "char.lod.nif"
    // gives char.nif. The name full of quotes, semicolons and shell syntax must reach the program
    // exactly as written.
    const struct {
        const char *file;
        const char *backup;
        const char *converted;
    } cases[] = {
        {"ACE.NIF", "ff_ACE.nif", "ACE.nif"},
        {"char.lod.nif", "ff_char.nif", "char.nif"},
        {"it's \"my\" best; $(x) `y`.nif", "ff_it's \"my\" best; $(x) `y`.nif",
         "it's \"my\" best; $(x) `y`.nif"},
    };
    for (const auto &c : cases) {
        writeFile(art(c.file), "nif");
        ASSERT_TRUE(convert(art(c.file), QString(), true))
            << c.file << ": " << mError.toStdString();
        const RecordedRun run = converterRuns().last();
        EXPECT_EQ(run.args, QStringList({art(c.backup), c.converted})) << c.file;
        EXPECT_EQ(readAll(art(c.backup)), "nif") << c.file;
        // ":LIT" is what the lighting program adds to the file it handles.
        EXPECT_EQ(readAll(art(c.converted)), "CONVERTED:nif:LIT") << c.file;
        EXPECT_EQ(lightingRuns().last().args, QStringList{art(c.converted)}) << c.file;
    }
}

TEST_F(NifConverterTest, FolderNamesWithQuotesAndSpacesPassUnchanged)
{
    // Quotes, an apostrophe and spaces in folder and file names must pass through untouched.
    const QString folder = mDir.filePath("my \"art\" folder's/ace x");
    writeFile(folder + "/character.nif", "nif");
    writeFile(folder + "/key frames.kf", "kf");
    ASSERT_TRUE(convert(folder + "/character.nif", folder + "/key frames.kf"));
    EXPECT_EQ(converterRuns().last().args,
              QStringList({folder + "/ff_character.nif", "character.nif", "-a",
                           folder + "/ff_key frames.kf", "key frames.kf"}));
}

TEST_F(NifConverterTest, LightingRunsOnTheConvertedFileAfterTheConverter)
{
    writeFile(art("character.nif"), "nif");
    ASSERT_TRUE(convert(art("character.nif"), QString(), true));
    const QList<RecordedRun> lit = lightingRuns();
    ASSERT_EQ(lit.size(), 1);
    EXPECT_EQ(lit[0].args, QStringList{art("character.nif")});
    // found shows the lighting program saw the converter's output, so it ran after the converter
    // finished.
    EXPECT_EQ(lit[0].found, "CONVERTED:nif");
    EXPECT_EQ(readAll(art("character.nif")), "CONVERTED:nif:LIT");
}

TEST_F(NifConverterTest, NothingMovesWhenACheckFails)
{
    writeFile(art("character.nif"), "nif");
    writeFile(art("keyframes.kf"), "kf");
    // The empty folder lacks both programs. only-converter holds just an owner-executable
    // converter, for the case where lighting is requested.
    const QString empty = mDir.filePath("empty-programs");
    QDir().mkpath(empty);
    writeFile(mDir.filePath("only-converter/nifconvert.exe"), readAll(STANDIN_NIFCONVERT));
    QFile::setPermissions(mDir.filePath("only-converter/nifconvert.exe"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const struct {
        const char *what;
        QString nif, kf, programs;
        bool lighting;
    } cases[] = {
        {"empty NIF field", "", art("keyframes.kf"), programs(), false},
        {"missing NIF", art("nothere.nif"), "", programs(), false},
        {"NIF without a folder", "character.nif", "", programs(), false},
        {"missing keyframes", art("character.nif"), art("nothere.kf"), programs(), false},
        {"missing converter", art("character.nif"), art("keyframes.kf"), empty, false},
        {"missing lighting program", art("character.nif"), "", mDir.filePath("only-converter"),
         true},
    };
    for (const auto &c : cases) {
        NifConverter converter(runAndWait);
        EXPECT_FALSE(converter.convert({c.nif, c.kf, c.lighting, c.programs, QString()})) << c.what;
        EXPECT_FALSE(converter.errorString().isEmpty()) << c.what;
        // In every case the checks fail before any file is renamed or backed up.
        EXPECT_EQ(QDir(art("")).entryList(QDir::Files),
                  QStringList({"character.nif", "keyframes.kf"}))
            << c.what;
    }
    // The converter in programs() never ran for any case.
    EXPECT_TRUE(converterRuns().isEmpty());
}

TEST_F(NifConverterTest, AConverterThatWritesNothingGetsTheSourcesBack)
{
    writeFile(art("character.nif"), "nif");
    writeFile(art("keyframes.kf"), "kf");
    QFile::remove(programs() + "/nifconvert.exe");
    // The replacement is a shell script that exits with status 3 and writes nothing.
    writeFile(programs() + "/nifconvert.exe", "#!/bin/sh\nexit 3\n");
    QFile::setPermissions(programs() + "/nifconvert.exe",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(convert(art("character.nif"), art("keyframes.kf")));
    EXPECT_TRUE(mError.contains("put back")) << mError.toStdString();
    EXPECT_EQ(readAll(art("character.nif")), "nif");
    EXPECT_EQ(readAll(art("keyframes.kf")), "kf");
    // Both sources are back under their own names, and no ff_ backups remain.
    EXPECT_EQ(QDir(art("")).entryList(QDir::Files), QStringList({"character.nif", "keyframes.kf"}));
}

TEST_F(NifConverterTest, AConverterThatDiesHalfWayIsNotReportedAsDone)
{
    writeFile(art("character.nif"), "nif");
    QFile::remove(programs() + "/nifconvert.exe");
    // The script writes "half" to its second argument, the output name relative to the working
    // folder, then kills itself with SIGKILL, so it ends by a signal rather than an exit code.
    writeFile(programs() + "/nifconvert.exe", "#!/bin/sh\nprintf half > \"$2\"\nkill -9 $$\n");
    QFile::setPermissions(programs() + "/nifconvert.exe",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(convert(art("character.nif"), QString(), true));
    EXPECT_TRUE(mError.contains("did not finish")) << mError.toStdString();
    // The backup stays and the half-written output is left as is; the error says "did not finish"
    // and lighting is skipped.
    EXPECT_EQ(readAll(art("ff_character.nif")), "nif");
    EXPECT_EQ(readAll(art("character.nif")), "half") << "the lighting program did not run";
    EXPECT_TRUE(lightingRuns().isEmpty());
}

TEST(ExternalProgram, WindowsProgramsRunThroughWine)
{
    QTemporaryDir dir;
    const QString exe = dir.filePath("nifconvert.exe");
    // The first bytes mark this file as a Windows program for commandForProgram; notes.exe below
    // has the same extension but plain text, and is refused.
    writeFile(exe, "MZ\x90\x00 not really a program");
    QString error;
    // The fourth argument is the wine program's path; error receives the reason when no command
    // can be built.
    const ExternalCommand command = commandForProgram(exe, {"/home/u/art/ff_x.nif", "x.nif", "-a"},
                                                      "/home/u/art", "/usr/bin/wine", &error);
#ifdef Q_OS_WIN
    EXPECT_EQ(command.program, exe);
#else
    EXPECT_EQ(command.program, QString("/usr/bin/wine"));
    // Wine runs the exe. The absolute argument is mapped onto drive Z: with backslashes, the bare
    // file name and the option pass unchanged, and the working folder stays a Unix path.
    EXPECT_EQ(command.arguments, QStringList({exe, "Z:\\home\\u\\art\\ff_x.nif", "x.nif", "-a"}));
    EXPECT_EQ(command.workingFolder, QString("/home/u/art"));

    // With no wine path the command's program is empty and the error mentions wine.
    EXPECT_TRUE(commandForProgram(exe, {}, {}, QString(), &error).program.isEmpty());
    EXPECT_TRUE(error.contains("wine")) << error.toStdString();

    const QString text = dir.filePath("notes.exe");
    writeFile(text, "plain text");
    // A text file with an .exe name, and a file that does not exist, both give an empty program.
    EXPECT_TRUE(commandForProgram(text, {}, {}, "/usr/bin/wine", &error).program.isEmpty());
    EXPECT_TRUE(commandForProgram(dir.filePath("absent.exe"), {}, {}, "/usr/bin/wine", &error)
                    .program.isEmpty());
#endif
}

} // namespace
