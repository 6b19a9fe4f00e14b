#pragma once

#include <QDialog>

class QComboBox;
class QGridLayout;

namespace cw
{

class DesktopServices;
struct Settings;

// "Capework Settings": shows and edits the folders of the settings file. OK
// writes all seven keys and "Setup" and updates `settings`; Cancel changes
// nothing.
class SettingsDialog : public QDialog
{
    Q_OBJECT
public:
    SettingsDialog(Settings &settings, DesktopServices &desktop, QWidget *parent = nullptr);

private:
    QComboBox *addFolderRow(const char *buttonName, const QString &caption, const char *boxName,
                            const QString &browseTitle, const QStringList &choices);
    void loadValues();
    void cmdOK_Click();

    Settings &mSettings;
    DesktopServices &mDesktop;
    QGridLayout *mGrid;
    QComboBox *mHeroPath;
    QComboBox *mDatPath;
    QComboBox *mNifConvert;
    QComboBox *mMeshInstall;
    QComboBox *mGameForMesh;
    QComboBox *mMeshPath;
    QComboBox *mFFv3RMeshPath;
};

} // namespace cw
