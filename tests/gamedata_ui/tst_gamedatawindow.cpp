/*
 * Tests GameDataWindow, a read-only browser over a DAT folder's characters, powers, objects and
 * res databases. initTestCase builds one folder for every test by sending two heroes through
 * sendHeroToDat and writing one foreign res record. Each test makes its own window and loads that
 * folder, then reads list row counts and the txtRecord text through objectName lookups.
 * databaseBytes compares the four files before and after browsing to show nothing was written. The
 * import tests check that the chosen hero reaches the handler, and through the main window's
 * action, the editor.
 */
#include "datfixture.h"
#include "gamedatatab.h"
#include "gamedatawindow.h"
#include "mainwindowfixture.h"
#include "sendtodat.h"
#include "zelgdbmlibrary.h"

#include <QAction>
#include <QListView>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

namespace cw
{

using namespace cw::testing;

class GameDataWindowTest : public QObject
{
    Q_OBJECT

private:
    // The folder lives as long as the test object, so the DAT folder built once in initTestCase
    // serves every later test.
    QTemporaryDir mTemp;
    QString mDat;
    Settings mSettings;
    RecordingServices mDesktop;
    // The library is searched for in ZELGDBM_DIR, a path supplied to the build.
    ZelgdbmLibrary mLibrary{QStringList{QStringLiteral(ZELGDBM_DIR)}};

    // The four database files joined in a fixed order. Equal results before and after browsing
    // show that no file changed.
    QByteArray databaseBytes() const
    {
        QByteArray all;
        for (const char *name : {"characters.dat", "powers.dat", "objects.dat", "res.dat"})
            all += readAll(QDir(mDat).filePath(QLatin1String(name)));
        return all;
    }

    // A missing child is logged by name before null is returned, so a renamed widget is named in
    // the test output.
    template <typename T> static T *child(QWidget *window, const char *name)
    {
        T *found = window->findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning("no child %s", name);
        return found;
    }

    // Counts the rows the view's model holds, which are the rows left after the list's filter.
    static int rows(QWidget *window, const char *list)
    {
        return child<QListView>(window, list)->model()->rowCount();
    }

    // Takes the first exact DisplayRole match from row 0. When nothing matches, QVERIFY2 records
    // the failure and returns from select only, leaving the selection as it was.
    static void select(QWidget *window, const char *list, const QString &text)
    {
        auto *view = child<QListView>(window, list);
        const QModelIndexList found = view->model()->match(
            view->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(text));
        view->setCurrentIndex(found.first());
    }

    static QString shown(QWidget *window)
    {
        return child<QPlainTextEdit>(window, "txtRecord")->toPlainText();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(mTemp.isValid());
        mDat = mTemp.filePath(QStringLiteral("Data"));
        makeDatFolder(mDat);
        // Two powers for Minute Man and one for Iron Lady give the three power keys, and two
        // heroes give the two character keys counted later.
        HeroRecord mm = makeHero(QStringLiteral("Minute Man"), HeroType::FF);
        mm.setPowerSlot(1, makePower("Punch", PowerKind::Melee));
        mm.setPowerSlot(2, makePower("Eye Beam", PowerKind::Ranged, RangedSubKind::Beam));
        HeroRecord lady = makeHero(QStringLiteral("Iron Lady"), HeroType::FFv3R);
        lady.setPowerSlot(1, makePower("Iron Punch", PowerKind::Melee));
        // The prefix starts each power key, giving keys such as "MM Punch" and "IL Iron Punch"
        // used by later tests. v3r chooses the game each hero is sent for.
        for (const auto &[hero, name, prefix, v3r] : {std::tuple{mm, "Minute Man", "MM", false},
                                                      std::tuple{lady, "Iron Lady", "IL", true}}) {
            SendToDatRequest request;
            request.datFolder = mDat;
            request.dialogHeroName = QLatin1String(name);
            request.mainHeroName = QLatin1String(name);
            request.prefix = QLatin1String(prefix);
            request.templateClass = QStringLiteral("GAME_OBJ_HERO");
            request.v3r = v3r;
            QVERIFY(sendHeroToDat(mLibrary, hero, request).succeeded());
        }
        // A record of another program: shown as hex.
        QCOMPARE(mLibrary.write(QDir(mDat).filePath(QStringLiteral("res.dat")), "sound_boom",
                                "RIFF~~~~WAVEUDT~"),
                 0);
    }

    void listsFilterAndCount()
    {
        GameDataWindow window(mSettings, mDesktop, mLibrary, {});
        window.loadFolder(mDat);
        QCOMPARE(rows(&window, "lstCharacters"), 2);
        QCOMPARE(rows(&window, "lstPowers"), 3);
        QCOMPARE(rows(&window, "lstRes"), 3);
        QCOMPARE(child<QLabel>(&window, "lblCountPowers")->text(), QStringLiteral("3 keys"));

        // "PUNCH" keeps "MM Punch" and "IL Iron Punch", 2 of 3 keys, so the filter ignores case.
        // The count label switches to the "N of M keys" form while filtered.
        QTest::keyClicks(child<QLineEdit>(&window, "txtFilterPowers"), QStringLiteral("PUNCH"));
        QCOMPARE(rows(&window, "lstPowers"), 2);
        QCOMPARE(child<QLabel>(&window, "lblCountPowers")->text(), QStringLiteral("2 of 3 keys"));
        // The typed text is added to the filter, giving "PUNCH x", which matches no key. Clearing
        // the box brings back all 3.
        QTest::keyClicks(child<QLineEdit>(&window, "txtFilterPowers"), QStringLiteral(" x"));
        QCOMPARE(rows(&window, "lstPowers"), 0);
        child<QLineEdit>(&window, "txtFilterPowers")->clear();
        QCOMPARE(rows(&window, "lstPowers"), 3);
    }

    void recordsAreDecodedFieldByFieldOrAsHex()
    {
        const QByteArray before = databaseBytes();
        GameDataWindow window(mSettings, mDesktop, mLibrary, {});
        window.loadFolder(mDat);
        // Character keys use underscores where the hero name has spaces. Selecting one shows the
        // hero and its powers decoded, with each power's key, strings, stats and records.
        select(&window, "lstCharacters", QStringLiteral("Minute_Man"));
        QString text = shown(&window);
        QVERIFY2(text.contains(QLatin1String("Hero \"Minute Man\" (FF)")), qPrintable(text));
        QVERIFY(text.contains(QLatin1String("1. Punch (melee), key \"MM Punch\"")));
        QVERIFY(text.contains(QLatin1String("  Minute Man_01, Minute Man")));
        QVERIFY(text.contains(QLatin1String("  MM Eye Beam_desc_01, Eye Beam description")));
        QVERIFY(text.contains(QLatin1String("level 1")));
        QVERIFY(text.contains(QLatin1String("  306  strength          4")));
        QVERIFY(text.contains(QLatin1String("Power record \"MM Eye Beam\"")));
        QVERIFY(text.contains(QLatin1String("Portrait record\n")));
        QVERIFY(child<QPushButton>(&window, "cmdImport")->isEnabled() == false); // no handler

        select(&window, "lstPowers", QStringLiteral("IL Iron Punch"));
        text = shown(&window);
        // Power records are shown one field per line: offset, field name, then value.
        QVERIFY2(text.contains(QLatin1String("  132  kindCode          1")), qPrintable(text));
        select(&window, "lstObjects", QStringLiteral("Iron_Lady"));
        QVERIFY(shown(&window).contains(QLatin1String("   30  mesh              \"library")));
        QVERIFY(shown(&window).contains(QLatin1String("pickupDistance    2.9")));
        select(&window, "lstRes", QStringLiteral("animportrait_Iron_Lady"));
        QVERIFY(shown(&window).contains(QLatin1String("head.nif")));
        select(&window, "lstRes", QStringLiteral("sound_boom"));
        text = shown(&window);
        // A record the editor does not recognise is shown with a note and an offset-prefixed hex
        // dump of its bytes.
        QVERIFY2(text.contains(QLatin1String("not a record the editor writes")), qPrintable(text));
        QVERIFY(text.contains(QLatin1String("000000  52 49 46 46 00 00 00 00 57 41 56 45")));
        QCOMPARE(databaseBytes(), before); // read-only
    }

    // The handler returns true. Importing then passes the hero's name and game to it and closes
    // the window as Accepted.
    void importHandsTheHeroOverAndCloses()
    {
        QList<HeroImport> imported;
        GameDataWindow window(mSettings, mDesktop, mLibrary, [&](const HeroImport &hero) {
            imported << hero;
            return true;
        });
        window.loadFolder(mDat);
        select(&window, "lstCharacters", QStringLiteral("Iron_Lady"));
        auto *import = child<QPushButton>(&window, "cmdImport");
        QVERIFY(import->isEnabled());
        import->click();
        QCOMPARE(imported.size(), 1);
        QCOMPARE(imported.first().name, QStringLiteral("Iron Lady"));
        QCOMPARE(imported.first().type, HeroType::FFv3R);
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }

    void missingFolderAndLibraryAreSaid()
    {
        // A library looked for only in a folder that does not exist, under a name that is not
        // installed, so loading it fails.
        ZelgdbmLibrary missing{QStringList{mTemp.filePath(QStringLiteral("nowhere"))},
                               QStringLiteral("zelgdbm_not_installed")};
        GameDataWindow window(mSettings, mDesktop, missing, {});
        window.loadFolder(mDat);
        QVERIFY(child<QLabel>(&window, "lblStatus")
                    ->text()
                    .startsWith(QLatin1String("The database library zelgdbm could not be loaded")));
        // Without the library the status says so and the lists stay empty. A folder that does not
        // exist is reported in the count label instead.
        QCOMPARE(rows(&window, "lstCharacters"), 0);
        window.loadFolder(mTemp.filePath(QStringLiteral("none")));
        QCOMPARE(child<QLabel>(&window, "lblCountCharacters")->text(),
                 QStringLiteral("DAT Files Folder does not exist"));

        // A folder typed into the box loads when Enter is pressed; the window stays open.
        GameDataWindow typed(mSettings, mDesktop, mLibrary, {});
        // The window is shown so the key press reaches the combo box's line edit.
        typed.show();
        auto *box = child<QComboBox>(&typed, "cmbDATPath");
        box->setEditText(mDat);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(rows(&typed, "lstCharacters"), 2);
        QVERIFY(typed.isVisible());
        // mSettings is shared by all tests, so the path loaded here stays in it afterwards.
        QCOMPARE(mSettings.datPath, mDat);
    }

    // File > Import Hero From DAT ...: the hero arrives unsaved in the main window.
    void mainWindowTakesTheImportedHero()
    {
        WindowFixture fixture;
        // datPath is set both before and after open(), so it is mDat when the action runs.
        fixture.state.settings.datPath = mDat;
        MainWindow *main = fixture.open();
        fixture.state.settings.datPath = mDat;
        auto *action = main->findChild<QAction *>(QStringLiteral("actionImportFromDat"));
        QVERIFY(action);
        bool missed = false;
        // The answer selects Minute_Man in the characters tab and clicks Import. It rejects the
        // dialog only if the import left it open, so the action's event loop still ends. missed
        // must stay false, meaning the answer ran.
        answerNextDialog(
            [&](QDialog *dialog) {
                auto *window = qobject_cast<GameDataWindow *>(dialog);
                QVERIFY(window);
                window->tab(DatFile::Characters)->selectKey("Minute_Man");
                window->findChild<QPushButton *>(QStringLiteral("cmdImport"))->click();
                if (dialog->isVisible())
                    dialog->reject();
            },
            &missed);
        action->trigger();
        QVERIFY(!missed);
        QCOMPARE(fixture.edit("txtHeroName")->text(), QStringLiteral("Minute Man"));
        QCOMPARE(fixture.find<QLineEdit>("txtHeroType")->text(), QStringLiteral("FF"));
        // The first two power entries must be the imported powers, in slot order.
        QCOMPARE(fixture.powerEntries().mid(0, 2),
                 (QStringList{QStringLiteral("Punch"), QStringLiteral("Eye Beam")}));
        QVERIFY(main->hasUnsavedChanges());
        QCOMPARE(fixture.state.hero.name(), QStringLiteral("Minute Man"));
    }
};

} // namespace cw

QTEST_MAIN(cw::GameDataWindowTest)
#include "tst_gamedatawindow.moc"
