/*
 * Drives the hero export dialogs through their widgets, with a recording database and recording
 * desktop services, so every record written, message shown and answer given can be checked. Before
 * each test, init builds a fresh Data folder of empty DAT files in a temporary directory, settings
 * pointing at it, and a hero named Minute Man with the melee power Punch in slot 1. The send
 * dialog gets the window texts and a save callback. Tests click its buttons, then compare the
 * writes, message texts, dialog result and files left behind. The restore and batch dialogs share
 * the same settings, services and database.
 */
#include "batchsenddialog.h"
#include "datexportdialogs.h"
#include "editorstate.h"
#include "gamedatabackup.h"
#include "gamedatabase.h"
#include "inifile.h"
#include "modaldialogs.h"
#include "recordingservices.h"
#include "restorebackupdialog.h"
#include "sendtodatdialog.h"
#include "settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace cw
{

// Remembers every record handed to it and answers with a fixed code.
class RecordingDatabase : public GameDatabase
{
public:
    // One recorded write call: the DAT file path, the record key and its bytes.
    struct Write {
        QString path;
        QByteArray key;
        QByteArray value;
    };
    QList<Write> writes;
    // Returned by every write and list call; tests set it nonzero to make the database report a
    // failure.
    int code = 0;

    // Reports the database as ready at once, so the dialogs go straight to writing.
    bool ensureAvailable(QString *) override { return true; }
    int write(const QString &path, const QByteArray &key, const QByteArray &value) override
    {
        writes.append({path, key, value});
        return code;
    }
    // Reports no keys at all, while still returning the configured code.
    int list(const QString &, QList<QByteArray> *keys) override
    {
        keys->clear();
        return code;
    }
};

class DatExportDialogsTest : public QObject
{
    Q_OBJECT

private:
    // Holds the Data folder and the settings file for the whole run; init empties the folder
    // before each test.
    QTemporaryDir mTemp;
    Settings mSettings;
    EditorState mState;
    RecordingServices mDesktop;
    RecordingDatabase mDatabase;
    // Counts calls to the save callback, so a test can show that no save happened.
    int mSaves = 0;

    QString datFolder() const { return mTemp.filePath(QStringLiteral("Data")); }

    // Window texts as the hero window would show them: the name, type FF, voice AM and two power
    // list entries.
    HeroWindowTexts texts() const
    {
        HeroWindowTexts t;
        t.heroName = QStringLiteral("Minute Man");
        t.heroType = QStringLiteral("FF");
        t.voice = QStringLiteral("AM");
        t.powerEntries = {QStringLiteral("Punch"), QStringLiteral("<empty>")};
        return t;
    }

    // Save callback that only counts its calls and reports success.
    SaveSilently saver()
    {
        return [this] {
            ++mSaves;
            return true;
        };
    }

private slots:
    // Qt Test runs this before every test slot; sendReadsTheWindowAfterItsSave also calls it
    // directly to reset in the middle of a test.
    void init()
    {
        QVERIFY(mTemp.isValid());
        QDir(datFolder()).removeRecursively();
        QDir().mkpath(datFolder());
        // Creates the four DAT files empty, because the send dialog refuses to write when one is
        // missing (see sendRefusesNamesAndTellsWhatItChanged).
        for (const char *name : {"characters.dat", "powers.dat", "objects.dat", "res.dat"}) {
            QFile file(QDir(datFolder()).filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        mSettings = Settings();
        // Keeps the settings file inside the temporary folder, so folder choices the dialogs save
        // land there.
        mSettings.settingsFile = mTemp.filePath(QStringLiteral("capework.INI"));
        mSettings.datPath = datFolder();
        mState = EditorState();
        mState.hero.setName(QStringLiteral("Minute Man"));
        // The dialog's template class box is expected to show GAME_OBJ_POLICE from this field.
        mState.hero.setRaw(HeroOffset::objectType, QByteArray("xGAME_OBJ_POLICEx"));
        PowerRecord punch;
        punch.setPowerName(QStringLiteral("Punch"));
        punch.setKindCode(PowerKind::Melee);
        mState.hero.setPowerSlot(1, punch);
        mDesktop.clear();
        mDatabase.writes.clear();
        mDatabase.code = 0;
        mSaves = 0;
    }

    void sendDialogOpensWithTheHerosValues()
    {
        SendToDatDialog dialog(mState, mSettings, mDesktop, texts(), saver(), mDatabase);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Send Hero File To DAT"));
        auto *name = child<QLineEdit>(&dialog, "txtHeroName");
        QCOMPARE(name->text(), QStringLiteral("Minute Man"));
        // Hero names are capped at 15 characters.
        QCOMPARE(name->maxLength(), 15);
        QCOMPARE(child<QLineEdit>(&dialog, "txtPowerPrefix")->text(), QStringLiteral("AM"));
        QCOMPARE(child<QComboBox>(&dialog, "cmbTemplateClass")->currentText(),
                 QStringLiteral("GAME_OBJ_POLICE"));
        QCOMPARE(child<QComboBox>(&dialog, "cmbTemplateClass")->count(), 10);
        // Default values of the two override boxes: 2.9 and 0.
        QCOMPARE(child<QLineEdit>(&dialog, "txtAO2")->text(), QStringLiteral("2.9"));
        QCOMPARE(child<QLineEdit>(&dialog, "txtAO3")->text(), QStringLiteral("0"));
        QVERIFY(child<QCheckBox>(&dialog, "chkRES")->isChecked());
        QCOMPARE(child<QComboBox>(&dialog, "cmbDATPath")->currentText(), datFolder());
        QCOMPARE(child<QPushButton>(&dialog, "cmdOk")->text(), QStringLiteral("Send &Data"));
    }

    void overrideBoxesTakeOnlyShortNumbers()
    {
        SendToDatDialog dialog(mState, mSettings, mDesktop, texts(), saver(), mDatabase);
        auto *pickup = child<QLineEdit>(&dialog, "txtAO2");
        pickup->clear();
        // Keys go in one at a time through the box's input rules: the letter and the second point
        // are refused, and after two fraction digits 6 and 7 are refused too, which leaves 123.45.
        QTest::keyClicks(pickup, QStringLiteral("12a3.4.567"));
        QCOMPARE(pickup->text(), QStringLiteral("123.45"));
        auto *health = child<QLineEdit>(&dialog, "txtAO3");
        health->clear();
        // This box takes at most five digits, so 6 and 7 are dropped; backspace still works
        // afterwards.
        QTest::keyClicks(health, QStringLiteral("1234567"));
        QCOMPARE(health->text(), QStringLiteral("12345"));
        QTest::keyClick(health, Qt::Key_Backspace);
        QCOMPARE(health->text(), QStringLiteral("1234"));
    }

    void missingFolderIsReportedAndNothingSaved()
    {
        SendToDatDialog dialog(mState, mSettings, mDesktop, texts(), saver(), mDatabase);
        child<QComboBox>(&dialog, "cmbDATPath")
            ->setEditText(mTemp.filePath(QStringLiteral("gone")));
        child<QPushButton>(&dialog, "cmdOk")->click();
        // One message, titled Capework, and the folder is checked before the save callback is ever
        // called.
        QCOMPARE(mDesktop.messageTexts(),
                 QStringList{QStringLiteral("DAT Files Folder does not exist")});
        QCOMPARE(mDesktop.messages.first().title, QStringLiteral("Capework"));
        QCOMPARE(mSaves, 0);
        QVERIFY(mDatabase.writes.isEmpty());
        // Every change of the folder box is kept in the settings file.
        QCOMPARE(iniRead(mSettings.settingsFile, QLatin1String(kSettingsSection),
                         QStringLiteral("DATPath")),
                 mTemp.filePath(QStringLiteral("gone")));
    }

    void longPowerNamesAskFirst()
    {
        HeroWindowTexts t = texts();
        // A power list entry of 27 characters, sent with a two-letter prefix, triggers a Yes/No
        // question before anything is sent.
        t.powerEntries = {QString(27, u'p')};
        SendToDatDialog dialog(mState, mSettings, mDesktop, t, saver(), mDatabase);
        child<QLineEdit>(&dialog, "txtPowerPrefix")->setText(QStringLiteral("MM"));
        // Queued answer for the next question; No cancels the send, nothing is written and the
        // dialog is not accepted.
        mDesktop.answers = {DesktopServices::Answer::No};
        child<QPushButton>(&dialog, "cmdOk")->click();
        QCOMPARE(mDesktop.messages.size(), 1);
        QCOMPARE(mDesktop.messages[0].buttons, DesktopServices::Buttons::YesNo);
        QCOMPARE(mDesktop.messages[0].defaultAnswer, DesktopServices::Answer::No);
        QVERIFY(mDatabase.writes.isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        mDesktop.clear();
        mDesktop.answers = {DesktopServices::Answer::Yes};
        // An emptied override box is sent with its default and refilled, as the 2.9 check after
        // the send shows.
        child<QLineEdit>(&dialog, "txtAO2")->clear();
        child<QPushButton>(&dialog, "cmdOk")->click();
        QVERIFY(mDesktop.lastMessage().startsWith(
            QStringLiteral("Hero info has being sent to DAT files\r\n\r\nThe game data as it was "
                           "before was backed up in ")));
        QCOMPARE(mDatabase.writes.size(), 4); // character, one power, object, portrait
        // Spaces in the hero name become underscores in the character and portrait keys; the power
        // key is the prefix, a space and the power name.
        QCOMPARE(mDatabase.writes[0].key, QByteArray("Minute_Man"));
        QCOMPARE(mDatabase.writes[1].key, QByteArray("MM Punch"));
        QCOMPARE(mDatabase.writes[3].key, QByteArray("animportrait_Minute_Man"));
        QCOMPARE(child<QLineEdit>(&dialog, "txtAO2")->text(), QStringLiteral("2.9"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(QFile::exists(datFolder() + QStringLiteral("/Lang/English/strings.txt")));
    }

    void sendReadsTheWindowAfterItsSave()
    {
        // The silent save turns into a Save As that renames the hero and
        // switches it to FFv3R: the records follow what the window shows then.
        HeroWindowTexts shown = texts();
        shown.voice = QStringLiteral("BL - bullet / crackerjack");
        // Changes what the texts lambda returns, as a Save As that renames the hero and changes
        // its type would.
        const auto save = [&]() {
            shown.heroName = QStringLiteral("Frosty");
            shown.heroType = QStringLiteral("FFv3R");
            shown.voice = QStringLiteral("FR - frosty");
            return true;
        };
        // A lambda instead of fixed texts lets the dialog read the window again after saving.
        SendToDatDialog dialog(
            mState, mSettings, mDesktop, [&shown]() { return shown; }, save, mDatabase);
        // The prefix is the voice code, as the report prints it.
        QCOMPARE(child<QLineEdit>(&dialog, "txtPowerPrefix")->text(), QStringLiteral("BL"));
        child<QPushButton>(&dialog, "cmdOk")->click();
        // The message is exactly this text, with no backup sentence after it.
        QCOMPARE(mDesktop.lastMessage(), QStringLiteral("Hero info has being sent to DAT files"));
        QVERIFY(mDatabase.writes.size() >= 3);
        QCOMPARE(mDatabase.writes[0].key, QByteArray("Frosty"));
        QCOMPARE(quint8(mDatabase.writes[0].value.at(18)), quint8(4)); // FFv3R
        QCOMPARE(mDatabase.writes[1].key, QByteArray("FR Punch"));

        // A name typed into the dialog stays as typed.
        init();
        shown = texts();
        SendToDatDialog typed(
            mState, mSettings, mDesktop, [&shown]() { return shown; }, save, mDatabase);
        // The typed name and prefix are used even though the save changes the window texts.
        child<QLineEdit>(&typed, "txtHeroName")->setText(QStringLiteral("Frost"));
        child<QLineEdit>(&typed, "txtPowerPrefix")->setText(QStringLiteral("X"));
        child<QPushButton>(&typed, "cmdOk")->click();
        QCOMPARE(mDatabase.writes[0].key, QByteArray("Frost"));
        QCOMPARE(mDatabase.writes[1].key, QByteArray("X Punch"));
    }

    void sendDialogsListTheGamesDataFolders()
    {
        // FFv3R's folders first, in the send dialogs' own spelling.
        SendToDatDialog dialog(mState, mSettings, mDesktop, texts(), saver(), mDatabase);
        auto *folders = child<QComboBox>(&dialog, "cmbDATPath");
        // Eight folder choices: index 0 is the FFv3R install and index 4 the Freedom Force one.
        QCOMPARE(folders->count(), 8);
        QCOMPARE(folders->itemText(0), localInstallPath(QStringLiteral(
                                           "C:\\GOG Games\\Freedom Force vs The 3rd Reich\\Data")));
        QCOMPARE(folders->itemText(4),
                 localInstallPath(QStringLiteral("C:\\GOG Games\\Freedom Force\\Data")));
        // The batch dialog must offer the same eight folders in the same order.
        BatchSendDialog batch(mSettings, mDesktop, {QString()}, mDatabase);
        auto *batchFolders = child<QComboBox>(&batch, "cmbDATPath");
        QStringList a;
        QStringList b;
        for (int i = 0; i < 8; ++i) {
            a << folders->itemText(i);
            b << batchFolders->itemText(i);
        }
        QCOMPARE(b, a);
    }

    void failedWriteShowsTheCodeAndFile()
    {
        // Every write now returns 3; the character record is written first, so the error names
        // CHARACTERS.DAT.
        mDatabase.code = 3;
        SendToDatDialog dialog(mState, mSettings, mDesktop, texts(), saver(), mDatabase);
        child<QPushButton>(&dialog, "cmdOk")->click();
        QCOMPARE(mDesktop.lastMessage(), QStringLiteral("ERROR: 3\r\nAccessing CHARACTERS.DAT"));
        QCOMPARE(mDesktop.messages.last().icon, DesktopServices::Icon::Critical);
    }

    void sendRefusesNamesAndTellsWhatItChanged()
    {
        SendToDatDialog dialog(mState, mSettings, mDesktop, texts(), saver(), mDatabase);
        auto *name = child<QLineEdit>(&dialog, "txtHeroName");
        // U+03A9 has no Windows-1252 byte, so the name is refused with a critical message and the
        // dialog stays open.
        name->setText(QStringLiteral("Minute \u03A9"));
        child<QPushButton>(&dialog, "cmdOk")->click();
        QVERIFY(mDesktop.lastMessage().contains(QStringLiteral("Windows-1252")));
        QCOMPARE(mDesktop.messages.last().icon, DesktopServices::Icon::Critical);
        QVERIFY(mDatabase.writes.isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Rejected)); // still open

        // With powers.dat gone, the send stops before any write, even though the name is valid.
        QFile::remove(datFolder() + QStringLiteral("/powers.dat"));
        name->setText(QStringLiteral("Minute Man"));
        child<QPushButton>(&dialog, "cmdOk")->click();
        QVERIFY(mDesktop.lastMessage().contains(QStringLiteral("powers.dat does not exist")));
        QVERIFY(mDesktop.lastMessage().contains(QStringLiteral("Nothing was written")));
        QVERIFY(mDatabase.writes.isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        QFile powers(datFolder() + QStringLiteral("/powers.dat"));
        QVERIFY(powers.open(QIODevice::WriteOnly));
        powers.close();
        // A tab is accepted: the send succeeds, the message says it was written as spaces, and the
        // key shows an underscore for it, as for a space.
        name->setText(QStringLiteral("Minute\tMan"));
        child<QPushButton>(&dialog, "cmdOk")->click();
        QVERIFY(mDesktop.lastMessage().startsWith(
            QStringLiteral("Hero info has being sent to DAT files")));
        QVERIFY(mDesktop.lastMessage().contains(QStringLiteral("written as spaces")));
        QCOMPARE(mDatabase.writes[0].key, QByteArray("Minute_Man"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void restoreDialogListsConfirmsAndRestores()
    {
        const QString characters = datFolder() + QStringLiteral("/characters.dat");
        auto put = [&](const QByteArray &bytes) {
            QFile file(characters);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        // Back up the folder while characters.dat holds "before", then change the file to "after",
        // so that a restore can be seen.
        put("before");
        GameDataBackups backups;
        QString made;
        QString error;
        QVERIFY2(backups.backUp(datFolder(), &made, &error), qPrintable(error));
        put("after");

        RestoreBackupDialog dialog(mSettings, mDesktop, backups, mDatabase);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Restore Game Data Backup"));
        auto *list = child<QTreeWidget>(&dialog, "lstBackups");
        QCOMPARE(list->topLevelItemCount(), 1);
        // The first column is the backup time in this format; the second lists its files and marks
        // those that were absent when the backup was made.
        QCOMPARE(list->topLevelItem(0)->text(0),
                 GameDataBackups::list(datFolder())
                     .first()
                     .made.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        QVERIFY(list->topLevelItem(0)->text(1).startsWith(QStringLiteral("characters.dat, ")));
        QVERIFY(list->topLevelItem(0)->text(1).contains(
            QStringLiteral("Lang/English/strings.txt (absent)")));

        auto *restore = child<QPushButton>(&dialog, "cmdRestore");
        // Answering No at the confirmation leaves the file as it was.
        mDesktop.answers = {DesktopServices::Answer::No};
        restore->click();
        QCOMPARE(mDesktop.messages.last().buttons, DesktopServices::Buttons::YesNo);
        QCOMPARE(mDesktop.messages.last().defaultAnswer, DesktopServices::Answer::No);
        QFile file(characters);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("after"));
        file.close();

        // Answering Yes puts the backed-up bytes back.
        mDesktop.answers = {DesktopServices::Answer::Yes};
        restore->click();
        QVERIFY(mDesktop.lastMessage().contains(QStringLiteral("was restored")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("before"));
        file.close();
        QCOMPARE(list->topLevelItemCount(), 2); // the state before the restore, newest first

        // Switching to a folder with no backups empties the list, disables restore and explains
        // why in the info label.
        child<QComboBox>(&dialog, "cmbDATPath")
            ->setEditText(mTemp.filePath(QStringLiteral("none")));
        QCOMPARE(list->topLevelItemCount(), 0);
        QVERIFY(!restore->isEnabled());
        QVERIFY(child<QLabel>(&dialog, "lblInfo")
                    ->text()
                    .startsWith(QStringLiteral("There are no backups")));
    }

    void emptyHeroNameOpensNoDialog()
    {
        HeroWindowTexts t = texts();
        t.heroName = QStringLiteral("   ");
        // A blank name stops sendHeroToDat with one message before any dialog opens; no parent
        // widget is passed here.
        sendHeroToDat(mState, mSettings, mDesktop, t, saver(), nullptr, &mDatabase);
        QCOMPARE(mDesktop.messageTexts(), QStringList{QStringLiteral("Hero Name is required")});
    }

    void batchDialogSendsTheFolder()
    {
        // The empty AI entry is shown as * None, and CGenericHero ends up selected.
        const QStringList ai{QString(), QStringLiteral("CAlpha"), QStringLiteral("CGenericHero")};
        BatchSendDialog dialog(mSettings, mDesktop, ai, mDatabase);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Batch Send Hero Files To DAT"));
        auto *aiBox = child<QComboBox>(&dialog, "cmbAI");
        QCOMPARE(aiBox->itemText(0), QStringLiteral("* None"));
        QCOMPARE(aiBox->currentText(), QStringLiteral("CGenericHero"));
        // Batch defaults: prefix 8 and override 0.
        QCOMPARE(child<QLineEdit>(&dialog, "txtPowerPrefix")->text(), QStringLiteral("8"));
        QCOMPARE(child<QLineEdit>(&dialog, "txtAO4")->text(), QStringLiteral("0"));

        child<QComboBox>(&dialog, "cmbDATPath")->setEditText(datFolder());
        child<QComboBox>(&dialog, "cmbHeroPath")
            ->setEditText(mTemp.filePath(QStringLiteral("none")));
        child<QPushButton>(&dialog, "btnOk")->click();
        // Messages from the batch dialog carry the title Dorvane, not Capework.
        QCOMPARE(mDesktop.lastMessage(), QStringLiteral("HERO Files Folder does not exist"));
        QCOMPARE(mDesktop.messages.last().title, QStringLiteral("Dorvane"));

        const QString heroes = mTemp.filePath(QStringLiteral("Heroes"));
        QDir().mkpath(heroes);
        // Two FF hero files, both written from the test hero.
        for (const char *name : {"a.hero", "b.hero"})
            QVERIFY(writeHeroFile(QDir(heroes).filePath(QLatin1String(name)), mState.hero,
                                  HeroType::FF, QByteArray()));
        mDesktop.clear();
        child<QComboBox>(&dialog, "cmbHeroPath")->setEditText(heroes);
        child<QPushButton>(&dialog, "btnOk")->click();
        QCOMPARE(mDesktop.messages.size(), 1);
        QVERIFY(mDesktop.lastMessage().startsWith(
            QStringLiteral("2 hero Files have been imported to DAT files")));
        // Four writes per hero, as in a single send: 2 × 4 = 8.
        QCOMPARE(mDatabase.writes.size(), 8);
        // The chosen hero folder is kept both in memory and in the settings file.
        QCOMPARE(mSettings.heroPath, heroes);
        QCOMPARE(iniRead(mSettings.settingsFile, QLatin1String(kSettingsSection),
                         QStringLiteral("HeroPath")),
                 heroes);
    }
};

} // namespace cw

// Generates main for the test object; the moc include is needed because Q_OBJECT is declared in
// this .cpp file.
QTEST_MAIN(cw::DatExportDialogsTest)
#include "datexportdialogs_test.moc"
