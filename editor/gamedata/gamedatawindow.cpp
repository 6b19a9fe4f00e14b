/*
 * Runs the Game Data dialog. The DAT folder box feeds loadFolder, which lists the keys of four
 * databases into one GameDataTab each. Picking a key calls showRecord, which reads the value; for
 * a character it also builds the HeroImport that the Import button passes to the importHero
 * callback. Tab index i, DatFile(i), kTabNames[i] and kFileNames[i] all name the same database, so
 * the arrays and the enum order must agree. mImport is reset whenever the folder or the shown
 * record changes, so the button imports only the record on screen.
 */
#include "gamedatawindow.h"

#include "datfolder.h"
#include "desktopservices.h"
#include "gamedatatab.h"
#include "inifile.h"
#include "recordview.h"
#include "settings.h"
#include "textcodec.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cw
{

namespace
{

const char *const kTabNames[] = {"Characters", "Powers", "Objects", "Res"};
const char *const kFileNames[] = {"characters.dat", "powers.dat", "objects.dat", "res.dat"};

} // namespace

GameDataWindow::GameDataWindow(Settings &settings, DesktopServices &desktop, GameDatabase &database,
                               ImportHeroHandler importHero, QWidget *parent)
    : QDialog(parent), mSettings(settings), mDesktop(desktop), mReader(database),
      mImportHero(std::move(importHero))
{
    setObjectName(QStringLiteral("gamedata"));
    setWindowTitle(QStringLiteral("Game Data"));

    auto *folderButton = new QPushButton(QStringLiteral("DAT Files Folder ..."));
    folderButton->setObjectName(QStringLiteral("cmdFF_DAT"));
    mDatPath = new QComboBox;
    mDatPath->setObjectName(QStringLiteral("cmbDATPath"));
    mDatPath->setEditable(true);
    // The box lists dataFolderChoices and starts with the saved path; its text, not the chosen
    // list entry, is what gets loaded.
    mDatPath->addItems(dataFolderChoices());
    mDatPath->setEditText(settings.datPath);
    mDatPath->setMinimumWidth(420);
    auto *reloadButton = new QPushButton(QStringLiteral("&Reload"));
    reloadButton->setObjectName(QStringLiteral("cmdReload"));

    mTabWidget = new QTabWidget;
    mTabWidget->setObjectName(QStringLiteral("tabDatabases"));
    for (int i = 0; i < 4; ++i) {
        mTabs[i] = new GameDataTab(QLatin1String(kTabNames[i]));
        mTabs[i]->setObjectName(QStringLiteral("tab") + QLatin1String(kTabNames[i]));
        // The tab is labelled with the file name, while the child widgets are named after the tab
        // name, such as txtFilterCharacters.
        mTabWidget->addTab(mTabs[i], QLatin1String(kFileNames[i]));
        // i is captured by value, so each tab reports its own database.
        connect(mTabs[i], &GameDataTab::keySelected, this,
                [this, i](const QByteArray &key) { showRecord(DatFile(i), key); });
    }

    mRecordTitle = new QLabel(QStringLiteral("Select a key"));
    mRecordTitle->setObjectName(QStringLiteral("lblRecord"));
    mRecord = new QPlainTextEdit;
    mRecord->setObjectName(QStringLiteral("txtRecord"));
    mRecord->setReadOnly(true);
    mRecord->setLineWrapMode(QPlainTextEdit::NoWrap);
    mRecord->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    mImportButton = new QPushButton(QStringLiteral("&Import as New Hero"));
    mImportButton->setObjectName(QStringLiteral("cmdImport"));
    mImportButton->setEnabled(false);
    mStatus = new QLabel;
    mStatus->setObjectName(QStringLiteral("lblStatus"));
    mStatus->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("cmdClose"));

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(folderButton);
    folderRow->addWidget(mDatPath, 1);
    folderRow->addWidget(reloadButton);
    auto *detail = new QWidget;
    auto *detailLayout = new QVBoxLayout(detail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->addWidget(mRecordTitle);
    detailLayout->addWidget(mRecord, 1);
    detailLayout->addWidget(mImportButton, 0, Qt::AlignRight);
    auto *splitter = new QSplitter;
    splitter->addWidget(mTabWidget);
    splitter->addWidget(detail);
    splitter->setStretchFactor(1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addWidget(splitter, 1);
    layout->addWidget(mStatus);
    layout->addWidget(buttons);
    resize(1000, 640);

    // Enter in the folder box loads that folder; it neither closes the window
    // nor adds the text to the box's list.
    mDatPath->setInsertPolicy(QComboBox::NoInsert);
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);

    connect(folderButton, &QPushButton::clicked, this, &GameDataWindow::cmdFF_DAT_Click);
    connect(reloadButton, &QPushButton::clicked, this, &GameDataWindow::reload);
    // Picking a list entry and pressing Enter both reload; setEditText alone does not.
    connect(mDatPath, &QComboBox::activated, this, [this](int) { reload(); });
    connect(mDatPath->lineEdit(), &QLineEdit::returnPressed, this, &GameDataWindow::reload);
    connect(mImportButton, &QPushButton::clicked, this, &GameDataWindow::cmdImport_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void GameDataWindow::cmdFF_DAT_Click()
{
    const QString folder =
        mDesktop.chooseFolder(QStringLiteral("Select DAT Files Folder"), mDatPath->currentText());
    // An empty result means the dialog was cancelled, and the folder stays as it was.
    if (folder.isEmpty())
        return;
    mDatPath->setEditText(folder);
    reload();
}

void GameDataWindow::saveDatPath()
{
    mSettings.datPath = mDatPath->currentText();
    QString error;
    // With no settings file, the path is kept only in mSettings.
    if (!mSettings.settingsFile.isEmpty() &&
        !iniWrite(mSettings.settingsFile, QLatin1String(kSettingsSection),
                  QStringLiteral("DATPath"), mSettings.datPath, &error))
        mStatus->setText(error);
}

void GameDataWindow::reload()
{
    // Saved before loading, so the settings hold the folder even when it fails to load.
    saveDatPath();
    loadFolder(mDatPath->currentText());
}

void GameDataWindow::loadFolder(const QString &folder)
{
    // Skipped when the text already matches, as it does after reload.
    if (mDatPath->currentText() != folder)
        mDatPath->setEditText(folder);
    mFolder = folder;
    // Everything from the previous folder is cleared first, so a failed load leaves no old record
    // or import behind.
    mImport = HeroImport();
    mImportButton->setEnabled(false);
    mRecord->clear();
    mRecordTitle->setText(QStringLiteral("Select a key"));
    mStatus->clear();

    QString reason;
    // A missing folder or an unavailable library puts the reason in all four tabs and stops before
    // any file is opened.
    if (folder.isEmpty() || !QDir(folder).exists()) {
        reason = QStringLiteral("DAT Files Folder does not exist");
    } else if (!mReader.ensureAvailable(&reason)) {
        reason = libraryErrorMessage(reason);
    }
    if (!reason.isEmpty()) {
        for (GameDataTab *tab : mTabs)
            tab->setKeys({}, reason);
        mStatus->setText(reason);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        QList<QByteArray> keys;
        // Each file is listed on its own: a non-zero code marks only that tab, as "powers.dat: "
        // with the code text, and the other tabs still load.
        const int code = mReader.keys(datFilePath(folder, DatFile(i)), &keys);
        mTabs[i]->setKeys(keys, code == 0
                                    ? QString()
                                    : QStringLiteral("%1: %2").arg(QLatin1String(kFileNames[i]),
                                                                   GameDataReader::codeText(code)));
    }
    // A failure here only shows in the status line; the keys stay listed.
    if (!mLines.load(folder, &reason))
        mStatus->setText(reason);
}

void GameDataWindow::showRecord(DatFile file, const QByteArray &key)
{
    mImport = HeroImport();
    mImportButton->setEnabled(false);
    // Uses mFolder, the folder last loaded, not the box's text, which the user may have edited
    // since.
    const QString path = datFilePath(mFolder, file);
    mRecordTitle->setText(
        QStringLiteral("%1 - \"%2\"").arg(QLatin1String(kFileNames[int(file)]), fromAnsi(key)));
    QByteArray value;
    const int code = mReader.value(path, key, &value);
    if (code != 0) {
        mRecord->setPlainText(QStringLiteral("The record could not be read: %1.")
                                  .arg(GameDataReader::codeText(code)));
        return;
    }
    QString text = recordText(file, key, value);
    // Only characters are imported. The import uses the Powers tab's keys and the value already
    // read, and its summary is put above the raw record.
    if (file == DatFile::Characters) {
        HeroImportContext context;
        context.lines = &mLines;
        context.powerKeys = &tab(DatFile::Powers)->keys();
        context.character = &value;
        mImport = importHeroFromDat(mReader, mFolder, key, context);
        text = importText(mImport) + QStringLiteral("\n\nCharacter record\n") + text;
        const QString gathered = gatheredRecordsText(mImport);
        if (!gathered.isEmpty())
            text += QStringLiteral("\n\n") + gathered;
        // Enabled only when the import worked and a handler was given.
        mImportButton->setEnabled(mImport.ok && bool(mImportHero));
    }
    mRecord->setPlainText(text);
}

void GameDataWindow::cmdImport_Click()
{
    // The dialog closes only when the handler reports success; otherwise it stays open on the same
    // record.
    if (mImport.ok && mImportHero && mImportHero(mImport))
        accept();
}

} // namespace cw
