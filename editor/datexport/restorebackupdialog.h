#pragma once

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace cw
{

class DesktopServices;
class GameDataBackups;
class GameDatabase;
struct Settings;

// "Restore Game Data Backup": the backups of a DAT folder with their dates
// and files, newest first; the chosen one is restored after a confirmation,
// the current state backed up first so the restore can be undone.
class RestoreBackupDialog : public QDialog
{
    Q_OBJECT
public:
    RestoreBackupDialog(Settings &settings, DesktopServices &desktop, GameDataBackups &backups,
                        GameDatabase &database, QWidget *parent = nullptr);

private:
    void cmdFF_DAT_Click();
    void refresh();
    void cmdRestore_Click();

    DesktopServices &mDesktop;
    GameDataBackups &mBackups;
    GameDatabase &mDatabase;

    QComboBox *mDatPath;
    QTreeWidget *mList;
    QLabel *mInfo;
    QPushButton *mRestore;
};

// Runs the dialog on the backups of this run.
void openRestoreBackup(Settings &settings, DesktopServices &desktop, QWidget *parent);

// Adds "Restore Game Data Backup ..." to `menu` before `before` (at the end
// when null), opening the dialog; nothing without a menu.
QAction *addRestoreBackupAction(QMenu *menu, QAction *before, Settings &settings,
                                DesktopServices &desktop, QWidget *parent);

} // namespace cw
