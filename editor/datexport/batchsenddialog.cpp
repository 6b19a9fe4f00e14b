/*
 * Builds the batch send dialog and, when Send Data is pressed, sends the chosen hero folder into
 * the chosen DAT folder. The constructor seeds both folder boxes from the settings file's section
 * and fills the AI and template lists and the override boxes with defaults. The two folder buttons
 * go through chooseFolder. btnOk_Click checks that both folders exist, packs every field into a
 * BatchSendRequest and runs batchSendToDat with an observer that drives a modal progress dialog
 * and shows errors. After a run without a setup error, it saves both folders to the settings file
 * and to Settings, then shows the result.
 */
#include "batchsenddialog.h"

#include "batchsend.h"
#include "desktopservices.h"
#include "dialogwidgets.h"
#include "inifile.h"
#include "numberfilter.h"
#include "numberkeyfilter.h"
#include "settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace cw
{

namespace
{

// The box is editable, so a typed path outside the choices is kept. setEditText runs after
// addItems so that the stored text, not the first choice, shows in the edit field; an empty stored
// text leaves the field empty.
QComboBox *folderBox(const char *name, const QStringList &choices, const QString &text)
{
    auto *box = named(new QComboBox, name);
    box->setEditable(true);
    box->addItems(choices);
    box->setEditText(text);
    box->setMinimumWidth(420);
    return box;
}

} // namespace

BatchSendDialog::BatchSendDialog(Settings &settings, DesktopServices &desktop,
                                 const QStringList &aiClassItems, GameDatabase &database,
                                 QWidget *parent)
    : QDialog(parent), mSettings(settings), mDesktop(desktop), mDatabase(database)
{
    setObjectName(QStringLiteral("batchsendtodat"));
    setWindowTitle(QStringLiteral("Batch Send Hero Files To DAT"));
    const QString section = QLatin1String(kSettingsSection);
    // Reads one key of the dialog's settings section. With no settings file, each box starts with
    // an empty edit text.
    auto stored = [&](const char *key) {
        return settings.settingsFile.isEmpty()
                   ? QString()
                   : iniRead(settings.settingsFile, section, QLatin1String(key));
    };

    auto *datButton = named(new QPushButton(QStringLiteral("DAT Files Folder ...")), "cmdFF_DAT");
    mDatPath = folderBox("cmbDATPath", sendToDatFolderChoices(), stored("DATPath"));
    auto *heroButton =
        named(new QPushButton(QStringLiteral("Hero Files Folder ...")), "cmdFF_Hero");
    mHeroPath = folderBox("cmbHeroPath", heroFolderChoices(), stored("HeroPath"));

    mAi = named(new QComboBox, "cmbAI");
    // "* None" is always index 0, which makes it the fallback when no "CGenericHero" entry exists.
    mAi->addItem(QStringLiteral("* None"));
    // Blank or all-space entries are left out, though non-blank entries are added untrimmed.
    for (const QString &item : aiClassItems) {
        if (!item.trimmed().isEmpty())
            mAi->addItem(item);
    }
    // Example: items {"CFoo", " ", "CGenericHero"} give the list None, CFoo, CGenericHero, and
    // index 2 is selected; without CGenericHero, index 0 is selected.
    const int generic = mAi->findText(QStringLiteral("CGenericHero"));
    mAi->setCurrentIndex(generic >= 0 ? generic : 0);

    mTemplateClass = named(new QComboBox, "cmbTemplateClass");
    mTemplateClass->addItems(templateClasses());
    // These defaults are plain texts; they are passed on in the request as typed, without being
    // parsed here.
    mPrefixCount = named(new QLineEdit(QStringLiteral("8")), "txtPowerPrefix");
    mScary = named(new QLineEdit(QStringLiteral("0")), "txtAO4");
    mHealth = named(new QLineEdit(QStringLiteral("0")), "txtAO3");
    mPickup = named(new QLineEdit(QStringLiteral("2.9")), "txtAO2");
    // Only the three override boxes get the numeric key filter; the prefix count box takes any
    // text.
    for (QLineEdit *edit : {mScary, mHealth, mPickup})
        NumberKeyFilter::install(edit);
    mPortrait =
        named(new QCheckBox(QStringLiteral("Create ANIMPORTRAIT entry in RES.DAT? (for head.nif)")),
              "chkRES");
    mPortrait->setChecked(true);

    auto *ok = named(new QPushButton(QStringLiteral("Send &Data")), "btnOk");
    auto *cancel = named(new QPushButton(QStringLiteral("&Cancel")), "btnCancel");
    // Being the default button, Send Data is pressed by Enter.
    ok->setDefault(true);

    auto *folders = new QFormLayout;
    folders->addRow(datButton, mDatPath);
    folders->addRow(heroButton, mHeroPath);
    folders->addRow(namedLabel("Label3", "Character AI"), mAi);
    folders->addRow(namedLabel("Label4", "Template Class"), mTemplateClass);
    // The long caption wraps, so that the dialog fits a small screen.
    QLabel *prefixCaption = namedLabel("Label12", "Number of letters of hero name to use for power "
                                                  "prefixes (don't go over 20)");
    prefixCaption->setWordWrap(true);
    folders->addRow(prefixCaption, mPrefixCount);

    auto *shape = named(new QFrame, "Shape1");
    shape->setFrameShape(QFrame::Box);
    auto *overrides = new QFormLayout(shape);
    overrides->addRow(namedLabel("Label5", "Attribute Overrides"));
    overrides->addRow(namedLabel("Label7", "PickupDistance"), mPickup);
    overrides->addRow(namedLabel("Label8", "* Health"), mHealth);
    overrides->addRow(namedLabel("Label11", "* Scary"), mScary);
    overrides->addRow(namedLabel("Label9", "* Leave as 0 to not override setting"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(folders);
    layout->addWidget(shape);
    layout->addWidget(mPortrait);
    layout->addLayout(buttons);

    // Each lambda names the box that the chosen folder should fill.
    connect(datButton, &QPushButton::clicked, this,
            [this] { chooseFolder(mDatPath, "Select DAT Files Folder"); });
    connect(heroButton, &QPushButton::clicked, this,
            [this] { chooseFolder(mHeroPath, "Select Hero Files Folder"); });
    connect(ok, &QPushButton::clicked, this, &BatchSendDialog::btnOk_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void BatchSendDialog::chooseFolder(QComboBox *box, const char *title)
{
    // The box's current text is passed to the chooser. An empty result leaves the box's text
    // unchanged.
    const QString folder = mDesktop.chooseFolder(QLatin1String(title), box->currentText());
    if (!folder.isEmpty())
        box->setEditText(folder);
}

void BatchSendDialog::btnOk_Click()
{
    // Messages about the folder checks use the "Dorvane" title; all later messages use "Capework".
    const QString dorvane = QStringLiteral("Dorvane");
    const QString title = QStringLiteral("Capework");
    BatchSendRequest request;
    request.datFolder = mDatPath->currentText();
    request.heroFolder = mHeroPath->currentText();
    // The empty case is refused before QDir is asked, because QDir("") means the current
    // directory, and exists() would pass for it.
    if (request.datFolder.isEmpty() || !QDir(request.datFolder).exists()) {
        mDesktop.message(dorvane, QStringLiteral("DAT Files Folder does not exist"));
        return;
    }
    if (request.heroFolder.isEmpty() || !QDir(request.heroFolder).exists()) {
        mDesktop.message(dorvane, QStringLiteral("HERO Files Folder does not exist"));
        return;
    }
    request.aiClass = mAi->currentText();
    request.templateClass = mTemplateClass->currentText();
    // The number fields go into the request as raw text; nothing here checks their range,
    // including the "don't go over 20" limit.
    request.prefixCount = mPrefixCount->text();
    request.pickup = mPickup->text();
    request.health = mHealth->text();
    request.scary = mScary->text();
    request.portrait = mPortrait->isChecked();

    // The range starts at 0..1, and every progress call resets the maximum to the file count. A
    // minimum duration of 0 shows the dialog at once instead of after Qt's default delay.
    QProgressDialog progress(QString(), QStringLiteral("&Cancel"), 0, 1, this);
    progress.setObjectName(QStringLiteral("batchProgress"));
    progress.setWindowTitle(windowTitle());
    // Window modality blocks this dialog while the send runs, but the rest of the application
    // stays usable.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);

    BatchSendObserver observer;
    // Called once per file with a zero-based index: for file 0 of 5 the label shows "(1 of 5)" and
    // the bar is at 0. With a modal dialog, setValue processes events, so a Cancel click is seen
    // here, and the lambda returns false from then on.
    observer.progress = [&](int index, int total, const QString &file) {
        progress.setMaximum(total);
        progress.setLabelText(QStringLiteral("Sending %1 (%2 of %3)")
                                  .arg(QFileInfo(file).fileName())
                                  .arg(index + 1)
                                  .arg(total));
        progress.setValue(index);
        return !progress.wasCanceled();
    };
    // Each error is shown as a critical message when it is reported, while the send is still
    // running.
    observer.error = [&](const QString &message) {
        mDesktop.message(title, message, DesktopServices::Icon::Critical);
    };
    const BatchSendResult result = batchSendToDat(mDatabase, request, observer);
    // reset hides the progress dialog before any message box appears.
    progress.reset();
    // The pickup box takes result.pickup before the setup error check, so it is updated even when
    // setup fails.
    mPickup->setText(result.pickup);
    if (!result.setupError.isEmpty()) {
        mDesktop.message(title, result.setupError, DesktopServices::Icon::Critical);
        return;
    }

    // The folders are saved only after a run without a setup error. Because of short-circuiting, a
    // failed HeroPath write skips the DATPath write. The error is shown as a warning, and the
    // Settings fields below are still updated.
    if (!mSettings.settingsFile.isEmpty()) {
        const QString section = QLatin1String(kSettingsSection);
        QString error;
        if (!iniWrite(mSettings.settingsFile, section, QStringLiteral("HeroPath"),
                      request.heroFolder, &error) ||
            !iniWrite(mSettings.settingsFile, section, QStringLiteral("DATPath"), request.datFolder,
                      &error))
            mDesktop.message(title, error, DesktopServices::Icon::Warning);
    }
    mSettings.heroPath = request.heroFolder;
    mSettings.datPath = request.datFolder;
    // The icon is Information only when both the language error and the sync error are empty;
    // otherwise it is Warning.
    mDesktop.message(title, result.message(),
                     result.languageError.isEmpty() && result.syncError.isEmpty()
                         ? DesktopServices::Icon::Information
                         : DesktopServices::Icon::Warning);
}

} // namespace cw
