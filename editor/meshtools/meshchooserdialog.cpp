/*
 * Builds the mesh chooser and keeps its two mesh lists in step with the art folder typed or picked
 * in the combo box. The constructor fills the combo box with the folder candidates for the hero
 * type and restores the folder last saved for it in the settings file. Only after that does it
 * connect editTextChanged, so the first fill comes from one explicit refreshMeshLists call.
 * Clicking a name in either list writes the built mesh path into the line edit and clears the
 * other list's selection. Accepting saves the folder to both the settings file and the in-memory
 * Settings before closing.
 */
#include "meshchooserdialog.h"

#include "desktopservices.h"
#include "inifile.h"
#include "meshlist.h"
#include "settings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace cw
{

namespace
{

// The object name comes from the caller. Single selection keeps at most one mesh picked in each
// list.
QListWidget *meshList(const char *name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    // The names come sorted alphabetically without regard to case; the
    // widget's own sorting would put "Zed" before "ace".
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QLabel *label(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

// The widgets made in the initializer list are children of the dialog, which deletes them. Both
// lists must exist before refreshMeshLists is called below.
MeshChooserDialog::MeshChooserDialog(Settings &settings, DesktopServices &desktop,
                                     const QString &heroType, const QString &currentMesh,
                                     QWidget *parent)
    : QDialog(parent), mSettings(settings), mDesktop(desktop), mHeroType(heroType),
      mMeshPath(new QComboBox(this)), mMesh(new QLineEdit(this)), mCustom(meshList("lstCC", this)),
      mLibrary(meshList("lstLib", this))
{
    setObjectName(QStringLiteral("meshes"));
    setWindowTitle(QStringLiteral("Select a Mesh File"));

    mMeshPath->setObjectName(QStringLiteral("cmbMeshPath"));
    mMeshPath->setEditable(true);
    mMeshPath->setMinimumContentsLength(40);
    mMesh->setObjectName(QStringLiteral("txtMesh"));
    auto *artFolder = new QPushButton(QStringLiteral("Art Folder ..."), this);
    artFolder->setObjectName(QStringLiteral("cmdFF_Mesh"));
    auto *ok = new QPushButton(QStringLiteral("Select Mesh"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, this one is pressed when Enter is hit in the dialog.
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *grid = new QGridLayout(this);
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(mMeshPath, 1);
    pathRow->addWidget(artFolder);
    grid->addLayout(pathRow, 0, 0, 1, 2);
    // Equal stretch on both columns makes the custom and library lists share the width evenly.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->addWidget(label("Label1", QStringLiteral("Current Mesh"), this), 1, 0, 1, 2);
    grid->addWidget(mMesh, 2, 0, 1, 2);
    grid->addWidget(label("lblCC", QStringLiteral("Meshes in Custom_characters"), this), 3, 0);
    grid->addWidget(label("lblLib", QStringLiteral("Meshes in Library\\Characters"), this), 3, 1);
    grid->addWidget(mCustom, 4, 0);
    grid->addWidget(mLibrary, 4, 1);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    grid->addWidget(buttons, 5, 0, 1, 2);

    // Load: the candidates of the hero's game, the remembered folder, the mesh.
    mMeshPath->addItems(artFolderCandidates(mHeroType));
    // The edit text is set after the candidates are added, so the saved folder shows even when it
    // is not one of them.
    mMeshPath->setEditText(iniRead(mSettings.settingsFile, QString::fromLatin1(kSettingsSection),
                                   artFolderKey(mHeroType)));
    mMesh->setText(currentMesh);
    refreshMeshLists();

    connect(mMeshPath, &QComboBox::editTextChanged, this, &MeshChooserDialog::refreshMeshLists);
    connect(artFolder, &QPushButton::clicked, this, &MeshChooserDialog::chooseArtFolder);
    // Both lists share the same handlers. The list pointer is captured so meshClicked knows which
    // list was clicked, and a double click selects and accepts in one step.
    for (QListWidget *list : {mCustom, mLibrary}) {
        connect(list, &QListWidget::itemClicked, this,
                [this, list](QListWidgetItem *item) { meshClicked(list, item); });
        connect(list, &QListWidget::itemDoubleClicked, this, [this, list](QListWidgetItem *item) {
            meshClicked(list, item);
            acceptMesh();
        });
    }
    connect(ok, &QPushButton::clicked, this, &MeshChooserDialog::acceptMesh);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString MeshChooserDialog::mesh() const
{
    return mMesh->text();
}

void MeshChooserDialog::refreshMeshLists()
{
    // The lists are rebuilt from scratch on every change to the folder text, so typing a path
    // rebuilds them once per keystroke.
    const QString art = mMeshPath->currentText();
    mCustom->clear();
    mLibrary->clear();
    mCustom->addItems(customMeshes(art));
    mLibrary->addItems(libraryMeshes(art));
}

void MeshChooserDialog::meshClicked(QListWidget *list, QListWidgetItem *item)
{
    if (!item)
        return;
    // Whether the item came from the library list becomes meshPathFor's library flag. The other
    // list then loses its selection, so only one mesh appears picked.
    const bool library = list == mLibrary;
    mMesh->setText(meshPathFor(item->text(), library, mHeroType));
    (library ? mCustom : mLibrary)->clearSelection();
}

void MeshChooserDialog::chooseArtFolder()
{
    const QString folder =
        mDesktop.chooseFolder(QStringLiteral("Select Art Folder"), mMeshPath->currentText());
    if (!folder.isEmpty())
        mMeshPath->setEditText(folder);
}

void MeshChooserDialog::acceptMesh()
{
    const QString art = mMeshPath->currentText();
    const QString key = artFolderKey(mHeroType);
    QString error;
    // A failed write to the settings file only shows a warning; the folder is still kept in memory
    // and the dialog still accepts.
    if (!iniWrite(mSettings.settingsFile, QString::fromLatin1(kSettingsSection), key, art, &error))
        mDesktop.message(QStringLiteral("Capework"), error, DesktopServices::Icon::Warning);
    (key == QLatin1String("FFMeshPath") ? mSettings.ffMeshPath : mSettings.ffv3rMeshPath) = art;
    accept();
}

} // namespace cw
