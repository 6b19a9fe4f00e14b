/*
 * Builds the "Send Hero File To DAT" form, keeps the chosen DAT folder in Settings and in the INI
 * file, and on Send Data runs the send of the open hero. The send first saves the hero through
 * mSaveSilent, reads the main window's texts again, then fills a SendToDatRequest from the boxes
 * and asks before sending when power names would be too long. The result's message is shown, and
 * the dialog stays open only when nothing was written.
 */
#include "sendtodatdialog.h"

#include "desktopservices.h"
#include "dialogwidgets.h"
#include "editorstate.h"
#include "inifile.h"
#include "numberfilter.h"
#include "numberkeyfilter.h"
#include "sendtodat.h"
#include "settings.h"
#include "textcodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cw
{

// mTexts is initialised by calling mReadTexts, which works because mReadTexts is declared before
// it in the class.
SendToDatDialog::SendToDatDialog(EditorState &state, Settings &settings, DesktopServices &desktop,
                                 WindowTextsSource texts, SaveSilently saveSilent,
                                 GameDatabase &database, QWidget *parent)
    : QDialog(parent), mState(state), mSettings(settings), mDesktop(desktop),
      mReadTexts(std::move(texts)), mTexts(mReadTexts()), mSaveSilent(std::move(saveSilent)),
      mDatabase(database)
{
    setObjectName(QStringLiteral("sendtodat"));
    setWindowTitle(QStringLiteral("Send Hero File To DAT"));

    auto *folderButton =
        named(new QPushButton(QStringLiteral("DAT Files Folder ...")), "cmdFF_DAT");
    mDatPath = named(new QComboBox, "cmbDATPath");
    mDatPath->setEditable(true);
    mDatPath->addItems(sendToDatFolderChoices());
    mDatPath->setEditText(settings.datPath);
    mDatPath->setMinimumWidth(420);

    mHealth = named(new QLineEdit(QStringLiteral("0")), "txtAO3");
    mPickup = named(new QLineEdit(QStringLiteral("2.9")), "txtAO2");
    NumberKeyFilter::install(mHealth);
    NumberKeyFilter::install(mPickup);
    mPortrait =
        named(new QCheckBox(QStringLiteral("Create ANIMPORTRAIT entry in RES.DAT? (for head.nif)")),
              "chkRES");
    mPortrait->setChecked(true);

    mTemplateClass = named(new QComboBox, "cmbTemplateClass");
    mTemplateClass->addItems(templateClasses());
    // The template class starts at the entry matching the hero's stored object type text.
    mTemplateClass->setCurrentIndex(
        templateClassIndexFor(fromAnsi(state.hero.raw(HeroOffset::objectType, HeroWidth::text))));

    mPowerPrefix = named(new QLineEdit, "txtPowerPrefix");
    // The 15-character limit matches the label; cmdOk_Click relies on it when comparing the name
    // against the old one.
    mPowerPrefix->setMaxLength(15);
    mPowerPrefix->setText(defaultPrefix(mTexts.voice));
    mHeroName = named(new QLineEdit, "txtHeroName");
    mHeroName->setMaxLength(15);
    mHeroName->setText(mTexts.heroName);

    auto *ok = named(new QPushButton(QStringLiteral("Send &Data")), "cmdOk");
    auto *cancel = named(new QPushButton(QStringLiteral("&Cancel")), "cmdCancel");
    ok->setDefault(true);

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(folderButton);
    folderRow->addWidget(mDatPath, 1);

    auto *names = new QFormLayout;
    names->addRow(namedLabel("Label2", "Hero Name in DAT file (15 chars max)"), mHeroName);
    names->addRow(namedLabel("Label3", "Prefix for Powers in DAT file"), mPowerPrefix);
    names->addRow(namedLabel("Label4", "Template Class"), mTemplateClass);

    auto *overrides = new QFormLayout;
    overrides->addRow(namedLabel("Label5", "Attribute Overrides"));
    overrides->addRow(namedLabel("Label7", "PickupDistance"), mPickup);
    overrides->addRow(namedLabel("Label8", "* Health"), mHealth);
    overrides->addRow(namedLabel("Label9", "* Leave as 0 to not override health setting"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addLayout(names);
    layout->addLayout(overrides);
    layout->addWidget(mPortrait);
    layout->addLayout(buttons);

    connect(folderButton, &QPushButton::clicked, this, &SendToDatDialog::cmdFF_DAT_Click);
    // Typing and picking from the list both store the path, so every edit rewrites the INI entry.
    connect(mDatPath, &QComboBox::editTextChanged, this, &SendToDatDialog::cmbDATPath_Change);
    connect(mDatPath, &QComboBox::activated, this,
            [this](int) { cmbDATPath_Change(mDatPath->currentText()); });
    connect(ok, &QPushButton::clicked, this, &SendToDatDialog::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString SendToDatDialog::defaultPrefix(const QString &voiceText)
{
    // For example a voice text " A Voice" gives " A" and then "A".
    return trimSpaces(voiceText.left(2));
}

void SendToDatDialog::cmdFF_DAT_Click()
{
    const QString folder =
        mDesktop.chooseFolder(QStringLiteral("Select DAT Files Folder"), mDatPath->currentText());
    // An empty result leaves the text as it was.
    if (!folder.isEmpty())
        mDatPath->setEditText(folder);
}

void SendToDatDialog::saveDatPath()
{
    QString error;
    // With no settings file nothing is written; a failed write shows a warning but does not stop
    // the caller.
    if (!mSettings.settingsFile.isEmpty() &&
        !iniWrite(mSettings.settingsFile, QLatin1String(kSettingsSection),
                  QStringLiteral("DATPath"), mDatPath->currentText(), &error))
        mDesktop.message(QStringLiteral("Capework"), error, DesktopServices::Icon::Warning);
}

void SendToDatDialog::cmbDATPath_Change(const QString &text)
{
    mSettings.datPath = text;
    saveDatPath();
}

void SendToDatDialog::cmdOk_Click()
{
    const QString title = QStringLiteral("Capework");
    const QString datFolder = mDatPath->currentText();
    // The folder is checked before the save, so a bad folder neither saves the hero nor sends.
    if (datFolder.isEmpty() || !QDir(datFolder).exists()) {
        mDesktop.message(title, QStringLiteral("DAT Files Folder does not exist"));
        return;
    }
    // A dialog without a save callback sends at once; a save that returns false stops the send.
    if (mSaveSilent && !mSaveSilent())
        return;
    // The save may have renamed the hero or switched its game (Save As): the
    // records are built from what the window shows now. Boxes the user left
    // at their defaults follow the new name and voice.
    const HeroWindowTexts before = mTexts;
    mTexts = mReadTexts();
    // The old name is cut to the box's limit because setText kept only its first 15 characters;
    // for a 20-character name the box holds the first 15, and if the user left those, the box
    // takes the new name.
    if (mHeroName->text() == before.heroName.left(mHeroName->maxLength()))
        mHeroName->setText(mTexts.heroName);
    // The prefix follows the new voice only when it still equals the old voice's default.
    if (mPowerPrefix->text() == defaultPrefix(before.voice))
        mPowerPrefix->setText(defaultPrefix(mTexts.voice));

    SendToDatRequest request;
    request.datFolder = datFolder;
    request.dialogHeroName = mHeroName->text();
    request.mainHeroName = mTexts.heroName;
    request.prefix = mPowerPrefix->text();
    request.templateClass = mTemplateClass->currentText();
    request.pickup = mPickup->text();
    request.health = mHealth->text();
    request.portrait = mPortrait->isChecked();
    request.v3r = mTexts.heroType == QLatin1String("FFv3R");

    // This predicts the prefix sendHeroToDat will build, but from the texts as typed, before
    // control characters are written as spaces.
    const QByteArray prefix =
        sendPowerPrefix(request.prefix, sendHeroKey(request.dialogHeroName, request.mainHeroName));
    // The answer defaults to No, and anything but Yes cancels the send.
    if (powerNamesTooLong(mTexts.powerEntries, prefix) &&
        mDesktop.message(title, powerNameLengthQuestion(), DesktopServices::Icon::Question,
                         DesktopServices::Buttons::YesNo,
                         DesktopServices::Answer::No) != DesktopServices::Answer::Yes)
        return;
    // The path is stored before the send and again after a successful one.
    saveDatPath();

    const SendToDatResult result = sendHeroToDat(mDatabase, mState.hero, request);
    // The pickup box shows the value the send used, including a refilled default.
    mPickup->setText(result.pickup);
    if (result.succeeded()) {
        saveDatPath();
        mDesktop.message(title, result.message());
    } else {
        mDesktop.message(title, result.message(), DesktopServices::Icon::Critical);
        // Nothing was written when a name was refused or a check before the
        // first write failed: the dialog stays open so it can be corrected.
        if (result.wroteNothing())
            return;
    }
    // The dialog closes after success and after a partial write, since the DAT files were already
    // changed.
    accept();
}

} // namespace cw
