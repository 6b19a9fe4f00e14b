// The power list (entries, icons, Remove, Up, Down) and the skin list with its
// portrait preview.
#include "mainwindowfixture.h"

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QtEndian>

using namespace cw;
using namespace cw::testing;

namespace
{

// Returns v as four bytes, lowest byte first, whatever the host byte order is. The DDS builder
// below joins these words to make its header and its pixels.
QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(v, b.data());
    return b;
}

// A TARGA picture of one colour.
QByteArray tga(int width, int height, Qt::GlobalColor colour)
{
    // RGB888 has no alpha channel, so the fill colour is all that tgaBytes gets to encode.
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    return tgaBytes(image);
}

// An uncompressed 32-bit DDS picture of one colour.
QByteArray dds(int width, int height, quint32 argb)
{
    // Every field after the four-character magic is a little-endian 32-bit word built with le32.
    // The loop then adds one argb word per pixel, so an 8x16 picture gets 128 words (512 bytes)
    // after the header.
    QByteArray bytes("DDS ");
    bytes += le32(124) + le32(0x100F) + le32(height) + le32(width) + le32(width * 4);
    bytes += le32(0) + le32(0) + QByteArray(44, '\0');
    bytes += le32(32) + le32(0x41) + le32(0) + le32(32);
    bytes += le32(0x00FF0000) + le32(0x0000FF00) + le32(0x000000FF) + le32(0xFF000000);
    bytes += le32(0x1000) + le32(0) + le32(0) + le32(0) + le32(0);
    for (int i = 0; i < width * height; ++i)
        bytes += le32(argb);
    return bytes;
}

// Creates the parent folders first, because a skin folder such as skins/red does not exist until
// its file is written. A failed open records the failure through QVERIFY and returns from this
// helper only, so the caller carries on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Drives the main window through its fixture. The power cases check the list rows, the ten icons,
// the buttons and the hero record as they change, and the skin case checks the skin combo and its
// preview label.
class TestPowersAndSkins : public QObject
{
    Q_OBJECT
private slots:
    void slotsOneTwoAndFiveShowFiveEntries();
    void removeUpAndDownKeepListAndSlotsInStep();
    void tenEntriesDisableNew();
    void skinListAndPortrait();

private:
    // Writes Pow.hero into the fixture's hero folder, with each listed power in its slot and a
    // zero-filled tail of HeroRecord::TailSize bytes, and returns the path. The hero type defaults
    // to FFv3R.
    QString heroWithPowers(WindowFixture &f, const QList<std::pair<int, PowerRecord>> &powers,
                           HeroType type = HeroType::FFv3R)
    {
        HeroRecord hero;
        hero.setName(QStringLiteral("Pow"));
        hero.setMesh(QStringLiteral("library\\characters\\ace\\ace.nif"));
        for (const auto &[slot, power] : powers) {
            hero.setPowerSlot(slot, power);
            // The level is ten times the slot number, so Quake in slot 3 gets 30 and Boom in slot
            // 5 gets 50. The Up and Down checks later follow these numbers as powers move between
            // slots.
            hero.setPowerLevel(slot, slot * 10);
        }
        const QString file = QDir(f.heroFolder()).filePath(QStringLiteral("Pow.hero"));
        writeHeroFile(file, hero, type, QByteArray(HeroRecord::TailSize, 0));
        return file;
    }
};

// Slots 1, 2 and 5 give five rows, because the list runs to the last slot in use and each gap
// shows "<empty>". The ten icons stay in fixed places, and every place past the list is BLANK.
void TestPowersAndSkins::slotsOneTwoAndFiveShowFiveEntries()
{
    WindowFixture f;
    const QString file = heroWithPowers(f, {{1, makePower(QStringLiteral("Punch"), 1)},
                                            {2, makePower(QStringLiteral("Shell"), 2, 3)},
                                            {5, makePower(QStringLiteral("Guard"), 6)}});
    f.open();
    f.openHero(file);
    QCOMPARE(f.powerEntries(), (QStringList{"Punch", "Shell", "<empty>", "<empty>", "Guard"}));
    const QStringList icons = {"MELEE", "PROJECTILE", "BLANK", "BLANK", "DEFENSE",
                               "BLANK", "BLANK",      "BLANK", "BLANK", "BLANK"};
    for (int p = 0; p < 10; ++p)
        QCOMPARE(f.icon(p), icons.at(p));
    // Opening selects row 0, which is why Edit, Remove, Up and Down start out enabled.
    QCOMPARE(f.powers()->currentRow(), 0);
    for (const char *name : {"cmdNew", "cmdEdit", "cmdRemove", "cmdUp", "cmdDown"})
        QVERIFY2(f.button(name)->isEnabled(), name);

    // A hero without powers: an empty list, only New enabled; the icons reset.
    f.newHero();
    // The icons at places 0 and 4 showed MELEE and DEFENSE before, so these two checks prove that
    // they are reset.
    QCOMPARE(f.powers()->count(), 0);
    QCOMPARE(f.icon(0), QStringLiteral("BLANK"));
    QCOMPARE(f.icon(4), QStringLiteral("BLANK"));
    QVERIFY(f.button("cmdNew")->isEnabled());
    QVERIFY(f.find<QAction>("mnuAddNewPower")->isEnabled());
    for (const char *name : {"cmdEdit", "cmdRemove", "cmdUp", "cmdDown"})
        QVERIFY2(!f.button(name)->isEnabled(), name);
}

void TestPowersAndSkins::removeUpAndDownKeepListAndSlotsInStep()
{
    WindowFixture f;
    const QString file = heroWithPowers(f, {{1, makePower(QStringLiteral("Punch"), 1)},
                                            {2, makePower(QStringLiteral("Zap"), 2, 1)},
                                            {3, makePower(QStringLiteral("Quake"), 3)},
                                            {5, makePower(QStringLiteral("Boom"), 4)}});
    f.open();
    f.openHero(file);
    // Both lambdas read the window's live record. Slots count from 1 and rows from 0, so row r is
    // slot r+1.
    auto slotName = [&](int n) { return f.state.hero.powerSlot(n).powerName(); };
    auto slotLevel = [&](int n) { return f.state.hero.powerLevel(n); };

    // Remove in the middle leaves "<empty>"; the question names the power.
    f.powers()->setCurrentRow(1);
    // The answer has to be queued before the click, because the click asks its question and uses
    // the answer at once.
    f.desktop.answers << DesktopServices::Answer::Yes;
    f.button("cmdRemove")->click();
    const auto question = f.desktop.messages.last();
    // The power name appears in capitals in the question: "Zap" becomes "ZAP".
    QCOMPARE(question.text, QStringLiteral("Are you sure you want remove ZAP from list?"));
    QCOMPARE(question.icon, DesktopServices::Icon::Question);
    QCOMPARE(question.buttons, DesktopServices::Buttons::YesNo);
    QCOMPARE(question.defaultAnswer, DesktopServices::Answer::No);
    QCOMPARE(f.powerEntries(), (QStringList{"Punch", "<empty>", "Quake", "<empty>", "Boom"}));
    QCOMPARE(f.icon(1), QStringLiteral("BLANK"));
    QVERIFY(!f.state.hero.slotInUse(2));
    // Remove clears only the slot's in-use state. The kind code 2 that makePower gave Zap is still
    // in the slot.
    QCOMPARE(f.state.hero.powerSlot(2).kindCode(), quint8(2)); // the rest of the slot stays
    QVERIFY(f.window->isWindowModified());

    // Removing an "<empty>" entry or answering No changes nothing.
    f.button("cmdRemove")->click(); // the "<empty>" entry is still selected
    // An "<empty>" row gets an "Empty Power" message instead of a question, so no answer is queued
    // for it.
    QCOMPARE(f.desktop.lastMessage(), QStringLiteral("Empty Power"));
    f.powers()->setCurrentRow(2);
    f.desktop.answers << DesktopServices::Answer::No;
    f.button("cmdRemove")->click();
    // Answering No keeps all five rows.
    QCOMPARE(f.powerEntries().size(), 5);

    // Up on position 4 moves Boom into slot 4, with its level; the "<empty>" at
    // the end stays.
    f.powers()->setCurrentRow(4);
    // Row 4 is slot 5, so Boom moves to slot 4 and takes its level of 50 with it. Slot 5 is left
    // at level 0, and the selection follows Boom to row 3.
    f.button("cmdUp")->click();
    QCOMPARE(f.powerEntries(), (QStringList{"Punch", "<empty>", "Quake", "Boom", "<empty>"}));
    QCOMPARE(f.powers()->currentRow(), 3);
    QCOMPARE(slotName(4), QStringLiteral("Boom"));
    QCOMPARE(slotLevel(4), 50);
    QCOMPARE(slotLevel(5), 0);
    // The icon moves with its power: Boom's icon is now at place 3, and place 4 is BLANK.
    QCOMPARE(f.icon(3), QStringLiteral("DIRECT"));
    QCOMPARE(f.icon(4), QStringLiteral("BLANK"));

    // Up on the first entry changes nothing.
    f.powers()->setCurrentRow(0);
    f.button("cmdUp")->click();
    QCOMPARE(slotName(1), QStringLiteral("Punch"));

    // Down at the trailing "<empty>" moves nothing and drops that entry.
    f.powers()->setCurrentRow(4);
    // Row 4 is the trailing "<empty>" left behind by Up. Down drops that row, and the selection
    // stays on row 3.
    f.button("cmdDown")->click();
    QCOMPARE(f.powerEntries(), (QStringList{"Punch", "<empty>", "Quake", "Boom"}));
    QCOMPARE(f.powers()->currentRow(), 3);

    // Down on Quake swaps slots 3 and 4 with their levels.
    f.powers()->setCurrentRow(2);
    // Quake (row 2, slot 3, level 30) swaps with Boom (slot 4, level 50), and the selection
    // follows Quake to row 3.
    f.button("cmdDown")->click();
    QCOMPARE(f.powerEntries(), (QStringList{"Punch", "<empty>", "Boom", "Quake"}));
    QCOMPARE(f.powers()->currentRow(), 3);
    QCOMPARE(slotName(3), QStringLiteral("Boom"));
    QCOMPARE(slotLevel(3), 50);
    QCOMPARE(slotName(4), QStringLiteral("Quake"));
    QCOMPARE(slotLevel(4), 30);
    QCOMPARE(f.icon(2), QStringLiteral("DIRECT"));
    QCOMPARE(f.icon(3), QStringLiteral("AREA"));

    // Down on the last entry changes nothing in the slots.
    f.button("cmdDown")->click();
    QCOMPARE(slotName(4), QStringLiteral("Quake"));

    // Removing the last power also drops the "<empty>" entries before it.
    f.desktop.answers << DesktopServices::Answer::Yes << DesktopServices::Answer::Yes;
    f.button("cmdRemove")->click();
    QCOMPARE(f.powerEntries(), (QStringList{"Punch", "<empty>", "Boom"}));
    QCOMPARE(f.powers()->currentRow(), 2);
    f.button("cmdRemove")->click();
    QCOMPARE(f.powerEntries(), (QStringList{"Punch"}));
    QCOMPARE(f.powers()->currentRow(), 0);

    // Saved: the slots as the list shows them.
    f.button("cmdSave")->click();
    HeroRecord saved;
    QByteArray tail(HeroRecord::TailSize, 0);
    QVERIFY(readHeroFile(file, saved, tail).ok);
    QVERIFY(saved.slotInUse(1));
    for (int n = 2; n <= 10; ++n)
        QVERIFY(!saved.slotInUse(n));
}

// Powers in slots 1 and 10 fill all ten rows. A full list turns off both the New button and the
// Add New Power menu item.
void TestPowersAndSkins::tenEntriesDisableNew()
{
    WindowFixture f;
    QList<std::pair<int, PowerRecord>> powers;
    powers.append({1, makePower(QStringLiteral("First"), 7)});
    powers.append({10, makePower(QStringLiteral("Tenth"), 5)});
    const QString file = heroWithPowers(f, powers);
    f.open();
    f.openHero(file);
    QCOMPARE(f.powers()->count(), 10);
    QCOMPARE(f.icon(0), QStringLiteral("SPECIAL"));
    QVERIFY(!f.button("cmdNew")->isEnabled());
    QVERIFY(!f.find<QAction>("mnuAddNewPower")->isEnabled());
}

// The skin folders sit under the v3r art folder at the path of the hero's mesh folder,
// library/characters/ace. Only folders become skin items: readme.txt does not appear, and "broken"
// does appear even though its picture cannot be read.
void TestPowersAndSkins::skinListAndPortrait()
{
    WindowFixture f;
    const QString skins = QDir(f.v3rArt()).filePath(QStringLiteral("library/characters/ace/skins"));
    writeFile(skins + QStringLiteral("/red/portrait.tga"), tga(8, 16, Qt::red));
    writeFile(skins + QStringLiteral("/blue/portrait.dds"), dds(8, 16, 0xFF0000FF));
    writeFile(skins + QStringLiteral("/both/portrait.tga"), tga(8, 16, Qt::green));
    writeFile(skins + QStringLiteral("/both/portrait.dds"), dds(8, 16, 0xFF0000FF));
    writeFile(skins + QStringLiteral("/broken/portrait.tga"), QByteArray("not a picture"));
    writeFile(skins + QStringLiteral("/readme.txt"), QByteArray("x"));
    const QString file = heroWithPowers(f, {});
    f.open();
    f.openHero(file);

    QComboBox *skin = f.combo("cmbSkin");
    QStringList items;
    for (int i = 0; i < skin->count(); ++i)
        items << skin->itemText(i);
    // "random" always comes first. The other items are sorted here, so the test does not depend on
    // the order of the folder listing.
    QCOMPARE(items.first(), QStringLiteral("random"));
    items.removeFirst();
    items.sort();
    QCOMPARE(items, (QStringList{"blue", "both", "broken", "red"}));

    auto *picture = f.find<QLabel>("Picture1");
    // The preview turns the chosen portrait into portrait.bmp in the data folder. The label's
    // "picture" property holds either that path or "NONE".
    const QString bmp = QDir(f.state.settings.dataFolder).filePath(QStringLiteral("portrait.bmp"));
    auto shownColour = [&]() { return QImage(bmp).pixelColor(2, 2); };

    // The trailing spaces are trimmed before the lookup, so "red  " still finds the red folder.
    skin->setEditText(QStringLiteral("red  "));
    QCOMPARE(picture->property("picture").toString(), bmp);
    QCOMPARE(shownColour(), QColor(Qt::red));
    skin->setEditText(QStringLiteral("blue"));
    QCOMPARE(picture->property("picture").toString(), bmp);
    QCOMPARE(shownColour(), QColor(Qt::blue));
    skin->setEditText(QStringLiteral("both"));
    // When a folder has both pictures, the TGA one is shown instead of the DDS one.
    QCOMPARE(shownColour(), QColor(Qt::green)); // the .tga wins
    // "random", a folder with an unreadable picture, a folder that does not exist and an empty
    // text all clear the preview to "NONE".
    for (const char *none : {"random", "broken", "missing", ""}) {
        skin->setEditText(QString::fromLatin1(none));
        QCOMPARE(picture->property("picture").toString(), QStringLiteral("NONE"));
    }

    // A mesh pasted with its art folder is cut back to the game path.
    skin->setEditText(QStringLiteral("red"));
    // The path is cut at "library" to its left, and the portrait for "red" is found again.
    f.edit("txtMesh")->setText(QStringLiteral("X:\\Art\\library\\characters\\ace\\ace.nif"));
    QCOMPARE(f.edit("txtMesh")->text(), QStringLiteral("library\\characters\\ace\\ace.nif"));
    QCOMPARE(picture->property("picture").toString(), bmp);
    // The match is case-sensitive, so "Library" is left as it is.
    f.edit("txtMesh")->setText(QStringLiteral("Library\\characters\\ace\\ace.nif"));
    QCOMPARE(f.edit("txtMesh")->text(), QStringLiteral("Library\\characters\\ace\\ace.nif"));
    f.edit("txtMesh")->clear();
    // With no mesh there is no character folder, so the preview clears to "NONE".
    QCOMPARE(picture->property("picture").toString(), QStringLiteral("NONE"));
}

QTEST_MAIN(TestPowersAndSkins)
#include "tst_powersandskins.moc"
