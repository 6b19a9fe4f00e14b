// capework-cli example-game: usage, the settings file it writes, and a write
// failure half-way (a file-size limit, which binds root too) leaving nothing.
#include "clirunner.h"
#include "inifile.h"
#include "settings.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cw;
using cw::test::runCli;
using cw::test::runProgram;

namespace
{

TEST(ExampleGameCli, MakesTheFoldersAndASettingsFilePointedAtThem)
{
    QTemporaryDir dir;
    const QString games = dir.filePath(QStringLiteral("games"));
    const QString settings = dir.filePath(QStringLiteral("settings"));
    const auto run = runCli({QStringLiteral("example-game"), games, QStringLiteral("--game"),
                             QStringLiteral("FF"), QStringLiteral("--settings-folder"), settings});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.out.contains("Freedom Force vs the 3rd Reich"));
    const QString ini = QDir(settings).filePath(QStringLiteral("capework.INI"));
    const QString section = QString::fromLatin1(kSettingsSection);
    EXPECT_EQ(iniRead(ini, section, QStringLiteral("Setup")), QStringLiteral("YES"));
    EXPECT_EQ(iniRead(ini, section, QStringLiteral("DATPath")),
              QDir::toNativeSeparators(games + QStringLiteral("/Freedom Force/Data")));
    EXPECT_EQ(iniRead(ini, section, QStringLiteral("GameForMesh")),
              QStringLiteral("Freedom Force"));

    // A second run into the now filled folder is refused and changes nothing.
    const auto again = runCli({QStringLiteral("example-game"), games});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains("is not empty")) << again.err.constData();
}

TEST(ExampleGameCli, BadUsageSaysHow)
{
    for (const QStringList &args :
         {QStringList{QStringLiteral("example-game")},
          QStringList{QStringLiteral("example-game"), QStringLiteral("a"), QStringLiteral("b")},
          QStringList{QStringLiteral("example-game"), QStringLiteral("a"), QStringLiteral("--game"),
                      QStringLiteral("FF3")}}) {
        const auto run = runCli(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains("usage: capework-cli example-game")) << run.err.constData();
    }
}

TEST(ExampleGameCli, AWriteFailureHalfWayLeavesNothing)
{
#ifdef _WIN32
    GTEST_SKIP() << "the file-size limit needs a POSIX shell";
#endif
    QTemporaryDir dir;
    // Below an empty folder of the user's and two folders made for the run.
    const QString mine = dir.filePath(QStringLiteral("mine"));
    QDir().mkpath(mine);
    const QString games = mine + QStringLiteral("/new/deeper/games");
    // 20 KiB per file: the databases fit, the first portrait does not.
    const QString script =
        QStringLiteral("trap '' XFSZ; ulimit -f 20; exec \"$0\" example-game \"$1\"");
    const auto run = runProgram(QStringLiteral("bash"), {QStringLiteral("-c"), script,
                                                         QStringLiteral(CAPEWORK_CLI), games});
    EXPECT_EQ(run.exitCode, 1) << run.err.constData();
    EXPECT_TRUE(run.err.contains("Cannot write " + games.toLocal8Bit())) << run.err.constData();
    EXPECT_TRUE(QFileInfo(mine).isDir());
    EXPECT_TRUE(QDir(mine).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

} // namespace
