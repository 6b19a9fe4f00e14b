/*
 * Creates the hero folder combo box and its browse button for the Open and Save As dialogs. start
 * then fills the box from the settings each time a dialog opens. The button's handler writes only
 * into the box's edit text, so whatever the box shows is what the dialog reads.
 */
#include "herofolderbox.h"

#include "desktopservices.h"
#include "inifile.h"
#include "settings.h"

#include <QComboBox>
#include <QPushButton>

namespace cw
{

HeroFolderBox HeroFolderBox::create(QWidget *parent, DesktopServices &desktop)
{
    HeroFolderBox row;
    row.box = new QComboBox(parent);
    row.box->setObjectName(QStringLiteral("cmbHeroPath"));
    row.box->setEditable(true);
    // NoInsert stops typed paths from being added to the list, so the list holds only the preset
    // choices.
    row.box->setInsertPolicy(QComboBox::NoInsert);
    row.box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    row.box->setMinimumContentsLength(50);
    row.box->addItems(openHeroFolderChoices());
    row.browse = new QPushButton(QStringLiteral("Hero Files Folder ..."), parent);
    row.browse->setObjectName(QStringLiteral("cmdFF_Hero"));
    QComboBox *box = row.box;
    // The box is the connection's context, so the handler goes away with the box. desktop is held
    // by reference and has to outlive the button.
    QObject::connect(row.browse, &QPushButton::clicked, box, [box, &desktop]() {
        const QString folder =
            desktop.chooseFolder(QStringLiteral("Select Hero Files Folder"), box->currentText());
        // An empty result, as from a cancelled chooser, leaves the typed text as it was.
        if (!folder.isEmpty())
            box->setEditText(folder);
    });
    return row;
}

void HeroFolderBox::start(const Settings &settings)
{
    box->addItem(settings.userHeroFolder);
    // Clearing the selection first means the INI text set next stays in the edit field without any
    // list item selected.
    box->setCurrentIndex(-1);
    box->setEditText(iniRead(settings.settingsFile, QString::fromLatin1(kSettingsSection),
                             QStringLiteral("HeroPath")));
}

} // namespace cw
