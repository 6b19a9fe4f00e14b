// The power editor windows on real widgets, found by object name.
#include "editorstate.h"
#include "fakes.h"
#include "heroops.h"
#include "modaldialogs.h"
#include "powereditordialog.h"
#include "powereditors.h"
#include "recordingservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace cw;

namespace
{

// Looks a push button up by object name among the dialog's children.
QPushButton *button(QWidget *dialog, const char *name)
{
    return child<QPushButton>(dialog, name);
}

// Chooses an entry the way a user does, so the window's reactions run.
void chooseText(QWidget *dialog, const char *list, const QString &text)
{
    auto *combo = child<QComboBox>(dialog, list);
    QVERIFY(combo);
    // findText needs an exact match, and the QVERIFY checks end the helper early when the list or
    // entry is missing.
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    // setCurrentIndex emits the combo box's change signals when the index differs, unlike editing
    // the record directly.
    combo->setCurrentIndex(index);
}

// Closes a dialog when a handler leaves early on a failed check, so that a
// failure never leaves a modal dialog waiting.
struct CloseOnExit {
    // Must point to a dialog; the destructor dereferences it unchecked.
    QDialog *dialog;
    ~CloseOnExit()
    {
        // Rejecting ends the modal loop, so the call that opened the dialog returns even after a
        // failed QCOMPARE has left the lambda.
        if (dialog->isVisible())
            dialog->reject();
    }
};

} // namespace

// QtTest runs these private slots in declared order. The _data slot supplies the rows that its
// partner slot fetches.
class PowersUiTest : public QObject
{
    Q_OBJECT

private slots:
    void newPowerOpensTheEditorOfTheKind_data();
    void newPowerOpensTheEditorOfTheKind();
    void newPowerCancelChangesNothing();
    void tenthPowerReachesTheLastSlot();
    void editEmptyEntrySaysEmptyPower();
    void editMeleeForFFKeepsHiddenBits();
    void blankNameKeepsTheDialogOpen();
    void projectileCaptionFollowsTheRadius();
    void unifiedEditorReactsToTheDamageType();
};

// Each row gives the hero type, the chooser's entry count, the index picked, and the editor's
// object name and caption. It also gives the single icon sent to the host and the kind and sub
// kind stored.
void PowersUiTest::newPowerOpensTheEditorOfTheKind_data()
{
    QTest::addColumn<QString>("heroType");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("subKind");

    QTest::newRow("FFv3R cone") << "FFv3R" << 9 << 3 << "power_cone"
                                << "Power Editor - Cone"
                                << "CONE" << 2 << 4;
    // The FF area caption carries two spaces after the dash.
    QTest::newRow("FF area") << "FF" << 8 << 3 << "power_area"
                             << "Power Editor -  Area"
                             << "AREA" << 3 << 0;
    QTest::newRow("FF projectile") << "FF" << 8 << 1 << "power_projectile"
                                   << "Power Editor - Projectile Attack"
                                   << "PROJECTILE" << 2 << 2;
    QTest::newRow("FFv3R special") << "FFv3R" << 9 << 8 << "power_special"
                                   << "Power Editor - Special"
                                   << "Special" << 7 << 0;
    // With no hero type, position 3 opens the unified editor with the bare caption and the BEAM
    // icon, and stores sub kind 0.
    QTest::newRow("no type: cone") << "" << 9 << 3 << "powereditor"
                                   << "Power Editor"
                                   << "BEAM" << 2 << 0;
}

void PowersUiTest::newPowerOpensTheEditorOfTheKind()
{
    QFETCH(QString, heroType);
    QFETCH(int, entries);
    QFETCH(int, position);
    QFETCH(QString, editor);
    QFETCH(QString, caption);
    QFETCH(QString, icon);
    QFETCH(int, kind);
    QFETCH(int, subKind);

    EditorState state;
    RecordingServices services;
    FakeListHost host;
    host.mHeroType = heroType;
    QString seenEditor;
    QString seenCaption;
    int seenEntries = -1;
    bool missed = false;

    // The editor opens from inside the chooser's OK click, so its handler must be registered
    // before that click.
    answerNextDialog(
        [&](QDialog *chooser) {
            CloseOnExit guard{chooser};
            QCOMPARE(chooser->windowTitle(), QStringLiteral("New Power"));
            QCOMPARE(child<QLabel>(chooser, "Label2")->text(),
                     QStringLiteral("Select the Power Type"));
            auto *types = child<QComboBox>(chooser, "cmbPowerType");
            seenEntries = types->count();
            types->setCurrentIndex(position);
            // Only the kind word shows, in the box and in its list.
            QCOMPARE(types->currentText(), types->currentData().toString().left(15).trimmed());
            QVERIFY(!types->currentText().back().isDigit());
            answerNextDialog(
                [&](QDialog *dialog) {
                    CloseOnExit guard{dialog};
                    seenEditor = dialog->objectName();
                    seenCaption = dialog->windowTitle();
                    button(dialog, "cmdOK")->click();
                },
                &missed);
            button(chooser, "cmdOK")->click();
        },
        &missed);
    // missed reports a registered handler that no dialog reached, and every case requires it
    // false.
    openNewPowerDialog(state, services, host, nullptr);

    QVERIFY(!missed);
    QCOMPARE(seenEntries, entries);
    QCOMPARE(seenEditor, editor);
    QCOMPARE(seenCaption, caption);
    QCOMPARE(host.mIcons, QStringList{icon});
    PowerRecord stored;
    // With the host list empty, the new power lands in hero slot 1 at level 1, and dialogResult is
    // cleared afterwards.
    loadPowerSlot(state.hero, 1, stored);
    QCOMPARE(int(stored.kindCode()), kind);
    QCOMPARE(int(stored.subKindCode()), subKind);
    QCOMPARE(host.mTexts.first(), stored.powerName());
    QCOMPARE(getPowerLevel(state.hero, 1), 1);
    QVERIFY(state.dialogResult.isEmpty());
}

// Cancelling the chooser must leave the working power, dialogResult, the host list and every hero
// byte as they were.
void PowersUiTest::newPowerCancelChangesNothing()
{
    EditorState state;
    state.workingPower.setPowerName(QStringLiteral("Earlier"));
    state.dialogResult = QStringLiteral("kept");
    RecordingServices services;
    FakeListHost host;
    const QByteArray heroBefore = state.hero.bytes();
    answerNextDialog([](QDialog *chooser) { button(chooser, "cmdCancel")->click(); });
    openNewPowerDialog(state, services, host, nullptr);
    QCOMPARE(state.workingPower.powerName(), QStringLiteral("Earlier"));
    QCOMPARE(state.dialogResult, QStringLiteral("kept"));
    QCOMPARE(host.powerCount(), 0);
    QCOMPARE(state.hero.bytes(), heroBefore);
}

void PowersUiTest::tenthPowerReachesTheLastSlot()
{
    EditorState state;
    RecordingServices services;
    FakeListHost host;
    // Nine entries are added first, so the new power is the tenth and is stored in slot 10.
    for (int i = 0; i < 9; ++i)
        host.appendPower(QStringLiteral("p%1").arg(i), QStringLiteral("MELEE"));
    answerNextDialog([](QDialog *chooser) {
        CloseOnExit guard{chooser};
        answerNextDialog([](QDialog *dialog) {
            CloseOnExit guard{dialog};
            child<QLineEdit>(dialog, "txtPowerName")->setText(QStringLiteral("Last one"));
            button(dialog, "cmdOK")->click();
        });
        button(chooser, "cmdOK")->click();
    });
    openNewPowerDialog(state, services, host, nullptr);
    QCOMPARE(host.powerCount(), 10);
    QCOMPARE(host.mCountsAtUpdate.last(), 10); // the main window now disables New
    PowerRecord stored;
    loadPowerSlot(state.hero, 10, stored);
    QCOMPARE(stored.powerName(), QStringLiteral("Last one"));

    // With ten entries the New command opens nothing.
    bool missed = false;
    // The 300 passed here bounds the wait; with ten entries no dialog appears, so the handler must
    // end up missed.
    answerNextDialog([](QDialog *dialog) { dialog->reject(); }, &missed, 300);
    openNewPowerDialog(state, services, host, nullptr);
    QTRY_VERIFY(missed);
    QCOMPARE(host.powerCount(), 10);
}

void PowersUiTest::editEmptyEntrySaysEmptyPower()
{
    EditorState state;
    RecordingServices services;
    FakeListHost host;
    // An entry named "<EMPTY>" with the BLANK icon opens no editor, only an information message.
    host.appendPower(QStringLiteral("<EMPTY>"), QStringLiteral("BLANK"));
    openPowerEditor(state, services, host, 0, nullptr);
    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(services.messages.first().text, QStringLiteral("Empty Power"));
    QCOMPARE(services.messages.first().title, QStringLiteral("Capework"));
    QVERIFY(services.messages.first().icon == DesktopServices::Icon::Information);
}

void PowersUiTest::editMeleeForFFKeepsHiddenBits()
{
    EditorState state;
    RecordingServices services;
    FakeListHost host;
    host.mHeroType = QStringLiteral("FF");
    host.appendPower(QStringLiteral("Other"), QStringLiteral("BEAM"));
    host.appendPower(QStringLiteral("Punch"), QStringLiteral("MELEE"));
    // List index 1 is the second entry, which matches hero slot 2.
    host.mSelected = 1;
    PowerRecord punch;
    punch.setPowerName(QStringLiteral("Punch"));
    punch.setKindCode(PowerKind::Melee);
    // Damage code 3 must show as "Heat" among the 37 damage types.
    punch.setDamageCode(3);
    // Knockback-self is set although FF hides its box, and saving must not clear it.
    punch.setPowerFlags2(PowerFlag2::KnockbackSelf);
    storePowerSlot(state.hero, 2, punch);
    setPowerLevel(state.hero, 2, 4);

    bool missed = false;
    answerNextDialog(
        [&](QDialog *dialog) {
            CloseOnExit guard{dialog};
            QCOMPARE(dialog->objectName(), QStringLiteral("power_melee"));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Power Editor - Melee"));
            QCOMPARE(child<QComboBox>(dialog, "cmbDamageType")->count(), 37);
            QCOMPARE(child<QComboBox>(dialog, "cmbDamageType")->currentText(),
                     QStringLiteral("Heat"));
            QCOMPARE(child<QComboBox>(dialog, "cmbPowerLevel")->currentText(), QStringLiteral("4"));
            QCOMPARE(child<QLabel>(dialog, "lblDamageType")->text(), QStringLiteral("Damage Type"));
            QCOMPARE(child<QLabel>(dialog, "lblArc")->text(), QStringLiteral("Arc"));
            QCOMPARE(child<QComboBox>(dialog, "cmbArcRadius")->itemText(3),
                     QStringLiteral("360 Degrees"));
            QVERIFY(child<QCheckBox>(dialog, "chkKnockbackSelf")->isHidden());
            QVERIFY(child<QCheckBox>(dialog, "chkEnemiesOnly")->isHidden());
            QVERIFY(!child<QCheckBox>(dialog, "chkUpKnockback")->isHidden());
            QCOMPARE(button(dialog, "cmdOK")->text(), QStringLiteral("&OK"));
            child<QCheckBox>(dialog, "chkUpKnockback")->setChecked(true);
            // The surrounding spaces are trimmed before saving.
            child<QLineEdit>(dialog, "txtPowerName")->setText(QStringLiteral(" Big Punch "));
            button(dialog, "cmdOK")->click();
        },
        &missed);
    openPowerEditor(state, services, host, 1, nullptr);
    QVERIFY(!missed);

    PowerRecord stored;
    loadPowerSlot(state.hero, 2, stored);
    QCOMPARE(stored.powerName(), QStringLiteral("Big Punch"));
    QCOMPARE(int(stored.powerFlags1()), int(PowerFlag1::UpKnockback));
    QCOMPARE(int(stored.powerFlags2()), int(PowerFlag2::KnockbackSelf));
    QCOMPARE(host.mTexts, (QStringList{"Other", "Big Punch"}));
    QCOMPARE(getPowerLevel(state.hero, 2), 4);
}

// A name of only spaces is refused with a critical message and the dialog stays open. Cancelling
// afterwards leaves the hero bytes untouched even though a box was checked.
void PowersUiTest::blankNameKeepsTheDialogOpen()
{
    EditorState state;
    RecordingServices services;
    FakeListHost host;
    host.appendPower(QStringLiteral("Shield"), QStringLiteral("DEFENSE"));
    host.mSelected = 0;
    PowerRecord shield;
    shield.setPowerName(QStringLiteral("Shield"));
    shield.setKindCode(PowerKind::ActiveDefense);
    shield.setDuration(2);
    storePowerSlot(state.hero, 1, shield);
    const QByteArray heroBefore = state.hero.bytes();

    bool stillOpen = false;
    answerNextDialog([&](QDialog *dialog) {
        CloseOnExit guard{dialog};
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Power Editor - Active Defense"));
        QCOMPARE(child<QLabel>(dialog, "Label1")->text(), QStringLiteral(" Damage Blocked"));
        QCOMPARE(child<QLabel>(dialog, "Label19")->text(), QStringLiteral("Block Type"));
        for (const char *picture :
             {"imgMental", "imgMystical", "imgCrushing", "imgPiercing", "imgRadiation", "imgAcid",
              "imgElectrical", "imgEnergy", "imgFire", "imgCold"})
            QVERIFY2(child<QLabel>(dialog, picture), picture);
        child<QLineEdit>(dialog, "txtPowerName")->setText(QStringLiteral("   "));
        child<QCheckBox>(dialog, "chkMelee")->setChecked(true);
        button(dialog, "cmdOK")->click();
        stillOpen = dialog->isVisible();
        button(dialog, "cmdCancel")->click();
    });
    openPowerEditor(state, services, host, 0, nullptr);
    QVERIFY(stillOpen);
    QCOMPARE(services.messages.size(), 1);
    // The expected message text ends in three spaces.
    QCOMPARE(services.messages.first().text, QStringLiteral("Power Name is required   "));
    QCOMPARE(services.messages.first().title, QStringLiteral("Capework"));
    QVERIFY(services.messages.first().icon == DesktopServices::Icon::Critical);
    QCOMPARE(state.hero.bytes(), heroBefore);
    QCOMPARE(host.mTexts, QStringList{"Shield"});
    QVERIFY(state.dialogResult.isEmpty());
}

void PowersUiTest::projectileCaptionFollowsTheRadius()
{
    EditorState state;
    RecordingServices services;
    FakeListHost host;
    host.appendPower(QStringLiteral("Bomb"), QStringLiteral("PROJECTILE"));
    PowerRecord bomb;
    bomb.setPowerName(QStringLiteral("Bomb"));
    bomb.setKindCode(PowerKind::Ranged);
    bomb.setSubKindCode(RangedSubKind::ExplosiveProjectile);
    // Radius 3 on an explosive projectile opens with the explosive caption.
    bomb.setArcRadius(3);
    storePowerSlot(state.hero, 1, bomb);

    QStringList captions;
    answerNextDialog([&](QDialog *dialog) {
        CloseOnExit guard{dialog};
        captions << dialog->windowTitle();
        // Choosing "None" returns the caption to a plain projectile and stores sub kind 2 with
        // radius 0.
        chooseText(dialog, "cmbArcRadius", QStringLiteral("None"));
        captions << dialog->windowTitle();
        button(dialog, "cmdOK")->click();
    });
    openPowerEditor(state, services, host, 0, nullptr);
    QCOMPARE(captions, (QStringList{"Power Editor - Explosive Projectile Attack",
                                    "Power Editor - Projectile Attack"}));
    PowerRecord stored;
    loadPowerSlot(state.hero, 1, stored);
    QCOMPARE(int(stored.subKindCode()), 2);
    QCOMPARE(int(stored.arcRadius()), 0);
}

void PowersUiTest::unifiedEditorReactsToTheDamageType()
{
    EditorState state;
    RecordingServices services;
    FakeListHost host;
    state.workingPower.setPowerName(QStringLiteral("Hit"));
    state.workingPower.setKindCode(PowerKind::Melee);
    state.dialogResult = QStringLiteral("new");
    // Builds the unified editor directly, with no chooser, and drives its real widgets.
    PowerEditorDialog dialog(EditorKind::Unified, state, services, host);
    QVERIFY(dialog.load());
    QCOMPARE(dialog.objectName(), QStringLiteral("powereditor"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Power Editor - Melee Attack"));

    chooseText(&dialog, "cmbDamageType", QStringLiteral("Restoration"));
    QVERIFY(child<QComboBox>(&dialog, "cmbStun")->isHidden());
    QVERIFY(child<QComboBox>(&dialog, "cmbMagnitude")->isHidden());
    QCOMPARE(child<QCheckBox>(&dialog, "chkEnemiesOnly")->text(), QStringLiteral("Friends Only"));
    // The picture is read back from the label's "pictureSource" property.
    QCOMPARE(child<QLabel>(&dialog, "imgDamageType")->property("pictureSource").toString(),
             QStringLiteral("imgSpecial"));

    chooseText(&dialog, "cmbDamageType", QStringLiteral("Heat"));
    QVERIFY(!child<QComboBox>(&dialog, "cmbStun")->isHidden());
    QVERIFY(!child<QComboBox>(&dialog, "cmbMagnitude")->isHidden());
    QCOMPARE(child<QCheckBox>(&dialog, "chkEnemiesOnly")->text(), QStringLiteral("Enemies Only"));
    QCOMPARE(child<QLabel>(&dialog, "imgDamageType")->property("pictureSource").toString(),
             QStringLiteral("imgFire"));

    // Kind 9 is outside the unified editor's range, so load reports failure.
    state.workingPower.setKindCode(9);
    PowerEditorDialog other(EditorKind::Unified, state, services, host);
    QVERIFY(!other.load());
}

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(PowersUiTest)
#include "powers_ui_test.moc"
