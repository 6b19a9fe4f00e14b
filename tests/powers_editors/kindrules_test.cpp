// The per-kind editors' own rules and the common frame's refusals.
#include "editorharness.h"
#include "powereditorframe.h"

#include <gtest/gtest.h>

using namespace cw;

// The Radius list decides the projectile's sub-kind and caption at once.
TEST(KindEditors, ProjectileRadiusRule)
{
    // A new projectile starts as sub-kind 2, with the plain caption.
    EditorHarness h;
    h.openNew(EditorKind::Projectile, "projectile");
    EXPECT_EQ(h.view.caption(), "Power Editor - Projectile Attack");
    // Any radius other than None makes it explosive, with sub-kind 3; Small is stored as radius 1.
    h.choose("cmbArcRadius", "Small");
    EXPECT_EQ(h.view.caption(), "Power Editor - Explosive Projectile Attack");
    EXPECT_EQ(h.state.workingPower.subKindCode(), RangedSubKind::ExplosiveProjectile);
    ASSERT_TRUE(h.logic->accept());
    EXPECT_EQ(h.stored().subKindCode(), 3);
    EXPECT_EQ(h.stored().arcRadius(), 1);

    struct Case {
        quint8 subKind;
        quint8 radius;
        const char *caption;
        const char *choice; // or nullptr
        quint8 storedSubKind;
    };
    // The sub-kind follows the radius on both load and save. Radius 0 gives sub-kind 2 and any
    // other radius gives 3, whatever sub-kind was stored; for example, a stored (2, radius 2)
    // loads as explosive and saves as 3.
    for (const Case &c : {Case{3, 3, "Power Editor - Explosive Projectile Attack", "None", 2},
                          Case{3, 0, "Power Editor - Projectile Attack", nullptr, 2},
                          Case{2, 2, "Power Editor - Explosive Projectile Attack", nullptr, 3}}) {
        EditorHarness e;
        PowerRecord p;
        p.setPowerName("Shot");
        p.setKindCode(PowerKind::Ranged);
        p.setSubKindCode(c.subKind);
        p.setArcRadius(c.radius);
        e.openEdit(EditorKind::Projectile, p);
        EXPECT_EQ(e.view.caption(), QLatin1String(c.caption));
        if (c.choice)
            e.choose("cmbArcRadius", QLatin1String(c.choice));
        ASSERT_TRUE(e.logic->accept());
        EXPECT_EQ(e.stored().subKindCode(), c.storedSubKind);
    }

    // Cancel: the slot keeps its sub-kind although the working power changed.
    EditorHarness cancel;
    PowerRecord p;
    p.setPowerName("Shot");
    p.setKindCode(PowerKind::Ranged);
    p.setSubKindCode(RangedSubKind::Projectile);
    cancel.openEdit(EditorKind::Projectile, p);
    // Large changes the working power's sub-kind to explosive, but closed() without OK must not
    // copy it to the slot.
    cancel.choose("cmbArcRadius", "Large");
    cancel.logic->closed();
    EXPECT_EQ(cancel.stored().subKindCode(), RangedSubKind::Projectile);
}

TEST(KindEditors, MaxInstancesByHeroType)
{
    struct Case {
        const char *heroType;
        quint8 stored;
        const char *shown;
        quint8 written;
    };
    // FFv3R shows stored 2 as entry "3" and writes 2 back unchanged. On FF, 5 and 0 have no entry
    // and fall back to "Max 1", storing 1, while 3 round-trips as "Max 3".
    for (const Case &c : {Case{"FFv3R", 2, "3", 2}, Case{"FF", 5, "Max 1", 1},
                          Case{"FF", 0, "Max 1", 1}, Case{"FF", 3, "Max 3", 3}}) {
        EditorHarness h{QLatin1String(c.heroType)};
        PowerRecord p;
        p.setPowerName("Shot");
        p.setKindCode(PowerKind::Ranged);
        p.setSubKindCode(RangedSubKind::Projectile);
        p.setMaxInstances(c.stored);
        h.openEdit(EditorKind::Projectile, p);
        EXPECT_EQ(h.view.selectedText("cmbMaxInstances"), QLatin1String(c.shown));
        ASSERT_TRUE(h.logic->accept());
        EXPECT_EQ(h.stored().maxInstances(), c.written) << c.heroType << " " << int(c.stored);
    }
}

// One bit, two check boxes: the hero type decides which one stands for it.
TEST(KindEditors, PassiveAlwaysActiveAndInactiveAcrossHeroTypes)
{
    // On FFv3R bit 0x01 of powerFlags1 shows as Always Active, and the Inactive box is hidden.
    EditorHarness v3r;
    v3r.openNew(EditorKind::PassiveDefense, "passive defense");
    EXPECT_TRUE(v3r.view.isShown("chkAlwaysActive"));
    EXPECT_FALSE(v3r.view.isShown("chkInactive"));
    v3r.view.setChecked("chkAlwaysActive", true);
    ASSERT_TRUE(v3r.logic->accept());
    const PowerRecord stored = v3r.stored();
    EXPECT_EQ(stored.powerFlags1(), 0x01);
    EXPECT_EQ(stored.successRating(), 0);
    EXPECT_EQ(stored.blockType(), 0);

    // On FF the same bit 0x01 shows as a ticked Inactive box; Always Active is hidden and left
    // unticked.
    EditorHarness ff{"FF"};
    ff.openEdit(EditorKind::PassiveDefense, stored);
    EXPECT_TRUE(ff.view.isChecked("chkInactive"));
    EXPECT_FALSE(ff.view.isChecked("chkAlwaysActive"));
    EXPECT_FALSE(ff.view.isShown("chkAlwaysActive"));
    ASSERT_TRUE(ff.logic->accept());
    EXPECT_EQ(ff.stored().powerFlags1(), 0x01);
    EXPECT_EQ(ff.stored().epCost(), 0);

    // Reopening the same harness stores the record into slot 1 again, so this run starts from 0x01
    // once more; unticking Inactive clears the bit.
    ff.openEdit(EditorKind::PassiveDefense, stored);
    ff.view.setChecked("chkInactive", false);
    ASSERT_TRUE(ff.logic->accept());
    EXPECT_EQ(ff.stored().powerFlags1(), 0);
}

TEST(KindEditors, SpecialTypesAcrossHeroTypes)
{
    EditorHarness v3r;
    v3r.openNew(EditorKind::Special, "special");
    const QStringList entries = v3r.view.items("cmbType");
    // Each FFv3R special entry maps to a code of at least 10; Sonic Boom stores 50.
    ASSERT_EQ(entries.size(), 14);
    for (const QString &e : entries)
        EXPECT_GE(specialTypeCode(e), 10) << e.toStdString(); // no entry without a code
    v3r.choose("cmbType", entryStartingWith(entries, "Sonic Boom"));
    ASSERT_TRUE(v3r.logic->accept());
    const PowerRecord sonic = v3r.stored();
    EXPECT_EQ(sonic.specialCode(), 50);

    EditorHarness ff{"FF"};
    // Code 50 has no entry among the 11 FF types, so the first entry, 300 Percenter, is shown and
    // its code 25 is stored.
    ff.openEdit(EditorKind::Special, sonic);
    EXPECT_EQ(ff.view.items("cmbType").size(), 11);
    EXPECT_TRUE(ff.view.selectedText("cmbType").startsWith("300 Percenter"));
    ASSERT_TRUE(ff.logic->accept());
    EXPECT_EQ(ff.stored().specialCode(), 25);

    PowerRecord teleport = sonic;
    teleport.setSpecialCode(31);
    // Code 31 is the last entry in both lists: position 13 of 14 on FFv3R and 10 of 11 on FF.
    for (const auto &[heroType, position] : {std::pair{"FFv3R", 13}, std::pair{"FF", 10}}) {
        EditorHarness h{QLatin1String(heroType)};
        h.openEdit(EditorKind::Special, teleport);
        EXPECT_EQ(h.view.selected("cmbType"), position) << heroType;
        EXPECT_TRUE(h.view.selectedText("cmbType").startsWith("Teleport Self"));
    }
}

// OK with a blank name and Cancel both leave hero, slot, level and list alone.
TEST(KindEditors, BlankNameAndCancelWriteNothing)
{
    // Runs in both New and Edit mode; each refusal must leave the hero bytes and the list exactly
    // as before.
    for (bool newMode : {true, false}) {
        EditorHarness h;
        PowerRecord beam = filledRecord(PowerKind::Ranged, RangedSubKind::Beam);
        if (newMode) {
            h.openNew(EditorKind::Beam, "beam");
        } else {
            h.openEdit(EditorKind::Beam, beam, 3);
        }
        const QByteArray heroBefore = h.state.hero.bytes();
        const QStringList listBefore = h.host.mTexts;
        // A name of only spaces trims to empty and counts as blank; the ticked box must still not
        // reach the hero.
        h.view.setText("txtPowerName", "    ");
        h.view.setChecked("chkPenetrating", true);
        // A refused OK returns false, shows the message, moves focus to the name and keeps the
        // window open.
        EXPECT_FALSE(h.logic->accept());
        EXPECT_EQ(h.view.mMessages, QStringList{PowerEditorFrame::NameRequiredMessage});
        // The message text ends in three spaces, and the comparison includes them.
        EXPECT_EQ(PowerEditorFrame::NameRequiredMessage, "Power Name is required   ");
        EXPECT_EQ(h.view.mFocus, "txtPowerName");
        EXPECT_FALSE(h.view.mClosed);
        EXPECT_EQ(h.host.mTexts, listBefore);
        EXPECT_EQ(h.state.hero.bytes(), heroBefore);

        // Cancel also clears a "new" dialogResult left by openNew.
        h.logic->closed(); // Cancel
        EXPECT_TRUE(h.state.dialogResult.isEmpty());
        EXPECT_EQ(h.state.hero.bytes(), heroBefore);
        EXPECT_EQ(h.host.mTexts, listBefore);
    }
}

// The tenth power fills the last slot; an eleventh has nowhere to go.
TEST(KindEditors, TenthPowerFillsTheLastSlot)
{
    // Nine list entries already exist, so the new power must go to slot 10 with one button update.
    EditorHarness h;
    for (int i = 0; i < 9; ++i)
        h.host.appendPower(QStringLiteral("p%1").arg(i), QStringLiteral("MELEE"));
    h.openNew(EditorKind::Direct, "direct");
    h.view.setText("txtPowerName", "Zap ten");
    ASSERT_TRUE(h.logic->accept());
    EXPECT_EQ(h.host.powerCount(), 10);
    EXPECT_EQ(h.host.mIcons.last(), "DIRECT");
    EXPECT_EQ(h.host.mTexts.last(), "Zap ten");
    EXPECT_EQ(h.host.mButtonUpdates, 1);
    EXPECT_EQ(h.stored(10).powerName(), "Zap ten");
    EXPECT_EQ(getPowerLevel(h.state.hero, 10), 1);

    const QByteArray heroBefore = h.state.hero.bytes();
    // The list now holds ten powers, so OK must refuse with NoFreeSlotMessage and change nothing.
    h.openNew(EditorKind::Direct, "direct");
    EXPECT_FALSE(h.logic->accept());
    EXPECT_EQ(h.view.mMessages.last(), PowerEditorFrame::NoFreeSlotMessage);
    EXPECT_EQ(h.host.powerCount(), 10);
    EXPECT_EQ(h.state.hero.bytes(), heroBefore);
}

TEST(KindEditors, NameIsTrimmedAndCut)
{
    EditorHarness h;
    h.openNew(EditorKind::Melee, "melee");
    // The name box shows the kind word padded with spaces to 30 characters.
    EXPECT_EQ(h.view.text("txtPowerName"), QString("melee").leftJustified(30));
    // Trimming leaves 36 characters; the name keeps only 29 of them so that a NUL remains, giving
    // "…Z012".
    h.view.setText("txtPowerName", "  ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789  ");
    h.view.setText("txtAnimationName", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    ASSERT_TRUE(h.logic->accept());
    // The name keeps a closing NUL so that the slot stays in use; the other
    // texts may fill their whole field.
    EXPECT_EQ(h.stored().toBytes().left(30), nulPadded("ABCDEFGHIJKLMNOPQRSTUVWXYZ012"));
    EXPECT_TRUE(h.stored().inUse());
    // The animation name keeps 30 of its 36 characters, with no NUL at the end.
    EXPECT_EQ(h.stored().toBytes().mid(60, 30), QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"));
    EXPECT_EQ(h.host.mTexts, QStringList{"ABCDEFGHIJKLMNOPQRSTUVWXYZ012"});

    // Eight letters with two spaces either side: the letters and 22 NULs.
    EditorHarness e;
    e.openNew(EditorKind::Melee, "melee");
    e.view.setText("txtPowerName", "  Fireball  ");
    ASSERT_TRUE(e.logic->accept());
    EXPECT_EQ(e.stored().toBytes().left(30), nulPadded("Fireball"));
}
