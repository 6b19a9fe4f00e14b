/*
 * Drives the mesh tool dialogs through their widgets with QtTest: the mesh chooser, the mesh
 * package installer, the NIF convert dialog and the program wait window. Each test starts from
 * init, which empties a temporary folder, points a fresh Settings at it and lays out a small Art
 * tree. The dialogs talk to RecordingServices instead of the desktop: tests queue folder, file and
 * message answers beforehand and afterwards compare the choosers and messages it recorded. Modal
 * dialogs are clicked through by a callback registered with answerNextDialog before the call that
 * opens them.
 */
#include "desktopservices.h"
#include "inifile.h"
#include "meshchooserdialog.h"
#include "meshinstallflow.h"
#include "meshtoolsdialogs.h"
#include "modaldialogs.h"
#include "nifconvertdialog.h"
#include "programwaitdialog.h"
#include "recordingservices.h"
#include "settings.h"
#include "testarchive.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace cw;
using namespace cw::test;

namespace
{

// Clicks the centre of the first item whose text matches exactly; with twice set it adds a press
// and a double click on the same spot. If no item matches, QVERIFY2 reports the text and returns
// from this helper only.
void clickItem(QListWidget *list, const QString &text, bool twice = false)
{
    const QList<QListWidgetItem *> items = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(text));
    const QPoint at = list->visualItemRect(items.first()).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice) {
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
}

// Item texts in display order, so the comparisons below also check how the lists are sorted.
QStringList texts(QListWidget *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

QStringList selected(QListWidget *list)
{
    QStringList result;
    for (QListWidgetItem *item : list->selectedItems())
        result << item->text();
    return result;
}

} // namespace

class MeshToolsUiTest : public QObject
{
    Q_OBJECT

private:
    // Emptied and recreated by init before each test; every path the tests use lies under it.
    QTemporaryDir mDir;
    Settings mSettings;
    // Takes the answers queued in folderAnswers, fileAnswers and answers and keeps the choosers
    // and messages for comparison; init replaces it so nothing carries over between tests.
    RecordingServices mDesktop;

    QString art() const { return mDir.filePath("Art"); }

private slots:
    void init()
    {
        QVERIFY(mDir.isValid());
        QDir(mDir.path()).removeRecursively();
        QDir().mkpath(mDir.path());
        mSettings = Settings();
        initSettingsPaths(mSettings, mDir.path(), mDir.path());
        mDesktop = RecordingServices();
        // Only subfolders are expected as characters: ace is listed and notes.txt is not, and the
        // three library folders are listed even though they hold no mesh.
        writeFile(art() + "/custom_characters/ace/character.nif", "n");
        writeFile(art() + "/custom_characters/notes.txt", "n");
        QDir().mkpath(art() + "/library/characters/zed");
        QDir().mkpath(art() + "/library/characters/alpha");
        QDir().mkpath(art() + "/library/characters/Minuteman");
    }

    void meshChooserFirstLoad()
    {
        MeshChooserDialog dialog(mSettings, mDesktop, "FF", "old\\mesh.nif");
        auto *path = child<QComboBox>(&dialog, "cmbMeshPath");
        QCOMPARE(dialog.objectName(), QString("meshes"));
        QCOMPARE(dialog.windowTitle(), QString("Select a Mesh File"));
        // With no folder remembered the path box starts empty, with four entries for FF and three
        // for FFv3R below, and both lists stay empty.
        QCOMPARE(path->currentText(), QString());
        QCOMPARE(path->count(), 4);
        QVERIFY(child<QListWidget>(&dialog, "lstCC")->count() == 0);
        QVERIFY(child<QListWidget>(&dialog, "lstLib")->count() == 0);
        QCOMPARE(child<QLineEdit>(&dialog, "txtMesh")->text(), QString("old\\mesh.nif"));

        MeshChooserDialog v3r(mSettings, mDesktop, "FFv3R", "");
        QCOMPARE(child<QComboBox>(&v3r, "cmbMeshPath")->count(), 3);
    }

    void meshChooserListsAndPaths_data()
    {
        QTest::addColumn<QString>("heroType");
        QTest::addColumn<QString>("customPath");
        QTest::newRow("FF") << "FF"
                            << "custom_characters\\ace\\character.nif";
        QTest::newRow("FFv3R") << "FFv3R"
                               << "library\\characters\\ace\\character.nif";
    }

    void meshChooserListsAndPaths()
    {
        QFETCH(QString, heroType);
        QFETCH(QString, customPath);
        // Stores the Art folder under the key of the game being tested, so the dialog finds it
        // when it opens.
        iniWrite(mSettings.settingsFile, "Freedom Force",
                 heroType == "FF" ? "FFMeshPath" : "FFv3RMeshPath", art());
        MeshChooserDialog dialog(mSettings, mDesktop, heroType, "");
        dialog.show();
        auto *custom = child<QListWidget>(&dialog, "lstCC");
        auto *library = child<QListWidget>(&dialog, "lstLib");
        auto *mesh = child<QLineEdit>(&dialog, "txtMesh");
        QCOMPARE(texts(custom), QStringList{"ace"});
        QCOMPARE(texts(library), QStringList({"alpha", "Minuteman", "zed"}));

        // A choice in one list clears the selection in the other, and the mesh field takes the
        // last choice with backslash separators.
        clickItem(custom, "ace");
        QCOMPARE(mesh->text(), customPath);
        clickItem(library, "zed");
        QCOMPARE(mesh->text(), QString("library\\characters\\zed\\character.nif"));
        QCOMPARE(selected(custom), QStringList());
        QCOMPARE(selected(library), QStringList{"zed"});

        // Another folder typed in refreshes the lists.
        child<QComboBox>(&dialog, "cmbMeshPath")->setEditText(mDir.filePath("nowhere"));
        QCOMPARE(custom->count() + library->count(), 0);
    }

    void meshChooserDoubleClickAcceptsAndRemembersTheFolder()
    {
        // Answer for the folder chooser that cmdFF_Mesh opens; the double click on alpha must then
        // accept the dialog.
        mDesktop.folderAnswers << art();
        std::optional<QString> chosen;
        answerNextDialog([](QDialog *dialog) {
            child<QPushButton>(dialog, "cmdFF_Mesh")->click();
            clickItem(child<QListWidget>(dialog, "lstLib"), "alpha", true);
            if (dialog->isVisible()) // not accepted: fail instead of hanging
                dialog->reject();
        });
        chosen = openMeshChooser(mSettings, mDesktop, "FF", "", nullptr);
        QVERIFY(chosen.has_value());
        QCOMPARE(*chosen, QString("library\\characters\\alpha\\character.nif"));
        // One chooser was opened, and the chosen folder is stored both in the settings file under
        // FFMeshPath and in mSettings, while the FFv3R path stays empty.
        QCOMPARE(mDesktop.choosers.size(), 1);
        QCOMPARE(mDesktop.choosers[0].title, QString("Select Art Folder"));
        QCOMPARE(iniRead(mSettings.settingsFile, "Freedom Force", "FFMeshPath"), art());
        QCOMPARE(mSettings.ffMeshPath, art());
        QCOMPARE(mSettings.ffv3rMeshPath, QString());

        // The next load shows the remembered folder.
        MeshChooserDialog again(mSettings, mDesktop, "FF", "");
        QCOMPARE(child<QComboBox>(&again, "cmbMeshPath")->currentText(), art());
    }

    void meshChooserCancelChangesNothing()
    {
        // A stored value that must survive: the folder browsed before Cancel must reach neither
        // the settings file nor mSettings.
        iniWrite(mSettings.settingsFile, "Freedom Force", "FFv3RMeshPath", "keep");
        mDesktop.folderAnswers << art();
        answerNextDialog([](QDialog *dialog) {
            child<QPushButton>(dialog, "cmdFF_Mesh")->click();
            child<QPushButton>(dialog, "cmdCancel")->click();
        });
        QVERIFY(!openMeshChooser(mSettings, mDesktop, "FFv3R", "", nullptr).has_value());
        QCOMPARE(iniRead(mSettings.settingsFile, "Freedom Force", "FFv3RMeshPath"),
                 QString("keep"));
        QCOMPARE(iniRead(mSettings.settingsFile, "Freedom Force", "FFMeshPath"), QString());
        QCOMPARE(mSettings.ffv3rMeshPath, QString());
    }

    void installTwoDroppedArchivesAndAskBeforeReplacing()
    {
        mSettings.meshInstall = mDir.filePath("install");
        mSettings.gameForMesh = "Freedom Force";
        QDir().mkpath(mSettings.meshInstall);
        // ace.zip holds a mesh and an ff_ mesh; installing for Freedom Force must leave the ff_
        // contents as ace/character.nif, as checked below.
        QVERIFY(
            writeArchive(mDir.filePath("ace.zip"), ArchiveFormat::Zip,
                         {file("ace/character.nif", "v3r"), file("ace/ff_character.nif", "ff")}));
        QVERIFY(writeArchive(mDir.filePath("bob.7z"), ArchiveFormat::SevenZip,
                             {file("bob/character.nif", "b")}));
        writeFile(mDir.filePath("broken.zip"), "not an archive");

        QStringList statuses;
        auto show = [&statuses](const QString &status) { statuses << status; };
        // The result lists the installed package names in drop order, and show receives one status
        // per installed package.
        QCOMPARE(installMeshPackages(mSettings, mDesktop,
                                     {mDir.filePath("ace.zip"), mDir.filePath("bob.7z")}, nullptr,
                                     show),
                 QStringList({"ace", "bob"}));
        QCOMPARE(statuses, QStringList({"ace installed", "bob installed"}));
        QCOMPARE(readAll(mSettings.meshInstall + "/ace/character.nif"), QByteArray("ff"));
        QVERIFY(mDesktop.messages.isEmpty());

        // Again: No keeps the installed mesh, Yes replaces it; a broken archive says why.
        writeFile(mSettings.meshInstall + "/ace/character.nif", "mine");
        // Answers are used in message order: No to replacing ace, Ok to the report on the broken
        // archive, Yes to replacing bob.
        mDesktop.answers << DesktopServices::Answer::No << DesktopServices::Answer::Ok
                         << DesktopServices::Answer::Yes;
        statuses.clear();
        installMeshPackages(
            mSettings, mDesktop,
            {mDir.filePath("ace.zip"), mDir.filePath("broken.zip"), mDir.filePath("bob.7z")},
            nullptr, show);
        QCOMPARE(readAll(mSettings.meshInstall + "/ace/character.nif"), QByteArray("mine"));
        QCOMPARE(statuses, QStringList{"bob installed"});
        // Three messages, in order: the replace question for ace, the unpack failure, then the
        // question for bob; only bob's replacement yields a status.
        QCOMPARE(mDesktop.messages.size(), 3);
        const auto &question = mDesktop.messages[0];
        QCOMPARE(question.title, QString("Capework"));
        QCOMPARE(question.text, QString("WARNING: Mesh for ace is already installed. Do you want "
                                        "to completely replace it?"));
        QCOMPARE(question.icon, DesktopServices::Icon::Warning);
        QCOMPARE(question.buttons, DesktopServices::Buttons::YesNo);
        QCOMPARE(question.defaultAnswer, DesktopServices::Answer::No);
        QVERIFY(mDesktop.messages[1].text.contains("broken.zip could not be unpacked"));
        QVERIFY(mDesktop.messages[2].text.contains("bob"));
    }

    void nifConvertRunsTheProgramsAndCloses()
    {
        const QString programs = mDir.filePath("program");
        QDir().mkpath(programs);
        // Each copied program writes its own path plus .log beside itself, so nifconvert.exe.log
        // below holds the working folder and the arguments the dialog passed.
        QVERIFY(QFile::copy(STANDIN_NIFCONVERT, programs + "/nifconvert.exe"));
        QVERIFY(QFile::copy(STANDIN_CHANGELIGHTING, programs + "/changelighting.exe"));
        // A space and quotes in the folder name: the log check below only matches if each path
        // reaches the program as one whole argument.
        const QString folder = mDir.filePath("art/my \"ace\"");
        writeFile(folder + "/character.nif", "nif");
        writeFile(folder + "/keyframes.kf", "kf");
        mSettings.nifConvert = mDir.filePath("art");
        // File answers for the NIF and KF choosers, in the order the two buttons are clicked.
        mDesktop.fileAnswers << folder + "/character.nif" << folder + "/keyframes.kf";

        NifConvertDialog dialog(mSettings, mDesktop, programs);
        QCOMPARE(dialog.windowTitle(), QString("NIF Convert"));
        child<QPushButton>(&dialog, "cmdNIFSource")->click();
        child<QPushButton>(&dialog, "cmdKFSource")->click();
        QCOMPARE(mDesktop.choosers[0].title, QString("Select NIF to convert"));
        QCOMPARE(mDesktop.choosers[0].startFolder, mDir.filePath("art"));
        QCOMPARE(mDesktop.choosers[0].filters, QStringList({"NIF Files (*.nif)", "*.NIF"}));
        // The second chooser starts in the folder of the first chosen file, not in the remembered
        // art folder.
        QCOMPARE(mDesktop.choosers[1].startFolder, folder);
        QCOMPARE(mDesktop.choosers[1].filters, QStringList({"Keyframe Files (*.kf)", "*.KF"}));
        child<QCheckBox>(&dialog, "chkLighting")->setChecked(true);
        child<QPushButton>(&dialog, "cmdOK")->click();

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // One word that it finished and what it wrote.
        QCOMPARE(mDesktop.messages.size(), 1);
        const QString done = mDesktop.messages.first().text;
        QVERIFY(done.startsWith("The NIF conversion has finished."));
        for (const char *file :
             {"/character.nif", "/keyframes.kf", "/ff_character.nif", "/ff_keyframes.kf"})
            QVERIFY2(done.contains(QDir::toNativeSeparators(folder + file)), qPrintable(done));
        QVERIFY(done.contains("lighting"));
        QCOMPARE(readAll(folder + "/ff_character.nif"), QByteArray("nif"));
        // Traced: the dialog keeps the original as ff_character.nif ("nif"), the converter writes
        // "CONVERTED:" plus that under the original name, and with lighting checked the lighting
        // program appends ":LIT".
        QCOMPARE(readAll(folder + "/character.nif"), QByteArray("CONVERTED:nif:LIT"));
        QCOMPARE(readAll(folder + "/keyframes.kf"), QByteArray("CONVERTED:kf"));
        const QByteArray log = readAll(programs + "/nifconvert.exe.log");
        // The keyframe pair comes last, the backup as a full path and the target as a bare name;
        // the converter writes that name into its working folder, so keyframes.kf only turns up
        // converted if it ran in the mesh folder.
        QVERIFY(
            log.contains(("arg=" + folder + "/ff_keyframes.kf\narg=keyframes.kf\nend").toUtf8()));
    }

    void programWaitWindowBlocksInputFromTheStart()
    {
        // A program that takes a moment; the window that started it must not
        // take a second click meanwhile, not even before the wait shows long.
        const QString script = mDir.filePath("slow.sh");
        // Half a second of sleep keeps the program running well past the 30 ms check below.
        writeFile(script, "#!/bin/sh\nsleep 0.5\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDialog owner;
        owner.show();
        bool blocked = false;
        // Fires 30 ms in, while runWithWaitDialog is still waiting, and requires the programWait
        // progress dialog to be visible, modal and the active modal widget already at that point.
        QTimer::singleShot(30, &owner, [&]() {
            auto *waiting = owner.findChild<QProgressDialog *>("programWait");
            blocked = waiting && waiting->isVisible() && waiting->isModal() &&
                      QApplication::activeModalWidget() == waiting;
        });
        const ProgramResult result =
            runWithWaitDialog({script, {}, mDir.path()}, "Running", &owner);
        QVERIFY(result.started);
        // blocked stays false if the timer did not fire during the wait or found no modal wait
        // window.
        QVERIFY(blocked);
    }

    void nifConvertReportsAndKeepsTheFilesWhenTheFieldIsEmpty()
    {
        writeFile(mDir.filePath("art/character.nif"), "nif");
        // The program folder does not exist and no file answer is queued, so the chooser below
        // returns nothing.
        NifConvertDialog dialog(mSettings, mDesktop, mDir.filePath("program"));
        dialog.show();
        child<QPushButton>(&dialog, "cmdNIFSource")->click(); // cancelled: the field stays empty
        QCOMPARE(child<QLineEdit>(&dialog, "txtNIFsource")->text(), QString());
        child<QPushButton>(&dialog, "cmdOK")->click();
        // One message reports the empty field, the dialog stays open, and no ff_ backup appears
        // beside character.nif.
        QCOMPARE(mDesktop.messages.size(), 1);
        QVERIFY(dialog.isVisible());
        QCOMPARE(QDir(mDir.filePath("art")).entryList(QDir::Files), QStringList{"character.nif"});
    }
};

QTEST_MAIN(MeshToolsUiTest)
#include "meshtools_ui_test.moc"
