/*
 * Tests for Settings: the file and folder paths built from a data folder and a home folder, an
 * exact INI round trip, the Setup key that marks settings as set up, error reporting when a write
 * fails, the sizes and first entries of the folder choice lists, and the default data folder.
 */
#include "inifile.h"
#include "settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cw;

namespace
{

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(Settings, PathsFollowTheDataAndHomeFolders)
{
    Settings settings;
    initSettingsPaths(settings, QStringLiteral("/opt/cw"), QStringLiteral("/home/u"));
    // The expected paths go through toNativeSeparators, so the same test holds on Windows, where
    // they use backslashes.
    EXPECT_EQ(settings.settingsFile, QDir::toNativeSeparators("/opt/cw/capework.INI"));
    EXPECT_EQ(settings.attribFile, QDir::toNativeSeparators("/opt/cw/ATTRIB.INI"));
    EXPECT_EQ(settings.userHeroFolder,
              QDir::toNativeSeparators("/home/u/AppData/Local/Irrational Games/Freedom Force vs "
                                       "the 3rd Reich/Custom/Heroes"));
}

TEST(Settings, WriteThenReadGivesTheSameValues)
{
    QTemporaryDir dir;
    Settings settings;
    initSettingsPaths(settings, dir.path(), dir.path());
    // The settings file does not exist yet, so the settings are not set up.
    EXPECT_FALSE(settingsAreSetUp(settings));
    settings.heroPath = QStringLiteral("C:\\Heroes");
    settings.datPath = QStringLiteral(" spaced ");
    settings.gameForMesh = QStringLiteral("Install everything");
    settings.ffv3rMeshPath = QStringLiteral("/art");
    ASSERT_TRUE(writeSettings(settings));
    EXPECT_TRUE(settingsAreSetUp(settings));
    // The bytes are compared exactly: CRLF line ends, a fixed key order, Setup=YES added by
    // writeSettings, blank values for unset keys, and " spaced " written with its spaces.
    EXPECT_EQ(readAll(settings.settingsFile),
              QByteArray("[Freedom Force]\r\nSetup=YES\r\nFFv3RMeshPath=/art\r\nFFMeshPath=\r\n"
                         "GameForMesh=Install everything\r\nMeshInstall=\r\nNIFConvert=\r\n"
                         "DATPath= spaced \r\nHeroPath=C:\\Heroes\r\n"));
    Settings read;
    // Reading needs only the file path, and every value read must match what was written.
    read.settingsFile = settings.settingsFile;
    readSettings(read);
    EXPECT_EQ(read.heroPath, settings.heroPath);
    EXPECT_EQ(read.datPath, settings.datPath);
    EXPECT_EQ(read.gameForMesh, settings.gameForMesh);
    EXPECT_EQ(read.ffv3rMeshPath, settings.ffv3rMeshPath);
}

TEST(Settings, AnyNonEmptySetupCountsAsSetUp)
{
    QTemporaryDir dir;
    Settings settings;
    initSettingsPaths(settings, dir.path(), dir.path());
    const QString section = QString::fromLatin1(kSettingsSection);
    // A HeroPath alone does not make the settings set up. Any non-empty Setup value does,
    // including a lowercase "yes".
    iniWrite(settings.settingsFile, section, QStringLiteral("HeroPath"), QStringLiteral("x"));
    EXPECT_FALSE(settingsAreSetUp(settings));
    iniWrite(settings.settingsFile, section, QStringLiteral("Setup"), QStringLiteral("yes"));
    EXPECT_TRUE(settingsAreSetUp(settings));
}

TEST(Settings, WriteFailureIsReported)
{
    Settings settings;
    // The data folder does not exist, so the write fails and has to fill the error text.
    initSettingsPaths(settings, QStringLiteral("/nonexistent/folder"), QStringLiteral("/h"));
    QString error;
    EXPECT_FALSE(writeSettings(settings, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Settings, ChoiceListsKeepTheirStructure)
{
    // The number of entries in each list is fixed. The two art lists have four entries each, and
    // the data and mesh lists have eight.
    EXPECT_EQ(heroFolderChoices().size(), 3);
    EXPECT_EQ(openHeroFolderChoices().size(), 3);
    EXPECT_EQ(dataFolderChoices().size(), 8);
    EXPECT_EQ(meshFolderChoices().size(), 8);
    EXPECT_EQ(ffArtFolderChoices().size(), 4);
    EXPECT_EQ(ffv3rArtFolderChoices().size(), 4);
    EXPECT_EQ(gameForMeshChoices(), (QStringList{"Freedom Force vs The 3rd Reich", "Freedom Force",
                                                 "Install everything"}));
#ifdef Q_OS_WIN
    EXPECT_EQ(heroFolderChoices().first(),
              QStringLiteral("C:\\Program Files (x86)\\Steam\\SteamApps\\common\\Freedom "
                             "Force\\Data\\Heroes"));
#else
    // Outside Windows, the entries point into the home folder's Steam and Wine folders.
    const QString home = QDir::homePath();
    EXPECT_EQ(heroFolderChoices().first(),
              home + QStringLiteral("/.steam/steam/steamapps/common/Freedom Force/Data/Heroes"));
    EXPECT_EQ(heroFolderChoices().at(1),
              home + QStringLiteral("/.wine/drive_c/Program Files (x86)/Irrational Games/"
                                    "Freedom Force/Data/Heroes"));
    EXPECT_EQ(dataFolderChoices().first(),
              home + QStringLiteral("/.wine/drive_c/GOG Games/Freedom Force/Data"));
    EXPECT_EQ(ffArtFolderChoices().last(),
              home + QStringLiteral("/.wine/drive_c/Program Files/Irrational Games/"
                                    "Freedom Force/Data/Art"));
#endif
}

TEST(Settings, DataFolderIsTheWritableProgramFolderAndLeavesNothingThere)
{
    // QCoreApplication keeps argc by reference, so argc and the argument buffer must live for as
    // long as the app does. applicationDirPath needs the app to exist.
    int argc = 1;
    char name[] = "mainwindow_core_test";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const QDir programFolder(QCoreApplication::applicationDirPath());
    ASSERT_TRUE(QFileInfo(programFolder.path()).isWritable());
    EXPECT_EQ(defaultDataFolder(), programFolder.path());
    // No file matching capework-*.tmp may be left in the program folder after defaultDataFolder
    // returns.
    EXPECT_TRUE(programFolder.entryList({QStringLiteral("capework-*.tmp")}, QDir::Files).isEmpty());
}
