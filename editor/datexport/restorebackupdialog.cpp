/*
 * Dialog that lists the game data backups of a DAT folder and restores one. The folder combo
 * drives refresh, which rebuilds the list from GameDataBackups::list and keeps each backup's name
 * in its row, and a selection enables Restore. cmdRestore_Click asks first, restores through
 * GameDataBackups with the database, reports the path of the backup taken just before or the
 * error, and refreshes. openRestoreBackup runs the dialog modally on the shared backups and
 * database, and addRestoreBackupAction adds a menu entry that opens it.
 */
#include "restorebackupdialog.h"

#include "desktopservices.h"
#include "dialogwidgets.h"
#include "gamedatabackup.h"
#include "settings.h"
#include "zelgdbmlibrary.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cw
{

namespace
{
// Format of the "Made" column, whose text the confirmation and result messages also use.
const char kTimeFormat[] = "yyyy-MM-dd HH:mm:ss";
}

RestoreBackupDialog::RestoreBackupDialog(Settings &settings, DesktopServices &desktop,
                                         GameDataBackups &backups, GameDatabase &database,
                                         QWidget *parent)
    : QDialog(parent), mDesktop(desktop), mBackups(backups), mDatabase(database)
{
    setObjectName(QStringLiteral("restorebackup"));
    setWindowTitle(QStringLiteral("Restore Game Data Backup"));

    auto *folderButton =
        named(new QPushButton(QStringLiteral("DAT Files Folder ...")), "cmdFF_DAT");
    mDatPath = named(new QComboBox, "cmbDATPath");
    mDatPath->setEditable(true);
    // Settings are read only here to fill the folder; the dialog keeps no reference to them.
    mDatPath->addItems(dataFolderChoices());
    mDatPath->setEditText(settings.datPath);
    mDatPath->setMinimumWidth(420);

    mList = named(new QTreeWidget, "lstBackups");
    mList->setHeaderLabels({QStringLiteral("Made"), QStringLiteral("Files")});
    mList->setRootIsDecorated(false);
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    mList->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    mList->setMinimumHeight(220);
    mInfo = named(new QLabel, "lblInfo");
    mInfo->setWordWrap(true);

    mRestore = named(new QPushButton(QStringLiteral("&Restore")), "cmdRestore");
    auto *close = named(new QPushButton(QStringLiteral("&Close")), "cmdClose");

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(folderButton);
    folderRow->addWidget(mDatPath, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mRestore);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addWidget(mList, 1);
    layout->addWidget(mInfo);
    layout->addLayout(buttons);

    connect(folderButton, &QPushButton::clicked, this, &RestoreBackupDialog::cmdFF_DAT_Click);
    // Each change of the text, down to one typed character, reloads the list.
    connect(mDatPath, &QComboBox::editTextChanged, this, &RestoreBackupDialog::refresh);
    connect(mList, &QTreeWidget::itemSelectionChanged, this,
            [this] { mRestore->setEnabled(!mList->selectedItems().isEmpty()); });
    connect(mRestore, &QPushButton::clicked, this, &RestoreBackupDialog::cmdRestore_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    refresh();
}

void RestoreBackupDialog::cmdFF_DAT_Click()
{
    const QString folder =
        mDesktop.chooseFolder(QStringLiteral("Select DAT Files Folder"), mDatPath->currentText());
    // An empty result (cancelled) leaves the folder unchanged; setEditText reloads the list
    // through editTextChanged.
    if (!folder.isEmpty())
        mDatPath->setEditText(folder);
}

void RestoreBackupDialog::refresh()
{
    mList->clear();
    const QString folder = mDatPath->currentText();
    // An empty folder text lists nothing, without asking GameDataBackups.
    const QList<GameDataBackupInfo> backups =
        folder.isEmpty() ? QList<GameDataBackupInfo>() : GameDataBackups::list(folder);
    for (const GameDataBackupInfo &backup : backups) {
        QStringList files = backup.files;
        for (const QString &absent : backup.absent)
            files << absent + QStringLiteral(" (absent)");
        auto *item = new QTreeWidgetItem(mList, {backup.made.toString(QLatin1String(kTimeFormat)),
                                                 files.join(QStringLiteral(", "))});
        // The backup's name in UserRole is what cmdRestore_Click passes to restore; the tooltip
        // shows its folder.
        item->setData(0, Qt::UserRole, backup.name);
        item->setToolTip(0, QDir::toNativeSeparators(backup.path));
    }
    if (!backups.isEmpty())
        mList->setCurrentItem(mList->topLevelItem(0));
    mRestore->setEnabled(!backups.isEmpty());
    mInfo->setText(backups.isEmpty()
                       ? QStringLiteral("There are no backups in %1.")
                             .arg(QDir::toNativeSeparators(GameDataBackups::backupRoot(folder)))
                       : QStringLiteral("Backups are made in %1 before Capework first writes "
                                        "into the folder in each run; the newest %2 are kept.")
                             .arg(QDir::toNativeSeparators(GameDataBackups::backupRoot(folder)))
                             .arg(GameDataBackups::kKeep));
}

void RestoreBackupDialog::cmdRestore_Click()
{
    const QList<QTreeWidgetItem *> selected = mList->selectedItems();
    // Nothing selected means nothing to do.
    if (selected.isEmpty())
        return;
    const QString title = QStringLiteral("Capework");
    const QString folder = mDatPath->currentText();
    const QString name = selected.first()->data(0, Qt::UserRole).toString();
    const QString made = selected.first()->text(0);
    const QString question =
        QStringLiteral("Put the game data of %1 back into %2?\r\n\r\nThe databases and the "
                       "language file as they are now are backed up first, so this can be "
                       "undone.\r\n\r\nClose the game before restoring.")
            .arg(made, QDir::toNativeSeparators(folder));
    // The default answer is No, and any answer but Yes cancels.
    if (mDesktop.message(title, question, DesktopServices::Icon::Question,
                         DesktopServices::Buttons::YesNo,
                         DesktopServices::Answer::No) != DesktopServices::Answer::Yes)
        return;
    QString undo;
    QString error;
    // On success undo holds the path of the backup of the data as it was just before; on failure
    // error holds the message.
    if (mBackups.restore(folder, name, &undo, &error, &mDatabase)) {
        mDesktop.message(title, QStringLiteral("The game data of %1 was restored.\r\n\r\nThe "
                                               "game data as it was before is in %2")
                                    .arg(made, QDir::toNativeSeparators(undo)));
    } else {
        mDesktop.message(title, error, DesktopServices::Icon::Critical);
    }
    // Reloaded so the backup taken before restoring shows in the list.
    refresh();
}

void openRestoreBackup(Settings &settings, DesktopServices &desktop, QWidget *parent)
{
    // The dialog lives on the stack and exec blocks until it closes.
    RestoreBackupDialog dialog(settings, desktop, GameDataBackups::shared(),
                               ZelgdbmLibrary::shared(), parent);
    dialog.exec();
}

QAction *addRestoreBackupAction(QMenu *menu, QAction *before, Settings &settings,
                                DesktopServices &desktop, QWidget *parent)
{
    // Without a menu no action is made and nullptr is returned.
    if (!menu)
        return nullptr;
    auto *action = new QAction(QStringLiteral("Restore Game Data Backup ..."), menu);
    action->setObjectName(QStringLiteral("mnuRestoreBackup"));
    // With before null, Qt appends the action at the end of the menu.
    menu->insertAction(before, action);
    // settings and desktop are captured by reference and must outlive the action; the connection
    // ends when parent is destroyed.
    QObject::connect(action, &QAction::triggered, parent, [&settings, &desktop, parent] {
        openRestoreBackup(settings, desktop, parent);
    });
    return action;
}

} // namespace cw
