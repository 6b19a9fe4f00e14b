/*
 * Tests BatchConvertDialog by finding its widgets by object name, clicking them, and checking what
 * mDesktop recorded: the messages shown, the folder choosers opened and the documents opened. The
 * tests also check the files written and the settings file. init rebuilds the temporary folder
 * before every test. The src folder gets an FF hero, an FFv3R hero and a file too short to be a
 * hero. The dst folder gets one FF hero, and both folders are stored in the settings file. Each
 * test then builds its own dialog, so it starts from those folders. Answers for choosers and
 * questions are queued in mDesktop before the click that needs them.
 */
#include "batchconvertdialog.h"
#include "herorecord.h"
#include "inifile.h"
#include "modaldialogs.h"
#include "recordingservices.h"
#include "settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace cw;

namespace
{

// Returns the item texts in list order, so a whole list can be compared in one QCOMPARE.
QStringList texts(QListWidget *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

} // namespace

class BatchConvertDialogTest : public QObject
{
    Q_OBJECT

private:
    // This one folder is shared by every test; init empties it and does not make a new one.
    QTemporaryDir mDir;
    Settings mSettings;
    RecordingServices mDesktop;

    QString source() const { return mDir.filePath("src"); }
    QString destination() const { return mDir.filePath("dst"); }

    // Writes a hero named "Hero" of the given type, passing a 256-byte zero tail.
    void writeHero(const QString &path, HeroType type)
    {
        HeroRecord hero;
        hero.setName("Hero");
        QVERIFY(writeHeroFile(path, hero, type, QByteArray(256, '\0')));
    }

private slots:
    void init()
    {
        QVERIFY(mDir.isValid());
        // removeRecursively deletes the temporary folder itself, and mkpath recreates it with src
        // and dst, so no file from an earlier test remains.
        QDir(mDir.path()).removeRecursively();
        QDir().mkpath(source());
        QDir().mkpath(destination());
        // Fresh settings and a fresh recorder for each test. initSettingsPaths points the settings
        // at the temporary folder, so iniWrite below and the dialog share one settings file.
        mSettings = Settings();
        initSettingsPaths(mSettings, mDir.path(), mDir.path());
        mDesktop = RecordingServices();
        writeHero(source() + "/ace.hero", HeroType::FF);
        writeHero(source() + "/bob.hero", HeroType::FFv3R);
        // dst/bob.hero makes the destination list start with one entry. The convert test expects
        // it to stay one entry after the file is replaced.
        writeHero(destination() + "/bob.hero", HeroType::FF);
        QFile shortFile(source() + "/short.hero");
        QVERIFY(shortFile.open(QIODevice::WriteOnly));
        // These nine bytes are far too short for a hero, so the file is listed but fails to
        // convert.
        shortFile.write("too short");
        shortFile.close();
        // The trailing slash is stored, and the dialog must show the path exactly as stored.
        iniWrite(mSettings.settingsFile, "Freedom Force", "HeroPath", source() + "/");
        iniWrite(mSettings.settingsFile, "Freedom Force", "BatchDestination", destination());
    }

    void opensWithTheRememberedFolders()
    {
        BatchConvertDialog dialog(mSettings, mDesktop);
        QCOMPARE(dialog.windowTitle(), QString("Batch Convert Hero Files"));
        // The test pins the number of choices in the source box, not what they are.
        QCOMPARE(child<QComboBox>(&dialog, "cmbHeroPath")->currentText(), source() + "/");
        QCOMPARE(child<QComboBox>(&dialog, "cmbHeroPath")->count(), 4);
        // The source list is in name order and includes short.hero: it shows every .hero name,
        // whether or not the file is a valid hero.
        QCOMPARE(texts(child<QListWidget>(&dialog, "lstSource")),
                 QStringList({"ace.hero", "bob.hero", "short.hero"}));
        QCOMPARE(texts(child<QListWidget>(&dialog, "lstDestination")), QStringList{"bob.hero"});
        auto *onlySelected = child<QCheckBox>(&dialog, "chkSelected");
        auto *all = child<QCheckBox>(&dialog, "chkAll");
        // The two check boxes act as one exclusive choice: each click on chkAll flips both.
        QVERIFY(onlySelected->isChecked() && !all->isChecked());
        all->click();
        QVERIFY(!onlySelected->isChecked() && all->isChecked());
        all->click();
        QVERIFY(onlySelected->isChecked() && !all->isChecked());

        auto *type = child<QLineEdit>(&dialog, "txtHeroType");
        // txtHeroType starts at FF, and each click on cmdHeroType toggles between FF and FFv3R.
        QCOMPARE(type->text(), QString("FF"));
        child<QPushButton>(&dialog, "cmdHeroType")->click();
        QCOMPARE(type->text(), QString("FFv3R"));
        child<QPushButton>(&dialog, "cmdHeroType")->click();
        QCOMPARE(type->text(), QString("FF"));
    }

    void convertsTheSelectedFilesAndKeepsTheDestinationListInStep()
    {
        BatchConvertDialog dialog(mSettings, mDesktop);
        auto *sourceList = child<QListWidget>(&dialog, "lstSource");
        // With only-selected mode and nothing selected, nothing is converted and the message uses
        // the plural "Files".
        child<QPushButton>(&dialog, "cmdConvert")->click();
        QCOMPARE(mDesktop.lastMessage(), QString("0 Hero Files converted to FF"));

        // After bob.hero is selected and the target switched to FFv3R, one file is converted and
        // the message uses the singular "File".
        sourceList->findItems("bob.hero", Qt::MatchExactly).first()->setSelected(true);
        child<QPushButton>(&dialog, "cmdHeroType")->click();
        child<QPushButton>(&dialog, "cmdConvert")->click();
        QCOMPARE(mDesktop.lastMessage(), QString("1 Hero File converted to FFv3R"));
        QCOMPARE(mDesktop.messages.last().icon, DesktopServices::Icon::Information);
        QCOMPARE(mDesktop.messages.last().title, QString("Capework"));
        // Replacing dst/bob.hero must not add a duplicate entry to the destination list.
        QCOMPARE(texts(child<QListWidget>(&dialog, "lstDestination")), QStringList{"bob.hero"});
        QFile converted(destination() + "/bob.hero");
        QVERIFY(converted.open(QIODevice::ReadOnly));
        // The result has the FFv3R size, so the FF source was converted, and the unselected
        // ace.hero was not written.
        QCOMPARE(converted.size(), qint64(HeroRecord::V3rFileSize));
        QVERIFY(!QFile::exists(destination() + "/ace.hero"));
    }

    void convertAllReportsTheFilesThatFailed()
    {
        BatchConvertDialog dialog(mSettings, mDesktop);
        child<QCheckBox>(&dialog, "chkAll")->click();
        // The destination is typed with spaces around it. Conversion still reaches dst, as the
        // list below shows, while the settings file keeps the text as typed.
        child<QComboBox>(&dialog, "cmbDestination")->setEditText(" " + destination() + " ");
        child<QPushButton>(&dialog, "cmdConvert")->click();
        // With chkAll every source file is tried. short.hero fails, so the message counts two
        // converted and one failed, gives the failure reason after the name, and uses the Warning
        // icon.
        QVERIFY2(mDesktop.lastMessage().startsWith(
                     "2 Hero Files converted to FF; 1 failed:\nshort.hero: "),
                 qPrintable(mDesktop.lastMessage()));
        QCOMPARE(mDesktop.messages.last().icon, DesktopServices::Icon::Warning);
        QCOMPARE(texts(child<QListWidget>(&dialog, "lstDestination")),
                 QStringList({"ace.hero", "bob.hero"}));
        // Converting writes both folders back under the Freedom Force section.
        QCOMPARE(iniRead(mSettings.settingsFile, "Freedom Force", "HeroPath"), source() + "/");
        QCOMPARE(iniRead(mSettings.settingsFile, "Freedom Force", "BatchDestination"),
                 " " + destination() + " ");
    }

    void folderChoosersFillTheBoxes()
    {
        BatchConvertDialog dialog(mSettings, mDesktop);
        // There is one queued answer. The first chooser returns dst; the second finds none left
        // and counts as cancelled, so its box keeps its text.
        mDesktop.folderAnswers << destination();
        child<QPushButton>(&dialog, "cmdFF_Hero")->click();
        QCOMPARE(child<QComboBox>(&dialog, "cmbHeroPath")->currentText(), destination());
        // Choosing a source folder refills lstSource from that folder, which holds only bob.hero.
        QCOMPARE(texts(child<QListWidget>(&dialog, "lstSource")), QStringList{"bob.hero"});
        child<QPushButton>(&dialog, "cmdDestination")->click(); // cancelled
        QCOMPARE(child<QComboBox>(&dialog, "cmbDestination")->currentText(), destination());
        QCOMPARE(mDesktop.choosers[0].title, QString("Select Source Hero Files Folder"));
        QCOMPARE(mDesktop.choosers[1].title, QString("Select DESTINATION folder..."));
        // Each chooser starts in the folder its box names.
        QCOMPARE(mDesktop.choosers[0].startFolder, source() + "/");
        QCOMPARE(mDesktop.choosers[1].startFolder, destination());
    }

    void finalMessageTellsWhatTheConversionChanged()
    {
        // Two FFv3R heroes with cone attacks: a short list goes into the message.
        for (const char *name : {"cone1.hero", "cone2.hero"}) {
            HeroRecord hero;
            hero.setName("Cone");
            PowerRecord cone;
            cone.setPowerName("Breath");
            cone.setKindCode(PowerKind::Ranged);
            cone.setSubKindCode(RangedSubKind::Cone);
            // Slot 1 holds a ranged cone power, which FF cannot keep.
            hero.setPowerSlot(1, cone);
            QVERIFY(
                writeHeroFile(source() + "/" + name, hero, HeroType::FFv3R, QByteArray(256, '\0')));
        }
        // The twelve copies give fourteen cone heroes for the all-files run below, whose change
        // list goes to a file instead of into the message.
        for (int i = 0; i < 12; ++i)
            QVERIFY(
                QFile::copy(source() + "/cone2.hero", source() + QString("/more%1.hero").arg(i)));
        BatchConvertDialog dialog(mSettings, mDesktop);
        auto *sourceList = child<QListWidget>(&dialog, "lstSource");
        sourceList->findItems("cone1.hero", Qt::MatchExactly).first()->setSelected(true);
        child<QPushButton>(&dialog, "cmdConvert")->click();
        // The change lines follow the count after a blank line and a heading, with each change
        // indented under its file name.
        QCOMPARE(mDesktop.lastMessage(),
                 QString("1 Hero File converted to FF\n\nChanged by the conversion:\n"
                         "cone1.hero:\n    Power 1 \"Breath\": removed: FF has no cone attacks"));

        // A long list goes into a file the message offers to open.
        child<QCheckBox>(&dialog, "chkAll")->click();
        // The queued Yes answers the "Open it now?" question, so the log file is opened through
        // mDesktop exactly once.
        mDesktop.answers = {DesktopServices::Answer::Yes};
        child<QPushButton>(&dialog, "cmdConvert")->click();
        QVERIFY2(mDesktop.lastMessage().contains("Open it now?"),
                 qPrintable(mDesktop.lastMessage()));
        QCOMPARE(mDesktop.messages.last().buttons, DesktopServices::Buttons::YesNo);
        QCOMPARE(mDesktop.openedDocuments.size(), 1);
        QFile log(mDesktop.openedDocuments.first());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray text = log.readAll();
        // The log begins with cone1.hero's entry and also covers the copies, such as more9.hero.
        QVERIFY(text.startsWith("cone1.hero:\n    Power 1 \"Breath\""));
        QVERIFY(text.contains("more9.hero:\n"));
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot as a
// test, with init before each one.
QTEST_MAIN(BatchConvertDialogTest)
#include "batchconvertdialog_test.moc"
