#pragma once

#include <QString>
#include <QStringList>

namespace cw
{

// The folders the editor remembers between runs, kept in the settings file
// `capework.INI` (section "Freedom Force"), and the paths derived at start.
struct Settings {
    // Paths fixed at start (see initSettingsPaths).
    QString dataFolder;     // holds capework.INI, ATTRIB.INI, portrait.bmp, zeltmp.dat
    QString settingsFile;   // dataFolder + "capework.INI"
    QString attribFile;     // dataFolder + "ATTRIB.INI"
    QString userHeroFolder; // the FFv3R user hero folder below the home folder

    // The seven values of the settings file.
    QString heroPath;
    QString datPath;
    QString nifConvert;
    QString meshInstall;
    QString gameForMesh;
    QString ffMeshPath;
    QString ffv3rMeshPath;
};

inline constexpr char kSettingsSection[] = "Freedom Force";

// The folder for the settings file and the program's temporary files: the
// program's own folder when it is writable (a portable install), otherwise the
// per-user configuration folder (created when missing).
QString defaultDataFolder();

// Fills the fixed paths for `dataFolder` and `homeFolder` (the user profile).
void initSettingsPaths(Settings &settings, const QString &dataFolder, const QString &homeFolder);

// True when the settings file exists and its "Setup" key is not empty.
bool settingsAreSetUp(const Settings &settings);

// Reads the seven values from the settings file, in file order.
void readSettings(Settings &settings);

// Writes the seven values and then "Setup" = "YES". Stops at the first key that
// cannot be written and returns false with `error` set.
bool writeSettings(const Settings &settings, QString *error = nullptr);

// The common choices offered for each folder. On Windows they are the usual
// install places; elsewhere the same places inside a Wine prefix and a Steam
// (Proton) library, in the same order.
QStringList heroFolderChoices();     // settings dialog
QStringList openHeroFolderChoices(); // Open and Save As dialogs
QStringList dataFolderChoices();
QStringList sendToDatFolderChoices(); // Send to DAT and batch send
QStringList meshFolderChoices();
QStringList ffArtFolderChoices();
QStringList ffv3rArtFolderChoices();
QStringList gameForMeshChoices();

// A Windows install path as it lies on this system (see the choice lists).
QString localInstallPath(const QString &windowsPath);

} // namespace cw
