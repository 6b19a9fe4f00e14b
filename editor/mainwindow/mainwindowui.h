#pragma once

#include <QList>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QMenu;
class QPushButton;
class QWidget;

namespace cw
{

// The controls and menus of the main window, built in code. Every control
// carries its object name so that tests and the window find it by name.
struct MainWindowUi {
    // Buttons of the command row.
    QPushButton *cmdNewHero = nullptr;
    QPushButton *cmdOpen = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdSaveAs = nullptr;
    QPushButton *cmdSendToDAT = nullptr;
    QPushButton *cmdConvert = nullptr;
    QPushButton *cmdNIFInstall = nullptr;
    QPushButton *cmdSettings = nullptr;

    // Hero controls.
    QLineEdit *txtHeroName = nullptr;
    QLineEdit *txtHeroType = nullptr;
    QComboBox *cmbStrength = nullptr;
    QComboBox *cmbSpeed = nullptr;
    QComboBox *cmbEndurance = nullptr;
    QComboBox *cmbAgility = nullptr;
    QComboBox *cmbEnergy = nullptr;
    QList<QComboBox *> cmbAttrib; // cmbAttrib1 .. cmbAttrib5
    QLineEdit *txtMesh = nullptr;
    QPushButton *cmdMesh = nullptr;
    QComboBox *cmbSkin = nullptr;
    QComboBox *cmbMaterial = nullptr;
    QLineEdit *txtWeight = nullptr;
    QComboBox *cmbAI = nullptr;
    QComboBox *cmbVoice = nullptr;

    // Power list.
    QListWidget *lstPowers = nullptr;
    QList<QLabel *> imgPower; // ten icons beside list positions 0..9
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdRemove = nullptr;
    QPushButton *cmdUp = nullptr;
    QPushButton *cmdDown = nullptr;

    QLabel *Picture1 = nullptr;
    QLabel *lblStatusMsg = nullptr;
    QPushButton *cmdOpenReportFolder = nullptr; // in the status bar after Send To Text

    // Menus.
    QAction *mnuNewHero = nullptr;
    QAction *mnuOpenHero = nullptr;
    QMenu *mnuRecentHeroes = nullptr;
    QAction *mnuSaveHero = nullptr;
    QAction *mnuSaveAsHero = nullptr;
    QAction *mnuSendToDAT = nullptr;
    QAction *mnuSendToText = nullptr;
    QAction *mnuImportFromDat = nullptr;
    QAction *mnuNIFConvert = nullptr;
    QAction *mnuNIFInstall = nullptr;
    QAction *mnuAddNewPower = nullptr;
    QAction *mnuExit = nullptr;
    QAction *mnuUndo = nullptr;
    QAction *mnuRedo = nullptr;
    QAction *mnuAddAttrib = nullptr;
    QAction *RefreshAttrib = nullptr;
    QAction *mnuBatchHero = nullptr;
    QAction *mnuBatchDAT = nullptr;
    QAction *mnuBatchNIFConvert = nullptr;
    QAction *mnuSettings = nullptr;
    QAction *mnuExampleGames = nullptr;
    QAction *mnuAbout = nullptr;

    // The stat boxes in the order strength, speed, endurance, agility, energy.
    QList<QComboBox *> statBoxes() const;

    // Every control that is disabled until a hero is new or open.
    QList<QWidget *> heroControls() const;

    void setupUi(QMainWindow *window, const QStringList &materialNames);
};

} // namespace cw
