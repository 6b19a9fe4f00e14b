/*
 * Builds the dialog that converts hero files in bulk. It has two editable folder boxes, each
 * listing the hero files that BatchConverter finds there, a choice between converting the
 * selection or everything, and a target type that toggles between two values. On construction both
 * folders are read back from the settings file. Convert gathers names from the source list and
 * runs BatchConverter under a cancelable, window-modal progress dialog. It then updates the
 * destination list, saves both folders and reports a summary, moving a long change log into a
 * file.
 */
#include "batchconvertdialog.h"

#include "batchconverter.h"
#include "desktopservices.h"
#include "inifile.h"
#include "safefile.h"
#include "settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>

namespace cw
{

namespace
{

const QString kTitle = QStringLiteral("Capework");

// Sets the object name and returns the same widget, so a widget can be created and named inside an
// initializer list or a call.
template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Each fixed install location passes through localInstallPath before it is offered as a choice.
QStringList heroFolderCandidates()
{
    QStringList folders;
    for (const char *path :
         {"C:\\GOG Games\\Freedom Force\\Data\\Heroes",
          "C:\\Program Files (x86)\\Steam\\SteamApps\\common\\Freedom Force\\Data\\Heroes",
          "C:\\Program Files (x86)\\Irrational Games\\Freedom Force\\Data\\Heroes",
          "C:\\Program Files\\Irrational Games\\Freedom Force\\Data\\Heroes"})
        folders << localInstallPath(QString::fromLatin1(path));
    return folders;
}

QComboBox *folderBox(const char *name, QWidget *parent)
{
    auto *box = named(new QComboBox(parent), name);
    box->setEditable(true);
    box->setMinimumContentsLength(40);
    box->addItems(heroFolderCandidates());
    return box;
}

} // namespace

BatchConvertDialog::BatchConvertDialog(const Settings &settings, DesktopServices &desktop,
                                       QWidget *parent)
    : QDialog(parent), mSettings(settings), mDesktop(desktop),
      mSource(folderBox("cmbHeroPath", this)), mDestination(folderBox("cmbDestination", this)),
      mSourceList(named(new QListWidget(this), "lstSource")),
      mDestinationList(named(new QListWidget(this), "lstDestination")),
      mSelected(named(new QCheckBox(QStringLiteral("Convert Only Selected"), this), "chkSelected")),
      mAll(named(new QCheckBox(QStringLiteral("Convert All"), this), "chkAll")),
      mHeroType(named(new QLineEdit(this), "txtHeroType"))
{
    setObjectName(QStringLiteral("batchhero"));
    setWindowTitle(QStringLiteral("Batch Convert Hero Files"));
    mSourceList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mHeroType->setReadOnly(true);
    mHeroType->setMaximumWidth(80);

    auto *destinationButton =
        named(new QPushButton(QStringLiteral("Destination Folder ..."), this), "cmdDestination");
    auto *sourceButton =
        named(new QPushButton(QStringLiteral("Source Folder ..."), this), "cmdFF_Hero");
    auto *typeButton = named(new QPushButton(QStringLiteral("..."), this), "cmdHeroType");
    auto *close = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdClose");
    auto *convertButton = named(new QPushButton(QStringLiteral("C&onvert"), this), "cmdConvert");

    auto *grid = new QGridLayout(this);
    auto *sourceRow = new QHBoxLayout;
    sourceRow->addWidget(mSource, 1);
    sourceRow->addWidget(sourceButton);
    grid->addLayout(sourceRow, 0, 0, 1, 2);
    auto *destinationRow = new QHBoxLayout;
    destinationRow->addWidget(mDestination, 1);
    destinationRow->addWidget(destinationButton);
    grid->addLayout(destinationRow, 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    auto *checks = new QHBoxLayout;
    checks->addWidget(mSelected);
    checks->addWidget(mAll);
    checks->addStretch();
    grid->addLayout(checks, 2, 0, 1, 2);
    grid->addWidget(named(new QLabel(QStringLiteral(" Source"), this), "Label1"), 3, 0);
    grid->addWidget(named(new QLabel(QStringLiteral(" Destination"), this), "Label2"), 3, 1);
    grid->addWidget(mSourceList, 4, 0);
    grid->addWidget(mDestinationList, 4, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(
        named(new QLabel(QStringLiteral("Convert to this type of Hero File:"), this), "Label3"));
    bottom->addWidget(mHeroType);
    bottom->addWidget(typeButton);
    bottom->addStretch();
    bottom->addWidget(convertButton);
    bottom->addWidget(close);
    grid->addLayout(bottom, 5, 0, 1, 2);

    connect(mSource, &QComboBox::editTextChanged, this, &BatchConvertDialog::sourceChanged);
    connect(mDestination, &QComboBox::editTextChanged, this,
            &BatchConvertDialog::destinationChanged);
    connect(sourceButton, &QPushButton::clicked, this, &BatchConvertDialog::chooseSource);
    connect(destinationButton, &QPushButton::clicked, this, &BatchConvertDialog::chooseDestination);
    // The two boxes work as a pair: a click on one sets the other to the opposite state, so
    // exactly one is checked after any click.
    connect(mSelected, &QCheckBox::clicked, this, [this](bool on) { mAll->setChecked(!on); });
    connect(mAll, &QCheckBox::clicked, this, [this](bool on) { mSelected->setChecked(!on); });
    connect(typeButton, &QPushButton::clicked, this, &BatchConvertDialog::switchHeroType);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(convertButton, &QPushButton::clicked, this, &BatchConvertDialog::convert);

    const QString section = QString::fromLatin1(kSettingsSection);
    mSource->setEditText(iniRead(mSettings.settingsFile, section, QStringLiteral("HeroPath")));
    mDestination->setEditText(
        iniRead(mSettings.settingsFile, section, QStringLiteral("BatchDestination")));
    // Fills both lists for the folders just read, so the dialog opens showing their hero files.
    sourceChanged();
    destinationChanged();
    mSelected->setChecked(true);
    mAll->setChecked(false);
    // The dialog always starts with "Convert Only Selected" and the FF target, whatever was used
    // last time.
    mHeroType->setText(QStringLiteral("FF"));
}

void BatchConvertDialog::sourceChanged()
{
    // The trimmed text becomes the folder that convert works on. The list is rebuilt from heroList
    // on every edit of the box.
    mSourceFolder = mSource->currentText().trimmed();
    mSourceList->clear();
    mSourceList->addItems(BatchConverter::heroList(mSourceFolder));
}

void BatchConvertDialog::destinationChanged()
{
    mDestinationFolder = mDestination->currentText().trimmed();
    mDestinationList->clear();
    mDestinationList->addItems(BatchConverter::heroList(mDestinationFolder));
}

void BatchConvertDialog::chooseSource()
{
    const QString folder = mDesktop.chooseFolder(QStringLiteral("Select Source Hero Files Folder"),
                                                 mSource->currentText());
    // An empty result leaves the box's text unchanged.
    if (!folder.isEmpty())
        mSource->setEditText(folder);
}

void BatchConvertDialog::chooseDestination()
{
    const QString folder = mDesktop.chooseFolder(QStringLiteral("Select DESTINATION folder..."),
                                                 mDestination->currentText());
    if (!folder.isEmpty())
        mDestination->setEditText(folder);
}

void BatchConvertDialog::switchHeroType()
{
    // Any text other than "FFv3R" becomes "FFv3R", so the field alternates between the two values.
    mHeroType->setText(mHeroType->text() == QLatin1String("FFv3R") ? QStringLiteral("FF")
                                                                   : QStringLiteral("FFv3R"));
}

void BatchConvertDialog::convert()
{
    // Any text other than exactly "FF" maps to FFv3R.
    const HeroType target =
        mHeroType->text() == QLatin1String("FF") ? HeroType::FF : HeroType::FFv3R;
    QStringList names;
    for (int row = 0; row < mSourceList->count(); ++row) {
        QListWidgetItem *item = mSourceList->item(row);
        // With "Convert Only Selected" off, every listed name is taken in list order; with it on,
        // only the selected rows are taken.
        if (item->isSelected() || !mSelected->isChecked())
            names << item->text();
    }
    // The destination is checked only when there is something to convert. An empty name list still
    // runs the batch, then saves the folders and shows the summary.
    if (!names.isEmpty() && !QFileInfo(mDestinationFolder).isDir()) {
        mDesktop.message(
            kTitle,
            QStringLiteral("The destination folder \"%1\" does not exist.").arg(mDestinationFolder),
            DesktopServices::Icon::Warning);
        return;
    }

    QProgressDialog progress(QStringLiteral("Converting hero files ..."), QStringLiteral("&Cancel"),
                             0, names.size(), this);
    progress.setObjectName(QStringLiteral("batchProgress"));
    progress.setWindowTitle(kTitle);
    progress.setWindowModality(Qt::WindowModal);
    // The window appears only if the run lasts longer than half a second.
    progress.setMinimumDuration(500);
    BatchConverter batch;
    // The callback returns true until the user cancels the progress window.
    batch.setProgress([&progress](int done, int, const QString &name) {
        progress.setValue(done);
        if (!name.isEmpty())
            progress.setLabelText(QStringLiteral("Converting %1 ...").arg(name));
        // Until the progress window shows (and blocks the dialog), clicks
        // wait: they must not start a second run inside this one.
        QCoreApplication::processEvents(progress.isVisible() ? QEventLoop::AllEvents
                                                             : QEventLoop::ExcludeUserInputEvents);
        return !progress.wasCanceled();
    });
    batch.convert(mSourceFolder, mDestinationFolder, names, target);
    // reset hides the progress window before any message box appears.
    progress.reset();

    // Keep the destination list in step: each converted name once.
    QStringList failed;
    for (const BatchConverter::Failure &failure : batch.failures())
        failed << failure.name;
    // The first convertedCount-plus-failures entries of names count as handled. For example, with
    // 5 names, 2 converted and 1 failed, handled is 3, and of names 0 to 2 the ones not listed as
    // failed are added.
    const int handled = batch.convertedCount() + int(failed.size());
    for (int i = 0; i < handled && i < names.size(); ++i) {
        const QString &name = names.at(i);
        if (failed.contains(name))
            continue;
        // Any existing item with the same name is removed first, so each name appears once in the
        // destination list.
        for (QListWidgetItem *item : mDestinationList->findItems(name, Qt::MatchExactly))
            delete item;
        mDestinationList->addItem(name);
    }

    const QString section = QString::fromLatin1(kSettingsSection);
    QString error;
    // The second write runs only if the first succeeds. Either failure shows its error text, and
    // the summary still follows.
    if (!iniWrite(mSettings.settingsFile, section, QStringLiteral("HeroPath"),
                  mSource->currentText(), &error) ||
        !iniWrite(mSettings.settingsFile, section, QStringLiteral("BatchDestination"),
                  mDestination->currentText(), &error))
        mDesktop.message(kTitle, error, DesktopServices::Icon::Warning);

    showSummary(batch, target);
}

void BatchConvertDialog::showSummary(const BatchConverter &batch, HeroType target)
{
    // Any failure switches the summary's icon to a warning.
    const auto icon = batch.failures().isEmpty() ? DesktopServices::Icon::Information
                                                 : DesktopServices::Icon::Warning;
    const QStringList log = batch.changeLog();
    QString text = batch.summary(target);
    if (log.isEmpty()) {
        mDesktop.message(kTitle, text, icon);
        return;
    }
    // A short list goes into the message; a long one into a file offered to open.
    constexpr int kShownLines = 12;
    // A log of up to 12 lines goes into the message; a 13-line log goes to a file instead.
    if (log.size() <= kShownLines) {
        mDesktop.message(kTitle,
                         text + QStringLiteral("\n\nChanged by the conversion:\n") +
                             log.join(QLatin1Char('\n')),
                         icon);
        return;
    }
    // The file goes in the data folder, or in the system's temporary folder when no data folder is
    // set.
    const QString path =
        QDir(mSettings.dataFolder.isEmpty() ? QDir::tempPath() : mSettings.dataFolder)
            .filePath(QStringLiteral("conversion-changes.txt"));
    QByteArray bytes;
    // Each log entry becomes one UTF-8 line ending in a newline.
    for (const QString &line : log)
        bytes += line.toUtf8() + '\n';
    const SafeWriteResult written = writeFileSafely(path, bytes);
    if (!written.ok) {
        mDesktop.message(kTitle,
                         text + QStringLiteral("\n\nThe list of changes could not be written: ") +
                             written.error,
                         DesktopServices::Icon::Warning);
        return;
    }
    // The change count is the log's length minus the number of changed files; for example, 3 files
    // and 20 log lines reads as 17 changes.
    text += QStringLiteral("\n\n%1 files were changed beyond their game (%2 changes). The list is "
                           "in %3.\n\nOpen it now?")
                .arg(batch.changes().size())
                .arg(log.size() - batch.changes().size())
                .arg(QDir::toNativeSeparators(path));
    // No is passed as the default answer; only Yes opens the file with the desktop's handler.
    if (mDesktop.message(kTitle, text, icon, DesktopServices::Buttons::YesNo,
                         DesktopServices::Answer::No) == DesktopServices::Answer::Yes)
        mDesktop.openWithDesktop(path);
}

void openBatchConvert(const Settings &settings, DesktopServices &desktop, QWidget *parent)
{
    // The dialog is modal and lives on the stack, so it is destroyed as soon as exec returns.
    BatchConvertDialog dialog(settings, desktop, parent);
    dialog.exec();
}

} // namespace cw
