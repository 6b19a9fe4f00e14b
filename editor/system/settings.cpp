/*
 * Keeps the editor's settings. It works out the data folder, derives the fixed file paths in it,
 * and reads and writes seven values plus a Setup marker in one INI section through iniRead and
 * iniWrite. The kKeys table binds each key name to a Settings member pointer, so reading and
 * writing walk the same keys in the same order. The choice lists pass well-known Windows install
 * paths through localInstallPath, which on other systems rewrites them below the home folder.
 * initSettingsPaths must run before the read, write and set-up checks, since they all use
 * settingsFile.
 */
#include "settings.h"

#include "inifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace cw
{

namespace
{

const QString kSection = QString::fromLatin1(kSettingsSection);

// Adds a separator only when the folder lacks one, and an empty folder gives the bare name.
// Example: "C:\Data" and "capework.INI" give "C:\Data\capework.INI" on Windows, and "C:\Data\"
// gives the same without a doubled separator.
QString joinFolder(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + name;
    return folder + QDir::separator() + name;
}

// value is a pointer to a QString member of Settings. readSettings and writeSettings apply it to
// an object with .* to reach the field.
struct Key {
    const char *name;
    QString Settings::*value;
};

// The seven keys in the order the settings file is read and written.
const Key kKeys[] = {
    {"HeroPath", &Settings::heroPath},           {"DATPath", &Settings::datPath},
    {"NIFConvert", &Settings::nifConvert},       {"MeshInstall", &Settings::meshInstall},
    {"GameForMesh", &Settings::gameForMesh},     {"FFMeshPath", &Settings::ffMeshPath},
    {"FFv3RMeshPath", &Settings::ffv3rMeshPath},
};

// Keeps the given order, mapping each Windows path through localInstallPath.
QStringList localInstallPaths(std::initializer_list<const char *> windowsPaths)
{
    QStringList paths;
    for (const char *p : windowsPaths)
        paths << localInstallPath(QString::fromLatin1(p));
    return paths;
}

} // namespace

QString defaultDataFolder()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    // A file is made there to find out: on Windows a folder's attributes say
    // nothing of its access rights (a copy under "Program Files" looks writable).
    QTemporaryFile probe(QDir(programFolder).filePath(QStringLiteral("capework-XXXXXX.tmp")));
    // An empty application folder is never used, even if the probe opens. The probe file is
    // removed when it goes out of scope, since QTemporaryFile auto-removes by default.
    if (!programFolder.isEmpty() && probe.open())
        return programFolder;
    const QString perUser = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // mkpath creates any missing parents too. Its result is not checked, so a failure shows up
    // only when files are written there.
    QDir().mkpath(perUser);
    return perUser;
}

void initSettingsPaths(Settings &settings, const QString &dataFolder, const QString &homeFolder)
{
    settings.dataFolder = QDir::toNativeSeparators(dataFolder);
    settings.settingsFile = joinFolder(settings.dataFolder, QStringLiteral("capework.INI"));
    settings.attribFile = joinFolder(settings.dataFolder, QStringLiteral("ATTRIB.INI"));
    // Written with backslashes and turned into the platform separator, so on Linux it becomes
    // "<home>/AppData/Local/..." below the given home folder.
    QString userFolder = QStringLiteral(
        "AppData\\Local\\Irrational Games\\Freedom Force vs the 3rd Reich\\Custom\\Heroes");
    userFolder.replace(QLatin1Char('\\'), QDir::separator());
    settings.userHeroFolder = joinFolder(QDir::toNativeSeparators(homeFolder), userFolder);
}

bool settingsAreSetUp(const Settings &settings)
{
    // A missing file counts as not set up, without asking iniRead.
    if (!QFileInfo::exists(settings.settingsFile))
        return false;
    return !iniRead(settings.settingsFile, kSection, QStringLiteral("Setup")).isEmpty();
}

void readSettings(Settings &settings)
{
    for (const Key &key : kKeys)
        settings.*key.value =
            iniRead(settings.settingsFile, kSection, QString::fromLatin1(key.name));
}

bool writeSettings(const Settings &settings, QString *error)
{
    // Keys are written one at a time, and those before a failed key stay written. Setup is written
    // only after all seven succeed.
    for (const Key &key : kKeys) {
        if (!iniWrite(settings.settingsFile, kSection, QString::fromLatin1(key.name),
                      settings.*key.value, error))
            return false;
    }
    return iniWrite(settings.settingsFile, kSection, QStringLiteral("Setup"), QStringLiteral("YES"),
                    error);
}

QString localInstallPath(const QString &windowsPath)
{
#ifdef Q_OS_WIN
    return windowsPath;
#else
    // Each Windows install root and where the same tree lies on Linux.
    static const struct {
        const char *windows;
        const char *local; // below the home folder
    } roots[] = {
        {"C:\\Program Files (x86)\\Steam\\SteamApps\\common\\", ".steam/steam/steamapps/common/"},
        {"C:\\GOG Games\\", ".wine/drive_c/GOG Games/"},
        {"C:\\Program Files (x86)\\", ".wine/drive_c/Program Files (x86)/"},
        {"C:\\Program Files\\", ".wine/drive_c/Program Files/"},
    };
    for (const auto &root : roots) {
        const QString prefix = QString::fromLatin1(root.windows);
        // Matching ignores case. Example: "C:\Program Files\Irrational Games\Freedom Force\Data"
        // matches the last root and becomes "<home>/.wine/drive_c/Program Files/Irrational
        // Games/Freedom Force/Data".
        if (windowsPath.startsWith(prefix, Qt::CaseInsensitive)) {
            QString rest = windowsPath.mid(prefix.size());
            rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
            return QDir::homePath() + QLatin1Char('/') + QString::fromLatin1(root.local) + rest;
        }
    }
    // A path under no known root only has its backslashes turned into slashes; for example,
    // "D:\Games\FF" becomes "D:/Games/FF".
    QString path = windowsPath;
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
#endif
}

QStringList heroFolderChoices()
{
    // The Steam path comes first here, while openHeroFolderChoices lists the same three paths with
    // Steam last.
    return localInstallPaths({
        "C:\\Program Files (x86)\\Steam\\SteamApps\\common\\Freedom Force\\Data\\Heroes",
        "C:\\Program Files (x86)\\Irrational Games\\Freedom Force\\Data\\Heroes",
        "C:\\Program Files\\Irrational Games\\Freedom Force\\Data\\Heroes",
    });
}

QStringList openHeroFolderChoices()
{
    return localInstallPaths({
        "C:\\Program Files (x86)\\Irrational Games\\Freedom Force\\Data\\Heroes",
        "C:\\Program Files\\Irrational Games\\Freedom Force\\Data\\Heroes",
        "C:\\Program Files (x86)\\Steam\\SteamApps\\common\\Freedom Force\\Data\\Heroes",
    });
}

QStringList dataFolderChoices()
{
    return localInstallPaths({
        "C:\\GOG Games\\Freedom Force\\Data",
        "C:\\GOG Games\\Freedom Force vs the 3rd Reich\\Data",
        "C:\\Program Files (x86)\\Steam\\SteamApps\\common\\Freedom Force\\Data",
        "C:\\Program Files (x86)\\Steam\\SteamApps\\common\\Freedom Force vs. the 3rd Reich\\Data",
        "C:\\Program Files (x86)\\Irrational Games\\Freedom Force\\Data",
        "C:\\Program Files (x86)\\Irrational Games\\Freedom Force vs The 3rd Reich\\Data",
        "C:\\Program Files\\Irrational Games\\Freedom Force\\Data",
        "C:\\Program Files\\Irrational Games\\Freedom Force vs The 3rd Reich\\Data",
    });
}

QStringList sendToDatFolderChoices()
{
    // The send dialogs' own list: FFv3R first, in their own spelling.
    return localInstallPaths({
        "C:\\GOG Games\\Freedom Force vs The 3rd Reich\\Data",
        "C:\\Program Files (x86)\\Steam\\SteamApps\\common\\Freedom Force vs. the 3rd Reich\\Data",
        "C:\\Program Files (x86)\\Irrational Games\\Freedom Force vs The 3rd Reich\\Data",
        "C:\\Program Files\\Irrational Games\\Freedom Force vs The 3rd Reich\\Data",
        "C:\\GOG Games\\Freedom Force\\Data",
        "C:\\Program Files (x86)\\Steam\\SteamApps\\common\\Freedom Force\\Data",
        "C:\\Program Files (x86)\\Irrational Games\\Freedom Force\\Data",
        "C:\\Program Files\\Irrational Games\\Freedom Force\\Data",
    });
}

// FFv3R's custom character folders come first, then FF's custom_characters folders.
QStringList meshFolderChoices()
{
    return localInstallPaths({
        "C:\\GOG Games\\Freedom Force vs the 3rd Reich\\Custom\\Art\\library\\characters",
        "C:\\Program Files (x86)\\Steam\\SteamApps\\common\\Freedom Force vs. The 3rd "
        "Reich\\Custom\\Art\\library\\characters",
        "C:\\Program Files (x86)\\Irrational Games\\Freedom Force vs The 3rd "
        "Reich\\Custom\\Art\\library\\characters",
        "C:\\Program Files\\Irrational Games\\Freedom Force vs The 3rd "
        "Reich\\Custom\\Art\\library\\characters",
        "C:\\GOG Games\\Freedom Force\\Data\\Art\\custom_characters",
        "C:\\Program Files (x86)\\Steam\\SteamApps\\common\\Freedom "
        "Force\\Data\\Art\\custom_characters",
        "C:\\Program Files (x86)\\Irrational Games\\Freedom Force\\Data\\Art\\custom_characters",
        "C:\\Program Files\\Irrational Games\\Freedom Force\\Data\\Art\\custom_characters",
    });
}

QStringList ffArtFolderChoices()
{
    return localInstallPaths({
        "C:\\GOG Games\\Freedom Force\\Data\\Art",
        "C:\\Program Files (x86)\\Steam\\SteamApps\\common\\Freedom Force\\Data\\Art",
        "C:\\Program Files (x86)\\Irrational Games\\Freedom Force\\Data\\Art",
        "C:\\Program Files\\Irrational Games\\Freedom Force\\Data\\Art",
    });
}

QStringList ffv3rArtFolderChoices()
{
    return localInstallPaths({
        "C:\\GOG Games\\Freedom Force vs the 3rd Reich\\Custom\\Art",
        "C:\\Program Files (x86)\\Steam\\SteamApps\\common\\Freedom Force vs. The 3rd "
        "Reich\\Custom\\Art",
        "C:\\Program Files (x86)\\Irrational Games\\Freedom Force vs The 3rd Reich\\Custom\\Art",
        "C:\\Program Files\\Irrational Games\\Freedom Force vs The 3rd Reich\\Custom\\Art",
    });
}

// Fixed labels rather than paths, so they are not passed through localInstallPath.
QStringList gameForMeshChoices()
{
    return {QStringLiteral("Freedom Force vs The 3rd Reich"), QStringLiteral("Freedom Force"),
            QStringLiteral("Install everything")};
}

} // namespace cw
