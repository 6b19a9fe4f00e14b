/*
 * The editor's main window: it wires every button and menu entry to its handler, copies the open
 * hero between the window's boxes and the record in `EditorState`, and runs new, open, save and
 * save as along with the attribute, skin, portrait and tool commands. Filling the boxes goes
 * through `showForm`, and reading them goes through `readForm` and `applyForm`. Box edits pass
 * through `markModified` and `recordChange` to `HeroUndo::record`, except while `mLoading` is
 * above zero or before a hero is loaded. Each load or new hero fills the boxes under a
 * `LoadingGuard`, then resets the undo stack, clears the unsaved mark and updates the title. The
 * stack's clean state then drives that mark.
 */
#include "mainwindow.h"

#include "aboutdialog.h"
#include "attributelist.h"
#include "batchconvertdialog.h"
#include "builtinresources.h"
#include "conversionchanges.h"
#include "conversionpreviewdialog.h"
#include "datexportdialogs.h"
#include "desktopservices.h"
#include "editorstate.h"
#include "examplegamesflow.h"
#include "gamedatadialogs.h"
#include "heroform.h"
#include "heroops.h"
#include "heroundo.h"
#include "material.h"
#include "meshtoolsdialogs.h"
#include "newherodialog.h"
#include "openherodialog.h"
#include "pathutil.h"
#include "powereditors.h"
#include "powerlistpanel.h"
#include "recentfiles.h"
#include "restorebackupdialog.h"
#include "safefile.h"
#include "saveasdialog.h"
#include "settings.h"
#include "settingsdialog.h"
#include "skins.h"
#include "textcodec.h"
#include "valuelists.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QUndoStack>
#include <QUrl>

#include <optional>

namespace cw
{

namespace
{

// Used both as the window title's suffix and as the title of every message box shown from here.
const QString kTitle = QStringLiteral("Capework");

// Runs the given member function while the window fills its own boxes, so
// that the fill does not count as a change of the hero.
class LoadingGuard
{
public:
    // The counter stays raised for the guard's lifetime, and `recordChange` ignores every change
    // while it is above zero. Because it is a count, guards may nest, as in `updateAiBoxForGame`
    // running inside a load.
    explicit LoadingGuard(int &counter) : mCounter(counter) { ++mCounter; }
    ~LoadingGuard() { --mCounter; }

private:
    int &mCounter;
};

// Joins a bare file name to the configured data folder, where the portrait bitmap and the
// temporary files removed on close live.
QString inDataFolder(const EditorState &state, const QString &name)
{
    return QDir(state.settings.dataFolder).filePath(name);
}

} // namespace

// The panel is built before `HeroUndo`, which keeps a reference to it. `connectControls` comes
// after both, because it connects to `mUndo->stack()` and `mPowers`.
MainWindow::MainWindow(EditorState &state, DesktopServices &desktop, QWidget *parent)
    : QMainWindow(parent), mState(state), mDesktop(desktop)
{
    setObjectName(QStringLiteral("main"));
    setAcceptDrops(true);
    mUi.setupUi(this, materialNames());
    mPowers = new PowerListPanel(mState, mDesktop, mUi, this);
    mUndo = new HeroUndo(mState, mUi, *mPowers, this);
    // After an undo or redo has put a snapshot back, the AI box's lock and the skin list are
    // derived again from the restored type and mesh.
    mUndo->setAfterRestore([this]() {
        updateAiBoxForGame();
        refreshSkinList();
    });
    mRecent = new RecentFiles(mUi.mnuRecentHeroes, mDesktop, this);
    connect(mRecent, &RecentFiles::openRequested, this, &MainWindow::openHeroFile);
    connectControls();
    updateTitle();

    // No hero yet: only New, Open, the tools, the settings and the batch
    // functions are usable.
    setHeroControlsEnabled(false);
    for (QPushButton *b : {mUi.cmdNew, mUi.cmdEdit, mUi.cmdRemove, mUi.cmdUp, mUi.cmdDown})
        b->setEnabled(false);
    mUi.mnuAddNewPower->setEnabled(false);
    showDefaultPortrait();

    // Wide enough at first to show the attributes' internal names, but never
    // larger than the screen.
    QSize size = minimumSizeHint().expandedTo(QSize(1180, 0));
    if (const QScreen *shownOn = screen())
        size = size.boundedTo(shownOn->availableSize()).expandedTo(minimumSizeHint());
    resize(size);
}

MainWindow::~MainWindow()
{
    // The steps go first, while the actions and boxes they report to live.
    mUndo->stack()->disconnect();
    // Deleted here rather than left to the QObject parent, so it is gone before the base
    // destructor deletes the child widgets it reaches through `mUi` and `mPowers`.
    delete mUndo;
}

void MainWindow::start()
{
    // On a first run the settings dialog comes before anything that reads the settings.
    if (settingsAreSetUp(mState.settings)) {
        readSettings(mState.settings);
    } else {
        SettingsDialog dialog(mState.settings, mDesktop, this);
        dialog.exec();
    }
    // The attribute file must exist before `loadAttrib` reads it into the boxes.
    ensureAttributeFile();
    loadAttrib();
    showDefaultPortrait();
    mRecent->load(mState.settings.settingsFile);
}

void MainWindow::connectControls()
{
    // Connects a button and a menu action to the same handler; either may be null and is then
    // skipped. `slot` is `auto`, so it takes a member function or a lambda.
    auto both = [this](QPushButton *button, QAction *action, auto slot) {
        if (button)
            connect(button, &QPushButton::clicked, this, slot);
        if (action)
            connect(action, &QAction::triggered, this, slot);
    };
    both(mUi.cmdNewHero, mUi.mnuNewHero, &MainWindow::cmdNewHero_Click);
    both(mUi.cmdOpen, mUi.mnuOpenHero, &MainWindow::cmdOpen_Click);
    // Save and Save As share one function; only the mode decides whether the save dialog is
    // forced.
    both(mUi.cmdSave, mUi.mnuSaveHero, [this]() { saveHeroFile(SaveMode::Save); });
    both(mUi.cmdSaveAs, mUi.mnuSaveAsHero, [this]() { saveHeroFile(SaveMode::SaveAs); });
    both(mUi.cmdSendToDAT, mUi.mnuSendToDAT, &MainWindow::cmdSendToDAT_Click);
    both(nullptr, mUi.mnuSendToText, &MainWindow::mnuSendToText_Click);
    both(nullptr, mUi.mnuImportFromDat, &MainWindow::mnuImportFromDat_Click);
    both(mUi.cmdConvert, mUi.mnuNIFConvert, &MainWindow::cmdConvert_Click);
    both(mUi.cmdNIFInstall, mUi.mnuNIFInstall, &MainWindow::cmdNIFInstall_Click);
    both(mUi.cmdSettings, mUi.mnuSettings, &MainWindow::cmdSettings_Click);
    // These add a power to the list. They are not the new-hero command above.
    both(mUi.cmdNew, mUi.mnuAddNewPower, &MainWindow::cmdNew_Click);
    both(mUi.cmdEdit, nullptr, &MainWindow::cmdEdit_Click);
    both(mUi.cmdMesh, nullptr, &MainWindow::cmdMesh_Click);
    both(nullptr, mUi.mnuExit, &MainWindow::close);
    both(nullptr, mUi.mnuAddAttrib, &MainWindow::mnuAddAttrib_Click);
    both(nullptr, mUi.RefreshAttrib, &MainWindow::RefreshAttrib_Click);
    both(nullptr, mUi.mnuBatchHero, &MainWindow::mnuBatchHero_Click);
    both(nullptr, mUi.mnuBatchDAT, &MainWindow::mnuBatchDAT_Click);
    addRestoreBackupAction(menuBar()->findChild<QMenu *>(QStringLiteral("mnuTools")),
                           mUi.mnuBatchNIFConvert, mState.settings, mDesktop, this);
    both(nullptr, mUi.mnuAbout, &MainWindow::mnuAbout_Click);
    // An empty result means no folders were made, and then the status line keeps its text.
    both(nullptr, mUi.mnuExampleGames, [this]() {
        const QString made = createExampleGamesFlow(mState.settings, mDesktop);
        if (!made.isEmpty())
            mUi.lblStatusMsg->setText(QStringLiteral("Example game folders made in ") + made);
    });
    // A double-click on a power does the same as the Edit button.
    connect(mUi.lstPowers, &QListWidget::itemDoubleClicked, this, &MainWindow::cmdEdit_Click);

    // Connected before `markModified`, so Qt runs the number check first and a non-number is
    // cleared before the change is recorded.
    connect(mUi.txtWeight, &QLineEdit::textChanged, this, &MainWindow::txtWeight_Change);
    // The portrait follows both the mesh path and the skin text as they are typed.
    connect(mUi.txtMesh, &QLineEdit::textChanged, this, &MainWindow::showPortraitOrDefault);
    connect(mUi.cmbSkin, &QComboBox::editTextChanged, this, &MainWindow::showPortraitOrDefault);

    // Every edit of a hero box is a change not yet saved.
    for (QLineEdit *edit : {mUi.txtHeroName, mUi.txtMesh, mUi.txtWeight})
        connect(edit, &QLineEdit::textChanged, this, &MainWindow::markModified);
    for (QComboBox *box : {mUi.cmbSkin, mUi.cmbVoice})
        connect(box, &QComboBox::editTextChanged, this, &MainWindow::markModified);
    // Stat, attribute, material and AI boxes hold a fixed list, so only a change of selected index
    // counts.
    QList<QComboBox *> lists = mUi.statBoxes() + mUi.cmbAttrib;
    lists << mUi.cmbMaterial << mUi.cmbAI;
    for (QComboBox *box : lists)
        connect(box, &QComboBox::currentIndexChanged, this, &MainWindow::markModified);
    connect(mPowers, &PowerListPanel::powersChanged, this, &MainWindow::markModified);

    // Undo and redo: the unsaved mark follows the stack's saved state.
    QUndoStack *steps = mUndo->stack();
    connect(mUi.mnuUndo, &QAction::triggered, steps, &QUndoStack::undo);
    connect(mUi.mnuRedo, &QAction::triggered, steps, &QUndoStack::redo);
    connect(steps, &QUndoStack::canUndoChanged, mUi.mnuUndo, &QAction::setEnabled);
    connect(steps, &QUndoStack::canRedoChanged, mUi.mnuRedo, &QAction::setEnabled);
    // Example: a step named "Name" turns the menu entry into "&Undo Name"; with no step it reads
    // "&Undo".
    connect(steps, &QUndoStack::undoTextChanged, this, [this](const QString &text) {
        mUi.mnuUndo->setText(text.isEmpty() ? QStringLiteral("&Undo")
                                            : QStringLiteral("&Undo %1").arg(text));
    });
    connect(steps, &QUndoStack::redoTextChanged, this, [this](const QString &text) {
        mUi.mnuRedo->setText(text.isEmpty() ? QStringLiteral("&Redo")
                                            : QStringLiteral("&Redo %1").arg(text));
    });
    // Before any hero is loaded, the clean state may change without the window showing an unsaved
    // mark.
    connect(steps, &QUndoStack::cleanChanged, this, [this](bool clean) {
        if (mHeroLoaded)
            setWindowModified(!clean);
    });
    // The stack starts empty and the `can...Changed` signals only report a change, so the actions
    // start disabled by hand.
    mUi.mnuUndo->setEnabled(false);
    mUi.mnuRedo->setEnabled(false);

    // The folder comes from the "folder" property set by `mnuSendToText_Click`.
    connect(mUi.cmdOpenReportFolder, &QPushButton::clicked, this, [this]() {
        mDesktop.openWithDesktop(mUi.cmdOpenReportFolder->property("folder").toString());
    });
}

void MainWindow::setHeroControlsEnabled(bool enabled)
{
    // Save, Save As and both sends need an open hero, so they follow the same flag as the hero
    // boxes.
    for (QWidget *control : mUi.heroControls())
        control->setEnabled(enabled);
    for (QPushButton *b : {mUi.cmdSave, mUi.cmdSaveAs, mUi.cmdSendToDAT})
        b->setEnabled(enabled);
    for (QAction *a : {mUi.mnuSaveHero, mUi.mnuSaveAsHero, mUi.mnuSendToDAT, mUi.mnuSendToText})
        a->setEnabled(enabled);
}

void MainWindow::markModified()
{
    // `sender()` is the box whose signal arrived. Its object name becomes the step name, which
    // lets edits of the same box join one step.
    recordChange(HeroUndo::stepName(sender() ? sender()->objectName() : QString()));
}

void MainWindow::recordChange(const QString &what)
{
    // Fills made by the window itself, and box changes before any hero is open (such as
    // `loadAttrib` clearing the attribute boxes at start), make no step.
    if (mLoading == 0 && mHeroLoaded)
        mUndo->record(what);
}

void MainWindow::updateTitle()
{
    // "Frosty.hero* - Capework": the file's name and the unsaved mark.
    setWindowTitle(mHeroLoaded ? QFileInfo(mState.heroFilePath).fileName() +
                                     QStringLiteral("[*] - ") + kTitle
                               : kTitle + QStringLiteral("[*]"));
}

void MainWindow::updateAiBoxForGame()
{
    // FF runs every custom hero with the generic hero AI and the file always
    // says so: the box shows it and cannot be changed.
    const bool ff = mUi.txtHeroType->text() == QLatin1String("FF");
    if (ff) {
        // The forced selection is the window's own fill, so it makes no undo step.
        LoadingGuard guard(mLoading);
        mUi.cmbAI->setCurrentIndex(mUi.cmbAI->findText(QStringLiteral("CGenericHero")));
    }
    // The box stays disabled while no hero is open, even for non-FF types.
    mUi.cmbAI->setEnabled(mHeroLoaded && !ff);
    mUi.cmbAI->setToolTip(ff ? QStringLiteral("FF uses the generic hero AI (CGenericHero) for "
                                              "every custom hero.")
                             : QString());
}

// Returns whether the caller may go on and drop the current hero: true when there is nothing
// unsaved, when the user discards, or when the save succeeds. A failed or cancelled save, or
// Cancel, returns false.
bool MainWindow::maybeSaveChanges()
{
    if (!isWindowModified())
        return true;
    const auto answer = mDesktop.message(
        kTitle,
        QStringLiteral("The hero has changes that are not saved. Do you want "
                       "to save them?"),
        DesktopServices::Icon::Question, DesktopServices::Buttons::SaveDiscardCancel,
        DesktopServices::Answer::Save);
    switch (answer) {
    case DesktopServices::Answer::Save:
        return saveHeroFile(SaveMode::Save);
    case DesktopServices::Answer::Discard:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// Form <-> boxes

HeroForm MainWindow::readForm() const
{
    HeroForm form;
    form.name = mUi.txtHeroName->text();
    // Stats are stored as list positions, so the box index is the value itself.
    const QList<QComboBox *> stats = mUi.statBoxes();
    for (int i = 0; i < HeroForm::StatCount; ++i)
        form.stats[i] = stats.at(i)->currentIndex();
    for (int i = 0; i < HeroAttributeCount; ++i)
        form.attributes[i] = attributes::internalName(mUi.cmbAttrib.at(i)->currentText());
    form.mesh = mUi.txtMesh->text();
    form.skin = mUi.cmbSkin->currentText();
    form.material = mUi.cmbMaterial->currentIndex();
    form.weight = mUi.txtWeight->text();
    form.aiClass = mUi.cmbAI->currentText();
    form.voice = mUi.cmbVoice->currentText();
    return form;
}

void MainWindow::showForm(const HeroForm &form)
{
    mUi.txtHeroName->setText(form.name);
    const QList<QComboBox *> stats = mUi.statBoxes();
    for (int i = 0; i < HeroForm::StatCount; ++i)
        stats.at(i)->setCurrentIndex(form.stats[i]);
    for (int i = 0; i < HeroAttributeCount; ++i)
        mUi.cmbAttrib.at(i)->setCurrentIndex(
            attributes::indexOf(mAttributeItems, form.attributes[i]));

    // The power list is rebuilt from the record in `mState`, which the caller has already filled,
    // and its first entry is selected.
    mPowers->clear();
    mPowers->refresh(PowerListPanel::Mode::Add);
    if (mUi.lstPowers->count() > 0)
        mUi.lstPowers->setCurrentRow(0);

    // The mesh goes in before the skin list is refilled, because the list is read for the mesh now
    // in the box.
    mUi.txtMesh->setText(form.mesh);
    refreshSkinList();
    mUi.cmbSkin->setEditText(form.skin);
    mUi.cmbAI->setCurrentIndex(aiClassIndex(aiClassItems(), form.aiClass));
    mUi.cmbMaterial->setCurrentIndex(form.material);
    mUi.txtWeight->setText(form.weight);
    // Example: a voice missing from the list selects entry 0 and then puts the trimmed text in the
    // editable box, so it is still saved as typed.
    const int voice = voiceIndex(voiceItems(), form.voice);
    mUi.cmbVoice->setCurrentIndex(voice < 0 ? 0 : voice);
    if (voice < 0)
        mUi.cmbVoice->setEditText(trimSpaces(form.voice));
}

// ---------------------------------------------------------------------------
// New, Open, Save, Save As

void MainWindow::cmdNewHero_Click()
{
    // A cancelled save prompt or type choice leaves the open hero untouched.
    if (!maybeSaveChanges())
        return;
    NewHeroDialog dialog(mState, this);
    const std::optional<HeroType> type = dialog.choose();
    if (!type)
        return;

    // Every default below is a fill by the window, not a change of the hero.
    LoadingGuard guard(mLoading);
    mUi.txtHeroType->setText(heroTypeText(*type));
    mState.heroType = *type;
    mUi.txtHeroName->setText(QStringLiteral("newhero"));
    showDefaultPortrait();
    // The record is made new here; the boxes that follow carry the defaults a save writes into it.
    newHeroRecord(mState.hero);
    for (QComboBox *box : mUi.statBoxes() + mUi.cmbAttrib)
        box->setCurrentIndex(0);
    mPowers->clear();
    mPowers->updatePowerButtons();
    mUi.txtMesh->setText(QString());
    mUi.cmbSkin->setEditText(QStringLiteral("standard"));
    mUi.cmbMaterial->setCurrentIndex(FleshIndex);
    mUi.txtWeight->setText(QStringLiteral("160"));
    mUi.cmbAI->setCurrentIndex(0);
    // FF heroes get the generic AI and the other types `CZeroCost`. A name missing from the list
    // gives index -1, which leaves the box empty.
    mUi.cmbAI->setCurrentIndex(mUi.cmbAI->findText(
        *type == HeroType::FF ? QStringLiteral("CGenericHero") : QStringLiteral("CZeroCost")));
    mUi.cmbVoice->setCurrentIndex(0);
    setHeroControlsEnabled(true);
    // Set before `updateAiBoxForGame`, whose enabled state depends on it.
    mHeroLoaded = true;
    updateAiBoxForGame();
    // Without a hero folder the new hero has no place yet: its first save
    // asks for one.
    mState.heroFilePath =
        mState.settings.heroPath.isEmpty()
            ? QStringLiteral("newhero.hero")
            : mState.settings.heroPath + QDir::separator() + QStringLiteral("newhero.hero");
    // Taken after all defaults are in the boxes, so undoing never goes back past the fresh hero.
    mUndo->reset();
    setWindowModified(false);
    updateTitle();
}

void MainWindow::cmdOpen_Click()
{
    if (!maybeSaveChanges())
        return;
    OpenHeroDialog dialog(mState, mDesktop, this);
    const QString path = dialog.choose();
    // A path that ends in a separator names a folder, not a hero file, and is ignored.
    mState.dialogResult.clear();
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return;
    loadHeroFile(path);
}

// Used by the recent files list and by drops, which come without the save prompt `cmdOpen_Click`
// runs.
bool MainWindow::openHeroFile(const QString &path)
{
    if (!maybeSaveChanges())
        return false;
    return loadHeroFile(path);
}

bool MainWindow::loadHeroFile(const QString &path)
{
    // The first read requires the hero file marks; `read.unmarked` reports that only they were
    // missing.
    HeroReadResult read = readHeroFile(path, mState.hero, mState.tail);
    if (read.unmarked) {
        // A file without the marks of a hero file opens only when the user says so.
        if (mDesktop.message(kTitle, read.error + QStringLiteral("\n\nOpen it anyway?"),
                             DesktopServices::Icon::Question, DesktopServices::Buttons::YesNo,
                             DesktopServices::Answer::No) != DesktopServices::Answer::Yes)
            return false;
        // Read again without the marks once the user agreed.
        read = readHeroFile(path, mState.hero, mState.tail, HeroMarks::NotRequired);
    }
    if (!read.ok) {
        mDesktop.message(kTitle, read.error, DesktopServices::Icon::Warning);
        return false;
    }
    {
        // The inner scope ends the guard before the undo stack takes the filled window as its
        // saved state.
        LoadingGuard guard(mLoading);
        mState.heroFilePath = path;
        mState.heroType = read.type;
        mUi.txtHeroType->setText(heroTypeText(read.type));
        showForm(formFromRecord(mState.hero, read.type));
        setHeroControlsEnabled(true);
        mHeroLoaded = true;
        updateAiBoxForGame();
    }
    mUndo->reset();
    setWindowModified(false);
    updateTitle();
    // A file enters the recent list only after it opened successfully.
    mRecent->add(path);
    return true;
}

bool MainWindow::saveHeroFile(SaveMode mode)
{
    // Checked before any dialog, so a hero without a mesh never reaches the Save As choice.
    if (trimSpaces(mUi.txtMesh->text()).isEmpty()) {
        mDesktop.message(kTitle, QStringLiteral("Mesh Information is missing"));
        return false;
    }
    HeroWriteMode writeMode = HeroWriteMode::InPlace;
    // A Save As that fails leaves the hero as it was, its file path included.
    const HeroSnapshot beforeSaveAs = mUndo->capture();
    const QString pathBefore = mState.heroFilePath;
    bool savedAs = false;
    bool converted = false;
    const QString name = trimSpaces(mUi.txtHeroName->text());
    // A path without a separator is a new or imported hero that has no folder yet.
    const bool hasFolder = mState.heroFilePath.contains(QLatin1Char('/')) ||
                           mState.heroFilePath.contains(QLatin1Char('\\'));
    // The dialog also opens when the name box no longer matches the file. Example:
    // "/heroes/Frosty.hero" with the name "frosty" saves in place, while the name "Frosty2" asks
    // for a file.
    if (mode == SaveMode::SaveAs || !hasFolder ||
        fileBaseName(mState.heroFilePath).compare(name, Qt::CaseInsensitive) != 0) {
        SaveAsDialog dialog(mState, mDesktop, this);
        const auto choice = dialog.choose(mUi.txtHeroName->text(), mUi.txtHeroType->text());
        if (!choice)
            return false;
        // A type choice different from the one shown is a conversion, and the user must confirm
        // its preview first.
        converted = heroTypeText(choice->type) != mUi.txtHeroType->text();
        if (converted && !confirmConversion(choice->type))
            return false;
        applySaveAs(choice->folder, choice->name, heroTypeText(choice->type));
        // The new file holds nothing of a file that stood at its place before.
        writeMode = HeroWriteMode::Replace;
        savedAs = true;
    }
    // Checked after the dialog, because `applySaveAs` may have replaced the name.
    if (trimSpaces(mUi.txtHeroName->text()).isEmpty()) {
        mDesktop.message(kTitle, QStringLiteral("Hero name is missing"));
        return false;
    }

    const QString typeText = mUi.txtHeroType->text();
    const HeroType materialType = heroTypeFromText(typeText);
    // Every type other than FF is stamped as FFv3R, while the material mapping uses the exact type
    // in the box.
    const HeroType stampType = typeText == QLatin1String("FF") ? HeroType::FF : HeroType::FFv3R;
    HeroForm form = readForm();
    applyForm(form, mState.hero, materialType);
    // `applyForm` may store the weight in another form; the box then shows that form, and the
    // update makes no undo step.
    if (form.weight != mUi.txtWeight->text()) {
        LoadingGuard guard(mLoading);
        mUi.txtWeight->setText(form.weight);
    }
    adjustPowersForGame(mState.hero, stampType);
    QString error;
    bool direct = false;
    if (!writeHeroFile(mState.heroFilePath, mState.hero, stampType, mState.tail, &error, writeMode,
                       &direct)) {
        mDesktop.message(kTitle, error, DesktopServices::Icon::Warning);
        // Only a Save As changed the boxes and the path, so only then are they put back; the path
        // is kept apart from the snapshot.
        if (savedAs) {
            mUndo->restore(beforeSaveAs);
            mState.heroFilePath = pathBefore;
            updateTitle();
        }
        return false;
    }
    // A conversion starts the hero's history anew: its earlier steps belong
    // to the other game.
    if (converted)
        mUndo->reset();
    else
        mUndo->setSaved();
    // The clean state from `reset` or `setSaved` triggers `cleanChanged`; this call also covers a
    // stack that was already clean.
    setWindowModified(false);
    updateTitle();
    mRecent->add(mState.heroFilePath);
    // Silent saves come from the send commands, which report their own result.
    if (mode != SaveMode::Silent)
        mDesktop.message(kTitle,
                         QStringLiteral("Hero Data has been saved") +
                             (direct ? QStringLiteral("\n\n") + directWriteNote(mState.heroFilePath)
                                     : QString()));
    return true;
}

void MainWindow::applySaveAs(const QString &folder, const QString &name, const QString &typeText)
{
    // Conversion runs only when the chosen type differs from the one shown.
    if (typeText != mUi.txtHeroType->text()) {
        // The mesh box holds what the save stores: that path is converted.
        const QString meshBefore = trimSpaces(mUi.txtMesh->text());
        // The record first gets the mesh box's trimmed text, because the conversion may rewrite
        // that path; the box changes only when it did.
        mState.hero.setMesh(meshBefore);
        convertHeroRecord(mState.hero, heroTypeFromText(typeText));
        if (mState.hero.mesh() != meshBefore)
            mUi.txtMesh->setText(mState.hero.mesh());
        mPowers->syncRemovedPowers();
    }
    mUi.txtHeroName->setText(name);
    // The type box must hold the new type before `updateAiBoxForGame` reads it.
    mUi.txtHeroType->setText(typeText);
    mState.heroType = heroTypeFromText(typeText);
    // Example: folder "/heroes" and name "Frosty" give "/heroes/Frosty.hero" (with the platform's
    // separator).
    mState.heroFilePath = folder + QDir::separator() + name + QStringLiteral(".hero");
    updateAiBoxForGame();
}

bool MainWindow::confirmConversion(HeroType target)
{
    // The conversion runs on a copy, so `mState.hero` stays unchanged until the user confirms and
    // `applySaveAs` converts the real record.
    HeroRecord before = mState.hero;
    before.setMesh(trimSpaces(mUi.txtMesh->text()));
    HeroRecord after = before;
    convertHeroRecord(after, target);
    ConversionPreviewDialog dialog(trimSpaces(mUi.txtHeroName->text()), target,
                                   conversionChanges(before, after, target), this);
    return dialog.confirm();
}

// ---------------------------------------------------------------------------
// Attribute lists

void MainWindow::ensureAttributeFile()
{
    const QString path = mState.settings.attribFile;
    // Nothing is done when no attribute file is configured or it already exists, so a user's own
    // list is never overwritten.
    if (path.isEmpty() || QFileInfo::exists(path))
        return;
    // A fresh per-user folder gets the list installed with the program.
    QString source = QDir(QCoreApplication::applicationDirPath())
                         .filePath(QStringLiteral("../share/capework/ATTRIB.INI"));
    if (!QFileInfo::exists(source))
        source = defaultAttributeListResource();
    const SafeWriteResult copied = copyFileSafely(source, path);
    if (!copied.ok) {
        mDesktop.message(
            kTitle, QStringLiteral("The attribute list could not be installed: ") + copied.error,
            DesktopServices::Icon::Warning);
        return;
    }
    // Owner read and write, everyone else read only.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                    QFile::ReadOther);
}

void MainWindow::loadAttrib()
{
    mAttributeItems = attributes::loadItems(mState.settings.attribFile);
    for (QComboBox *box : mUi.cmbAttrib) {
        box->clear();
        box->addItems(mAttributeItems);
        // Each box is refilled and left without a selection; the caller chooses the attributes
        // again.
        box->setCurrentIndex(-1);
    }
}

void MainWindow::mnuAddAttrib_Click()
{
    const QString path = mState.settings.attribFile;
    // A missing file is skipped without a message.
    if (!QFileInfo::exists(path))
        return;
    if (!mDesktop.openWithDesktop(path))
        mDesktop.message(
            kTitle, QStringLiteral("No program to edit ") + path + QStringLiteral(" was found."),
            DesktopServices::Icon::Warning);
}

void MainWindow::RefreshAttrib_Click()
{
    // Each box keeps its attribute (by internal name) when the new list still
    // has it; a box without a selection stays without one.
    QList<std::optional<QString>> kept;
    for (QComboBox *box : mUi.cmbAttrib) {
        // Entries are taken in the boxes' order, so the loop below matches them by index.
        kept << (box->currentIndex() < 0
                     ? std::nullopt
                     : std::optional<QString>(attributes::internalName(box->currentText())));
    }
    {
        // The reload and reselection are filled under the guard, so the whole refresh becomes one
        // step recorded afterwards.
        LoadingGuard guard(mLoading);
        loadAttrib();
        for (int i = 0; i < mUi.cmbAttrib.size(); ++i) {
            if (kept.at(i))
                mUi.cmbAttrib.at(i)->setCurrentIndex(
                    attributes::indexOf(mAttributeItems, *kept.at(i)));
        }
    }
    recordChange(QStringLiteral("Refresh Attributes"));
    mDesktop.message(kTitle, QStringLiteral("Attributes refreshed!"), DesktopServices::Icon::None);
}

// ---------------------------------------------------------------------------
// Skins and portrait

QString MainWindow::artFolder() const
{
    // FF heroes take their art from the FF mesh folder; every other type uses the FFv3R one.
    return mUi.txtHeroType->text() == QLatin1String("FF") ? mState.settings.ffMeshPath
                                                          : mState.settings.ffv3rMeshPath;
}

void MainWindow::refreshSkinList()
{
    // Kept because clearing the box also clears its edit text.
    const QString remembered = mUi.cmbSkin->currentText();
    {
        // Signals are blocked while the box is empty between clear and refill, so neither the
        // portrait nor the undo stack sees that passing state.
        const QSignalBlocker blocker(mUi.cmbSkin);
        mUi.cmbSkin->clear();
        mUi.cmbSkin->addItems(skinList(artFolder(), mUi.txtMesh->text()));
        mUi.cmbSkin->setCurrentIndex(-1);
    }
    // Put back with signals on, so `editTextChanged` runs its connected slots, including
    // `markModified`.
    mUi.cmbSkin->setEditText(remembered);
    showPortraitOrDefault();
}

void MainWindow::showPortraitOrDefault()
{
    const QString mesh = trimSpaces(mUi.txtMesh->text());
    const QString skin = trimSpaces(mUi.cmbSkin->currentText());
    if (mesh.isEmpty() || skin.isEmpty()) {
        showDefaultPortrait();
        return;
    }
    // Setting the cleaned text fires `textChanged`, which runs this method again with the clean
    // path. The return avoids doing the work twice.
    const QString cleaned = cleanMeshPath(mUi.txtMesh->text());
    if (cleaned != mUi.txtMesh->text()) {
        mUi.txtMesh->setText(cleaned); // previews the cleaned-up path
        return;
    }
    // The portrait is prepared as `portrait.bmp` in the data folder, which `closeEvent` deletes.
    // An empty result means no picture could be made.
    const QString bmp = preparePortrait(artFolder(), cleaned, skin,
                                        inDataFolder(mState, QStringLiteral("portrait.bmp")));
    const QPixmap picture(bmp);
    if (bmp.isEmpty() || picture.isNull()) {
        showDefaultPortrait();
        return;
    }
    // Scaled in device pixels, so that a large portrait stays sharp on a
    // HiDPI screen.
    const qreal ratio = mUi.Picture1->devicePixelRatioF();
    // Example: a label of 200×250 at ratio 2 gets a pixmap scaled to fit 400×500, then tagged with
    // ratio 2 so it shows at 200×250.
    QPixmap shown =
        picture.scaled(mUi.Picture1->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    shown.setDevicePixelRatio(ratio);
    mUi.Picture1->setPixmap(shown);
    // The "picture" property names the file shown, or "NONE" for the default.
    mUi.Picture1->setProperty("picture", bmp);
}

void MainWindow::showDefaultPortrait()
{
    mUi.Picture1->setPixmap(QPixmap(bitmapResource(QStringLiteral("NONE"))));
    mUi.Picture1->setProperty("picture", QStringLiteral("NONE"));
}

// ---------------------------------------------------------------------------
// Other commands

HeroWindowTexts MainWindow::windowTexts() const
{
    // These are the texts the boxes show, not indexes or internal names, for the DAT and text
    // exports.
    HeroWindowTexts texts;
    texts.heroName = mUi.txtHeroName->text();
    texts.heroType = mUi.txtHeroType->text();
    texts.mesh = mUi.txtMesh->text();
    texts.skin = mUi.cmbSkin->currentText();
    texts.material = mUi.cmbMaterial->currentText();
    texts.weight = mUi.txtWeight->text();
    texts.ai = mUi.cmbAI->currentText();
    texts.voice = mUi.cmbVoice->currentText();
    texts.strength = mUi.cmbStrength->currentText();
    texts.speed = mUi.cmbSpeed->currentText();
    texts.agility = mUi.cmbAgility->currentText();
    texts.endurance = mUi.cmbEndurance->currentText();
    texts.energy = mUi.cmbEnergy->currentText();
    for (QComboBox *box : mUi.cmbAttrib)
        texts.attributes << box->currentText();
    texts.powerEntries = mPowers->entries();
    return texts;
}

void MainWindow::cmdSendToDAT_Click()
{
    if (trimSpaces(mUi.txtHeroName->text()).isEmpty()) {
        mDesktop.message(kTitle, QStringLiteral("Hero Name is required"));
        return;
    }
    // The callbacks let the export read the boxes and run a silent save when it needs the hero
    // written first.
    sendHeroToDat(
        mState, mState.settings, mDesktop, [this]() { return windowTexts(); },
        [this]() { return saveHeroFile(SaveMode::Silent); }, this);
}

void MainWindow::mnuSendToText_Click()
{
    const QString report = sendHeroToText(
        mState, mDesktop, [this]() { return windowTexts(); },
        [this]() { return saveHeroFile(SaveMode::Silent); });
    // An empty path means no report was written, and the status line is left as it was.
    if (report.isEmpty())
        return;
    mUi.lblStatusMsg->setText(
        QStringLiteral("Report written to %1").arg(QDir::toNativeSeparators(report)));
    mUi.cmdOpenReportFolder->setProperty("folder", QFileInfo(report).absolutePath());
    mUi.cmdOpenReportFolder->setVisible(true);
}

// The imported hero comes in unsaved, without a file: its first save asks where.
void MainWindow::mnuImportFromDat_Click()
{
    // The callback returns false when the save prompt is cancelled, leaving the open hero as it
    // was.
    openGameData(mState.settings, mDesktop, this, [this](const HeroImport &imported) {
        if (!maybeSaveChanges())
            return false;
        LoadingGuard guard(mLoading);
        mState.hero = imported.hero;
        mState.heroType = imported.type;
        // A path without a folder makes the first save open the Save As dialog.
        mState.heroFilePath = imported.name + QStringLiteral(".hero");
        mUi.txtHeroType->setText(heroTypeText(imported.type));
        showForm(formFromRecord(mState.hero, imported.type));
        setHeroControlsEnabled(true);
        mHeroLoaded = true;
        // The imported hero is not on disk yet, so it starts as unsaved.
        setWindowModified(true);
        return true;
    });
}

void MainWindow::cmdConvert_Click()
{
    openNifConvert(mState.settings, mDesktop, this);
}

void MainWindow::cmdNIFInstall_Click()
{
#ifdef Q_OS_WIN
    // Start folder of the file dialog, which depends on the platform.
    const QString start = QStringLiteral("C:\\");
#else
    const QString start = QDir::homePath();
#endif
    const QString package = mDesktop.openFile(
        QStringLiteral("Select Mesh pkg to install"), start,
        {QStringLiteral("Mesh packages (*.zip,*.rar,*.7z)"), QStringLiteral("*.ZIP;*.RAR;*.7Z")});
    if (!package.isEmpty())
        installPackages({package});
}

void MainWindow::installPackages(const QStringList &packages)
{
    if (packages.isEmpty())
        return;
    // What the status line said belongs to an earlier command.
    mUi.lblStatusMsg->clear();
    // The report folder button belongs to an earlier text report, so it is hidden along with the
    // old status text.
    mUi.cmdOpenReportFolder->setVisible(false);
    installMeshPackages(mState.settings, mDesktop, packages, this,
                        [this](const QString &status) { mUi.lblStatusMsg->setText(status); });
}

void MainWindow::cmdSettings_Click()
{
    SettingsDialog dialog(mState.settings, mDesktop, this);
    dialog.exec();
}

void MainWindow::cmdMesh_Click()
{
    const std::optional<QString> mesh = openMeshChooser(
        mState.settings, mDesktop, mUi.txtHeroType->text(), mUi.txtMesh->text(), this);
    if (!mesh)
        return;
    mUi.txtMesh->setText(*mesh);
    refreshSkinList();
}

void MainWindow::mnuBatchHero_Click()
{
    openBatchConvert(mState.settings, mDesktop, this);
}

void MainWindow::mnuBatchDAT_Click()
{
    openBatchSend(mState.settings, mDesktop, aiClassItems(), this);
}

void MainWindow::mnuAbout_Click()
{
    AboutDialog dialog(this);
    dialog.exec();
}

void MainWindow::cmdNew_Click()
{
    // The record is compared byte by byte, so a dialog that was closed without changes makes no
    // undo step.
    const QByteArray before = mState.hero.bytes();
    openNewPowerDialog(mState, mDesktop, *mPowers, this);
    if (mState.hero.bytes() != before)
        recordChange(QStringLiteral("Add Power"));
}

void MainWindow::cmdEdit_Click()
{
    // Same check as for a new power, around the editor for the selected power.
    const QByteArray before = mState.hero.bytes();
    openPowerEditor(mState, mDesktop, *mPowers, mPowers->selectedPower(), this);
    if (mState.hero.bytes() != before)
        recordChange(QStringLiteral("Edit Power"));
}

void MainWindow::txtWeight_Change()
{
    const QString text = mUi.txtWeight->text();
    // An empty box is allowed; any other text that is not a weight number clears the box.
    if (!text.isEmpty() && !isWeightNumber(text))
        mUi.txtWeight->clear();
}

// ---------------------------------------------------------------------------
// Window events

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Cancelling the save prompt keeps the window open.
    if (!maybeSaveChanges()) {
        event->ignore();
        return;
    }
    // Temporary files in the data folder go only when the window really closes.
    for (const char *name : {"zeltmp.dat", "portrait.bmp"}) {
        const QString path = inDataFolder(mState, QString::fromLatin1(name));
        if (QFileInfo::exists(path))
            QFile::remove(path);
    }
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Any drag with URLs is accepted; `dropEvent` sorts out which files to use.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    // A hero file opens; archives go to the mesh install.
    QStringList heroes;
    QStringList packages;
    // Files that are not local are skipped; any local file that does not end in ".hero" goes to
    // the mesh installer.
    for (const QUrl &url : event->mimeData()->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString file = url.toLocalFile();
        (file.endsWith(QLatin1String(".hero"), Qt::CaseInsensitive) ? heroes : packages) << file;
    }
    event->acceptProposedAction();
    // Only the first hero file dropped is opened, after the usual save prompt.
    if (!heroes.isEmpty())
        openHeroFile(heroes.first());
    // Runs even when the hero was not opened; an empty list does nothing.
    installPackages(packages);
}

} // namespace cw
