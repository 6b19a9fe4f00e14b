// Help > Create Example Game Folders ...: the folder chooser, the folders made,
// the offer to point the settings at them, and the refusal of a filled folder.
#include "mainwindowfixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace cw;
using namespace cw::testing;

// Each test builds its own WindowFixture. It queues answers in f.desktop: folderAnswers for the
// folder chooser and answers for Yes/No questions. These are used up in order as the menu flow
// asks, and the messages and choosers recorded there are checked afterwards.
class TestExampleGamesFlow : public QObject
{
    Q_OBJECT
private slots:
    void menuEntryMakesFoldersAndPointsSettingsAtThem();
    void declinedOfferKeepsSettingsAndFilledFolderIsRefused();
    void cancelledChooserDoesNothing();

private:
    // Looks through the Help menu's actions by object name and returns null when none matches,
    // which the first test catches with QVERIFY.
    static QAction *menuEntry(WindowFixture &f)
    {
        auto *help = f.window->findChild<QMenu *>(QStringLiteral("mnuHelp"));
        for (QAction *action : help->actions()) {
            if (action->objectName() == QLatin1String("mnuExampleGames"))
                return action;
        }
        return nullptr;
    }
};

void TestExampleGamesFlow::menuEntryMakesFoldersAndPointsSettingsAtThem()
{
    WindowFixture f;
    f.open();
    QAction *entry = menuEntry(f);
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("Create Example Game Folders ..."));

    // The folder is created empty beforehand. The queue holds this folder for the chooser and Yes
    // for the offer to point the settings at it.
    const QString empty = f.path(QStringLiteral("examples"));
    QDir().mkpath(empty);
    f.desktop.folderAnswers << empty;
    f.desktop.answers << DesktopServices::Answer::Yes;
    entry->trigger();

    // An empty chosen folder is used as it is.
    const QString v3rData =
        QDir::toNativeSeparators(empty + QStringLiteral("/Freedom Force vs the 3rd Reich/Data"));
    QVERIFY(QFileInfo(QDir(v3rData).filePath(QStringLiteral("characters.dat"))).isFile());
    QVERIFY(QFileInfo(empty + QStringLiteral("/Freedom Force/Data/Heroes/Iron Sentinel.hero"))
                .isFile());
    // Exactly one message is expected, the Yes/No offer. Creating the folders shows nothing else.
    QCOMPARE(f.desktop.messages.size(), 1);
    QCOMPARE(f.desktop.messages.first().buttons, DesktopServices::Buttons::YesNo);
    QVERIFY(f.desktop.lastMessage().contains(QStringLiteral("Point the settings at them?")));

    // The settings in memory and on disk.
    QCOMPARE(f.state.settings.datPath, v3rData);
    const QString section = QString::fromLatin1(kSettingsSection);
    // The ini file must hold the same native-separator paths as memory, so both the written file
    // and the in-memory settings are checked.
    QCOMPARE(iniRead(f.state.settings.settingsFile, section, QStringLiteral("DATPath")), v3rData);
    QCOMPARE(iniRead(f.state.settings.settingsFile, section, QStringLiteral("FFMeshPath")),
             QDir::toNativeSeparators(empty + QStringLiteral("/Freedom Force/Data/Art")));
    QVERIFY(f.find<QLabel>("lblStatusMsg")->text().contains(empty));

    // The example hero opens with its portrait from the example art folder.
    f.openHero(f.state.settings.heroPath + QStringLiteral("/Ember Queen.hero"));
    QCOMPARE(f.edit("txtHeroName")->text(), QStringLiteral("Ember Queen"));
    QCOMPARE(f.powers()->count(), 5);
    QVERIFY(QFileInfo(QDir(f.state.settings.dataFolder).filePath(QStringLiteral("portrait.bmp")))
                .isFile());
}

void TestExampleGamesFlow::declinedOfferKeepsSettingsAndFilledFolderIsRefused()
{
    WindowFixture f;
    f.open();
    const QString before = f.state.settings.heroPath;
    const QString chosen = f.dir.path(); // not empty: the folders go into a sub-folder
    f.desktop.folderAnswers << chosen;
    // Answering No to the offer must leave HeroPath unchanged both in memory and in the ini file.
    f.desktop.answers << DesktopServices::Answer::No;
    menuEntry(f)->trigger();
    QVERIFY(QFileInfo(chosen + QStringLiteral("/Capework Examples/Freedom Force/Data")).isDir());
    QCOMPARE(f.state.settings.heroPath, before);
    QCOMPARE(iniRead(f.state.settings.settingsFile, QString::fromLatin1(kSettingsSection),
                     QStringLiteral("HeroPath")),
             before);

    // Again into the same place: refused with a message, nothing changed.
    f.desktop.folderAnswers << chosen;
    // Only a folder answer is queued this time: no Yes/No offer is expected, because the filled
    // sub-folder is refused. The two messages are the first offer and this warning.
    menuEntry(f)->trigger();
    QCOMPARE(f.desktop.messages.size(), 2);
    QCOMPARE(f.desktop.messages.last().icon, DesktopServices::Icon::Warning);
    QVERIFY(f.desktop.lastMessage().contains(QStringLiteral("is not empty")));
    // QStringList::filter matches substrings, so a second folder whose name contained the phrase
    // would make the count 2. Exactly 1 shows nothing new was made.
    QCOMPARE(QDir(chosen)
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                 .filter(QStringLiteral("Capework Examples"))
                 .size(),
             1);
}

void TestExampleGamesFlow::cancelledChooserDoesNothing()
{
    WindowFixture f;
    f.open();
    const QStringList before =
        QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    menuEntry(f)->trigger(); // no folder answer: the chooser is cancelled
    // The chooser was asked for once and asked for a folder. With no message and the listing
    // unchanged, nothing was created.
    QCOMPARE(f.desktop.choosers.size(), 1);
    QVERIFY(f.desktop.choosers.first().folder);
    QVERIFY(f.desktop.messages.isEmpty());
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

QTEST_MAIN(TestExampleGamesFlow)
#include "tst_examplegamesflow.moc"
