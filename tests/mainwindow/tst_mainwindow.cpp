// The main window's start and exit, the settings dialog, the weight box and
// the question about unsaved changes.
#include "mainwindowfixture.h"

#include <QAction>
#include <QFileInfo>

using namespace cw;
using namespace cw::testing;

// Qt Test runs each private slot below as its own test case, and a slot ending in _data supplies
// the rows for the slot with the same name.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void startStateDisablesHeroCommands();
    void weightBoxKeepsOnlyNumbers_data();
    void weightBoxKeepsOnlyNumbers();
    void firstRunShowsSettingsAndWritesKeys();
    void cancelledFirstRunAsksAgain();
    void settingsBrowseButtonsFillTheirBoxes();
    void exitDeletesTemporaryFiles();
    void unsavedChangesAreAskedAbout();
    void aboutBoxShowsVersion();
    void launchersOpenTheirWindows();
    void windowsFitAndResizeSensibly();
};

// Checks the window right after start with no hero loaded: hero fields, hero combos, hero buttons
// and the save and send actions are disabled, while commands that need no hero are enabled.
void TestMainWindow::startStateDisablesHeroCommands()
{
    WindowFixture f;
    f.open();
    // The "[*]" marks where Qt shows the modified marker once windowModified is set, so an
    // unmodified window shows the bare name.
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Capework[*]"));
    for (const char *name : {"txtHeroName", "txtHeroType", "txtMesh", "txtWeight"})
        QVERIFY2(!f.edit(name)->isEnabled(), name);
    for (const char *name :
         {"cmbStrength", "cmbSpeed", "cmbEndurance", "cmbAgility", "cmbEnergy", "cmbAttrib1",
          "cmbAttrib5", "cmbSkin", "cmbMaterial", "cmbAI", "cmbVoice"})
        QVERIFY2(!f.combo(name)->isEnabled(), name);
    for (const char *name : {"cmdSave", "cmdSaveAs", "cmdSendToDAT", "cmdMesh", "cmdNew", "cmdEdit",
                             "cmdRemove", "cmdUp", "cmdDown"})
        QVERIFY2(!f.button(name)->isEnabled(), name);
    for (const char *name :
         {"mnuSaveHero", "mnuSaveAsHero", "mnuSendToDAT", "mnuSendToText", "mnuAddNewPower"})
        QVERIFY2(!f.find<QAction>(name)->isEnabled(), name);
    for (const char *name : {"cmdNewHero", "cmdOpen", "cmdConvert", "cmdNIFInstall", "cmdSettings"})
        QVERIFY2(f.button(name)->isEnabled(), name);
    for (const char *name : {"mnuNewHero", "mnuOpenHero", "mnuBatchHero", "mnuBatchDAT",
                             "mnuSettings", "mnuAddAttrib", "RefreshAttrib", "mnuRestoreBackup"})
        QVERIFY2(f.find<QAction>(name)->isEnabled(), name);
    // The batch NIF conversion action has to be both hidden and disabled, so it can be reached
    // neither from the menu nor by a shortcut.
    auto *hidden = f.find<QAction>("mnuBatchNIFConvert");
    QVERIFY(!hidden->isVisible() && !hidden->isEnabled());
    QCOMPARE(f.find<QAction>("mnuSaveAsHero")->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
    QCOMPARE(f.find<QLabel>("Picture1")->property("picture").toString(), QStringLiteral("NONE"));
    QCOMPARE(f.find<QLabel>("lblStatusMsg")->text(), QString());
    // The attribute list: the empty item, then one item per line.
    QCOMPARE(f.combo("cmbAttrib3")->count(), 4);
    // The item text format is a number, two spaces, then the name.
    QCOMPARE(f.combo("cmbStrength")->itemText(9), QStringLiteral("10  Mighty"));
    // Start must not raise any message box.
    QVERIFY(f.desktop.messages.isEmpty());
}

// The text column is the input, paste picks insert() over per-key typing, and shown is the box
// text expected at the end.
void TestMainWindow::weightBoxKeepsOnlyNumbers_data()
{
    // Typed text is checked after every key; pasted text once.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter empties") << "16a" << false << "";
    QTest::newRow("letter first") << "x" << false << "";
    QTest::newRow("decimal") << "12.5" << false << "12.5";
    QTest::newRow("letters after number") << "200lbs" << false << "";
    QTest::newRow("exponent pasted") << "1e3" << true << "1e3";
    QTest::newRow("signed pasted") << "-7.5E-2" << true << "-7.5E-2";
    // Typing "1" is kept, "1e" is rejected and empties the box, and then "3" is accepted alone, so
    // only "3" is left; pasted "1e3" is checked whole and kept.
    QTest::newRow("exponent typed") << "1e3" << false << "3";
    // Two decimal points or a leading space make the whole pasted text invalid, so nothing is
    // kept.
    QTest::newRow("two points pasted") << "1.2.3" << true << "";
    QTest::newRow("spaces pasted") << " 12" << true << "";
}

void TestMainWindow::weightBoxKeepsOnlyNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, paste);
    QFETCH(QString, shown);
    WindowFixture f;
    f.open();
    f.newHero();
    QLineEdit *weight = f.edit("txtWeight");
    // A new hero starts with weight 160, so the box is cleared before each row's text goes in.
    QCOMPARE(weight->text(), QStringLiteral("160"));
    weight->clear();
    // insert() delivers the text as one edit, while keyClicks sends one key event per character,
    // each checked in turn.
    if (paste)
        weight->insert(text);
    else
        QTest::keyClicks(weight, text);
    QCOMPARE(weight->text(), shown);
}

// A fixture built with false starts without set-up settings, so open() must show the settings
// dialog; the test fills it, presses OK and checks both the state and the settings file.
void TestMainWindow::firstRunShowsSettingsAndWritesKeys()
{
    WindowFixture f(false);
    bool missed = false;
    QStringList shownTexts;
    QString lastHeroChoice;
    // This folder answer is used by the chooser that cmdFFv3R_Mesh opens inside the dialog.
    f.desktop.folderAnswers << QStringLiteral("/games/v3r/art");
    // The lambda runs with the settings dialog open, before cmdOK is clicked; missed is expected
    // to stay false after open().
    WindowFixture::clickInNextDialog(
        "cmdOK",
        [&](QDialog *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Capework Settings"));
            for (const char *name : {"cmbHeroPath", "cmbDATPath", "cmbNIFConvert", "cmbMeshInstall",
                                     "cmbMeshPath", "cmbFFv3RMeshPath"})
                shownTexts << d->findChild<QComboBox *>(QString::fromLatin1(name))->currentText();
            auto *hero = d->findChild<QComboBox *>(QStringLiteral("cmbHeroPath"));
            // The last entry of the hero path list must be the user's own hero folder under
            // AppData.
            lastHeroChoice = hero->itemText(hero->count() - 1);
            hero->setEditText(QStringLiteral("/games/heroes"));
            d->findChild<QComboBox *>(QStringLiteral("cmbDATPath"))
                ->setEditText(QStringLiteral("/games/data"));
            auto *game = d->findChild<QComboBox *>(QStringLiteral("cmbGameForMesh"));
            game->setCurrentIndex(game->findText(QStringLiteral("Freedom Force")));
            d->findChild<QPushButton *>(QStringLiteral("cmdFFv3R_Mesh"))->click();
        },
        &missed);
    f.open();
    QVERIFY(!missed);
    // Six empty strings: on a first run none of the path boxes is prefilled.
    QCOMPARE(shownTexts, QStringList(6, QString()));
    QCOMPARE(lastHeroChoice, f.state.settings.userHeroFolder);
    // toNativeSeparators makes the suffix match the backslashes used on Windows.
    QVERIFY(lastHeroChoice.endsWith(QDir::toNativeSeparators(
        QStringLiteral("/AppData/Local/Irrational Games/Freedom Force vs the 3rd "
                       "Reich/Custom/Heroes"))));
    // Only the FFv3R art button opened a chooser, and its title names that folder.
    QCOMPARE(f.desktop.choosers.size(), 1);
    QCOMPARE(f.desktop.choosers.first().title, QStringLiteral("Select the FFv3R Art Folder"));

    QCOMPARE(f.state.settings.heroPath, QStringLiteral("/games/heroes"));
    QCOMPARE(f.state.settings.datPath, QStringLiteral("/games/data"));
    QCOMPARE(f.state.settings.gameForMesh, QStringLiteral("Freedom Force"));
    QCOMPARE(f.state.settings.ffv3rMeshPath, QStringLiteral("/games/v3r/art"));
    // The file holds one [Freedom Force] section with CRLF line ends, Setup=YES first and the keys
    // in this order; paths not chosen are written as empty values.
    QCOMPARE(f.readFile(f.state.settings.settingsFile),
             QByteArray("[Freedom Force]\r\nSetup=YES\r\nFFv3RMeshPath=/games/v3r/art\r\n"
                        "FFMeshPath=\r\nGameForMesh=Freedom Force\r\nMeshInstall=\r\n"
                        "NIFConvert=\r\nDATPath=/games/data\r\nHeroPath=/games/heroes\r\n"));

    // The next start reads the values and does not ask again.
    EditorState again;
    // A second window gets copied settings with heroPath cleared; with a dialog forbidden,
    // heroPath coming back as /games/heroes shows start() read it from the settings file.
    again.settings = f.state.settings;
    again.settings.heroPath.clear();
    RecordingServices desktop;
    bool missedAgain = false;
    WindowFixture::expectNoDialog(&missedAgain);
    MainWindow second(again, desktop);
    second.start();
    // QTRY_VERIFY keeps processing events until the flag becomes true or its timeout runs out.
    QTRY_VERIFY(missedAgain);
    QCOMPARE(again.settings.heroPath, QStringLiteral("/games/heroes"));
}

void TestMainWindow::cancelledFirstRunAsksAgain()
{
    // Cancelling the first-run dialog leaves heroPath empty and the settings not set up, so the
    // next open() has to show the dialog again.
    WindowFixture f(false);
    WindowFixture::clickInNextDialog("cmdCancel");
    f.open();
    QCOMPARE(f.state.settings.heroPath, QString());
    QVERIFY(!settingsAreSetUp(f.state.settings));

    bool missed = false;
    WindowFixture::clickInNextDialog("cmdCancel", {}, &missed);
    f.open();
    QVERIFY(!missed);
}

void TestMainWindow::settingsBrowseButtonsFillTheirBoxes()
{
    WindowFixture f;
    f.open();
    // The answers are used in click order: /art/ff for cmdFF_Mesh, an empty answer for
    // cmdFFv3R_Mesh that leaves its box unchanged, and /h for cmdFF_Hero.
    f.desktop.folderAnswers << QStringLiteral("/art/ff") << QString() << QStringLiteral("/h");
    QStringList texts;
    WindowFixture::clickInNextDialog("cmdCancel", [&](QDialog *d) {
        auto find = [d](const char *n) { return d->findChild<QWidget *>(QString::fromLatin1(n)); };
        QCOMPARE(qobject_cast<QComboBox *>(find("cmbMeshPath"))->currentText(), f.ffArt());
        qobject_cast<QPushButton *>(find("cmdFF_Mesh"))->click();
        qobject_cast<QPushButton *>(find("cmdFFv3R_Mesh"))->click(); // cancelled: unchanged
        qobject_cast<QPushButton *>(find("cmdFF_Hero"))->click();
        for (const char *n : {"cmbMeshPath", "cmbFFv3RMeshPath", "cmbHeroPath"})
            texts << qobject_cast<QComboBox *>(find(n))->currentText();
    });
    f.button("cmdSettings")->click();
    // The FFv3R box keeps the fixture's earlier value, f.v3rArt(), because its chooser returned
    // nothing.
    QCOMPARE(texts, (QStringList{QStringLiteral("/art/ff"), f.v3rArt(), QStringLiteral("/h")}));
    // Cancel wrote nothing.
    QCOMPARE(f.state.settings.ffMeshPath, f.ffArt());
    // The settings file on disk also still holds the old FF mesh path.
    QCOMPARE(iniRead(f.state.settings.settingsFile, QStringLiteral("Freedom Force"),
                     QStringLiteral("FFMeshPath")),
             f.ffArt());
}

void TestMainWindow::exitDeletesTemporaryFiles()
{
    WindowFixture f;
    f.open();
    const QString data = f.state.settings.dataFolder;
    // Each file gets one byte so that its removal on close can be observed.
    for (const char *name : {"zeltmp.dat", "portrait.bmp"}) {
        QFile file(QDir(data).filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // close() returns true only when the close went ahead; with no hero open there is nothing to
    // save.
    QVERIFY(f.window->close());
    QVERIFY(!QFileInfo::exists(QDir(data).filePath(QStringLiteral("zeltmp.dat"))));
    QVERIFY(!QFileInfo::exists(QDir(data).filePath(QStringLiteral("portrait.bmp"))));
    // Only the temporary files go; the settings file stays.
    QVERIFY(QFileInfo::exists(f.state.settings.settingsFile));
    QVERIFY(f.desktop.messages.isEmpty()); // nothing to save: no question
}

void TestMainWindow::unsavedChangesAreAskedAbout()
{
    WindowFixture f;
    f.open();
    // A newly created hero counts as unmodified; typing one character sets the modified flag and
    // turns the name "newhero" into "newherox".
    f.newHero();
    QVERIFY(!f.window->isWindowModified());
    QTest::keyClicks(f.edit("txtHeroName"), QStringLiteral("x"));
    QVERIFY(f.window->isWindowModified());

    // Cancel: the New dialog does not open and the hero stays.
    f.desktop.answers << DesktopServices::Answer::Cancel;
    bool missed = false;
    // Cancel must keep the New dialog from opening, so here missed is expected to turn true.
    WindowFixture::clickInNextDialog("cmdFFv3R", {}, &missed, 300);
    f.button("cmdNewHero")->click();
    QTRY_VERIFY(missed);
    QCOMPARE(f.desktop.messages.size(), 1);
    // The question offers Save, Discard and Cancel.
    QCOMPARE(f.desktop.messages.first().buttons, DesktopServices::Buttons::SaveDiscardCancel);
    QCOMPARE(f.edit("txtHeroName")->text(), QStringLiteral("newherox"));
    QVERIFY(f.window->isWindowModified());

    // Closing with Cancel keeps the window open.
    f.desktop.answers << DesktopServices::Answer::Cancel;
    // Cancel on close ignores the close event, so close() returns false and the window stays
    // visible.
    QVERIFY(!f.window->close());
    QVERIFY(f.window->isVisible());

    // Save acts as the Save command: a mesh is missing, so nothing is replaced.
    f.desktop.answers << DesktopServices::Answer::Save;
    f.button("cmdNewHero")->click();
    // Save takes the Save command's path, which stops at the mesh check with a message, so the
    // edited hero is not replaced.
    QCOMPARE(f.desktop.lastMessage(), QStringLiteral("Mesh Information is missing"));
    QCOMPARE(f.edit("txtHeroName")->text(), QStringLiteral("newherox"));

    // Save with a mesh: the Save As dialog (name differs from the file), then
    // the New dialog.
    f.edit("txtMesh")->setText(QStringLiteral("library\\characters\\x\\x.nif"));
    f.desktop.answers << DesktopServices::Answer::Save;
    // The Save As handler queues the next handler only when its own dialog appears, so the New
    // dialog, which opens after it, is answered second.
    WindowFixture::clickInNextDialog(
        "cmdOk", [](QDialog *) { WindowFixture::clickInNextDialog("cmdFFv3R"); });
    f.button("cmdNewHero")->click();
    QTRY_COMPARE(f.edit("txtHeroType")->text(), QStringLiteral("FFv3R"));
    // The edited hero was saved as newherox.hero; the new hero then replaced it, named newhero and
    // unmodified.
    QVERIFY(QFileInfo::exists(QDir(f.heroFolder()).filePath(QStringLiteral("newherox.hero"))));
    QCOMPARE(f.edit("txtHeroName")->text(), QStringLiteral("newhero"));
    QVERIFY(!f.window->isWindowModified());

    // Discard: the edits are dropped and the window closes.
    f.combo("cmbStrength")->setCurrentIndex(4);
    QVERIFY(f.window->isWindowModified());
    f.desktop.answers << DesktopServices::Answer::Discard;
    QVERIFY(f.window->close());
}

void TestMainWindow::aboutBoxShowsVersion()
{
    WindowFixture f;
    f.open();
    QStringList texts;
    // Gathers every label text in the About dialog before OK closes it.
    WindowFixture::clickInNextDialog("cmdOK", [&](QDialog *d) {
        for (QLabel *l : d->findChildren<QLabel *>())
            texts << l->text();
    });
    f.find<QAction>("mnuAbout")->trigger();
    QVERIFY(texts.contains(QStringLiteral("Capework")));
    QVERIFY(texts.contains(QStringLiteral("v4.0")));
    // The main window's Label12 shows the same version.
    QCOMPARE(f.find<QLabel>("Label12")->text(), QStringLiteral("v4.0"));
}

void TestMainWindow::launchersOpenTheirWindows()
{
    WindowFixture f;
    f.open();
    // Each command opens a modal window of its own; closing it changes nothing.
    const QList<std::pair<const char *, std::function<void()>>> commands = {
        {"cmdConvert", [&]() { f.button("cmdConvert")->click(); }},
        {"mnuBatchHero", [&]() { f.find<QAction>("mnuBatchHero")->trigger(); }},
        {"mnuBatchDAT", [&]() { f.find<QAction>("mnuBatchDAT")->trigger(); }},
        {"mnuRestoreBackup", [&]() { f.find<QAction>("mnuRestoreBackup")->trigger(); }},
        {"cmdSettings", [&]() { f.button("cmdSettings")->click(); }},
        {"cmdMesh", [&]() { f.button("cmdMesh")->click(); }},
        {"cmdNew", [&]() { f.button("cmdNew")->click(); }},
    };
    // A hero is created first so that the hero-only commands cmdMesh and cmdNew are enabled.
    f.newHero();
    for (const auto &[name, run] : commands) {
        bool missed = false;
        QString title;
        // Each dialog is rejected as soon as its title is recorded.
        answerNextDialog(
            [&](QDialog *d) {
                title = d->windowTitle();
                d->reject();
            },
            &missed);
        run();
        // Waits until either the flag or a title appears, then requires that a dialog did open for
        // this command.
        QTRY_VERIFY2(missed || !title.isEmpty(), name);
        QVERIFY2(!missed, name);
    }
    // Opening and rejecting all of these windows leaves the hero unmodified.
    QVERIFY(!f.window->isWindowModified());

    // Send to DAT needs a hero name.
    f.edit("txtHeroName")->setText(QStringLiteral("   "));
    f.button("cmdSendToDAT")->click();
    QCOMPARE(f.desktop.lastMessage(), QStringLiteral("Hero Name is required"));

    // Mesh Install asks for a package; cancelling installs nothing.
    f.desktop.clear();
    f.find<QAction>("mnuNIFInstall")->trigger();
    QCOMPARE(f.desktop.choosers.size(), 1);
    QCOMPARE(f.desktop.choosers.first().title, QStringLiteral("Select Mesh pkg to install"));
    // The chooser gets two filter strings, a label and the matching patterns.
    QCOMPARE(f.desktop.choosers.first().filters,
             (QStringList{"Mesh packages (*.zip,*.rar,*.7z)", "*.ZIP;*.RAR;*.7Z"}));
    QVERIFY(f.desktop.messages.isEmpty());
}

void TestMainWindow::windowsFitAndResizeSensibly()
{
    // A 1366 x 768 screen, or 1920 x 1080 scaled to 150 %, leaves about
    // 1280 x 680 for a window with its frame, menus and the desktop's panels.
    const QSize screen(1280, 680);
    WindowFixture f;
    f.open();
    f.newHero();
    f.combo("cmbVoice")->setCurrentIndex(f.combo("cmbVoice")->count() - 8); // the longest item
    // The window's minimum size hint must fit the 1280 x 680 budget even with the longest voice
    // item shown.
    const QSize least = f.window->minimumSizeHint();
    QVERIFY2(
        least.width() <= screen.width() && least.height() <= screen.height(),
        qPrintable(
            QStringLiteral("main window needs %1 x %2").arg(least.width()).arg(least.height())));

    // The hero dialogs grow in width only.
    f.edit("txtMesh")->setText(QStringLiteral("library\\characters\\a\\a.nif"));
    // Discard answers the unsaved-changes question that the mesh edit can raise before the New
    // dialog.
    f.desktop.answers << DesktopServices::Answer::Discard;
    for (const char *command : {"cmdNewHero", "cmdSaveAs"}) {
        QSize hint;
        QSize largest;
        WindowFixture::clickInNextDialog("cmdCancel", [&](QDialog *d) {
            hint = d->minimumSizeHint();
            largest = d->maximumSize();
        });
        f.button(command)->click();
        QVERIFY2(hint.width() <= screen.width(), command);
        // A fixed height shows as a maximum height equal to the hint, while the maximum width has
        // to exceed the hint width.
        QVERIFY2(largest.height() == hint.height() && largest.width() > hint.width(), command);
    }

    // A taller settings dialog keeps its rows together: the wrapped labels do
    // not take the extra height.
    int labelHeight = 0;
    int lineHeight = 0;
    WindowFixture::clickInNextDialog("cmdCancel", [&](QDialog *d) {
        // The dialog is resized to 1000 x 800 and events are processed so that the layout applies
        // the new geometry before Label1 is measured.
        d->resize(1000, 800);
        QApplication::processEvents();
        auto *label = d->findChild<QLabel *>(QStringLiteral("Label1"));
        labelHeight = label->height();
        lineHeight = label->fontMetrics().height();
    });
    f.button("cmdSettings")->click();
    QVERIFY(lineHeight > 0);
    // Label1 must be at most three text lines tall, so the extra height goes to the space around
    // the rows rather than to the label.
    QVERIFY2(labelHeight <= 3 * lineHeight, qPrintable(QString::number(labelHeight)));
}

// QTEST_MAIN supplies main(), which creates the application and runs every slot; the .moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
