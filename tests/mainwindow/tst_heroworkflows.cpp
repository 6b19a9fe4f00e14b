// New, Open, Save and Save As, the attribute lists, and what survives a save.
#include "faultyfileops.h"
#include "heroops.h"
#include "mainwindowfixture.h"
#include "material.h"

#include <QAction>
#include <QFileInfo>

using namespace cw;
using namespace cw::testing;

// Each slot builds its own WindowFixture; the helpers write hero files and read saved ones back
// without going through the window.
class TestHeroWorkflows : public QObject
{
    Q_OBJECT
private slots:
    void newThenSaveNeedsNoDialog();
    void renamedHeroTurnsSaveIntoSaveAs();
    void saveAsCutsTheNameAtThePoint();
    void saveAsForTheOtherGameConvertsTheHero();
    void unknownVoiceAndAiClassSurviveASave();
    void openFillsTheBoxes();
    void cancelledOpenChangesNothing();
    void attributesMatchAndRefresh();
    void shortFileIsRefused();
    void fileWithoutHeroMarksOpensOnlyWhenConfirmed();
    void failedSaveKeepsTheFileAndADirectSaveIsSaid();
    void heroWithoutFolderAsksForOne();

private:
    // Zeroed tail, failure only warned, and the path returned either way.
    static QString writeHero(const QString &file, const HeroRecord &hero, HeroType type)
    {
        QString error;
        if (!writeHeroFile(file, hero, type, QByteArray(HeroRecord::TailSize, 0), &error))
            qWarning() << error;
        return file;
    }
    // Reads into a fresh record and ignores the tail and the read's result, so a failed read gives
    // a default record.
    static HeroRecord readBack(const QString &file)
    {
        HeroRecord hero;
        QByteArray tail(HeroRecord::TailSize, 0);
        readHeroFile(file, hero, tail);
        return hero;
    }
};

void TestHeroWorkflows::newThenSaveNeedsNoDialog()
{
    WindowFixture f;
    f.open();
    f.newHero();
    QCOMPARE(f.edit("txtHeroName")->text(), QStringLiteral("newhero"));
    QCOMPARE(f.edit("txtHeroType")->text(), QStringLiteral("FF"));
    QCOMPARE(f.combo("cmbAI")->currentText(), QStringLiteral("CGenericHero"));
    QCOMPARE(f.combo("cmbMaterial")->currentText(), QStringLiteral("Flesh"));
    QCOMPARE(f.combo("cmbSkin")->currentText(), QStringLiteral("standard"));
    QCOMPARE(f.combo("cmbVoice")->currentText(), QString());
    QVERIFY(f.button("cmdSave")->isEnabled() && f.button("cmdNew")->isEnabled());
    QVERIFY(f.find<QAction>("mnuSendToText")->isEnabled());
    QVERIFY(!f.button("cmdEdit")->isEnabled());

    // Without a mesh nothing is written.
    f.button("cmdSave")->click();
    QCOMPARE(f.desktop.lastMessage(), QStringLiteral("Mesh Information is missing"));

    f.edit("txtMesh")->setText(QStringLiteral("custom_characters\\bob\\bob.nif"));
    f.combo("cmbStrength")->setCurrentIndex(9);
    f.combo("cmbEnergy")->setCurrentIndex(3);
    f.combo("cmbAttrib2")->setCurrentIndex(1); // heavy hitter
    bool missed = false;
    // A new hero with a known folder is saved straight into it. If a dialog appeared it would be
    // cancelled and missed would stay false, failing the check.
    WindowFixture::expectNoDialog(&missed);
    f.button("cmdSave")->click();
    QTRY_VERIFY(missed); // no Save As dialog
    QCOMPARE(f.desktop.lastMessage(), QStringLiteral("Hero Data has been saved"));
    const QString file = QDir(f.heroFolder()).filePath(QStringLiteral("newhero.hero"));
    QCOMPARE(f.state.heroFilePath, file);
    const QByteArray bytes = f.readFile(file);
    // An FF file is exactly HeroRecord::Size bytes.
    QCOMPARE(bytes.size(), HeroRecord::Size);
    const HeroRecord hero = HeroRecord::fromBytes(bytes);
    QCOMPARE(hero.name(), QStringLiteral("newhero"));
    QCOMPARE(hero.stat(HeroStat::Strength), 9);
    QCOMPARE(hero.stat(HeroStat::Energy), 3);
    // Attribute 2 starts 30 bytes after attribute 1: the 12 characters of "heavy hitter", then 18
    // zero bytes.
    QCOMPARE(hero.raw(HeroOffset::attribute1 + 30, 30),
             QByteArray("heavy hitter") + QByteArray(18, '\0'));
    QCOMPARE(hero.weightCode(), quint16(0x4297)); // 160 pounds of flesh
    QCOMPARE(hero.skin(), QStringLiteral("standard"));
    // Only the first 12 bytes, the length of CGenericHero.
    QCOMPARE(hero.raw(HeroOffset::aiClass, 12), QByteArray("CGenericHero"));
}

void TestHeroWorkflows::renamedHeroTurnsSaveIntoSaveAs()
{
    WindowFixture f;
    f.open();
    f.newHero();
    f.edit("txtMesh")->setText(QStringLiteral("library\\characters\\bob\\bob.nif"));
    f.edit("txtHeroName")->setText(QStringLiteral("Bob"));
    // A cleared weight box, saved as 170 pounds, as checked below.
    f.edit("txtWeight")->clear();
    // An older, longer file of that name is replaced, not overwritten in place.
    const QString file = QDir(f.heroFolder()).filePath(QStringLiteral("Bob.hero"));
    {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // 0xAA bytes filling V3rFileSize, more than an FF file holds. After the save the file is
        // exactly HeroRecord::Size bytes, so none of the old bytes remain.
        old.write(QByteArray(HeroRecord::V3rFileSize, '\xAA'));
    }
    QString shownName;
    QString shownType;
    // The Save As dialog is recognised by its title, and its boxes show the new name and game.
    WindowFixture::clickInNextDialog("cmdOk", [&](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Save Hero File As"));
        shownName = d->findChild<QLineEdit *>(QStringLiteral("txtHeroName"))->text();
        shownType = d->findChild<QLineEdit *>(QStringLiteral("txtHeroType"))->text();
    });
    // Save turns into Save As because the name Bob differs from the file's name, newhero.
    f.button("cmdSave")->click();
    QCOMPARE(shownName, QStringLiteral("Bob"));
    QCOMPARE(shownType, QStringLiteral("FF"));
    QCOMPARE(f.state.heroFilePath, file);
    const QByteArray bytes = f.readFile(file);
    QCOMPARE(bytes.size(), HeroRecord::Size);
    QCOMPARE(HeroRecord::fromBytes(bytes).name(), QStringLiteral("Bob"));
    // An empty weight box stores 170 pounds and shows it.
    QCOMPARE(f.edit("txtWeight")->text(), QStringLiteral("170"));
    QCOMPARE(HeroRecord::fromBytes(bytes).weightCode(), quint16(0x42A2));

    // The next plain save writes back without a dialog, names compared without case.
    f.edit("txtHeroName")->setText(QStringLiteral("BOB"));
    bool missed = false;
    WindowFixture::expectNoDialog(&missed);
    f.button("cmdSave")->click();
    QTRY_VERIFY(missed);
    QCOMPARE(HeroRecord::fromBytes(f.readFile(file)).name(), QStringLiteral("BOB"));

    // A cancelled Save As writes nothing and reports nothing.
    f.desktop.clear();
    WindowFixture::clickInNextDialog("cmdCancel");
    f.button("cmdSaveAs")->click();
    QVERIFY(f.desktop.messages.isEmpty());
}

void TestHeroWorkflows::saveAsCutsTheNameAtThePoint()
{
    WindowFixture f;
    f.open();
    f.newHero();
    f.edit("txtMesh")->setText(QStringLiteral("library\\characters\\bob\\bob.nif"));
    const QString other = f.path(QStringLiteral("other"));
    QDir().mkpath(other);
    // The next folder chooser answers with the "other" folder.
    f.desktop.folderAnswers << other;
    WindowFixture::clickInNextDialog("cmdOk", [](QDialog *d) {
        // The spaces and everything from the first "." on are cut, so " Bob.second " becomes
        // "Bob".
        d->findChild<QLineEdit *>(QStringLiteral("txtHeroName"))
            ->setText(QStringLiteral(" Bob.second "));
        // Opens the folder chooser, which returns "other".
        d->findChild<QPushButton *>(QStringLiteral("cmdFF_Hero"))->click();
    });
    f.find<QAction>("mnuSaveAsHero")->trigger();
    QCOMPARE(f.edit("txtHeroName")->text(), QStringLiteral("Bob"));
    QVERIFY(QFileInfo::exists(QDir(other).filePath(QStringLiteral("Bob.hero"))));
    // The folder chosen there is not remembered.
    QCOMPARE(f.state.settings.heroPath, f.heroFolder());

    // A name longer than the name box, or with spaces before its ".", names
    // the file as the box shows it: the next Save needs no dialog.
    for (const QString &typed :
         {QStringLiteral("A Hero Name Far Longer Than The Box.v2"), QStringLiteral("Spaced .v2")}) {
        WindowFixture::clickInNextDialog("cmdOk", [typed](QDialog *d) {
            d->findChild<QLineEdit *>(QStringLiteral("txtHeroName"))->setText(typed);
        });
        f.button("cmdSaveAs")->click();
        const QString shown = f.edit("txtHeroName")->text();
        // The text before the first ".", cut to 29 characters and then trimmed. "Spaced .v2" gives
        // "Spaced", and the long name gives "A Hero Name Far Longer Than T".
        QCOMPARE(shown, typed.section(QLatin1Char('.'), 0, 0).left(29).trimmed());
        // The file takes the shown name, so the following Save finds name and file alike and opens
        // no dialog.
        QCOMPARE(QFileInfo(f.state.heroFilePath).fileName(), shown + QStringLiteral(".hero"));
        bool missed = false;
        WindowFixture::expectNoDialog(&missed);
        f.button("cmdSave")->click();
        QTRY_VERIFY(missed);
    }

    // A name that is empty before its first "." keeps the dialog open.
    f.desktop.clear();
    bool stayedOpen = false;
    WindowFixture::clickInNextDialog("cmdCancel", [&](QDialog *d) {
        // ".x" is empty before its ".", so Ok refuses it with one message, and the dialog stays
        // open until the queued Cancel.
        d->findChild<QLineEdit *>(QStringLiteral("txtHeroName"))->setText(QStringLiteral(".x"));
        d->findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
        stayedOpen = d->isVisible();
    });
    f.button("cmdSaveAs")->click();
    QVERIFY(stayedOpen);
    QCOMPARE(f.desktop.messageTexts(), QStringList{QStringLiteral("Hero name is missing")});
    // The hero keeps the name of its last save, Spaced.
    QCOMPARE(f.edit("txtHeroName")->text(), QStringLiteral("Spaced"));
}

void TestHeroWorkflows::saveAsForTheOtherGameConvertsTheHero()
{
    WindowFixture f;
    HeroRecord hero;
    hero.setName(QStringLiteral("Tri"));
    hero.setMesh(QStringLiteral("library\\characters\\tri\\tri.nif"));
    hero.setPowerSlot(1, makePower(QStringLiteral("Punch"), 1));
    hero.setPowerSlot(2, makePower(QStringLiteral("Breath"), 2, 4)); // a cone
    hero.setPowerSlot(3, makePower(QStringLiteral("Zap"), 2, 1));
    const QString source =
        writeHero(QDir(f.heroFolder()).filePath(QStringLiteral("Tri.hero")), hero, HeroType::FFv3R);
    f.open();
    f.openHero(source);
    QCOMPARE(f.edit("txtHeroType")->text(), QStringLiteral("FFv3R"));
    QCOMPARE(f.powerEntries(), (QStringList{"Punch", "Breath", "Zap"}));
    // Icon positions count from 0, so position 1 is Breath, the cone.
    QCOMPARE(f.icon(1), QStringLiteral("CONE"));

    // Cancel at the preview: nothing changes, nothing is written.
    const QByteArray fileBefore = f.readFile(source);
    QStringList shownChanges;
    // Opens Save As and switches its game to FF. The conversion preview is answered with `answer`
    // after its list of changes is copied.
    const auto saveAsFF = [&](const char *answer) {
        WindowFixture::clickInNextDialog("cmdOk", [&](QDialog *d) {
            d->findChild<QPushButton *>(QStringLiteral("cmdHeroType"))->click();
            QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("txtHeroType"))->text(),
                     QStringLiteral("FF"));
            WindowFixture::clickInNextDialog(answer, [&](QDialog *preview) {
                QCOMPARE(preview->windowTitle(), QStringLiteral("Convert Hero for FF"));
                shownChanges.clear();
                auto *list = preview->findChild<QListWidget *>(QStringLiteral("lstChanges"));
                for (int i = 0; list && i < list->count(); ++i)
                    shownChanges << list->item(i)->text();
            });
        });
        f.button("cmdSaveAs")->click();
    };
    saveAsFF("cmdCancel");
    // Two changes, in this order: the mesh moved out of library, and the cone removed.
    QCOMPARE(shownChanges, (QStringList{"Mesh: \"library\\characters\\tri\\tri.nif\" becomes "
                                        "\"custom_characters\\tri\\tri.nif\"",
                                        "Power 2 \"Breath\": removed: FF has no cone attacks"}));
    QCOMPARE(f.edit("txtHeroType")->text(), QStringLiteral("FFv3R"));
    QCOMPARE(f.powerEntries(), (QStringList{"Punch", "Breath", "Zap"}));
    QCOMPARE(f.readFile(source), fileBefore);
    QCOMPARE(f.state.heroFilePath, source);

    saveAsFF("cmdConvert");
    QCOMPARE(f.edit("txtHeroType")->text(), QStringLiteral("FF"));
    // Slot 2 stays as an "<empty>" row instead of closing the gap, so Zap remains in slot 3.
    QCOMPARE(f.powerEntries(), (QStringList{"Punch", "<empty>", "Zap"}));
    QCOMPARE(f.icon(1), QStringLiteral("BLANK"));
    QCOMPARE(f.edit("txtMesh")->text(), QStringLiteral("custom_characters\\tri\\tri.nif"));
    const QByteArray bytes = f.readFile(source);
    QCOMPARE(bytes.size(), HeroRecord::Size); // an FF file carries no tail
    QCOMPARE(quint8(bytes.at(18)), quint8(19));
    const HeroRecord saved = HeroRecord::fromBytes(bytes);
    QVERIFY(!saved.slotInUse(2));
    QCOMPARE(saved.powerSlot(3).powerName(), QStringLiteral("Zap"));
    QCOMPARE(saved.mesh(), QStringLiteral("custom_characters\\tri\\tri.nif"));
    // No power is being edited after the conversion.
    QCOMPARE(f.state.workingPower.powerName(), QString());

    // Position 2 still stands for slot 3; the "<empty>" entry has no power.
    f.powers()->setCurrentRow(1);
    f.button("cmdEdit")->click();
    // Editing the empty row only gives the Empty Power message.
    QCOMPARE(f.desktop.lastMessage(), QStringLiteral("Empty Power"));
    f.powers()->setCurrentRow(2);
    QString editorTitle;
    // The power editor is only looked at and then rejected; opening it is enough to load Zap as
    // the working power.
    answerNextDialog([&](QDialog *d) {
        editorTitle = d->windowTitle();
        d->reject();
    });
    f.button("cmdEdit")->click();
    QVERIFY(!editorTitle.isEmpty());
    QCOMPARE(f.state.workingPower.powerName(), QStringLiteral("Zap"));
}

void TestHeroWorkflows::unknownVoiceAndAiClassSurviveASave()
{
    WindowFixture f;
    HeroRecord hero;
    hero.setName(QStringLiteral("Odd"));
    hero.setMesh(QStringLiteral("library\\characters\\odd\\odd.nif"));
    hero.setVoice(QStringLiteral("ZZ"));
    hero.setAiClass(QStringLiteral("CNotInTheList"));
    const QString file =
        writeHero(QDir(f.heroFolder()).filePath(QStringLiteral("odd.hero")), hero, HeroType::FFv3R);
    f.open();
    f.openHero(file);
    QCOMPARE(f.combo("cmbVoice")->currentText(), QStringLiteral("ZZ"));
    // Index 0 when the class is not in the list, yet the saved file keeps CNotInTheList.
    QCOMPARE(f.combo("cmbAI")->currentIndex(), 0);
    f.button("cmdSave")->click();
    QCOMPARE(f.desktop.lastMessage(), QStringLiteral("Hero Data has been saved"));
    const HeroRecord saved = readBack(file);
    // Three bytes: ZZ followed by a zero byte.
    QCOMPARE(saved.raw(HeroOffset::voice, 3), QByteArray("ZZ\0", 3));
    QCOMPARE(saved.aiClass(), QStringLiteral("CNotInTheList"));

    // A listed voice is stored by its code; an empty voice box keeps the code.
    f.combo("cmbVoice")
        ->setCurrentIndex(
            f.combo("cmbVoice")->findText(QStringLiteral("DV - dejavu / dejavu_clone ")));
    f.button("cmdSave")->click();
    QCOMPARE(readBack(file).voice(), QStringLiteral("DV"));
    f.combo("cmbVoice")->setEditText(QString());
    f.button("cmdSave")->click();
    QCOMPARE(readBack(file).voice(), QStringLiteral("DV"));
}

void TestHeroWorkflows::openFillsTheBoxes()
{
    WindowFixture f;
    HeroRecord hero;
    hero.setName(QStringLiteral("Ace"));
    hero.setStat(HeroStat::Speed, 6);
    hero.setStat(HeroStat::Agility, 12); // outside the list: no selection, kept on save
    // A full drive path: the window shows it from "library" on, and that shorter path is what gets
    // saved.
    hero.setMesh(QStringLiteral("C:\\Games\\Art\\library\\characters\\ace\\ace.nif"));
    hero.setSkin(QStringLiteral("red"));
    // The lower-case class and voice are shown as the list entries CFiery and AL, so they are
    // matched without regard to case.
    hero.setAiClass(QStringLiteral("cfiery"));
    hero.setVoice(QStringLiteral("al"));
    hero.setMaterialCode(HeroType::FFv3R, MaterialCode{0x00, 0x41}); // Concrete
    hero.setWeightCode(0x4205);
    const QString file =
        writeHero(QDir(f.heroFolder()).filePath(QStringLiteral("ace.hero")), hero, HeroType::FFv3R);
    f.open();
    f.openHero(file);
    QCOMPARE(f.state.heroFilePath, file);
    QCOMPARE(f.edit("txtHeroName")->text(), QStringLiteral("Ace"));
    // A speed of 6 selects index 6.
    QCOMPARE(f.combo("cmbSpeed")->currentIndex(), 6);
    QCOMPARE(f.combo("cmbAgility")->currentIndex(), -1);
    QCOMPARE(f.edit("txtMesh")->text(), QStringLiteral("library\\characters\\ace\\ace.nif"));
    QCOMPARE(f.combo("cmbSkin")->currentText(), QStringLiteral("red"));
    QCOMPARE(f.combo("cmbAI")->currentText(), QStringLiteral("CFiery"));
    QCOMPARE(f.combo("cmbVoice")->currentText(),
             QStringLiteral("AL - alchemiss / alchemiss_neutral"));
    QCOMPARE(f.combo("cmbMaterial")->currentText(), QStringLiteral("Concrete"));
    // The weight is decoded with the material shown, Concrete.
    QCOMPARE(f.edit("txtWeight")->text(), QString::number(decodeWeight(0x4205, "Concrete")));
    QVERIFY(f.edit("txtHeroName")->isEnabled() && f.button("cmdSendToDAT")->isEnabled());
    QVERIFY(!f.window->isWindowModified());

    f.button("cmdSave")->click();
    const HeroRecord saved = readBack(file);
    // Agility 12 had no list entry, yet it survives the save.
    QCOMPARE(saved.stat(HeroStat::Agility), 12);
    QCOMPARE(saved.stat(HeroStat::Speed), 6);
    QCOMPARE(saved.mesh(), QStringLiteral("library\\characters\\ace\\ace.nif"));
}

void TestHeroWorkflows::cancelledOpenChangesNothing()
{
    WindowFixture f;
    f.open();
    f.newHero();
    const QString path = f.state.heroFilePath;
    // A cancelled Open comes first.
    WindowFixture::clickInNextDialog("cmdCancel");
    f.button("cmdOpen")->click();
    // Select Hero without a file selected: a path ending in the separator.
    WindowFixture::clickInNextDialog("cmdOk");
    f.button("cmdOpen")->click();
    QCOMPARE(f.state.heroFilePath, path);
    QCOMPARE(f.edit("txtHeroName")->text(), QStringLiteral("newhero"));
    // Neither dialog leaves a result behind in the shared state.
    QCOMPARE(f.state.dialogResult, QString());
}

void TestHeroWorkflows::attributesMatchAndRefresh()
{
    WindowFixture f;
    HeroRecord hero;
    hero.setName(QStringLiteral("Att"));
    hero.setMesh(QStringLiteral("library\\characters\\att\\att.nif"));
    hero.setAttribute(1, QStringLiteral("ACIDBLOOD"));
    hero.setAttribute(2, QStringLiteral("not listed"));
    hero.setAttribute(3, QStringLiteral("heavy hitter"));
    const QString file =
        writeHero(QDir(f.heroFolder()).filePath(QStringLiteral("att.hero")), hero, HeroType::FF);
    f.open();
    // Each item is the display name padded to 45 characters, followed by the code; "heavy hitter"
    // gets 33 spaces.
    QCOMPARE(f.combo("cmbAttrib1")->itemText(1),
             QStringLiteral("heavy hitter").leftJustified(45) + QStringLiteral("heavy hitter"));
    f.openHero(file);
    // ACIDBLOOD selects item 2, the acidblood code, regardless of case. "not listed" leaves box 2
    // without a selection, and the unset fourth attribute shows item 0.
    QCOMPARE(f.combo("cmbAttrib1")->currentIndex(), 2);
    QCOMPARE(f.combo("cmbAttrib2")->currentIndex(), -1);
    QCOMPARE(f.combo("cmbAttrib3")->currentIndex(), 1);
    QCOMPARE(f.combo("cmbAttrib4")->currentIndex(), 0);
    f.button("cmdSave")->click();
    HeroRecord saved = readBack(file);
    // Saved as its list code in lower case; the unlisted attribute 2 is written as 30 zero bytes.
    QCOMPARE(saved.attribute(1), QStringLiteral("acidblood"));
    QCOMPARE(saved.raw(HeroOffset::attribute1 + 30, 30), QByteArray(30, '\0'));

    // A new line becomes the last item of all five lists after a refresh.
    QFile list(f.state.settings.attribFile);
    QVERIFY(list.open(QIODevice::Append));
    // A display name over 45 characters is cut to 45 before the code, as the check below shows.
    list.write("a display name much longer than forty-five characters,longname\r\n");
    list.close();
    f.desktop.clear();
    f.find<QAction>("RefreshAttrib")->trigger();
    QCOMPARE(f.desktop.messageTexts(), QStringList{QStringLiteral("Attributes refreshed!")});
    // A plain notice, without a warning icon.
    QCOMPARE(f.desktop.messages.first().icon, DesktopServices::Icon::None);
    for (const char *name : {"cmbAttrib1", "cmbAttrib5"}) {
        QComboBox *box = f.combo(name);
        // Four list lines plus item 0 make five items.
        QCOMPARE(box->count(), 5);
        QCOMPARE(box->itemText(4), QStringLiteral("a display name much longer than forty-five ch") +
                                       QStringLiteral("longname"));
    }
    // Each box keeps its attribute: the refresh changes nothing of the hero.
    QCOMPARE(f.combo("cmbAttrib1")->currentIndex(), 2);
    QCOMPARE(f.combo("cmbAttrib3")->currentIndex(), 1);
    QCOMPARE(f.combo("cmbAttrib2")->currentIndex(), -1);
    QCOMPARE(f.combo("cmbAttrib4")->currentIndex(), 0);
    QVERIFY(!f.window->isWindowModified());
    // A box whose attribute left the list is emptied; a save then keeps the rest.
    f.combo("cmbAttrib4")->setCurrentIndex(4); // longname
    QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The new list swaps the two remaining lines and drops the others, so boxes 1 and 3 move to
    // indexes 1 and 2, and box 4 is emptied.
    list.write("acid blood FFX,acidblood\r\nheavy hitter,heavy hitter\r\n");
    list.close();
    f.find<QAction>("RefreshAttrib")->trigger();
    QCOMPARE(f.combo("cmbAttrib1")->currentIndex(), 1);
    QCOMPARE(f.combo("cmbAttrib3")->currentIndex(), 2);
    QCOMPARE(f.combo("cmbAttrib4")->currentIndex(), -1);
    f.button("cmdSave")->click();
    saved = readBack(file);
    QCOMPARE(saved.attribute(1), QStringLiteral("acidblood"));
    QCOMPARE(saved.attribute(3), QStringLiteral("heavy hitter"));
    // Attribute 4, 90 bytes past attribute 1, is saved empty.
    QCOMPARE(saved.raw(HeroOffset::attribute1 + 90, 30), QByteArray(30, '\0'));

    // "Add Custom Attribute ..." hands the file to the desktop.
    f.find<QAction>("mnuAddAttrib")->trigger();
    QCOMPARE(f.desktop.openedDocuments, QStringList{f.state.settings.attribFile});
}

void TestHeroWorkflows::shortFileIsRefused()
{
    WindowFixture f;
    const QString file = QDir(f.heroFolder()).filePath(QStringLiteral("short.hero"));
    QFile shortFile(file);
    QVERIFY(shortFile.open(QIODevice::WriteOnly));
    // 100 bytes, far fewer than a hero record needs.
    shortFile.write(QByteArray(100, 'x'));
    shortFile.close();
    f.open();
    f.openHero(file);
    // One message naming the file; the window is left with no hero and no path.
    QCOMPARE(f.desktop.messages.size(), 1);
    QVERIFY(f.desktop.lastMessage().contains(QStringLiteral("short.hero")));
    QVERIFY(!f.edit("txtHeroName")->isEnabled());
    QCOMPARE(f.state.heroFilePath, QString());
}

void TestHeroWorkflows::fileWithoutHeroMarksOpensOnlyWhenConfirmed()
{
    WindowFixture f;
    HeroRecord hero;
    hero.setName(QStringLiteral("Odd"));
    const QString file =
        writeHero(QDir(f.heroFolder()).filePath(QStringLiteral("odd.hero")), hero, HeroType::FF);
    QByteArray bytes = f.readFile(file);
    // Replacing the first four bytes fails the hero check while keeping the file's length.
    bytes.replace(0, 4, "JUNK");
    QVERIFY(cw::test::putFile(file, bytes));
    f.open();

    // The first answer is No, so the file is not opened.
    f.desktop.answers = {DesktopServices::Answer::No};
    f.openHero(file);
    QCOMPARE(f.desktop.messages.size(), 1);
    const RecordingServices::Message question = f.desktop.messages.first();
    QVERIFY(question.text.contains(QStringLiteral("does not look like a hero file")));
    QVERIFY(question.text.contains(QDir::toNativeSeparators(file)));
    QCOMPARE(question.buttons, DesktopServices::Buttons::YesNo);
    QCOMPARE(question.defaultAnswer, DesktopServices::Answer::No);
    QVERIFY(!f.edit("txtHeroName")->isEnabled());
    QCOMPARE(f.state.heroFilePath, QString());

    f.desktop.clear();
    // This time Yes opens it anyway, after the same single question.
    f.desktop.answers = {DesktopServices::Answer::Yes};
    f.openHero(file);
    QCOMPARE(f.desktop.messages.size(), 1);
    QCOMPARE(f.state.heroFilePath, file);
    QCOMPARE(f.edit("txtHeroName")->text(), QStringLiteral("Odd"));
    QVERIFY(f.edit("txtHeroName")->isEnabled());
}

void TestHeroWorkflows::failedSaveKeepsTheFileAndADirectSaveIsSaid()
{
    WindowFixture f;
    HeroRecord hero;
    hero.setName(QStringLiteral("Ace"));
    hero.setMesh(QStringLiteral("library\\characters\\ace\\ace.nif"));
    const QString file =
        writeHero(QDir(f.heroFolder()).filePath(QStringLiteral("ace.hero")), hero, HeroType::FF);
    const QByteArray old = f.readFile(file);
    f.open();
    f.openHero(file);
    // A change, so the window is modified and the save has new data to write.
    f.edit("txtWeight")->setText(QStringLiteral("300"));
    {
        // Fails the sync step with EIO, but only while `scope` lives, which ends at the closing
        // brace.
        cw::test::FaultyFileOps ops;
        ops.failing = cw::test::FaultyFileOps::Step::Sync;
        ops.code = EIO;
        const ScopedFileOps scope(ops);
        f.desktop.clear();
        f.button("cmdSave")->click();
    }
    QCOMPARE(f.desktop.messages.size(), 1);
    QCOMPARE(f.desktop.messages.first().icon, DesktopServices::Icon::Warning);
    // The message names the file and the error's text.
    QVERIFY(f.desktop.lastMessage().contains(QDir::toNativeSeparators(file)));
    QVERIFY(f.desktop.lastMessage().contains(QStringLiteral("Input/output error")));
    // The file is byte for byte the old one, and the window still shows unsaved changes.
    QCOMPARE(f.readFile(file), old);
    QVERIFY(f.window->isWindowModified());

    // The folder takes no new file: the hero is written in place, and the
    // message says so.
    cw::test::FaultyFileOps ops;
    ops.failing = cw::test::FaultyFileOps::Step::Create;
    ops.code = EACCES;
    const ScopedFileOps scope(ops);
    f.desktop.clear();
    f.button("cmdSave")->click();
    QVERIFY(f.desktop.lastMessage().startsWith(QStringLiteral("Hero Data has been saved")));
    QVERIFY(f.desktop.lastMessage().contains(QStringLiteral("written in place")));
    // The weight of 300 is saved, encoded with the material box's current text.
    QCOMPARE(readBack(file).weightCode(),
             encodeWeight(QStringLiteral("300"), f.combo("cmbMaterial")->currentText()));
}

void TestHeroWorkflows::heroWithoutFolderAsksForOne()
{
    // The settings were never confirmed: no hero folder is known.
    WindowFixture f(false);
    // Cancels the dialog that open() raises while setup is not done.
    WindowFixture::clickInNextDialog("cmdCancel");
    f.open();
    f.newHero();
    // Without a folder, the new hero's path is the bare file name.
    QCOMPARE(f.state.heroFilePath, QStringLiteral("newhero.hero"));
    f.edit("txtMesh")->setText(QStringLiteral("library\\characters\\n\\n.nif"));
    bool stayedOpen = false;
    const QString folder = f.heroFolder();
    // The first Ok, with no folder, warns and keeps the dialog open; the folder is then filled in
    // and the queued Ok saves.
    WindowFixture::clickInNextDialog("cmdOk", [&](QDialog *d) {
        d->findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
        stayedOpen = d->isVisible();
        d->findChild<QComboBox *>(QStringLiteral("cmbHeroPath"))->setEditText(folder);
    });
    f.button("cmdSave")->click();
    QVERIFY(stayedOpen);
    // Two messages in order: the missing folder, then the save.
    QCOMPARE(f.desktop.messageTexts(),
             (QStringList{"Hero Files Folder is missing", "Hero Data has been saved"}));
    QCOMPARE(f.state.heroFilePath, QDir(folder).filePath(QStringLiteral("newhero.hero")));
    QVERIFY(QFileInfo::exists(f.state.heroFilePath));
}

QTEST_MAIN(TestHeroWorkflows)
#include "tst_heroworkflows.moc"
