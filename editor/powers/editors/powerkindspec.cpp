/*
 * Describes each power editor as data: its window name, caption, new-power icon, the controls it
 * shows in write order, and the flag bytes written whole from its check boxes. The descriptions
 * are built once into a table indexed by EditorKind. editorKindFor reaches an entry from a
 * record's kind codes through the power shape. shownFor decides per hero type which controls
 * appear, and valueListItems supplies each drop-down's entries, with FF lists for an "FF" hero and
 * the full lists otherwise.
 */
#include "powerkindspec.h"

#include "controlbuilders.h"

#include "damagetype.h"
#include "powerlists.h"
#include "powerrecord.h"

namespace cw
{

namespace
{

namespace Off = PowerOffset;
using namespace ControlBuilders;

// The push order must follow EditorKind from Melee to Special, because powerKindSpec picks an
// entry by the enum's value; moving one block would give a kind another kind's editor.
std::vector<PowerKindSpec> buildSpecs()
{
    std::vector<PowerKindSpec> specs;

    // The arc list and the two check boxes built here are hidden for an "FF" hero through
    // ShowFor::NotFF.
    specs.push_back({EditorKind::Melee,
                     "power_melee",
                     "Power Editor - Melee",
                     "MELEE",
                     {Name, Damage, DamagePicture, Magnitude, Stun, Knockback, Speed,
                      list("cmbArcRadius", "lblArc", "Arc", ValueList::Arc, Off::arcRadius),
                      Animation, Fx, EpCost, UpKnockback,
                      check("chkEnemiesOnly", "Enemies Only", Off::powerFlags2,
                            PowerFlag2::EnemiesOnly, ShowFor::NotFF),
                      check("chkKnockbackSelf", "Knockback Self", Off::powerFlags2,
                            PowerFlag2::KnockbackSelf, ShowFor::NotFF)},
                     AttackFlagBytes});

    specs.push_back(
        {EditorKind::Beam,
         "power_beam",
         "Power Editor - Beam",
         "BEAM",
         {Name, Damage, DamagePicture, Magnitude, Stun, Knockback, Speed, MaxRange, Accuracy,
          Animation, Fx, EpCost,
          check("chkPenetrating", "Penetrating", Off::powerFlags1, PowerFlag1::Penetrating),
          UpKnockback, GroundTargetsOnly, EnemiesOnly, KnockbackSelf},
         AttackFlagBytes});

    // Max Instances is stored as list position + 1, or 0 without a selection, and its entries
    // depend on the hero type. Impact Spawn is ticked from its bit only when the record passes the
    // projectile sub-kind guard.
    specs.push_back(
        {EditorKind::Projectile,
         "power_projectile",
         "Power Editor - Projectile",
         "PROJECTILE",
         {Name,
          Damage,
          Magnitude,
          Stun,
          Knockback,
          Speed,
          list("cmbArcRadius", "lblArcRadius", "Radius", ValueList::ProjectileRadius,
               Off::arcRadius),
          MaxRange,
          Accuracy,
          Animation,
          Fx,
          list("cmbMaxInstances", "lblMaxInstances", "Max Instances", ValueList::MaxInstances,
               Off::maxInstances, Coding::Count),
          EpCost,
          check("chkImpactSpawn", "Impact Spawn", Off::powerFlags1, PowerFlag1::ImpactSpawn,
                ShowFor::All, FillGuard::ProjectileSubKind),
          check("chkGrenade", "Grenade", Off::powerFlags1, PowerFlag1::Grenade),
          check("chkHoming", "Homing", Off::powerFlags1, PowerFlag1::Homing),
          check("chkFlightSpawn", "Flight Spawn", Off::powerFlags1, PowerFlag1::FlightSpawn),
          check("chkChained", "Chained", Off::powerFlags1, PowerFlag1::Chained),
          UpKnockback,
          check("chkProximity", "Proximity", Off::powerFlags2, PowerFlag2::Proximity),
          EnemiesOnly,
          KnockbackSelf},
         AttackFlagBytes});

    // The angle list reuses the cmbArcRadius control and the arcRadius byte, like the projectile
    // radius, but with its own label and ConeAngle entries.
    specs.push_back(
        {EditorKind::Cone,
         "power_cone",
         "Power Editor - Cone",
         "CONE",
         {Name, Damage, Magnitude, Stun, Knockback, Speed,
          list("cmbArcRadius", "lblAngle", "Angle", ValueList::ConeAngle, Off::arcRadius), MaxRange,
          Animation, Fx, EpCost, UpKnockback, GroundTargetsOnly, EnemiesOnly, KnockbackSelf},
         AttackFlagBytes});

    // Sacrifice is shown for every hero type, but it is ticked from its bit only under the
    // area-kind guard.
    specs.push_back(
        {EditorKind::Area,
         "power_area",
         "Power Editor -  Area",
         "AREA",
         {Name, Damage, Magnitude, Stun, Knockback,
          list("cmbArcRadius", "lblArcRadius", "Radius", ValueList::Arc, Off::arcRadius), Animation,
          Fx, EpCost, UpKnockback, GroundTargetsOnly, EnemiesOnly, KnockbackSelf,
          check("chkSacrifice", "Sacrifice?", Off::powerFlags2, PowerFlag2::Sacrifice, ShowFor::All,
                FillGuard::AreaKind)},
         AttackFlagBytes});

    specs.push_back({EditorKind::Direct,
                     "power_direct",
                     "Power Editor - Direct",
                     "DIRECT",
                     {Name, Damage, Magnitude, Stun, Knockback, MaxRange, Animation, Fx, EpCost,
                      UpKnockback, EnemiesOnly, KnockbackSelf},
                     AttackFlagBytes});

    // The defense kinds are built as locals so that the blocked-set and damage-class picture
    // controls can be appended after the listed ones, which puts them last in write order. Hit
    // Points and the three defense flag boxes are hidden for "FF".
    PowerKindSpec active{
        EditorKind::ActiveDefense,
        "power_activedefense",
        "Power Editor - Active Defense",
        "DEFENSE",
        {Name, list("cmbDuration", "lblDuration", "Duration", ValueList::Duration, Off::duration),
         list("cmbMagnitude", "lblHitPoints", "Hit Points", ValueList::HitPoints, Off::magnitude,
              Coding::Position, ShowFor::NotFF),
         Animation, Fx, EpCost,
         list("cmbBlockType", "Label19", "Block Type", ValueList::BlockType, Off::blockType),
         fixed("Label2", ControlType::Label, " Defense Flags"),
         check("chkRemoteUse", "Remote Use?", Off::powerFlags1, PowerFlag1::RemoteUse,
               ShowFor::NotFF),
         check("chkMoveable", "Moveable", Off::powerFlags1, PowerFlag1::Moveable, ShowFor::NotFF),
         check("chkRegenerate", "Regenerate", Off::powerFlags1, PowerFlag1::Regenerate,
               ShowFor::NotFF)},
        DefenseFlagBytes};
    appendControls(active.controls, blockedSets());
    appendControls(active.controls, damageClassPictures());
    specs.push_back(active);

    // Always Active shows only for "FFv3R" and Inactive for every other type, so each hero type
    // sees exactly one of the two; both tick only under the passive-kind guard.
    PowerKindSpec passive{
        EditorKind::PassiveDefense,
        "power_passivedefense",
        "Power Editor - Passive Defense",
        "DEFENSE",
        {Name,
         list("cmbSuccessRating", "lblSuccessRating", "Success Rating", ValueList::SuccessRating,
              Off::successRating),
         Animation, Fx,
         list("cmbBlockType", "Label19", "Block Type", ValueList::BlockType, Off::blockType),
         fixed("Label2", ControlType::Label, " Defense Flags"),
         check("chkAlwaysActive", "Always Active", Off::powerFlags1, PowerFlag1::AlwaysActive,
               ShowFor::FFv3R, FillGuard::PassiveKind),
         check("chkInactive", "Inactive", Off::powerFlags1, PowerFlag1::Inactive, ShowFor::NotFFv3R,
               FillGuard::PassiveKind)},
        DefenseFlagBytes};
    appendControls(passive.controls, blockedSets());
    appendControls(passive.controls, damageClassPictures());
    specs.push_back(passive);

    // The empty flag byte list means no byte is written whole from check boxes for a special
    // power.
    specs.push_back({EditorKind::Special,
                     "power_special",
                     "Power Editor - Special",
                     "Special",
                     {Name, Animation, Fx, specialTypeList(FillGuard::Always), EpCost},
                     {}});
    return specs;
}

} // namespace

// NotFF keeps a control for every text but "FF", while NotFFv3R keeps it for "FF" as well; an "FF"
// hero therefore sees NotFFv3R controls but not FFv3R ones.
bool ControlSpec::shownFor(const HeroGame &game) const
{
    switch (showFor) {
    case ShowFor::All:
        return true;
    case ShowFor::NotFF:
        return !game.isFF();
    case ShowFor::FFv3R:
        return game.isV3R();
    case ShowFor::NotFFv3R:
        return !game.isV3R();
    }
    // A value outside the enum shows the control.
    return true;
}

const std::vector<ControlSpec> &commonControls()
{
    // Built on the first call and kept for the program's life.
    static const std::vector<ControlSpec> common = {Name, Level, Animation, Fx};
    return common;
}

const PowerKindSpec &powerKindSpec(EditorKind kind)
{
    // Built on the first call. at() throws std::out_of_range for a value beyond the table, and
    // Unified never reaches the table.
    static const std::vector<PowerKindSpec> specs = buildSpecs();
    if (kind == EditorKind::Unified)
        return unifiedEditorSpec();
    return specs.at(static_cast<size_t>(kind));
}

// Only the first and last kinds are asserted, so the kinds between them map correctly only while
// both enums list the shapes in the same order.
std::optional<EditorKind> editorKindFor(int kindCode, int subKindCode)
{
    // The per-kind editors follow the order of the power shapes.
    static_assert(static_cast<int>(EditorKind::Melee) == static_cast<int>(PowerShape::Melee) - 1);
    static_assert(static_cast<int>(EditorKind::Special) ==
                  static_cast<int>(PowerShape::Special) - 1);
    const PowerShape shape = powerShapeOf(kindCode, subKindCode);
    // The callers react differently: New falls back to the unified editor, Edit opens nothing.
    if (shape == PowerShape::None)
        return std::nullopt;
    // By the first assertion PowerShape::Melee is 1, so it maps to 0, which is EditorKind::Melee.
    return static_cast<EditorKind>(static_cast<int>(shape) - 1);
}

QStringList valueListItems(ValueList list, const HeroGame &game)
{
    switch (list) {
    case ValueList::None:
        return {};
    case ValueList::Level:
        return PowerLists::powerLevel();
    case ValueList::EpCost:
        return PowerLists::epCost();
    case ValueList::AttackMagnitude:
        return PowerLists::attackMagnitude();
    case ValueList::HitPoints:
        return PowerLists::hitPoints();
    case ValueList::Stun:
        return PowerLists::stun();
    case ValueList::Knockback:
        return PowerLists::knockback();
    case ValueList::Swiftness:
        return PowerLists::swiftness();
    case ValueList::Accuracy:
        return PowerLists::accuracy();
    case ValueList::Range:
        return PowerLists::range();
    case ValueList::Arc:
        return PowerLists::arc();
    case ValueList::ProjectileRadius:
        return PowerLists::projectileRadius();
    case ValueList::ConeAngle:
        return PowerLists::coneAngle();
    case ValueList::BlockType:
        return PowerLists::blockType();
    case ValueList::Duration:
        return PowerLists::duration();
    case ValueList::SuccessRating:
        return PowerLists::successRating();
    case ValueList::MaxInstances:
        // These two lists differ by hero type: FF entries for "FF", full entries for any other
        // text.
        return PowerLists::maxInstances(game.listType());
    case ValueList::DamageType:
        return damageTypeNames(game.listType());
    case ValueList::SpecialType: {
        // The closing single-space entry carries no code; it is not offered, so
        // every choice stores a code of the table.
        QStringList entries = specialTypeEntries(game.listType());
        // Every trailing entry without a code is dropped, not only the last, and the loop stops on
        // an empty list.
        while (!entries.isEmpty() && specialTypeCode(entries.last()) < 0)
            entries.removeLast();
        return entries;
    }
    case ValueList::PlainEpCost:
        return PowerLists::plainEpCost();
    case ValueList::PlainBlockType: {
        QStringList entries = PowerLists::blockType();
        entries.removeLast(); // "Pass Through (FFv3R)"
        return entries;
    }
    case ValueList::UnifiedAngle:
        return PowerLists::unifiedAngle();
    }
    // Reached only for a value outside the enum.
    return {};
}

} // namespace cw
