/*
 * Builds, once, the control table of the unified editor: every control the dialog can show with
 * its label, caption, value list, record offset and coding, plus the source pictures for the
 * damage picture. The table is created on the first call of unifiedEditorSpec and kept for the
 * rest of the run; UnifiedEditorLogic hands it to KindEditorLogic and walks its controls in
 * applyLayout to hide them.
 */
#include "powerkindspec.h"

#include "controlbuilders.h"

namespace cw
{

namespace
{

using namespace ControlBuilders;
namespace Off = PowerOffset;

PowerKindSpec buildUnifiedSpec()
{
    // The offsets and codings here decide what filling and storing read and write; cmbEPCost is
    // Coding::Custom, which UnifiedEditorLogic's fillCustom and writeCustom translate through
    // epCostCodes, and cmbAngle has offset -1 with Coding::None.
    PowerKindSpec kindSpec{
        EditorKind::Unified,
        "powereditor",
        "Power Editor",
        "",
        {Name,
         Animation,
         Fx,
         Magnitude,
         Stun,
         Knockback,
         Speed,
         list("cmbArcRadius", "lblArcRadius", "Radius", ValueList::Arc, Off::arcRadius),
         MaxRange,
         Accuracy,
         list("cmbDuration", "lblDuration", "Duration", ValueList::Duration, Off::duration),
         list("cmbSuccessRating", "lblSuccessRating", "Success Rating", ValueList::SuccessRating,
              Off::successRating),
         list("cmbMaxInstances", "lblMaxInstances", "Max Instances", ValueList::MaxInstances,
              Off::maxInstances, Coding::Count),
         Damage,
         list("cmbBlockType", "Label19", "Block Type", ValueList::PlainBlockType, Off::blockType),
         list("cmbEPCost", "lblEPCost", "EP Cost", ValueList::PlainEpCost, Off::epCost,
              Coding::Custom),
         specialTypeList(FillGuard::SpecialKind),
         list("cmbAngle", "lblAngle", "Angle", ValueList::UnifiedAngle, -1, Coding::None),
         fixed("lblHitPoints", ControlType::Label, "Hit Points"),
         fixed("lblArc", ControlType::Label, "Arc"),
         fixed("lblDamageTypeValue", ControlType::Label, "Damage from massive impacts"),
         DamagePicture,
         fixed("Label2", ControlType::Label, " Defense Flags"),
         check("chkImpactSpawn", "Impact Spawn", Off::powerFlags1, PowerFlag1::ImpactSpawn,
               ShowFor::All, FillGuard::ProjectileSubKind),
         check("chkAlwaysActive", "Always Active", Off::powerFlags1, PowerFlag1::AlwaysActive,
               ShowFor::FFv3R, FillGuard::PassiveKind),
         check("chkInactive", "Inactive", Off::powerFlags1, PowerFlag1::Inactive, ShowFor::NotFFv3R,
               FillGuard::PassiveKind),
         check("chkGrenade", "Grenade", Off::powerFlags1, PowerFlag1::Grenade),
         check("chkMoveable", "Moveable", Off::powerFlags1, PowerFlag1::Moveable),
         check("chkHoming", "Homing", Off::powerFlags1, PowerFlag1::Homing),
         check("chkRegenerate", "Regenerate", Off::powerFlags1, PowerFlag1::Regenerate),
         check("chkFlightSpawn", "Flight Spawn", Off::powerFlags1, PowerFlag1::FlightSpawn),
         check("chkChained", "Chained", Off::powerFlags1, PowerFlag1::Chained),
         check("chkPenetrating", "Penetrating", Off::powerFlags1, PowerFlag1::Penetrating),
         UpKnockback,
         GroundTargetsOnly,
         check("chkProximity", "Proximity", Off::powerFlags2, PowerFlag2::Proximity),
         EnemiesOnly,
         KnockbackSelf,
         check("chkSacrifice", "Sacrifice?", Off::powerFlags2, PowerFlag2::Sacrifice, ShowFor::All,
               FillGuard::AreaKind)},
        DefenseFlagBytes};
    // Appended after the listed controls, so applyLayout hides them with the rest whenever it
    // runs.
    appendControls(kindSpec.controls, blockedSets());
    // The source pictures of the damage picture, one per damage class.
    appendControls(kindSpec.controls, damageClassPictures());
    // imgSpecial and the damage class pictures must exist as controls because damageTypeChanged
    // copies their pixmaps into imgDamageType; as spec controls applyLayout keeps them hidden.
    kindSpec.controls.push_back(fixed("imgSpecial", ControlType::Picture));
    return kindSpec;
}

} // namespace

const PowerKindSpec &unifiedEditorSpec()
{
    // A function-local static, so the table is built on the first call only, with thread-safe
    // initialisation, and every caller gets the same reference.
    static const PowerKindSpec kindSpec = buildUnifiedSpec();
    return kindSpec;
}

} // namespace cw
