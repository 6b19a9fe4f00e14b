// What players expect of a desktop editor: commands that read the window
// after their save, the FF AI class, a Save As that fails or cannot name its
// file, the report equal to capework-cli's, the Open dialog's focus, the
// title, Recent Heroes, dropped files, undo and redo, and the status line.
#include "clirunner.h"
#include "heroundo.h"
#include "mainwindowfixture.h"
#include "textcodec.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QUndoStack>

using namespace cw;
using namespace cw::testing;

// Each slot builds its own WindowFixture; initTestCase redirects the home and config folders once
// for all of them.
class TestDesktopEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sendToTextReadsTheWindowAfterItsSave();
    void ffHeroesUseTheGenericHeroAi();
    void failedSaveAsKeepsTheHeroAsItWas();
    void cliReportEqualsSendToText();
    void openDialogStartsOnTheHeroList();
    void titleRecentHeroesAndDroppedFiles();
    void undoAndRedoEveryChange();
    void versionAndHelpNeedNoDisplay();

private:
    QTemporaryDir mHome; // the reports go to this home folder

    // Writes the hero with a zeroed tail and only warns on failure. It returns the path either
    // way, so the call can feed a variable directly.
    static QString writeHero(const QString &file, const HeroRecord &hero, HeroType type)
    {
        QString error;
        if (!writeHeroFile(file, hero, type, QByteArray(HeroRecord::TailSize, 0), &error))
            qWarning() << error;
        return file;
    }
    // An FFv3R hero with a melee power, a cone and a beam.
    static HeroRecord triHero()
    {
        HeroRecord hero;
        hero.setName(QStringLiteral("Tri"));
        hero.setMesh(QStringLiteral("library\\characters\\tri\\tri.nif"));
        hero.setPowerSlot(1, makePower(QStringLiteral("Punch"), 1));
        // The cone: converting this hero to FF removes this power, which several tests check.
        hero.setPowerSlot(2, makePower(QStringLiteral("Breath"), 2, 4));
        hero.setPowerSlot(3, makePower(QStringLiteral("Zap"), 2, 1));
        return hero;
    }
    // Delivers the drag-enter and then the drop synchronously with sendEvent, so the effects can
    // be checked as soon as the call returns.
    static void drop(QWidget *window, const QStringList &files)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &file : files)
            urls << QUrl::fromLocalFile(file);
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(window, &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
    }
};

// HOME and XDG_CONFIG_HOME point into mHome, so reports and anything the program keeps in the
// user's home or config folder stay inside this run.
void TestDesktopEditor::initTestCase()
{
    QVERIFY(mHome.isValid());
    qputenv("HOME", QFile::encodeName(mHome.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(mHome.filePath(QStringLiteral("config"))));
}

void TestDesktopEditor::sendToTextReadsTheWindowAfterItsSave()
{
    WindowFixture f;
    const QString source = writeHero(QDir(f.heroFolder()).filePath(QStringLiteral("Tri.hero")),
                                     triHero(), HeroType::FFv3R);
    f.open();
    f.openHero(source);
    // Renamed and without a weight: the silent save asks where to, and there
    // the game becomes FF, which removes the cone.
    f.edit("txtHeroName")->setText(QStringLiteral("Frosty"));
    f.edit("txtWeight")->clear();
    // The Save As dialog raised by the save has its game button switched to FF and the conversion
    // answered with Convert; Ok then saves.
    WindowFixture::clickInNextDialog("cmdOk", [](QDialog *d) {
        d->findChild<QPushButton *>(QStringLiteral("cmdHeroType"))->click();
        WindowFixture::clickInNextDialog("cmdConvert");
    });
    // Send to Text saves first, and that save is what raises the Save As dialog queued above.
    f.find<QAction>("mnuSendToText")->trigger();

    // The report is named after the saved hero, Frosty, not after the file that was opened, Tri.
    const QString report = QDir(mHome.path()).filePath(QStringLiteral("Frosty.txt"));
    const QByteArray text = f.readFile(report);
    // On failure the recorded messages are printed to show why no report appeared.
    QVERIFY2(!text.isEmpty(), qPrintable(f.desktop.messageTexts().join(QLatin1Char('|'))));
    QVERIFY(text.contains(" Hero File: Frosty\r\n"));
    QVERIFY(text.contains("     File Type:    FF\r\n"));
    // The emptied weight box was saved as 170 pounds.
    QVERIFY(text.contains("     Weight (lbs): 170\r\n"));
    QVERIFY(!text.contains("Breath"));
    QVERIFY(!QFileInfo::exists(QDir(mHome.path()).filePath(QStringLiteral("Tri.txt"))));
    // Only the report is handed to the desktop to open.
    QCOMPARE(f.desktop.openedDocuments, QStringList{report});

    // The status line says where the report went; its button opens the folder.
    QVERIFY(f.find<QLabel>("lblStatusMsg")->text().contains(QDir::toNativeSeparators(report)));
    QPushButton *openFolder = f.button("cmdOpenReportFolder");
    QVERIFY(openFolder->isVisible());
    openFolder->click();
    // The button opens the report's own folder.
    QCOMPARE(f.desktop.openedDocuments.last(), QFileInfo(report).absolutePath());

    // A mesh install that is refused clears what the status line said.
    f.desktop.clear();
    // missing.zip is never created, so the drop is refused.
    drop(f.window.get(), {f.path(QStringLiteral("missing.zip"))});
    QCOMPARE(f.find<QLabel>("lblStatusMsg")->text(), QString());
    QVERIFY(!openFolder->isVisible());
}

void TestDesktopEditor::ffHeroesUseTheGenericHeroAi()
{
    WindowFixture f;
    HeroRecord hero = triHero();
    // An AI class that the FF copy must not keep and the FFv3R copy keeps.
    hero.setAiClass(QStringLiteral("CCenturionSpearman"));
    const QString ff =
        writeHero(QDir(f.heroFolder()).filePath(QStringLiteral("Tri.hero")), hero, HeroType::FF);
    const QString v3r =
        writeHero(QDir(f.heroFolder()).filePath(QStringLiteral("Vee.hero")), hero, HeroType::FFv3R);
    f.open();
    f.openHero(ff);
    QComboBox *ai = f.combo("cmbAI");
    QCOMPARE(ai->currentText(), QStringLiteral("CGenericHero"));
    QVERIFY(!ai->isEnabled());
    QVERIFY(ai->toolTip().contains(QStringLiteral("generic hero AI")));
    f.button("cmdSave")->click();
    // The 30-byte AI field on disk holds the 12 characters of CGenericHero followed by 18 zero
    // bytes.
    QCOMPARE(f.readFile(ff).mid(HeroOffset::aiClass, 30),
             QByteArray("CGenericHero") + QByteArray(18, '\0'));

    // An FFv3R hero chooses its AI.
    f.openHero(v3r);
    QVERIFY(ai->isEnabled());
    QCOMPARE(ai->currentText(), QStringLiteral("CCenturionSpearman"));
    QVERIFY(ai->toolTip().isEmpty());
}

void TestDesktopEditor::failedSaveAsKeepsTheHeroAsItWas()
{
    WindowFixture f;
    const QString source = writeHero(QDir(f.heroFolder()).filePath(QStringLiteral("Tri.hero")),
                                     triHero(), HeroType::FFv3R);
    f.open();
    f.openHero(source);
    const QByteArray before = f.readFile(source);

    // A folder below a plain file cannot hold the new file, for any user.
    QVERIFY(test::putFile(f.path(QStringLiteral("plain")), "x"));
    const QString badFolder = f.path(QStringLiteral("plain/heroes"));
    // Asks for a new folder, a new name and the FF game; the conversion is accepted, so only the
    // write itself fails.
    WindowFixture::clickInNextDialog("cmdOk", [&](QDialog *d) {
        d->findChild<QComboBox *>(QStringLiteral("cmbHeroPath"))->setEditText(badFolder);
        d->findChild<QLineEdit *>(QStringLiteral("txtHeroName"))->setText(QStringLiteral("Ice"));
        d->findChild<QPushButton *>(QStringLiteral("cmdHeroType"))->click();
        WindowFixture::clickInNextDialog("cmdConvert");
    });
    f.button("cmdSaveAs")->click();
    // The failure is reported as a warning, and the path, name, game, powers, slot 2 and title all
    // still show the FFv3R Tri.
    QCOMPARE(f.desktop.messages.last().icon, DesktopServices::Icon::Warning);
    QCOMPARE(f.state.heroFilePath, source);
    QCOMPARE(f.edit("txtHeroName")->text(), QStringLiteral("Tri"));
    QCOMPARE(f.edit("txtHeroType")->text(), QStringLiteral("FFv3R"));
    QCOMPARE(f.powerEntries(), (QStringList{"Punch", "Breath", "Zap"}));
    QVERIFY(f.state.hero.slotInUse(2));
    // "[*]" is where Qt shows the modified mark in the title.
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Tri.hero[*] - Capework"));

    // The next Save writes the earlier file, without a dialog.
    f.desktop.clear();
    bool missed = false;
    WindowFixture::expectNoDialog(&missed);
    f.button("cmdSave")->click();
    QTRY_VERIFY(missed);
    QCOMPARE(f.desktop.lastMessage(), QStringLiteral("Hero Data has been saved"));
    // The file keeps its earlier size, so it was not written as the converted FF hero.
    QCOMPARE(f.readFile(source).size(), before.size());

    // A name that no file can carry is told before anything is tried.
    const QStringList bad = {"Fro/sty",  "Fro\\sty", "Fro:sty", "Fro*sty", "Fro?sty",
                             "Fro\"sty", "Fro<sty",  "Fro>sty", "Fro|sty"};
    // For each character, Ok leaves the dialog open with exactly one message about naming; the
    // queued Cancel then closes it.
    for (const QString &name : bad) {
        f.desktop.clear();
        bool stayedOpen = false;
        WindowFixture::clickInNextDialog("cmdCancel", [&](QDialog *d) {
            d->findChild<QLineEdit *>(QStringLiteral("txtHeroName"))->setText(name);
            d->findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
            stayedOpen = d->isVisible();
        });
        f.button("cmdSaveAs")->click();
        QVERIFY2(stayedOpen, qPrintable(name));
        QCOMPARE(f.desktop.messages.size(), 1);
        QVERIFY2(f.desktop.lastMessage().contains(QStringLiteral("cannot name a file")),
                 qPrintable(f.desktop.lastMessage()));
    }
    QCOMPARE(f.state.heroFilePath, source);
}

void TestDesktopEditor::cliReportEqualsSendToText()
{
    // The "armored" display name maps to the "armoured" code, for a hero whose attributes come in
    // another case or are not listed at all.
    WindowFixture f(true, "heavy hitter,heavy hitter\r\n"
                          "acid blood FFX,acidblood\r\n"
                          "armored,armoured\r\n");
    HeroRecord hero = triHero();
    hero.setName(QStringLiteral("Plated"));
    // Stored in upper case, yet reported as "acid blood FFX", so codes are matched without regard
    // to case.
    hero.setAttribute(1, QStringLiteral("ACIDBLOOD"));
    hero.setAttribute(2, QStringLiteral("armoured"));
    // An attribute missing from the list; the window and the command-line tool must handle it
    // alike.
    hero.setAttribute(3, QStringLiteral("not in the list"));
    hero.setVoice(QStringLiteral("AL"));
    hero.setAiClass(QStringLiteral("CFiery"));
    const QString file = writeHero(QDir(f.heroFolder()).filePath(QStringLiteral("Plated.hero")),
                                   hero, HeroType::FFv3R);
    f.open();
    f.openHero(file);
    f.find<QAction>("mnuSendToText")->trigger();
    const QByteArray shown = f.readFile(QDir(mHome.path()).filePath(QStringLiteral("Plated.txt")));
    // Each attribute line is its display name, padded with spaces.
    QVERIFY(shown.contains("     acid blood FFX                \r\n"));
    QVERIFY(shown.contains("     armored                       \r\n"));

    // Runs the command-line tool on the same file and attribute list; its standard output must
    // match the window's report byte for byte.
    const test::CliRun run = test::runCli(
        {QStringLiteral("report"), file, QStringLiteral("--attrib"), f.state.settings.attribFile});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, shown);
}

void TestDesktopEditor::openDialogStartsOnTheHeroList()
{
    WindowFixture f;
    // Two heroes, so the list has more than one row to start on.
    writeHero(QDir(f.heroFolder()).filePath(QStringLiteral("b.hero")), triHero(), HeroType::FF);
    writeHero(QDir(f.heroFolder()).filePath(QStringLiteral("A.hero")), triHero(), HeroType::FF);
    f.open();
    QString focused;
    int row = -1;
    WindowFixture::clickInNextDialog("cmdCancel", [&](QDialog *d) {
        // Read inside the callback while the dialog is showing, since the dialog is gone once the
        // click returns.
        focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
        row = d->findChild<QListWidget *>(QStringLiteral("lstHeroes"))->currentRow();
        // The folder chooser starts in the folder the box names.
        d->findChild<QPushButton *>(QStringLiteral("cmdFF_Hero"))->click();
    });
    f.button("cmdOpen")->click();
    QCOMPARE(focused, QStringLiteral("lstHeroes"));
    QCOMPARE(row, 0);
    // Exactly one folder chooser opens, started in the hero folder, and the stored hero path still
    // names that folder.
    QCOMPARE(f.desktop.choosers.size(), 1);
    QCOMPARE(f.desktop.choosers.first().startFolder, f.heroFolder());
    QCOMPARE(f.state.settings.heroPath, f.heroFolder());
}

void TestDesktopEditor::titleRecentHeroesAndDroppedFiles()
{
    WindowFixture f;
    QStringList files;
    // Nine heroes, one more than Recent Heroes keeps.
    for (int i = 1; i <= 9; ++i) {
        HeroRecord hero = triHero();
        hero.setName(QStringLiteral("Hero%1").arg(i));
        files << writeHero(QDir(f.heroFolder()).filePath(QStringLiteral("Hero%1.hero").arg(i)),
                           hero, HeroType::FFv3R);
    }
    f.open();
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Capework[*]"));
    QCOMPARE(f.find<QAction>("mnuExit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu *recent = f.window->findChild<QMenu *>(QStringLiteral("mnuRecentHeroes"));
    QVERIFY(recent && recent->actions().isEmpty());

    for (const QString &file : files)
        QVERIFY(f.window->openHeroFile(file));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Hero9.hero[*] - Capework"));
    // An unsaved change, so picking a recent hero has something to ask about.
    f.combo("cmbStrength")->setCurrentIndex(3);
    QVERIFY(f.window->isWindowModified()); // shown as "Hero9.hero* - Capework"

    // The last eight, newest first; the ninth oldest fell off.
    QCOMPARE(recent->actions().size(), 8);
    QVERIFY(recent->actions().first()->text().endsWith(QStringLiteral("Hero9.hero")));
    QVERIFY(recent->actions().last()->text().endsWith(QStringLiteral("Hero2.hero")));

    // Picking one asks about the unsaved change, then opens it.
    f.desktop.answers = {DesktopServices::Answer::Discard};
    // Index 2 is Hero7, because the list runs Hero9, Hero8, Hero7 and so on.
    recent->actions().at(2)->trigger(); // Hero7
    QCOMPARE(f.edit("txtHeroName")->text(), QStringLiteral("Hero7"));
    // Opening a hero moves it to the top of the list.
    QVERIFY(recent->actions().first()->text().endsWith(QStringLiteral("Hero7.hero")));

    // A hero whose file is gone leaves the list with a word.
    QVERIFY(QFile::remove(files.at(4))); // Hero5
    f.desktop.clear();
    QAction *gone = nullptr;
    for (QAction *a : recent->actions())
        if (a->text().endsWith(QStringLiteral("Hero5.hero")))
            gone = a;
    QVERIFY(gone);
    gone->trigger();
    QVERIFY(f.desktop.lastMessage().contains(QStringLiteral("removed from Recent Heroes")));
    // Eight entries less Hero5 leaves seven, and the hero shown is still Hero7.
    QCOMPARE(recent->actions().size(), 7);
    QCOMPARE(f.edit("txtHeroName")->text(), QStringLiteral("Hero7"));

    // The list outlives the window.
    f.window.reset();
    f.open();
    recent = f.window->findChild<QMenu *>(QStringLiteral("mnuRecentHeroes"));
    QCOMPARE(recent->actions().size(), 7);

    // A dropped hero file opens.
    drop(f.window.get(), {files.at(0)});
    QCOMPARE(f.edit("txtHeroName")->text(), QStringLiteral("Hero1"));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Hero1.hero[*] - Capework"));
}

void TestDesktopEditor::undoAndRedoEveryChange()
{
    WindowFixture f;
    const QString source = writeHero(QDir(f.heroFolder()).filePath(QStringLiteral("Tri.hero")),
                                     triHero(), HeroType::FFv3R);
    f.open();
    // The window must be active so the key clicks below reach it.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.openHero(source);
    QUndoStack *steps = f.window->undo().stack();
    QAction *undo = f.find<QAction>("mnuUndo");
    QAction *redo = f.find<QAction>("mnuRedo");
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    // The state right after opening, which undoing every step must return to.
    const HeroSnapshot opened = f.window->undo().capture();

    // Typing in one box is one step; each other change is one more.
    f.edit("txtHeroName")->setText(QStringLiteral("T"));
    f.edit("txtHeroName")->setText(QStringLiteral("Tr2"));
    f.combo("cmbStrength")->setCurrentIndex(4);
    f.combo("cmbAttrib1")->setCurrentIndex(2);
    f.powers()->setCurrentRow(0);
    // Yes confirms removing the power.
    f.desktop.answers = {DesktopServices::Answer::Yes};
    f.button("cmdRemove")->click();
    f.powers()->setCurrentRow(2);
    f.button("cmdUp")->click();
    // Five steps: the name (two edits merged), strength, attribute, the removal and the move up.
    QCOMPARE(steps->count(), 5);
    QVERIFY(f.window->isWindowModified());
    QCOMPARE(undo->text(), QStringLiteral("&Undo Powers"));
    const HeroSnapshot changed = f.window->undo().capture();

    // Ctrl+Z outside a text box undoes a step of the hero.
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.combo("cmbSpeed")->setFocus();
    // One undo moves the stack index from 5 to 4.
    QTest::keyClick(f.combo("cmbSpeed"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(steps->index(), 4);
    // Inside a text box the box's own undo takes the keys.
    f.edit("txtMesh")->setFocus();
    QTest::keyClick(f.edit("txtMesh"), Qt::Key_Z, Qt::ControlModifier);
    // Still 4: the line edit took Ctrl+Z for its own text.
    QCOMPARE(steps->index(), 4);

    // Undoes every step, back to the opened snapshot; the window then counts as unmodified.
    while (undo->isEnabled())
        undo->trigger();
    QVERIFY(f.window->undo().capture().sameContent(opened));
    QCOMPARE(f.powerEntries(), (QStringList{"Punch", "Breath", "Zap"}));
    QCOMPARE(f.edit("txtHeroName")->text(), QStringLiteral("Tri"));
    QVERIFY(!f.window->isWindowModified()); // back at the saved state

    while (redo->isEnabled())
        redo->trigger();
    QVERIFY(f.window->undo().capture().sameContent(changed));
    QCOMPARE(f.combo("cmbStrength")->currentIndex(), 4);
    QVERIFY(f.window->isWindowModified());

    // A save is the new saved state; undo leaves it, redo comes back.
    f.desktop.answers = {};
    // The hero was renamed, so Save turns into Save As, whose dialog is answered with Ok.
    WindowFixture::clickInNextDialog("cmdOk"); // renamed: Save As
    f.button("cmdSave")->click();
    QVERIFY(!f.window->isWindowModified());
    // One undo leaves the saved state and one redo returns to it.
    undo->trigger();
    QVERIFY(f.window->isWindowModified());
    redo->trigger();
    QVERIFY(!f.window->isWindowModified());
}

void TestDesktopEditor::versionAndHelpNeedNoDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With every display variable removed, no GUI can start, so both options must succeed without
    // one.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    for (const char *option : {"--version", "--help"}) {
        QProcess program;
        program.setProcessEnvironment(env);
        // CAPEWORK is a string macro naming the program to run.
        program.start(QStringLiteral(CAPEWORK), {QLatin1String(option)});
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitCode(), 0);
        const QByteArray out = program.readAllStandardOutput();
        if (qstrcmp(option, "--version") == 0)
            QCOMPARE(out.trimmed(), QByteArray("capework " CW_VERSION));
        else
            QVERIFY2(out.contains("FILE.hero"), out.constData());
    }
}

QTEST_MAIN(TestDesktopEditor)
#include "tst_desktopeditor.moc"
