// The unified power editor: layouts, its own lists, its reactions.
#include "editorharness.h"

#include <gtest/gtest.h>

using namespace cw;

namespace
{

// Builds a record named "Power" with only the kind and sub kind set, so each layout follows from
// those two codes alone.
PowerRecord powerOf(quint8 kind, quint8 subKind = 0)
{
    PowerRecord p;
    p.setPowerName("Power");
    p.setKindCode(kind);
    p.setSubKindCode(subKind);
    return p;
}

// Checks the visibility of each named control and reports the failing name.
void expectShown(const EditorHarness &h, const QStringList &controls, bool shown)
{
    for (const QString &c : controls)
        EXPECT_EQ(h.view.isShown(c), shown) << c.toStdString();
}

} // namespace

// The FF melee layout shows up-knockback, hides enemies-only and knockback-self, and relabels the
// speed list "Swiftness". The default harness shows the opposite pair of boxes.
TEST(UnifiedEditor, MeleeLayoutByHeroType)
{
    EditorHarness ff{"FF"};
    ff.openEdit(EditorKind::Unified, powerOf(PowerKind::Melee));
    EXPECT_EQ(ff.view.caption(), "Power Editor - Melee Attack");
    expectShown(ff, {"chkUpKnockback", "cmbArcRadius", "lblArc", "cmbSpeed", "cmbDamageType"},
                true);
    expectShown(ff,
                {"chkEnemiesOnly", "chkKnockbackSelf", "lblArcRadius", "cmbBlockType",
                 "cmbMaxRange", "chkMelee", "cmbType"},
                false);
    EXPECT_EQ(ff.view.text("lblSpeed"), "Swiftness");

    EditorHarness v3r;
    v3r.openEdit(EditorKind::Unified, powerOf(PowerKind::Melee));
    expectShown(v3r, {"chkEnemiesOnly", "chkKnockbackSelf"}, true);
    expectShown(v3r, {"chkUpKnockback"}, false);
}

// With dialogResult "new", accept sends exactly one icon to the host and keeps the kind code. Sub
// kinds 2 and 3 share the projectile caption. Kind 2 with sub kind 0 gets the bare caption but the
// BEAM picture.
TEST(UnifiedEditor, LayoutsCaptionsAndPictures)
{
    struct Case {
        quint8 kind;
        quint8 subKind;
        const char *caption;
        const char *picture;
    };
    for (const Case &c : {Case{1, 0, "Power Editor - Melee Attack", "MELEE"},
                          Case{2, 1, "Power Editor - Beam Attack", "BEAM"},
                          Case{2, 2, "Power Editor - Projectile Attack", "PROJECTILE"},
                          Case{2, 3, "Power Editor - Projectile Attack", "PROJECTILE"},
                          Case{2, 4, "Power Editor - Cone Attack", "CONE"},
                          Case{3, 0, "Power Editor - Area Attack", "AREA"},
                          Case{4, 0, "Power Editor - Direct Attack", "DIRECT"},
                          Case{5, 0, "Power Editor - Active Defense", "DEFENSE"},
                          Case{6, 0, "Power Editor - Passive Defense", "DEFENSE"},
                          Case{7, 0, "Power Editor - Special Attack", "SPECIAL"},
                          Case{2, 0, "Power Editor", "BEAM"}}) {
        EditorHarness h;
        h.state.workingPower = powerOf(c.kind, c.subKind);
        h.state.dialogResult = "new";
        h.makeLogic(EditorKind::Unified);
        h.logic->load();
        EXPECT_EQ(h.view.caption(), QLatin1String(c.caption));
        ASSERT_TRUE(h.logic->accept());
        EXPECT_EQ(h.host.mIcons, QStringList{QLatin1String(c.picture)}) << c.caption;
        EXPECT_EQ(h.stored().kindCode(), c.kind);
    }
}

// opensFor accepts kinds 1 to 7: 0 and 8 fall outside and 7 is the last one inside.
TEST(UnifiedEditor, KindOutsideTheRangeIsNotShown)
{
    EXPECT_FALSE(UnifiedEditorLogic::opensFor(powerOf(0)));
    EXPECT_FALSE(UnifiedEditorLogic::opensFor(powerOf(8)));
    EXPECT_TRUE(UnifiedEditorLogic::opensFor(powerOf(7)));
}

// The damage type decides which attack lists show and what the picture is.
TEST(UnifiedEditor, DamageTypeReactions)
{
    EditorHarness h;
    h.openEdit(EditorKind::Unified, powerOf(PowerKind::Melee));
    const QStringList stunKnockback = {"lblStun", "cmbStun", "lblKnockback", "cmbKnockback"};
    const QStringList magnitude = {"lblMagnitude", "cmbMagnitude"};

    // Restoration hides stun, knockback, magnitude and speed, turns the enemies-only box into
    // "Friends Only" and uses the special picture.
    h.choose("cmbDamageType", "Restoration");
    expectShown(h, stunKnockback + magnitude + QStringList{"cmbSpeed"}, false);
    EXPECT_EQ(h.view.text("chkEnemiesOnly"), "Friends Only");
    EXPECT_EQ(h.view.mPictures.value("imgDamageType"), "imgSpecial");

    // Mercy brings magnitude back while stun and knockback stay hidden.
    h.choose("cmbDamageType", "Mercy");
    expectShown(h, stunKnockback, false);
    expectShown(h, magnitude, true);

    // Heat restores every list and label and switches the picture to fire.
    h.choose("cmbDamageType", "Heat");
    expectShown(h, stunKnockback + magnitude + QStringList{"lblSpeed", "cmbSpeed"}, true);
    EXPECT_EQ(h.view.text("chkEnemiesOnly"), "Enemies Only");
    EXPECT_EQ(h.view.mPictures.value("imgDamageType"), "imgFire");

    // Remove Defence is the reverse of Mercy: magnitude hides, stun and knockback show, and the
    // box reads "Enemies Only" again.
    h.choose("cmbDamageType", "Remove Defence");
    expectShown(h, magnitude, false);
    expectShown(h, stunKnockback, true);
    EXPECT_EQ(h.view.text("chkEnemiesOnly"), "Enemies Only");

    // An area power never gets the swiftness list back.
    EditorHarness area;
    area.openEdit(EditorKind::Unified, powerOf(PowerKind::Area));
    // Passing through Mercy first checks that the later restore from Cold still leaves the kind's
    // own hidden controls hidden.
    area.choose("cmbDamageType", "Mercy");
    area.choose("cmbDamageType", "Cold");
    expectShown(area, {"cmbSpeed", "lblSpeed"}, false);
    expectShown(area, stunKnockback, true);
}

// EP cost and block type are stored as the per-kind editors store them, so
// each reads back what the other wrote.
TEST(UnifiedEditor, EpCostAndBlockTypeMatchThePerKindEditors)
{
    struct Case {
        const char *heroType;
        quint8 kind;
        quint8 stored;
        const char *shown;
    };
    // The stored code maps to different text by hero type and kind, for example FFv3R 4 shows
    // "Low" while FF 1 shows "Trace". Accepting with no change must write the same code back.
    for (const Case &c :
         {Case{"FFv3R", 1, 4, "Low"}, Case{"FFv3R", 1, 0, "None"}, Case{"FFv3R", 3, 4, "Low"},
          Case{"FFv3R", 7, 6, "High"}, Case{"FFv3R", 5, 5, "Medium"}, Case{"FF", 1, 1, "Trace"},
          Case{"FF", 3, 8, "Extreme"}}) {
        SCOPED_TRACE(std::string(c.heroType) + " kind " + std::to_string(c.kind));
        EditorHarness h{QLatin1String(c.heroType)};
        PowerRecord p = powerOf(c.kind);
        p.setEpCost(c.stored);
        h.openEdit(EditorKind::Unified, p);
        EXPECT_EQ(h.view.selectedText("cmbEPCost"), QLatin1String(c.shown));
        ASSERT_TRUE(h.logic->accept());
        EXPECT_EQ(h.stored().epCost(), c.stored);
    }

    EditorHarness area;
    area.openEdit(EditorKind::Unified, powerOf(PowerKind::Area));
    // An area power has no "None" entry in its EP cost list.
    EXPECT_EQ(area.view.items("cmbEPCost"), (QStringList{"Low", "Medium", "High"}));
    // Closing and then applying the layout again must neither duplicate nor drop list entries.
    area.logic->closed();
    static_cast<UnifiedEditorLogic &>(*area.logic).applyLayout(); // twice loses nothing
    EXPECT_EQ(area.view.items("cmbEPCost"), (QStringList{"Low", "Medium", "High"}));
    EditorHarness melee;
    melee.openEdit(EditorKind::Unified, powerOf(PowerKind::Melee));
    // A melee power's list starts with "None".
    EXPECT_EQ(melee.view.items("cmbEPCost"), (QStringList{"None", "Low", "Medium", "High"}));

    // Block type "Reflect" from the unified editor reads back in the per-kind one.
    EditorHarness unified;
    unified.openEdit(EditorKind::Unified, powerOf(PowerKind::ActiveDefense));
    // The active-defense block type list has five entries, and "Reflect" is stored as 2.
    EXPECT_EQ(unified.view.items("cmbBlockType").size(), 5);
    unified.choose("cmbBlockType", "Reflect");
    ASSERT_TRUE(unified.logic->accept());
    EXPECT_EQ(unified.stored().blockType(), 2);
    EditorHarness perKind;
    // Opening the stored record in the per-kind active-defense editor must select the same entry
    // again.
    perKind.openEdit(EditorKind::ActiveDefense, unified.stored());
    EXPECT_EQ(perKind.view.selectedText("cmbBlockType"), "Reflect");
}

TEST(UnifiedEditor, DefenseLayouts)
{
    EditorHarness ff{"FF"};
    ff.openEdit(EditorKind::Unified, powerOf(PowerKind::ActiveDefense));
    // For FF, the magnitude list has five entries and shows, though its label stays hidden.
    EXPECT_EQ(ff.view.items("cmbMagnitude"),
              (QStringList{"None", "Low", "Medium", "High", "Extreme"}));
    expectShown(ff,
                {"cmbMagnitude", "lblHitPoints", "chkMoveable", "chkMelee", "chkMystical",
                 "cmbDuration", "cmbBlockType", "cmbEPCost"},
                true);
    expectShown(ff, {"lblMagnitude", "cmbStun", "cmbDamageType", "chkInactive"}, false);
    // Deflect hides the magnitude list and the hit points label, and Normal brings both back.
    ff.choose("cmbBlockType", "Deflect");
    expectShown(ff, {"cmbMagnitude", "lblHitPoints"}, false);
    ff.choose("cmbBlockType", "Normal");
    expectShown(ff, {"cmbMagnitude", "lblHitPoints"}, true);
    // Reapplying the layout keeps the five magnitude entries.
    static_cast<UnifiedEditorLogic &>(*ff.logic).applyLayout();
    EXPECT_EQ(ff.view.items("cmbMagnitude").size(), 5);

    EditorHarness v3r;
    v3r.openEdit(EditorKind::Unified, powerOf(PowerKind::ActiveDefense));
    // The default harness hides the FF-only defense controls but keeps melee and duration.
    expectShown(v3r, {"cmbMagnitude", "lblHitPoints", "chkMoveable", "chkRegenerate"}, false);
    expectShown(v3r, {"chkMelee", "cmbDuration"}, true);

    PowerRecord passive = powerOf(PowerKind::PassiveDefense);
    // Bit 0x01 of the first flags byte drives the inactive box.
    passive.setPowerFlags1(0x01);
    passive.setSuccessRating(4);
    EditorHarness p{"FF"};
    p.openEdit(EditorKind::Unified, passive);
    expectShown(p, {"chkInactive", "cmbSuccessRating", "chkCold"}, true);
    // A passive defense has no EP cost, duration, magnitude or always-active control. It still
    // round-trips its flags and success rating.
    expectShown(p, {"chkAlwaysActive", "cmbEPCost", "cmbDuration", "cmbMagnitude"}, false);
    EXPECT_TRUE(p.view.isChecked("chkInactive"));
    ASSERT_TRUE(p.logic->accept());
    EXPECT_EQ(p.stored().powerFlags1(), 0x01);
    EXPECT_EQ(p.stored().successRating(), 4);
}

// The cone's angle box is for show; the stored angle goes through the hidden
// radius list unchanged.
TEST(UnifiedEditor, ConeKeepsItsStoredAngle)
{
    PowerRecord cone = powerOf(PowerKind::Ranged, RangedSubKind::Cone);
    // Stored angle 2 shows as "Narrow" in the angle box, while the radius list that carries it
    // stays hidden.
    cone.setArcRadius(2);
    EditorHarness h;
    h.openEdit(EditorKind::Unified, cone);
    EXPECT_TRUE(h.view.isShown("cmbAngle"));
    EXPECT_EQ(h.view.selectedText("cmbAngle"), "Narrow");
    EXPECT_FALSE(h.view.isShown("cmbArcRadius"));
    ASSERT_TRUE(h.logic->accept());
    EXPECT_EQ(h.stored().arcRadius(), 2);
    EXPECT_EQ(h.stored().subKindCode(), RangedSubKind::Cone);
}

TEST(UnifiedEditor, FlagsAndSpecialType)
{
    PowerRecord projectile = powerOf(PowerKind::Ranged, RangedSubKind::Projectile);
    // The flags 0x01 | 0x08 | 0x20 combine to 0x29. Each set bit checks a box, and accept must
    // write them back unchanged.
    projectile.setPowerFlags1(0x01 | 0x08 | 0x20);
    projectile.setPowerFlags2(0x02);
    projectile.setMaxInstances(3);
    EditorHarness h;
    h.openEdit(EditorKind::Unified, projectile);
    EXPECT_TRUE(h.view.isChecked("chkImpactSpawn"));
    EXPECT_TRUE(h.view.isChecked("chkHoming"));
    EXPECT_TRUE(h.view.isChecked("chkRegenerate")); // the same bit
    // The instance list shows the stored count plus one, so stored 3 reads "4" and is stored as 3
    // again.
    EXPECT_EQ(h.view.selectedText("cmbMaxInstances"), "4");
    // Choosing a radius turns the projectile explosive: the caption changes and sub kind 3 is
    // stored.
    h.choose("cmbArcRadius", "90 Degrees");
    EXPECT_EQ(h.view.caption(), "Power Editor - Explosive Projectile Attack");
    ASSERT_TRUE(h.logic->accept());
    EXPECT_EQ(h.stored().powerFlags1(), 0x29);
    EXPECT_EQ(h.stored().powerFlags2(), 0x02);
    EXPECT_EQ(h.stored().subKindCode(), 3);
    EXPECT_EQ(h.stored().maxInstances(), 3);

    // The special type list writes specialCode for a special power only; an
    // attack keeps the special code of its damage type.
    for (const char *damage : {"Mercy", "Acid"}) {
        PowerRecord melee = powerOf(PowerKind::Melee);
        melee.setSpecialCode(static_cast<quint8>(damageTypeCode(damage, "special")));
        melee.setDamageCode(static_cast<quint8>(damageTypeCode(damage, "damage")));
        EditorHarness m;
        m.openEdit(EditorKind::Unified, melee);
        EXPECT_EQ(m.view.selectedText("cmbDamageType"), QLatin1String(damage));
        ASSERT_TRUE(m.logic->accept());
        EXPECT_EQ(m.stored().specialCode(), melee.specialCode()) << damage;
        EXPECT_EQ(m.stored().damageCode(), melee.damageCode()) << damage;
    }

    PowerRecord special = powerOf(PowerKind::Special);
    // For FF, special code 36 selects an entry starting "Displace Image" and is stored unchanged.
    special.setSpecialCode(36);
    EditorHarness s{"FF"};
    s.openEdit(EditorKind::Unified, special);
    EXPECT_TRUE(s.view.selectedText("cmbType").startsWith("Displace Image"));
    ASSERT_TRUE(s.logic->accept());
    EXPECT_EQ(s.stored().specialCode(), 36);
}

// The window lays out check boxes in description order under their headings:
// each defense heading comes before the boxes it heads.
TEST(UnifiedEditor, DefenseHeadingsPrecedeTheirBoxes)
{
    // Runs the same check over the unified spec and both per-kind defense specs.
    for (const PowerKindSpec *kindSpec :
         {&unifiedEditorSpec(), &powerKindSpec(EditorKind::ActiveDefense),
          &powerKindSpec(EditorKind::PassiveDefense)}) {
        // Control names are collected in spec order, so an index comparison stands for layout
        // order.
        QStringList order;
        for (const ControlSpec &c : kindSpec->controls)
            order << QLatin1String(c.name);
        SCOPED_TRACE(kindSpec->objectName);
        const struct {
            const char *heading;
            QStringList boxes;
        } groups[] = {{"Label2", {"chkMoveable", "chkAlwaysActive", "chkInactive"}},
                      {"Label3", {"chkMelee", "chkDirect"}},
                      {"Label1", {"chkCrushing", "chkMystical"}}};
        for (const auto &g : groups) {
            for (const QString &box : g.boxes) {
                // A box that a spec does not contain is skipped, so one group list serves all
                // three specs.
                if (!order.contains(box))
                    continue;
                EXPECT_LT(order.indexOf(QLatin1String(g.heading)), order.indexOf(box))
                    << box.toStdString();
            }
        }
    }
}
