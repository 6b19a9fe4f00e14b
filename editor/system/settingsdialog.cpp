/*
 * SettingsDialog is a modal form with one editable combo box per folder setting. Each box sits
 * beside a button that asks the desktop services for a folder, and a fixed combo box holds the
 * game to install meshes for. Rows are appended to a two-column grid in the order of the settings
 * file, with section labels spanning both columns. At construction, each box is loaded straight
 * from the settings file. OK writes a copy of the settings; only when that write succeeds does it
 * replace the caller's Settings and accept, otherwise it warns and the dialog stays open.
 */
#include "settingsdialog.h"

#include "desktopservices.h"
#include "inifile.h"
#include "settings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cw
{

namespace
{

QLabel *sectionLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

// An editable box gets the text as edit text with no item selected, so a value outside the choices
// shows as typed. The non-editable game box gains the value as a new item when it is missing. An
// empty value selects nothing, because findText then gives -1.
void setBoxText(QComboBox *box, const QString &text)
{
    if (box->isEditable()) {
        box->setCurrentIndex(-1);
        box->setEditText(text);
        return;
    }
    if (!text.isEmpty() && box->findText(text) < 0)
        box->addItem(text); // keep a value written by hand through OK
    box->setCurrentIndex(box->findText(text));
}

} // namespace

SettingsDialog::SettingsDialog(Settings &settings, DesktopServices &desktop, QWidget *parent)
    : QDialog(parent), mSettings(settings), mDesktop(desktop)
{
    setObjectName(QStringLiteral("settings"));
    setWindowTitle(QStringLiteral("Capework Settings"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sectionLabel(
        "Label1",
        QStringLiteral(" Set the folders Capework uses to look for stuff (common choices are in "
                       "the pulldowns)"),
        this));
    mGrid = new QGridLayout;
    // Column 1 holds the boxes and takes all the spare width.
    mGrid->setColumnStretch(1, 1);
    layout->addLayout(mGrid);

    mHeroPath = addFolderRow("cmdFF_Hero", QStringLiteral("Hero Files ..."), "cmbHeroPath",
                             QStringLiteral("Select Hero Files Folder"), heroFolderChoices());
    mDatPath = addFolderRow("cmdFF_DAT", QStringLiteral("DAT Files ..."), "cmbDATPath",
                            QStringLiteral("Select DAT Files Folder"), dataFolderChoices());
    // Using rowCount() as the row index appends the label below the last row, spanning both
    // columns.
    mGrid->addWidget(
        sectionLabel("Label3", QStringLiteral("Where to look for meshes to convert"), this),
        mGrid->rowCount(), 0, 1, 2);
    mNifConvert =
        addFolderRow("cmdNIFConvert", QStringLiteral("NIFConvert.."), "cmbNIFConvert",
                     QStringLiteral("Select Folder with NIFs to convert"), meshFolderChoices());
    mMeshInstall =
        addFolderRow("cmdGameForMesh", QStringLiteral("Install Meshes..."), "cmbMeshInstall",
                     QStringLiteral("Select Mesh Install Folder"), meshFolderChoices());
    mGrid->addWidget(sectionLabel("Label4",
                                  QStringLiteral("If mesh pkg contains meshes for both FF and "
                                                 "FFv3R, only install version for game selected "
                                                 "here"),
                                  this),
                     mGrid->rowCount(), 0, 1, 2);
    // The game box is not editable, so only the three labels, or a value added from the file by
    // setBoxText, can be chosen.
    mGameForMesh = new QComboBox(this);
    mGameForMesh->setObjectName(QStringLiteral("cmbGameForMesh"));
    mGameForMesh->addItems(gameForMeshChoices());
    mGrid->addWidget(mGameForMesh, mGrid->rowCount(), 1);
    mGrid->addWidget(
        sectionLabel("Label2", QStringLiteral("These are used to create lists of installed meshes"),
                     this),
        mGrid->rowCount(), 0, 1, 2);
    mMeshPath = addFolderRow("cmdFF_Mesh", QStringLiteral("FF Meshes ..."), "cmbMeshPath",
                             QStringLiteral("Select the FF Art Folder"), ffArtFolderChoices());
    mFFv3RMeshPath =
        addFolderRow("cmdFFv3R_Mesh", QStringLiteral("FFv3R Meshes ..."), "cmbFFv3RMeshPath",
                     QStringLiteral("Select the FFv3R Art Folder"), ffv3rArtFolderChoices());

    auto *buttons = new QDialogButtonBox(this);
    auto *ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, &SettingsDialog::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Extra height goes below the rows, not into the wrapped labels.
    layout->addStretch(1);
    layout->addWidget(buttons);

    loadValues();
    // The minimum width is about 90 average characters of the dialog's font.
    setMinimumWidth(fontMetrics().averageCharWidth() * 90);
}

QComboBox *SettingsDialog::addFolderRow(const char *buttonName, const QString &caption,
                                        const char *boxName, const QString &browseTitle,
                                        const QStringList &choices)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(buttonName));
    auto *box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(boxName));
    box->setEditable(true);
    // NoInsert keeps typed text out of the choice list; cmdOK_Click reads it back with
    // currentText().
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(choices);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(40);
    const int row = mGrid->rowCount();
    mGrid->addWidget(button, row, 0);
    mGrid->addWidget(box, row, 1);
    // The folder dialog starts at the box's current text, and an empty result leaves the box as it
    // is.
    connect(button, &QPushButton::clicked, this, [this, box, browseTitle]() {
        const QString folder = mDesktop.chooseFolder(browseTitle, box->currentText());
        if (!folder.isEmpty())
            box->setEditText(folder);
    });
    return box;
}

void SettingsDialog::loadValues()
{
    // The boxes show what the settings file holds, in file order.
    const QString file = mSettings.settingsFile;
    const QString section = QString::fromLatin1(kSettingsSection);
    const std::pair<QComboBox *, const char *> boxes[] = {
        {mHeroPath, "HeroPath"},           {mDatPath, "DATPath"},
        {mNifConvert, "NIFConvert"},       {mMeshInstall, "MeshInstall"},
        {mGameForMesh, "GameForMesh"},     {mMeshPath, "FFMeshPath"},
        {mFFv3RMeshPath, "FFv3RMeshPath"},
    };
    for (const auto &[box, key] : boxes)
        setBoxText(box, iniRead(file, section, QString::fromLatin1(key)));
    // The user hero folder from mSettings is offered as one more hero folder choice, after the
    // loaded value is shown.
    mHeroPath->addItem(mSettings.userHeroFolder);
}

void SettingsDialog::cmdOK_Click()
{
    // Works on a copy, so mSettings changes only after the file has been written.
    Settings changed = mSettings;
    changed.heroPath = mHeroPath->currentText();
    changed.datPath = mDatPath->currentText();
    changed.nifConvert = mNifConvert->currentText();
    changed.meshInstall = mMeshInstall->currentText();
    changed.gameForMesh = mGameForMesh->currentText();
    changed.ffMeshPath = mMeshPath->currentText();
    changed.ffv3rMeshPath = mFFv3RMeshPath->currentText();
    QString error;
    // On failure the dialog stays open with the user's edits, though keys before the failed one
    // may already be in the file.
    if (!writeSettings(changed, &error)) {
        mDesktop.message(QStringLiteral("Capework"),
                         QStringLiteral("The settings could not be saved to ") +
                             mSettings.settingsFile + QStringLiteral(": ") + error,
                         DesktopServices::Icon::Warning);
        return;
    }
    mSettings = changed;
    accept();
}

} // namespace cw
