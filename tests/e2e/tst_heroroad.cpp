// A hero's whole road through the running editor: first start, New, two
// powers, Save, Open, Send To DAT and Send To Text, all on the real main
// window and its dialogs, found by object name. Databases are read back with
// our engine; the desktop and home folders point into the test's folder.
#include "datfixture.h"
#include "heroops.h"
#include "mainwindowfixture.h"
#include "zelgdbmlibrary.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>

using namespace cw;
using namespace cw::testing;

namespace
{

// The hero and power names used throughout; sendToDat later finds the powers under these names
// with the chosen prefix in front.
const QString kName = QStringLiteral("Iron Owl");
const QString kMelee = QStringLiteral("Talon Strike");
const QString kProjectile = QStringLiteral("Feather Dart");

// Closes a dialog when a handler leaves early on a failed check, so a failure
// never leaves a modal dialog waiting.
struct CloseOnExit {
    // The dialog the guard watches; it must outlive the guard.
    QDialog *dialog;
    // Rejects the dialog only if it is still shown, so a handler that clicked OK normally is left
    // alone, while one that left early on a failed QCOMPARE or QVERIFY still unblocks the modal
    // loop.
    ~CloseOnExit()
    {
        if (dialog->isVisible())
            dialog->reject();
    }
};

// Selects the entry whose text matches exactly and fails the current test when the combo box or
// the text is missing.
void choose(QWidget *dialog, const char *list, const QString &text)
{
    auto *box = child<QComboBox>(dialog, list);
    QVERIFY2(box, list);
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

// Selects by position; an index past the list's end fails the test instead of quietly selecting
// nothing.
void chooseIndex(QWidget *dialog, const char *list, int index)
{
    auto *box = child<QComboBox>(dialog, list);
    QVERIFY2(box && index < box->count(), list);
    box->setCurrentIndex(index);
}

// An empty database laid out by our engine.
bool createDatabase(const QString &path, const QByteArray &existingKey = {})
{
    // Lays out the file through the engine itself, not through the library the editor binds. With
    // a key given, one record is stored: the key with its terminating NUL counted in its size, the
    // value without one.
    std::int32_t error = 0;
    auto db = db::Database::open(db::systemFileOpener(), QFile::encodeName(path).constData(), 0, 3,
                                 0644, &error);
    if (!db)
        return false;
    if (existingKey.isEmpty())
        return true;
    const QByteArray value("kept record");
    return db->store(existingKey.constData(), std::int32_t(existingKey.size() + 1),
                     value.constData(), std::int32_t(value.size()), true) == 0;
}

// The text stored at `offset`, up to its first NUL within `width` bytes.
QByteArray storedText(const QByteArray &record, int offset, int width = 30)
{
    // For example, with "Iron_Owl" followed by NUL padding, this gives "Iron_Owl". A field with no
    // NUL in its width comes back whole, so a value that overran its field would show up in the
    // comparison.
    const QByteArray field = record.mid(offset, width);
    const int nul = field.indexOf('\0');
    return nul < 0 ? field : field.left(nul);
}

} // namespace

// One test slot walks every step in order on a single window that stays open, because each step
// starts from the state the one before it left.
class TestHeroRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void aHeroFromFirstStartToTheGame();

private:
    // The steps of the road; each leaves the window as the next one needs it.
    void firstStart();
    void createHero();
    void addPower(int kindPosition, const std::function<void(QDialog *)> &fill);
    void saveAndReopen();
    void sendToDat();
    void sendToText();
    void undoThenSaveForTheOtherGame();

    // The DAT folder and the fake desktop both lie inside the fixture's temporary folder, so the
    // test writes nothing outside it.
    QString datFolder() const { return mFixture->path(QStringLiteral("dat")); }
    QString desktopFolder() const { return mFixture->path(QStringLiteral("home/Desktop")); }

    // Created in initTestCase and kept for the whole road; mHeroFile is set by saveAndReopen and
    // checked again after the final Save As.
    std::unique_ptr<WindowFixture> mFixture;
    QString mHeroFile;
};

// The DAT folder is filled before the window opens: a strings file with one existing line,
// characters.dat holding one existing hero, and three empty databases. sendToDat then checks that
// the existing entries survive the export.
void TestHeroRoad::initTestCase()
{
    // A settings file that was never confirmed: the first start asks for the folders.
    mFixture = std::make_unique<WindowFixture>(false);
    QVERIFY(mFixture->dir.isValid());
    // The report goes to the desktop the platform names: make it ours.
    QVERIFY(QDir().mkpath(desktopFolder()));
    // HOME and XDG_CONFIG_HOME are pointed into the test folder, and XDG_DESKTOP_DIR is removed,
    // so the desktop the platform names resolves to home/Desktop, where sendToText looks for the
    // report.
    qputenv("HOME", QFile::encodeName(mFixture->path(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(mFixture->path(QStringLiteral("home/.config"))));
    qunsetenv("XDG_DESKTOP_DIR");

    QVERIFY(QDir().mkpath(QDir(datFolder()).filePath(QStringLiteral("Lang/English"))));
    QFile strings(QDir(datFolder()).filePath(QStringLiteral("Lang/English/strings.txt")));
    QVERIFY(strings.open(QIODevice::WriteOnly));
    strings.write("existing_01, Existing\r\n");
    strings.close();
    QVERIFY(createDatabase(QDir(datFolder()).filePath(QStringLiteral("characters.dat")),
                           "existing_hero"));
    for (const char *name : {"powers.dat", "objects.dat", "res.dat"})
        QVERIFY(createDatabase(QDir(datFolder()).filePath(QLatin1String(name))));
}

// addPower is not listed because createHero calls it. The loop stops at the first failed step,
// since every later step relies on what the earlier ones left behind.
void TestHeroRoad::aHeroFromFirstStartToTheGame()
{
    using Step = void (TestHeroRoad::*)();
    for (Step step : {&TestHeroRoad::firstStart, &TestHeroRoad::createHero,
                      &TestHeroRoad::saveAndReopen, &TestHeroRoad::sendToDat,
                      &TestHeroRoad::sendToText, &TestHeroRoad::undoThenSaveForTheOtherGame}) {
        (this->*step)();
        if (QTest::currentTestFailed())
            return;
    }
}

void TestHeroRoad::firstStart()
{
    WindowFixture &f = *mFixture;
    bool missed = false;
    const QString heroes = f.heroFolder();
    const QString dat = datFolder();
    // The answer is armed before f.open(), because the settings dialog is modal and appears during
    // the open; missed stays false only if a dialog was actually answered.
    answerNextDialog(
        [&](QDialog *d) {
            CloseOnExit guard{d};
            QCOMPARE(d->objectName(), QStringLiteral("settings"));
            child<QComboBox>(d, "cmbHeroPath")->setEditText(heroes);
            child<QComboBox>(d, "cmbDATPath")->setEditText(dat);
            child<QPushButton>(d, "cmdOK")->click();
        },
        &missed);
    f.open();
    QVERIFY2(!missed, "the first start did not ask for the settings");
    QCOMPARE(f.state.settings.heroPath, heroes);
    QCOMPARE(f.state.settings.datPath, dat);
    const QString section = QString::fromLatin1(kSettingsSection);
    // The chosen folders must be written to the settings file as well as held in memory, and the
    // Setup entry must become non-empty.
    QCOMPARE(iniRead(f.state.settings.settingsFile, section, QStringLiteral("DATPath")), dat);
    QVERIFY(!iniRead(f.state.settings.settingsFile, section, QStringLiteral("Setup")).isEmpty());
    // No hero exists yet, so the name field is still disabled.
    QVERIFY(!f.edit("txtHeroName")->isEnabled());
}

// The editor's answer is armed inside the chooser's handler, before the chooser's OK is clicked,
// because that click opens the editor. Both answers report into the same missed flag.
void TestHeroRoad::addPower(int kindPosition, const std::function<void(QDialog *)> &fill)
{
    WindowFixture &f = *mFixture;
    bool missed = false;
    QString chooserTitle;
    answerNextDialog(
        [&](QDialog *chooser) {
            CloseOnExit guard{chooser};
            chooserTitle = chooser->windowTitle();
            chooseIndex(chooser, "cmbPowerType", kindPosition);
            answerNextDialog(
                [&](QDialog *editor) {
                    CloseOnExit guard{editor};
                    fill(editor);
                    child<QPushButton>(editor, "cmdOK")->click();
                },
                &missed);
            child<QPushButton>(chooser, "cmdOK")->click();
        },
        &missed);
    f.button("cmdNew")->click();
    QVERIFY(!missed);
    QCOMPARE(chooserTitle, QStringLiteral("New Power"));
}

void TestHeroRoad::createHero()
{
    WindowFixture &f = *mFixture;
    // The new hero must come up with the FFv3R type, which later decides the saved file size and
    // the Save As conversion.
    f.newHero(true);
    QCOMPARE(f.edit("txtHeroType")->text(), QStringLiteral("FFv3R"));
    f.edit("txtHeroName")->setText(kName);
    f.edit("txtMesh")->setText(QStringLiteral("library\\characters\\ironowl\\character.nif"));
    // These five indices reappear after sendToDat in the bytes at offset 306 of the exported
    // character record.
    f.combo("cmbStrength")->setCurrentIndex(7);
    f.combo("cmbSpeed")->setCurrentIndex(5);
    f.combo("cmbEndurance")->setCurrentIndex(3);
    f.combo("cmbAgility")->setCurrentIndex(8);
    f.combo("cmbEnergy")->setCurrentIndex(4);
    choose(f.window.get(), "cmbMaterial", QStringLiteral("Metal"));
    f.edit("txtWeight")->setText(QStringLiteral("180"));

    QString meleeEditor;
    addPower(0, [&](QDialog *editor) {
        meleeEditor = editor->objectName();
        child<QLineEdit>(editor, "txtPowerName")->setText(kMelee);
        choose(editor, "cmbDamageType", QStringLiteral("Cold"));
        chooseIndex(editor, "cmbMagnitude", 4);
    });
    QCOMPARE(meleeEditor, QStringLiteral("power_melee"));
    QString projectileEditor;
    addPower(1, [&](QDialog *editor) {
        projectileEditor = editor->objectName();
        child<QLineEdit>(editor, "txtPowerName")->setText(kProjectile);
        chooseIndex(editor, "cmbMaxRange", 2);
        chooseIndex(editor, "cmbAccuracy", 3);
    });
    QCOMPARE(projectileEditor, QStringLiteral("power_projectile"));

    QCOMPARE(f.powerEntries(), (QStringList{kMelee, kProjectile}));
    QCOMPARE(f.icon(0), QStringLiteral("MELEE"));
    QCOMPARE(f.icon(1), QStringLiteral("PROJECTILE"));
    // List row 0 and row 1 are expected to map to power slots 1 and 2.
    QCOMPARE(f.state.hero.powerSlot(1).powerName(), kMelee);
    QCOMPARE(f.state.hero.powerSlot(2).powerName(), kProjectile);
    QVERIFY(f.window->isWindowModified());
}

void TestHeroRoad::saveAndReopen()
{
    WindowFixture &f = *mFixture;
    // The hero was renamed from "newhero": Save asks for the file name.
    QString shownName;
    bool missed = false;
    WindowFixture::clickInNextDialog(
        "cmdOk", [&](QDialog *d) { shownName = child<QLineEdit>(d, "txtHeroName")->text(); },
        &missed);
    // The name dialog must show the renamed hero, and the file is then named after it in the hero
    // folder with a .hero extension.
    f.button("cmdSave")->click();
    QVERIFY(!missed);
    QCOMPARE(shownName, kName);
    mHeroFile = QDir(f.heroFolder()).filePath(kName + QStringLiteral(".hero"));
    QCOMPARE(f.state.heroFilePath, mHeroFile);
    QCOMPARE(f.desktop.lastMessage(), QStringLiteral("Hero Data has been saved"));
    QCOMPARE(f.readFile(mHeroFile).size(), HeroRecord::V3rFileSize);

    // A fresh FF hero empties the window; Open brings the saved one back.
    f.newHero(false);
    QCOMPARE(f.powerEntries(), QStringList());
    f.openHero(mHeroFile);
    QCOMPARE(f.state.heroFilePath, mHeroFile);
    QCOMPARE(f.edit("txtHeroName")->text(), kName);
    QCOMPARE(f.edit("txtHeroType")->text(), QStringLiteral("FFv3R"));
    QCOMPARE(f.combo("cmbStrength")->currentIndex(), 7);
    QCOMPARE(f.combo("cmbSpeed")->currentIndex(), 5);
    QCOMPARE(f.combo("cmbEndurance")->currentIndex(), 3);
    QCOMPARE(f.combo("cmbAgility")->currentIndex(), 8);
    QCOMPARE(f.combo("cmbEnergy")->currentIndex(), 4);
    QCOMPARE(f.combo("cmbMaterial")->currentText(), QStringLiteral("Metal"));
    QCOMPARE(f.edit("txtWeight")->text(), QStringLiteral("180"));
    QCOMPARE(f.powerEntries(), (QStringList{kMelee, kProjectile}));
    QCOMPARE(f.icon(0), QStringLiteral("MELEE"));
    QCOMPARE(f.icon(1), QStringLiteral("PROJECTILE"));
    // A hero that was just opened counts as unmodified.
    QVERIFY(!f.window->isWindowModified());

    // The second entry edits the second slot: its editor shows what was saved.
    f.powers()->setCurrentRow(1);
    QString editor;
    QString name;
    int range = -1;
    int accuracy = -1;
    // The editor is answered with Cancel, which must leave the window unmodified while still
    // showing the saved range and accuracy indices.
    answerNextDialog([&](QDialog *d) {
        CloseOnExit guard{d};
        editor = d->objectName();
        name = child<QLineEdit>(d, "txtPowerName")->text().trimmed();
        range = child<QComboBox>(d, "cmbMaxRange")->currentIndex();
        accuracy = child<QComboBox>(d, "cmbAccuracy")->currentIndex();
        child<QPushButton>(d, "cmdCancel")->click();
    });
    f.button("cmdEdit")->click();
    QCOMPARE(editor, QStringLiteral("power_projectile"));
    QCOMPARE(name, kProjectile);
    QCOMPARE(range, 2);
    QCOMPARE(accuracy, 3);
    QVERIFY(!f.window->isWindowModified());
}

void TestHeroRoad::sendToDat()
{
    WindowFixture &f = *mFixture;
    // Cleared so that the message count below reflects this export alone.
    f.desktop.clear();
    QString shownFolder;
    bool missed = false;
    answerNextDialog(
        [&](QDialog *d) {
            CloseOnExit guard{d};
            shownFolder = child<QComboBox>(d, "cmbDATPath")->currentText();
            QCOMPARE(child<QLineEdit>(d, "txtHeroName")->text(), kName);
            // The prefix goes in front of the power names, which gives the keys "OWL Talon Strike"
            // and "OWL Feather Dart" in powers.dat and the names stored in the character record.
            child<QLineEdit>(d, "txtPowerPrefix")->setText(QStringLiteral("OWL"));
            QVERIFY(child<QCheckBox>(d, "chkRES")->isChecked());
            child<QPushButton>(d, "cmdOk")->click();
        },
        &missed);
    f.button("cmdSendToDAT")->click();
    QVERIFY(!missed);
    // The dialog must default to the DAT folder chosen at first start.
    QCOMPARE(shownFolder, datFolder());
    // The success, then where the game data was backed up before the first write.
    QCOMPARE(f.desktop.messages.size(), 1);
    // The message is split on blank lines: the first paragraph is the success text, and the last
    // names the backup folder under the DAT folder.
    const QStringList paragraphs = f.desktop.lastMessage().split(QStringLiteral("\r\n\r\n"));
    QCOMPARE(paragraphs.first(), QStringLiteral("Hero info has being sent to DAT files"));
    QVERIFY(paragraphs.last().contains(
        QDir::toNativeSeparators(datFolder() + QStringLiteral("/capework-backups/"))));
    // The editor bound the library it was built with.
    QCOMPARE(QFileInfo(ZelgdbmLibrary::shared().loadedFrom()).absolutePath(),
             QFileInfo(QStringLiteral(ZELGDBM_DIR)).absoluteFilePath());

    const QDir dat(datFolder());
    // The character and object keys use the name with its space replaced by "_", while the power
    // and strings keys keep the space.
    const auto character = fetchRaw(dat.filePath(QStringLiteral("characters.dat")), "Iron_Owl");
    QVERIFY(character.has_value());
    QCOMPARE(character->size(), 2040);
    QCOMPARE(quint8(character->at(18)), quint8(4));
    QCOMPARE(storedText(*character, 21), QByteArray("Iron_Owl"));
    QCOMPARE(character->mid(306, 6), QByteArray("\x07\x05\x03\x00\x04\x08", 6));
    QCOMPARE(storedText(*character, 462), QByteArray("OWL Talon Strike"));
    QCOMPARE(storedText(*character, 492), QByteArray("OWL Feather Dart"));
    // The record stored in initTestCase must survive the export, and the key count of exactly 2
    // means it was kept rather than duplicated.
    QVERIFY(fetchRaw(dat.filePath(QStringLiteral("characters.dat")), "existing_hero").has_value());
    QCOMPARE(keyCount(dat.filePath(QStringLiteral("characters.dat"))), 2);

    const QString powersDat = dat.filePath(QStringLiteral("powers.dat"));
    QCOMPARE(keyCount(powersDat), 2);
    const auto melee = fetchRaw(powersDat, "OWL Talon Strike");
    QVERIFY(melee.has_value());
    QCOMPARE(melee->size(), 184);
    QCOMPARE(quint8(melee->at(132)), quint8(1));
    QCOMPARE(quint8(melee->at(140)), quint8(4)); // magnitude
    QCOMPARE(quint8(melee->at(144)), quint8(7)); // Cold
    const auto projectile = fetchRaw(powersDat, "OWL Feather Dart");
    QVERIFY(projectile.has_value());
    QCOMPARE(quint8(projectile->at(132)), quint8(2));
    QCOMPARE(quint8(projectile->at(136)), quint8(2));
    QCOMPARE(quint8(projectile->at(123)), quint8(3)); // accuracy
    QCOMPARE(quint8(projectile->at(127)), quint8(2)); // range

    const auto object = fetchRaw(dat.filePath(QStringLiteral("objects.dat")), "Iron_Owl");
    QVERIFY(object.has_value());
    QCOMPARE(object->size(), 2284);
    QCOMPARE(storedText(*object, 0), QByteArray("Iron_Owl"));
    QCOMPARE(storedText(*object, 30, 255),
             QByteArray("library\\characters\\ironowl\\character.nif"));
    QCOMPARE(storedText(*object, 285), QByteArray("GAME_OBJ_HERO"));
    QCOMPARE(storedText(*object, 316), QByteArray("mass"));
    // 180 pounds of metal: 180 / 2.20462262 / 3 rounds to 27, stored as 27.0f.
    QCOMPARE(object->mid(348, 4), QByteArray("\x00\x00\xD8\x41", 4));
    QCOMPARE(storedText(*object, 388), QByteArray("material"));
    QCOMPARE(object->mid(422, 2), QByteArray("\x80\x3F", 2)); // Metal

    // The portrait path is expected in the same folder as the mesh, with head.nif in place of
    // character.nif.
    const auto portrait =
        fetchRaw(dat.filePath(QStringLiteral("res.dat")), "animportrait_Iron_Owl");
    QVERIFY(portrait.has_value());
    QCOMPARE(portrait->size(), 296);
    QCOMPARE(storedText(*portrait, 30, 255), QByteArray("library\\characters\\ironowl\\head.nif"));

    // The new lines must follow the existing line unchanged, each one ending in CRLF.
    const QByteArray strings = readAll(dat.filePath(QStringLiteral("Lang/English/strings.txt")));
    QCOMPARE(strings, QByteArray("existing_01, Existing\r\n"
                                 "Iron Owl_01, Iron Owl\r\n"
                                 "Iron Owl_desc_01, Iron Owl short description\r\n"
                                 "Iron Owl_desc_02, Iron Owl bio\r\n"
                                 "OWL Talon Strike_01, Talon Strike\r\n"
                                 "OWL Talon Strike_desc_01, Talon Strike description\r\n"
                                 "OWL Feather Dart_01, Feather Dart\r\n"
                                 "OWL Feather Dart_desc_01, Feather Dart description\r\n"));
}

void TestHeroRoad::sendToText()
{
    WindowFixture &f = *mFixture;
    f.desktop.clear();
    // Row 1 is selected beforehand so that the check below can show the report leaves the
    // selection where it was.
    f.powers()->setCurrentRow(1);
    // The report opens no window of its own; one that does is closed and named.
    QString unexpected;
    bool noDialog = false;
    // The watch runs for 1000 ms; noDialog is set when it ends. Any dialog that opens during that
    // time is recorded by name and rejected so that it cannot block.
    answerNextDialog(
        [&](QDialog *d) {
            unexpected = d->objectName();
            d->reject();
        },
        &noDialog, 1000);
    f.find<QAction>("mnuSendToText")->trigger();
    QTRY_VERIFY(noDialog); // the watch is over before the next step opens dialogs
    QCOMPARE(unexpected, QString());
    // The report must land on the redirected desktop under the hero's name and be opened through
    // the desktop service, with no message shown.
    const QString report = QDir(desktopFolder()).filePath(kName + QStringLiteral(".txt"));
    QVERIFY2(QFileInfo::exists(report), qPrintable(report));
    QCOMPARE(f.desktop.openedDocuments, QStringList{report});
    QVERIFY(f.desktop.messages.isEmpty());
    QCOMPARE(f.powers()->currentRow(), 1);

    const QStringList lines = QString::fromLatin1(readAll(report)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(1), QStringLiteral(" Hero File: ") + kName);
    QVERIFY(lines.contains(QStringLiteral("     File Type:    FFv3R")));
    QVERIFY(lines.contains(QStringLiteral("     Material:     Metal")));
    QVERIFY(lines.contains(QStringLiteral("     Weight (lbs): 180")));
    // indexOf needs an exact line, so the indentation is part of what is checked; the projectile's
    // details are looked for only within the 12 lines starting at its heading.
    const int melee = lines.indexOf(QStringLiteral("     ") + kMelee + QStringLiteral(" (Melee):"));
    const int projectile = lines.indexOf(QStringLiteral("     ") + kProjectile +
                                         QStringLiteral(" (Ranged - Projectile):"));
    QVERIFY(melee > 0);
    QVERIFY(projectile > melee);
    QCOMPARE(lines.value(melee + 1), QStringLiteral("             DamageType:          Cold"));
    QCOMPARE(lines.value(melee + 2), QStringLiteral("             Magnitude:           High"));
    const QStringList projectileLines = lines.mid(projectile, 12);
    QVERIFY(projectileLines.contains(QStringLiteral("             Range:               Long")));
    QVERIFY(projectileLines.contains(QStringLiteral("             Accuracy:            High")));
}

void TestHeroRoad::undoThenSaveForTheOtherGame()
{
    WindowFixture &f = *mFixture;
    f.desktop.clear();
    QAction *undo = f.find<QAction>("mnuUndo");
    QAction *redo = f.find<QAction>("mnuRedo");
    // A byte snapshot of the saved hero, used to prove that undoing everything restores it
    // exactly.
    const QByteArray saved = f.state.hero.bytes();
    QVERIFY(!f.window->isWindowModified());

    // An undo and redo round through the Edit menu.
    f.combo("cmbStrength")->setCurrentIndex(2);
    f.powers()->setCurrentRow(0);
    f.desktop.answers = {DesktopServices::Answer::Yes};
    f.button("cmdRemove")->click();
    QCOMPARE(f.powerEntries(), (QStringList{"<empty>", kProjectile}));
    QVERIFY(f.window->isWindowModified());
    // Two undos use up the history, so Undo must be disabled, and the hero must match the saved
    // bytes again and count as unmodified.
    undo->trigger();
    undo->trigger();
    QVERIFY(!undo->isEnabled());
    QCOMPARE(f.powerEntries(), (QStringList{kMelee, kProjectile}));
    QCOMPARE(f.icon(0), QStringLiteral("MELEE"));
    QCOMPARE(f.combo("cmbStrength")->currentIndex(), 7);
    QCOMPARE(f.state.hero.bytes(), saved);
    QVERIFY(!f.window->isWindowModified());
    // Two redos must reapply both steps; the two undos that follow leave the hero back at its
    // saved, unmodified state before Save As.
    redo->trigger();
    redo->trigger();
    QCOMPARE(f.powerEntries(), (QStringList{"<empty>", kProjectile}));
    QCOMPARE(f.combo("cmbStrength")->currentIndex(), 2);
    QVERIFY(f.window->isWindowModified());
    undo->trigger();
    undo->trigger();
    QVERIFY(!f.window->isWindowModified());

    // Save As for FF shows what will change first; Cancel writes nothing.
    const QString ffFile = QDir(f.heroFolder()).filePath(QStringLiteral("Iron Owl FF.hero"));
    QStringList changes;
    // The name dialog's handler renames the hero and opens the type preview. The preview's handler
    // copies the list of changes and then clicks the given answer, all before the name dialog's
    // cmdOk is clicked.
    const auto saveAsFF = [&](const char *answer) {
        WindowFixture::clickInNextDialog("cmdOk", [&](QDialog *d) {
            child<QLineEdit>(d, "txtHeroName")->setText(QStringLiteral("Iron Owl FF"));
            child<QPushButton>(d, "cmdHeroType")->click();
            WindowFixture::clickInNextDialog(answer, [&](QDialog *preview) {
                auto *list = child<QListWidget>(preview, "lstChanges");
                changes.clear();
                for (int i = 0; i < list->count(); ++i)
                    changes << list->item(i)->text();
            });
        });
        f.button("cmdSaveAs")->click();
    };
    // Cancelling in the preview must write no file and keep the FFv3R type and the old file path.
    saveAsFF("cmdCancel");
    QCOMPARE(changes.value(0),
             QStringLiteral("Mesh: \"library\\characters\\ironowl\\character.nif\" "
                            "becomes \"custom_characters\\ironowl\\character.nif\""));
    QVERIFY(!QFileInfo::exists(ffFile));
    QCOMPARE(f.edit("txtHeroType")->text(), QStringLiteral("FFv3R"));
    QCOMPARE(f.state.heroFilePath, mHeroFile);

    // Converting saves to the new file at the full HeroRecord::Size, sets byte 18 to 19, fills the
    // AI class field padded with NULs, and rewrites the mesh path as the preview listed.
    saveAsFF("cmdConvert");
    QCOMPARE(f.state.heroFilePath, ffFile);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Iron Owl FF.hero[*] - Capework"));
    const QByteArray file = f.readFile(ffFile);
    QCOMPARE(file.size(), HeroRecord::Size);
    QCOMPARE(quint8(file.at(18)), quint8(19));
    QCOMPARE(file.mid(HeroOffset::aiClass, 30), QByteArray("CGenericHero") + QByteArray(18, '\0'));
    QCOMPARE(f.edit("txtMesh")->text(),
             QStringLiteral("custom_characters\\ironowl\\character.nif"));
    QVERIFY(!f.combo("cmbAI")->isEnabled());
    // The conversion starts a new history.
    QVERIFY(!undo->isEnabled());
    QVERIFY(!f.window->isWindowModified());
}

// Creates the application and runs the slots of TestHeroRoad; initTestCase runs before the single
// road test.
QTEST_MAIN(TestHeroRoad)
#include "tst_heroroad.moc"
