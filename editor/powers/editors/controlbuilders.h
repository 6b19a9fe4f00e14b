/*
 * Builds ControlSpec values, the descriptions the power editors turn into widgets and record
 * fields. Small factories fill a default ControlSpec with only the fields their control type needs
 * and leave the rest at their defaults. Named constants and vector builders then combine them into
 * the shared controls and groups that kind descriptions reuse. Each control ties a widget object
 * name to a record offset and a coding, so the editor logic can fill and write it without knowing
 * the kind.
 */
#pragma once

#include "powerkindspec.h"
#include "powerrecord.h"

namespace cw
{

// Shorthands for writing control descriptions.
namespace ControlBuilders
{

// A text box bound to the fixed-width text at `offset`, with its label widget and caption; showFor
// and guard keep their defaults.
inline ControlSpec textBox(const char *name, const char *label, const char *caption, int offset)
{
    ControlSpec c;
    c.name = name;
    c.type = ControlType::Text;
    c.label = label;
    c.caption = caption;
    c.coding = Coding::Text;
    c.offset = offset;
    return c;
}

// A drop-down filled from `values`. By default the selected position is stored as the byte at
// `offset`, and the list shows for every hero type.
inline ControlSpec list(const char *name, const char *label, const char *caption, ValueList values,
                        int offset, Coding coding = Coding::Position,
                        ShowFor showFor = ShowFor::All)
{
    ControlSpec c;
    c.name = name;
    c.type = ControlType::List;
    c.label = label;
    c.caption = caption;
    c.list = values;
    c.coding = coding;
    c.offset = offset;
    c.showFor = showFor;
    return c;
}

// A check box that owns the `mask` bits of the flag byte at `offset`. It has no label widget, and
// `guard` decides when loading may tick it.
inline ControlSpec check(const char *name, const char *caption, int offset, quint8 mask,
                         ShowFor showFor = ShowFor::All, FillGuard guard = FillGuard::Always)
{
    ControlSpec c;
    c.name = name;
    c.type = ControlType::Check;
    c.caption = caption;
    c.coding = Coding::Bit;
    c.offset = offset;
    c.mask = mask;
    c.showFor = showFor;
    c.guard = guard;
    return c;
}

// The special type list; `guard` limits it to special powers where the dialog
// also holds other kinds (the damage type owns specialCode there).
inline ControlSpec specialTypeList(FillGuard guard)
{
    // Coded SpecialType, so the stored byte comes from the code of the entry's text rather than
    // from its position.
    ControlSpec c = list("cmbType", "lblSpecialType", "Special Type", ValueList::SpecialType,
                         PowerOffset::specialCode, Coding::SpecialType);
    c.guard = guard;
    return c;
}

// A widget with no record field and the default coding: a picture, or a label used as a heading or
// as an alternate label.
inline ControlSpec fixed(const char *name, ControlType type, const char *caption = nullptr)
{
    ControlSpec c;
    c.name = name;
    c.type = type;
    c.caption = caption;
    return c;
}

inline const ControlSpec Name = textBox("txtPowerName", "lblName", "Name", PowerOffset::powerName);
inline const ControlSpec Animation =
    textBox("txtAnimationName", "lblAnimation", "Animation", PowerOffset::animationName);
inline const ControlSpec Fx =
    textBox("txtAttachedFXName", "lblAttachedFX", "FX", PowerOffset::attachedFxName);
// Offset -1 and Coding::Level: the generic fill and write paths skip this list, and the level is
// handled on its own.
inline const ControlSpec Level =
    list("cmbPowerLevel", "lblLevel", "Level", ValueList::Level, -1, Coding::Level);

// Coded DamageType, so filling and writing go through the dedicated damage type routines rather
// than a plain byte at this offset.
inline const ControlSpec Damage =
    list("cmbDamageType", "lblDamageType", "Damage Type", ValueList::DamageType,
         PowerOffset::damageCode, Coding::DamageType);
inline const ControlSpec DamagePicture = fixed("imgDamageType", ControlType::Picture);
inline const ControlSpec Magnitude = list("cmbMagnitude", "lblMagnitude", "Magnitude",
                                          ValueList::AttackMagnitude, PowerOffset::magnitude);
inline const ControlSpec EpCost =
    list("cmbEPCost", "lblEPCost", "EP Cost", ValueList::EpCost, PowerOffset::epCost);
inline const ControlSpec Stun =
    list("cmbStun", "lblStun", "Stun", ValueList::Stun, PowerOffset::stun);
inline const ControlSpec Knockback =
    list("cmbKnockback", "lblKnockback", "Knockback", ValueList::Knockback, PowerOffset::knockback);
inline const ControlSpec Speed =
    list("cmbSpeed", "lblSpeed", "Swiftness", ValueList::Swiftness, PowerOffset::swiftness);
inline const ControlSpec MaxRange =
    list("cmbMaxRange", "lblMaxRange", "Range", ValueList::Range, PowerOffset::range);
inline const ControlSpec Accuracy =
    list("cmbAccuracy", "lblAccuracy", "Accuracy", ValueList::Accuracy, PowerOffset::accuracy);

// Up Knockback sits in the first flag byte; the other three checks sit in the second.
inline const ControlSpec UpKnockback =
    check("chkUpKnockback", "Up Knockback", PowerOffset::powerFlags1, PowerFlag1::UpKnockback);
inline const ControlSpec GroundTargetsOnly =
    check("chkGroundTargetsOnly", "Ground Targets Only", PowerOffset::powerFlags2,
          PowerFlag2::GroundTargetsOnly);
inline const ControlSpec EnemiesOnly =
    check("chkEnemiesOnly", "Enemies Only", PowerOffset::powerFlags2, PowerFlag2::EnemiesOnly);
inline const ControlSpec KnockbackSelf = check("chkKnockbackSelf", "Knockback Self",
                                               PowerOffset::powerFlags2, PowerFlag2::KnockbackSelf);

// The blocked sets and their headings, shared by both defense editors.
inline std::vector<ControlSpec> blockedSets()
{
    // Each heading comes before its check boxes, because reflow starts a new full-width row at
    // every heading. Mental and Mystical use the high damage-blocked byte; the other damage
    // classes use the low one.
    return {
        fixed("Label3", ControlType::Label, " Attacks Blocked"),
        check("chkMelee", "Melee", PowerOffset::attacksBlocked, AttackBlocked::Melee),
        check("chkRanged", "Ranged", PowerOffset::attacksBlocked, AttackBlocked::Ranged),
        check("chkArea", "Area", PowerOffset::attacksBlocked, AttackBlocked::Area),
        check("chkDirect", "Direct", PowerOffset::attacksBlocked, AttackBlocked::Direct),
        fixed("Label1", ControlType::Label, " Damage Blocked"),
        check("chkCrushing", "Crushing", PowerOffset::damageBlockedLow, DamageBlocked::Crushing),
        check("chkPiercing", "Piercing", PowerOffset::damageBlockedLow, DamageBlocked::Piercing),
        check("chkEnergy", "Energy", PowerOffset::damageBlockedLow, DamageBlocked::Energy),
        check("chkFire", "Fire", PowerOffset::damageBlockedLow, DamageBlocked::Fire),
        check("chkRadiation", "Radiation", PowerOffset::damageBlockedLow, DamageBlocked::Radiation),
        check("chkElectrical", "Electrical", PowerOffset::damageBlockedLow,
              DamageBlocked::Electrical),
        check("chkAcid", "Acid", PowerOffset::damageBlockedLow, DamageBlocked::Acid),
        check("chkCold", "Cold", PowerOffset::damageBlockedLow, DamageBlocked::Cold),
        check("chkMental", "Mental", PowerOffset::damageBlockedHigh, DamageBlocked::MentalHigh),
        check("chkMystical", "Mystical", PowerOffset::damageBlockedHigh,
              DamageBlocked::MysticalHigh),
    };
}

// One small picture per damage class (the defense dialogs show them beside the
// blocked classes; the unified editor takes its damage picture from them).
inline std::vector<ControlSpec> damageClassPictures()
{
    // Ten pictures, one per damage class in name order; fixed() gives them no record field.
    std::vector<ControlSpec> pictures;
    for (const char *name : {"imgAcid", "imgCold", "imgCrushing", "imgElectrical", "imgEnergy",
                             "imgFire", "imgMental", "imgMystical", "imgPiercing", "imgRadiation"})
        pictures.push_back(fixed(name, ControlType::Picture));
    return pictures;
}

inline void appendControls(std::vector<ControlSpec> &to, const std::vector<ControlSpec> &more)
{
    // Appends in order after the existing entries, and that order becomes the dialog's layout
    // order.
    to.insert(to.end(), more.begin(), more.end());
}

// The flag bytes that writeFields rebuilds from scratch. Any bit in these bytes with no check box
// in the description is cleared on write.
inline const std::vector<int> AttackFlagBytes = {PowerOffset::powerFlags1,
                                                 PowerOffset::powerFlags2};
inline const std::vector<int> DefenseFlagBytes = {
    PowerOffset::powerFlags1, PowerOffset::powerFlags2, PowerOffset::attacksBlocked,
    PowerOffset::damageBlockedLow, PowerOffset::damageBlockedHigh};

} // namespace ControlBuilders

} // namespace cw
