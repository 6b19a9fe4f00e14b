#pragma once

#include "herotype.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace cw
{

// The nine power editors.
enum class EditorKind {
    Melee,
    Beam,
    Projectile,
    Cone,
    Area,
    Direct,
    ActiveDefense,
    PassiveDefense,
    Special,
    Unified // the one dialog holding the controls of every kind
};

// The hero type as the editors see it: the FF adjustments apply to "FF" only,
// the FFv3R variants to "FFv3R" only.
struct HeroGame {
    QString text;
    bool isFF() const { return text == QLatin1String("FF"); }
    bool isV3R() const { return text == QLatin1String("FFv3R"); }
    // The lists an editor offers: FF lists for "FF", the full lists otherwise.
    HeroType listType() const { return isFF() ? HeroType::FF : HeroType::FFv3R; }
};

enum class ControlType { Text, List, Check, Label, Picture };

// Which list a drop-down control shows.
enum class ValueList {
    None,
    Level,
    EpCost,
    AttackMagnitude,
    HitPoints,
    Stun,
    Knockback,
    Swiftness,
    Accuracy,
    Range,
    Arc,
    ProjectileRadius,
    ConeAngle,
    BlockType,
    Duration,
    SuccessRating,
    MaxInstances,
    DamageType,
    SpecialType,
    // The unified editor's own lists.
    PlainEpCost,    // "None", "Trace", ... without the "(FF)" marks
    PlainBlockType, // without "Pass Through (FFv3R)"
    UnifiedAngle,   // "Narrow", "Medium", "High", "Extreme"
};

// How a control maps to the record.
enum class Coding {
    None,        // no field (labels, pictures, lists never written)
    Text,        // 30-byte text field
    Position,    // byte = list position
    Count,       // byte = list position + 1, 0 without selection
    DamageType,  // damageCode and specialCode through the damage type table
    SpecialType, // specialCode from the code at the end of the entry
    Bit,         // one bit of a byte written whole
    Level,       // the slot's entry in powerLevels
    Custom,      // mapped by the editor's own rule
};

// When a control appears, by hero type.
enum class ShowFor { All, NotFF, FFv3R, NotFFv3R };

// An extra condition for mapping a control: a check box is ticked from its bit
// only when it holds; a special type list is read and written only when it holds.
enum class FillGuard { Always, ProjectileSubKind, AreaKind, PassiveKind, SpecialKind };

struct ControlSpec {
    const char *name = "";
    ControlType type = ControlType::Text;
    const char *label = nullptr;   // object name of the label beside a text box or list
    const char *caption = nullptr; // label text, or caption of a check box or heading
    ValueList list = ValueList::None;
    Coding coding = Coding::None;
    int offset = -1;
    quint8 mask = 0;
    ShowFor showFor = ShowFor::All;
    FillGuard guard = FillGuard::Always;

    bool shownFor(const HeroGame &game) const;
};

struct PowerKindSpec {
    EditorKind kind;
    const char *objectName; // window name, "power_melee" ...
    const char *caption;
    const char *picture; // power list icon of a new power
    // The editor's controls beyond the common ones, in write order; the common
    // text controls are written at the positions the kind writes them.
    std::vector<ControlSpec> controls;
    // Bytes written whole from the check boxes mapped into them, in write order.
    std::vector<int> flagBytes;
};

// The common controls of every power editor frame.
const std::vector<ControlSpec> &commonControls();

// The description of one per-kind editor.
const PowerKindSpec &powerKindSpec(EditorKind kind);

// The unified editor's controls, in write order.
const PowerKindSpec &unifiedEditorSpec();

// The per-kind editor for a record's codes, if there is one.
std::optional<EditorKind> editorKindFor(int kindCode, int subKindCode);

// The entries of a value list for a hero type.
QStringList valueListItems(ValueList list, const HeroGame &game);

} // namespace cw
