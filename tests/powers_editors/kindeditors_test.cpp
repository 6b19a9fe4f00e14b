// The nine per-kind power editors, driven through their logic without a screen.
#include "editorharness.h"
#include "powereditorframe.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace cw;

namespace
{

// word is both the entry picked in the New Power list and the expected name and list text; nonZero
// maps offsets to the only non-zero bytes expected after the name.
struct NewCase {
    EditorKind kind;
    const char *word;
    const char *icon;
    std::map<int, quint8> nonZero; // besides the name
};

} // namespace

// A new power stored without touching anything: the kind word as name, every
// list at its first entry, every flag clear, level 1, and nothing else set.
TEST(KindEditors, NewPowerStoresItsDefaults)
{
    // For example, a new projectile stores kind 2 at 132, sub-kind 2 at 136, damage code 6 at 144
    // and max instances 1 at 152. The two defenses store only their kind code, and a special
    // stores kind 7 and special code 25 at 160.
    const std::vector<NewCase> cases = {
        {EditorKind::Melee, "melee", "MELEE", {{132, 1}, {144, 6}}},
        {EditorKind::Projectile,
         "projectile",
         "PROJECTILE",
         {{132, 2}, {136, 2}, {144, 6}, {152, 1}}},
        {EditorKind::Beam, "beam", "BEAM", {{132, 2}, {136, 1}, {144, 6}}},
        {EditorKind::Cone, "cone", "CONE", {{132, 2}, {136, 4}, {144, 6}}},
        {EditorKind::Area, "area", "AREA", {{132, 3}, {144, 6}}},
        {EditorKind::Direct, "direct", "DIRECT", {{132, 4}, {144, 6}}},
        {EditorKind::ActiveDefense, "active defense", "DEFENSE", {{132, 5}}},
        {EditorKind::PassiveDefense, "passive defense", "DEFENSE", {{132, 6}}},
        {EditorKind::Special, "special", "Special", {{132, 7}, {160, 25}}},
    };
    // Both hero types must give byte-for-byte the same record for the same kind word.
    for (const char *heroType : {"FF", "FFv3R"}) {
        for (const NewCase &c : cases) {
            if (c.kind == EditorKind::Cone && QLatin1String(heroType) == QLatin1String("FF"))
                continue; // an FF hero is never offered a cone
            SCOPED_TRACE(std::string(heroType) + " " + c.word);
            EditorHarness h{QLatin1String(heroType)};
            h.openNew(c.kind, QLatin1String(c.word));
            ASSERT_TRUE(h.logic->accept());

            // Bytes 0 to 29 hold the word padded with NULs, the listed offsets hold their values,
            // and every other byte must be zero. Hex strings make a failure show the differing
            // byte.
            QByteArray expected(PowerRecord::Size, '\0');
            expected.replace(0, 30, nulPadded(c.word));
            for (const auto &[offset, value] : c.nonZero)
                expected[offset] = static_cast<char>(value);
            // Slot 1 is used because the list started empty.
            EXPECT_EQ(h.stored().toBytes().toHex(), expected.toHex());
            // A new power takes level 1.
            EXPECT_EQ(getPowerLevel(h.state.hero, 1), 1);
            EXPECT_EQ(h.host.mTexts, QStringList{QLatin1String(c.word)});
            EXPECT_EQ(h.host.mIcons, QStringList{QLatin1String(c.icon)});
            EXPECT_GE(h.host.mButtonUpdates, 1);
            EXPECT_TRUE(h.view.mClosed);
            // openNew set dialogResult to "new"; a successful OK must clear it.
            EXPECT_TRUE(h.state.dialogResult.isEmpty());
        }
    }
}

namespace
{

// kindCode and subKind are loaded into a record that is 0xFF everywhere else. choices picks list
// positions, damageType names a damage entry by text, and expected maps offsets to values after
// OK.
struct WriteCase {
    EditorKind kind;
    quint8 kindCode;
    quint8 subKind;
    std::vector<std::pair<const char *, int>> choices; // list, position
    const char *damageType;                            // or nullptr
    std::vector<const char *> ticked;
    std::map<int, quint8> expected; // offset -> value
};

} // namespace

// Every field a kind owns lands at its offset; every byte it does not own keeps
// its value (0xFF here), the reserved ranges included.
TEST(KindEditors, WritesOwnedFieldsAndKeepsEveryOtherByte)
{
    // List positions land as equal values; for melee, magnitude position 3 stores 3 at 140 and
    // stun position 2 stores 2 at 124. A damage type stores a pair at 144 and 160: Cold gives (7,
    // 0) and Mercy gives (0, 18). Ticked boxes set flag bits; for example, melee's knockback boxes
    // give 0x80 at 156 and 0x40 at 157. For a projectile, radius position 3 also rewrites 136 to
    // 3.
    const std::vector<WriteCase> cases = {
        {EditorKind::Melee,
         1,
         0,
         {{"cmbMagnitude", 3},
          {"cmbStun", 2},
          {"cmbKnockback", 4},
          {"cmbSpeed", 1},
          {"cmbArcRadius", 2},
          {"cmbEPCost", 5}},
         "Cold",
         {"chkUpKnockback", "chkKnockbackSelf"},
         {{144, 7},
          {160, 0},
          {140, 3},
          {124, 2},
          {125, 4},
          {122, 1},
          {128, 2},
          {121, 5},
          {156, 0x80},
          {157, 0x40}}},
        {EditorKind::Beam,
         2,
         1,
         {{"cmbMagnitude", 6},
          {"cmbStun", 5},
          {"cmbKnockback", 1},
          {"cmbSpeed", 4},
          {"cmbMaxRange", 2},
          {"cmbAccuracy", 3},
          {"cmbEPCost", 8}},
         "Mercy",
         {"chkPenetrating", "chkGroundTargetsOnly", "chkEnemiesOnly"},
         {{144, 0},
          {160, 18},
          {140, 6},
          {124, 5},
          {125, 1},
          {122, 4},
          {127, 2},
          {123, 3},
          {121, 8},
          {156, 0x40},
          {157, 0x21}}},
        {EditorKind::Projectile,
         2,
         2,
         {{"cmbMagnitude", 1},
          {"cmbStun", 1},
          {"cmbKnockback", 2},
          {"cmbSpeed", 3},
          {"cmbArcRadius", 3},
          {"cmbMaxRange", 1},
          {"cmbAccuracy", 4},
          {"cmbMaxInstances", 2},
          {"cmbEPCost", 4}},
         "Heat",
         {"chkImpactSpawn", "chkHoming", "chkChained", "chkProximity", "chkKnockbackSelf"},
         {{144, 3},
          {160, 0},
          {140, 1},
          {124, 1},
          {125, 2},
          {122, 3},
          {128, 3},
          {136, 3},
          {127, 1},
          {123, 4},
          {152, 3},
          {121, 4},
          {156, 0x29},
          {157, 0x42}}},
        {EditorKind::Cone,
         2,
         4,
         {{"cmbMagnitude", 2},
          {"cmbStun", 3},
          {"cmbKnockback", 3},
          {"cmbSpeed", 2},
          {"cmbArcRadius", 1},
          {"cmbMaxRange", 0},
          {"cmbEPCost", 6}},
         "Energy",
         {"chkUpKnockback", "chkGroundTargetsOnly"},
         {{144, 2},
          {160, 0},
          {140, 2},
          {124, 3},
          {125, 3},
          {122, 2},
          {128, 1},
          {127, 0},
          {121, 6},
          {156, 0x80},
          {157, 0x01}}},
        {EditorKind::Area,
         3,
         0,
         {{"cmbMagnitude", 4},
          {"cmbStun", 4},
          {"cmbKnockback", 2},
          {"cmbArcRadius", 3},
          {"cmbEPCost", 2}},
         "Hex",
         {"chkSacrifice", "chkGroundTargetsOnly"},
         {{144, 19},
          {160, 0},
          {140, 4},
          {124, 4},
          {125, 2},
          {128, 3},
          {121, 2},
          {156, 0},
          {157, 0x81}}},
        {EditorKind::Direct,
         4,
         0,
         {{"cmbMagnitude", 5},
          {"cmbStun", 1},
          {"cmbKnockback", 1},
          {"cmbMaxRange", 2},
          {"cmbEPCost", 1}},
         "Transfer",
         {"chkUpKnockback", "chkEnemiesOnly"},
         {{144, 0},
          {160, 2},
          {140, 5},
          {124, 1},
          {125, 1},
          {127, 2},
          {121, 1},
          {156, 0x80},
          {157, 0x20}}},
        {EditorKind::ActiveDefense,
         5,
         0,
         {{"cmbDuration", 2}, {"cmbMagnitude", 4}, {"cmbEPCost", 7}, {"cmbBlockType", 3}},
         nullptr,
         {"chkRemoteUse", "chkRegenerate", "chkMelee", "chkDirect", "chkFire", "chkMental"},
         {{181, 2},
          {140, 4},
          {121, 7},
          {182, 3},
          {156, 0x0A},
          {157, 0},
          {172, 0x12},
          {176, 0x08},
          {177, 0x02}}},
        {EditorKind::PassiveDefense,
         6,
         0,
         {{"cmbSuccessRating", 3}, {"cmbBlockType", 5}},
         nullptr,
         {"chkAlwaysActive", "chkArea", "chkCrushing", "chkCold", "chkMystical"},
         {{180, 3}, {182, 5}, {156, 0x01}, {157, 0}, {172, 0x08}, {176, 0x81}, {177, 0x04}}},
        {EditorKind::Special, 7, 0, {{"cmbEPCost", 3}}, nullptr, {}, {{121, 3}, {160, 31}}},
    };

    for (const WriteCase &c : cases) {
        SCOPED_TRACE(powerKindSpec(c.kind).objectName);
        EditorHarness h;
        // Level 2 is stored first so that the level chosen below shows up as a change.
        h.openEdit(c.kind, filledRecord(c.kindCode, c.subKind), 2);
        h.view.setText("txtPowerName", "  Zap  ");
        h.view.setText("txtAnimationName", "anim_01");
        h.view.setText("txtAttachedFXName", "fx_01");
        // Position 4 is stored as level 5 (checked below), so positions count levels from 1.
        h.view.select("cmbPowerLevel", 4);
        for (const auto &[list, position] : c.choices) {
            // select ignores positions past the end, so this guard turns a list that is too short
            // into a failure instead of a silent no-op.
            ASSERT_LT(position, h.view.items(list).size()) << list;
            h.choose(QLatin1String(list), position);
        }
        if (c.damageType)
            h.choose("cmbDamageType", QLatin1String(c.damageType));
        // Special has no damage list; choosing Teleport Self writes special code 31 at 160.
        if (c.kind == EditorKind::Special)
            h.choose("cmbType", entryStartingWith(h.view.items("cmbType"), "Teleport Self"));
        // The 0xFF record sets every flag bit, so each kind that binds boxes to bits shows ticks
        // after loading; clearing them lets only c.ticked reach the flags.
        EXPECT_EQ(h.view.mChecked.isEmpty(), c.kind == EditorKind::Special); // bits tick boxes
        h.view.mChecked.clear();
        for (const char *box : c.ticked)
            h.view.setChecked(QLatin1String(box), true);
        ASSERT_TRUE(h.logic->accept());

        const PowerRecord out = h.stored();
        EXPECT_EQ(out.toBytes().left(30), nulPadded("Zap"));
        EXPECT_EQ(out.toBytes().mid(60, 30), nulPadded("anim_01"));
        EXPECT_EQ(out.toBytes().mid(90, 30), nulPadded("fx_01"));
        EXPECT_EQ(getPowerLevel(h.state.hero, 1), 5);
        EXPECT_EQ(h.host.mTexts.at(0), QStringLiteral("Zap"));
        // From byte 120 on, a listed offset takes its expected value, 132 always keeps the kind
        // code, and 136 keeps the loaded sub-kind unless listed. Every other byte, reserved ones
        // included, must still be 0xFF.
        for (int offset = 120; offset < PowerRecord::Size; ++offset) {
            const auto it = c.expected.find(offset);
            int want = it == c.expected.end() ? 0xFF : it->second;
            if (offset == 132)
                want = c.kindCode;
            if (offset == 136 && it == c.expected.end())
                want = c.subKind;
            EXPECT_EQ(out.byte(offset), want) << "offset " << offset;
        }
        // Bytes 30 to 59, between the name and the animation name, belong to no editor control and
        // stay 0xFF.
        EXPECT_EQ(out.toBytes().mid(30, 30), QByteArray(30, char(0xFF)));
    }
}

// FF heroes: 37 damage types, hidden check boxes still filled and written.
TEST(KindEditors, FFAdjustmentsKeepHiddenBits)
{
    // The FF hero's damage list lacks code 22, and its knockback-self box is hidden.
    EditorHarness h{"FF"};
    PowerRecord melee;
    melee.setPowerName("Punch");
    melee.setKindCode(PowerKind::Melee);
    melee.setDamageCode(22); // "Weaken", FFv3R only
    melee.setPowerFlags2(PowerFlag2::KnockbackSelf);
    h.openEdit(EditorKind::Melee, melee);

    // FF heroes get a shorter damage list, without the Remove Defence entry.
    EXPECT_EQ(h.view.items("cmbDamageType").size(), 37);
    EXPECT_FALSE(h.view.items("cmbDamageType").contains("Remove Defence"));
    EXPECT_FALSE(h.view.isShown("chkEnemiesOnly"));
    EXPECT_FALSE(h.view.isShown("chkKnockbackSelf"));
    // The hidden box is still ticked from bit KnockbackSelf, so OK writes the bit back instead of
    // clearing it.
    EXPECT_TRUE(h.view.isChecked("chkKnockbackSelf"));
    EXPECT_EQ(h.view.selectedText("cmbDamageType"), "Acid");
    ASSERT_TRUE(h.logic->accept());
    EXPECT_EQ(h.stored().powerFlags2(), PowerFlag2::KnockbackSelf);
    // Code 22 has no FF entry, so the first entry, Acid, is shown and its code 6 is stored.
    EXPECT_EQ(h.stored().damageCode(), 6);

    EditorHarness active{"FF"};
    PowerRecord defense;
    defense.setPowerName("Shield");
    defense.setKindCode(PowerKind::ActiveDefense);
    defense.setMagnitude(3);
    defense.setPowerFlags1(PowerFlag1::Moveable);
    // For an FF active defense, magnitude and Moveable are hidden but keep their stored values,
    // while powerFlags2 is written as 0, so 0x24 is dropped.
    defense.setPowerFlags2(0x24);
    active.openEdit(EditorKind::ActiveDefense, defense);
    for (const char *hidden :
         {"chkRemoteUse", "cmbMagnitude", "lblHitPoints", "chkMoveable", "chkRegenerate"})
        EXPECT_FALSE(active.view.isShown(hidden)) << hidden;
    ASSERT_TRUE(active.logic->accept());
    EXPECT_EQ(active.stored().magnitude(), 3);
    EXPECT_EQ(active.stored().powerFlags1(), PowerFlag1::Moveable);
    EXPECT_EQ(active.stored().powerFlags2(), 0);
}

// Stored values no list position has: the first entry shows, OK stores it.
TEST(KindEditors, CodesBeyondTheListsFallBackToTheFirstEntry)
{
    // Each stored value lies past its list, for example stun 9; each shows the first entry, and OK
    // stores position 0 as 0.
    EditorHarness h;
    PowerRecord melee;
    melee.setPowerName("Odd");
    melee.setKindCode(PowerKind::Melee);
    melee.setStun(9);
    melee.setKnockback(5);
    melee.setMagnitude(7);
    melee.setArcRadius(4);
    melee.setEpCost(9);
    melee.setDamageCode(8); // no damage type has (8, 0)
    // Level 7 has no list position either and comes back as level 1, the first entry.
    h.openEdit(EditorKind::Melee, melee, 7);
    EXPECT_EQ(h.view.selectedText("cmbDamageType"), "Acid");
    ASSERT_TRUE(h.logic->accept());
    const PowerRecord out = h.stored();
    EXPECT_EQ(out.stun(), 0);
    EXPECT_EQ(out.knockback(), 0);
    EXPECT_EQ(out.magnitude(), 0);
    EXPECT_EQ(out.arcRadius(), 0);
    EXPECT_EQ(out.epCost(), 0);
    // The pair (8, 0) matches no damage entry, so Acid's (6, 0) replaces it.
    EXPECT_EQ(out.damageCode(), 6);
    EXPECT_EQ(getPowerLevel(h.state.hero, 1), 1);
}

TEST(KindEditors, DamagePairsAndLevelsRoundTrip)
{
    EditorHarness h;
    PowerRecord direct;
    direct.setPowerName("Double");
    direct.setKindCode(PowerKind::Direct);
    direct.setSpecialCode(51); // "Doppelganger"
    direct.setArcRadius(3);
    direct.setSwiftness(2);
    direct.setAccuracy(1);
    direct.setPowerFlags2(PowerFlag2::GroundTargetsOnly | PowerFlag2::EnemiesOnly);
    // Level 0 has no list position: nothing is selected, and OK keeps 0 instead of forcing a
    // choice.
    h.openEdit(EditorKind::Direct, direct, 0);
    EXPECT_EQ(h.view.selectedText("cmbDamageType"), "Doppelganger");
    EXPECT_EQ(h.view.selected("cmbPowerLevel"), -1);
    ASSERT_TRUE(h.logic->accept());
    const PowerRecord out = h.stored();
    // Doppelganger is the pair (0, 51), so the damage code becomes 0 and the special code stays
    // 51.
    EXPECT_EQ(out.damageCode(), 0);
    EXPECT_EQ(out.specialCode(), 51);
    // Radius, swiftness and accuracy have no control in the Direct editor, so their stored values
    // pass through unchanged.
    EXPECT_EQ(out.arcRadius(), 3);
    EXPECT_EQ(out.swiftness(), 2);
    EXPECT_EQ(out.accuracy(), 1);
    EXPECT_EQ(out.powerFlags2(), PowerFlag2::EnemiesOnly); // no Ground Targets Only box
    EXPECT_EQ(getPowerLevel(h.state.hero, 1), 0);
}
