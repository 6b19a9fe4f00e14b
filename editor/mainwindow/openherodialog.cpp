/*
 * Modal dialog that shows a hero folder box and the ".hero" files in that folder. choose starts
 * the folder box from the settings, fills the list and runs the dialog; the folder box refills the
 * list each time its text changes or an item is activated. Select Hero or a double click saves the
 * folder to the settings and puts the path into dialogResult, which choose returns.
 */
#include "openherodialog.h"

#include "desktopservices.h"
#include "editorstate.h"
#include "inifile.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace cw
{

OpenHeroDialog::OpenHeroDialog(EditorState &state, DesktopServices &desktop, QWidget *parent)
    : QDialog(parent), mState(state), mDesktop(desktop)
{
    setObjectName(QStringLiteral("openhero"));
    setWindowTitle(QStringLiteral("Select a Hero File"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    auto *folderRow = new QHBoxLayout;
    // The folder box and its browse button come from HeroFolderBox; mHeroPath is an alias for its
    // combo box.
    mFolder = HeroFolderBox::create(this, mDesktop);
    mHeroPath = mFolder.box;
    folderRow->addWidget(mHeroPath, 1);
    folderRow->addWidget(mFolder.browse);
    layout->addLayout(folderRow);

    mHeroes = new QListWidget(this);
    mHeroes->setObjectName(QStringLiteral("lstHeroes"));
    mHeroes->setMinimumHeight(mHeroes->fontMetrics().height() * 14);
    layout->addWidget(mHeroes, 1);

    auto *buttons = new QDialogButtonBox(this);
    auto *ok = buttons->addButton(QStringLiteral("Select Hero"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    auto *cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(buttons);

    // editTextChanged fires on each keystroke, so the list is rebuilt as the user types; a folder
    // that does not exist gives an empty list.
    connect(mHeroPath, &QComboBox::editTextChanged, this, &OpenHeroDialog::fillFileList);
    connect(mHeroPath, &QComboBox::activated, this, &OpenHeroDialog::fillFileList);
    connect(ok, &QPushButton::clicked, this, &OpenHeroDialog::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(mHeroes, &QListWidget::itemDoubleClicked, this, &OpenHeroDialog::cmdOk_Click);
}

QString OpenHeroDialog::choose()
{
    mState.dialogResult.clear();
    mFolder.start(mState.settings);
    fillFileList();
    // Keys go to the hero list first: Down and Enter open a hero, never
    // change the folder box (and the remembered hero folder) by accident.
    if (mHeroes->count() > 0)
        mHeroes->setCurrentRow(0);
    mHeroes->setFocus();
    exec();
    return mState.dialogResult;
}

// Files only, sorted case-insensitively, so "b.hero" comes before "C.hero"; an empty folder text
// leaves the list empty.
void OpenHeroDialog::fillFileList()
{
    mHeroes->clear();
    const QString folder = mHeroPath->currentText();
    if (folder.isEmpty())
        return;
    QDir dir(folder);
    QStringList names = dir.entryList({QStringLiteral("*.hero")}, QDir::Files);
    names.sort(Qt::CaseInsensitive);
    mHeroes->addItems(names);
}

void OpenHeroDialog::cmdOk_Click()
{
    const QString folder = mHeroPath->currentText();
    // The folder is stored in the settings file and in memory even when no hero is selected.
    iniWrite(mState.settings.settingsFile, QString::fromLatin1(kSettingsSection),
             QStringLiteral("HeroPath"), folder);
    mState.settings.heroPath = folder;
    QListWidgetItem *item = mHeroes->currentItem();
    // Only a current item that is also selected counts; otherwise the name is empty and the result
    // ends in the separator.
    const QString name = item && item->isSelected() ? item->text() : QString();
    mState.dialogResult = folder + QDir::separator() + name;
    accept();
}

} // namespace cw
