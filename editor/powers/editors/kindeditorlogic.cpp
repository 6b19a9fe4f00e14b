/*
 * Runs a per-kind power editor from its PowerKindSpec. load sets the caption, fills the name, and
 * prepares every list's items and visibility for the hero type; it then fills the controls from
 * the working record unless the power is new. writeFields goes the other way: it writes each
 * control back into mState.workingPower, then rebuilds the flag bytes from the check boxes. Guards
 * decide which Bit and SpecialType controls a record's kind may touch. Only the projectile
 * description reacts to list changes, switching sub-kind and caption with the radius list.
 */
#include "kindeditorlogic.h"

#include "editorstate.h"
#include "powerview.h"

namespace cw
{

const QString KindEditorLogic::ProjectileCaption =
    QStringLiteral("Power Editor - Projectile Attack");
const QString KindEditorLogic::ExplosiveProjectileCaption =
    QStringLiteral("Power Editor - Explosive Projectile Attack");

namespace
{
// Object name of the list whose selection switches a projectile between plain and explosive.
const char *const RadiusList = "cmbArcRadius";
} // namespace

KindEditorLogic::KindEditorLogic(const PowerKindSpec &kindSpec, PowerView &view, EditorState &state,
                                 PowerListHost &host)
    : PowerEditorFrame(view, state, host), mSpec(kindSpec)
{
}

void KindEditorLogic::load()
{
    mView.setCaption(QLatin1String(mSpec.caption));
    fillText("txtPowerName", PowerOffset::powerName);
    prepareControls();
    // A new power stops here: its name is filled, but no other control is read from the record.
    if (isNewPower())
        return;
    fillControls();
}

void KindEditorLogic::fillControls()
{
    for (const ControlSpec &control : mSpec.controls)
        fillControl(control);
    fillLevel();
}

// The hero-type adjustments and the first entry of every list.
void KindEditorLogic::prepareControls()
{
    // Common lists get their items first. Common controls are never hidden here; only the kind's
    // own controls are.
    for (const ControlSpec &control : commonControls()) {
        if (control.type == ControlType::List)
            setItems(QLatin1String(control.name), valueListItems(control.list, mGame));
    }
    for (const ControlSpec &control : mSpec.controls) {
        const bool shown = control.shownFor(mGame);
        // A control and its label are shown or hidden together, so reflow drops both.
        mView.setShown(QLatin1String(control.name), shown);
        if (control.label)
            mView.setShown(QLatin1String(control.label), shown);
        if (control.type == ControlType::List)
            setItems(QLatin1String(control.name), valueListItems(control.list, mGame));
    }
}

bool KindEditorLogic::guardAllows(const ControlSpec &control) const
{
    const PowerRecord &power = mState.workingPower;
    switch (control.guard) {
    case FillGuard::Always:
        return true;
    case FillGuard::ProjectileSubKind:
        return power.subKindCode() == RangedSubKind::Projectile ||
               power.subKindCode() == RangedSubKind::ExplosiveProjectile;
    case FillGuard::AreaKind:
        return power.kindCode() == PowerKind::Area;
    case FillGuard::PassiveKind:
        // Only the one of the pair that the hero type shows is ticked.
        return power.kindCode() == PowerKind::PassiveDefense && control.shownFor(mGame);
    case FillGuard::SpecialKind:
        return power.kindCode() == PowerKind::Special;
    }
    // Reached only for a guard value outside the cases above; such a control is refused.
    return false;
}

void KindEditorLogic::fillControl(const ControlSpec &control)
{
    const QString name = QLatin1String(control.name);
    const PowerRecord &power = mState.workingPower;
    switch (control.coding) {
    case Coding::None:
    case Coding::Level:
        break;
    case Coding::Text:
        fillText(control.name, control.offset);
        break;
    case Coding::Position:
        selectCode(name, power.byte(control.offset));
        break;
    case Coding::Count:
        // Count coding stores position + 1. A byte of 3 selects position 2, and a byte of 0 leaves
        // the selection as it was.
        if (power.byte(control.offset) >= 1)
            selectCode(name, power.byte(control.offset) - 1);
        break;
    case Coding::DamageType:
        fillDamageType();
        break;
    case Coding::Custom:
        fillCustom(control);
        break;
    case Coding::SpecialType: {
        if (!guardAllows(control))
            break;
        // The stored byte is a code, not a position. Each entry's text is turned into its code and
        // the first match is selected; with no match, the selection stays as prepared.
        const QStringList entries = mView.items(name);
        for (int i = 0; i < entries.size(); ++i) {
            if (specialTypeCode(entries.at(i)) == power.byte(control.offset)) {
                select(name, i);
                break;
            }
        }
        break;
    }
    case Coding::Bit:
        // When the guard refuses, the box keeps its prepared state.
        if (guardAllows(control))
            mView.setChecked(name, (power.byte(control.offset) & control.mask) != 0);
        break;
    }
}

void KindEditorLogic::writeFields()
{
    for (const ControlSpec &control : mSpec.controls)
        writeControl(control);

    // Flag bytes are written whole: bits without a check box become 0.
    for (int offset : mSpec.flagBytes) {
        quint8 value = 0;
        for (const ControlSpec &control : mSpec.controls) {
            if (control.coding == Coding::Bit && control.offset == offset &&
                mView.isChecked(QLatin1String(control.name)))
                value |= control.mask;
        }
        mState.workingPower.setByte(offset, value);
    }
}

void KindEditorLogic::writeControl(const ControlSpec &control)
{
    const QString name = QLatin1String(control.name);
    PowerRecord &power = mState.workingPower;
    // -1 when nothing is selected. Position coding clamps this to 0, and Count coding stores 0.
    const int position = mView.selected(name);
    switch (control.coding) {
    case Coding::None:
    case Coding::Level:
    case Coding::Bit:
        break;
    case Coding::Text:
        writeText(control.name, control.offset);
        break;
    case Coding::Position:
        power.setByte(control.offset, static_cast<quint8>(qMax(position, 0)));
        break;
    case Coding::Count:
        power.setByte(control.offset, static_cast<quint8>(position + 1));
        break;
    case Coding::DamageType:
        writeDamageType();
        break;
    case Coding::Custom:
        writeCustom(control);
        break;
    case Coding::SpecialType: {
        const int code = specialTypeCode(mView.selectedText(name));
        // An unrecognised entry text (negative code) or a refusing guard leaves the stored byte
        // untouched.
        if (code >= 0 && guardAllows(control))
            power.setByte(control.offset, static_cast<quint8>(code));
        break;
    }
    }
}

QString KindEditorLogic::newPowerPicture() const
{
    return QLatin1String(mSpec.picture);
}

// The projectile's radius rule: the sub-kind follows the Radius list at once
// (2 for "None", 3 for any radius) and the caption says which one it is.
void KindEditorLogic::listChanged(const QString &list)
{
    if (mSpec.kind == EditorKind::Projectile)
        applyRadiusRule(list);
}

void KindEditorLogic::applyRadiusRule(const QString &list)
{
    if (list != QLatin1String(RadiusList))
        return;
    PowerRecord &power = mState.workingPower;
    // Only a ranged record already in one of the two projectile sub-kinds is switched; beams,
    // cones and other kinds keep theirs.
    if (power.kindCode() != PowerKind::Ranged ||
        (power.subKindCode() != RangedSubKind::Projectile &&
         power.subKindCode() != RangedSubKind::ExplosiveProjectile))
        return;
    const bool explosive = mView.selected(list) > 0;
    mView.setCaption(explosive ? ExplosiveProjectileCaption : ProjectileCaption);
    power.setSubKindCode(explosive ? RangedSubKind::ExplosiveProjectile
                                   : RangedSubKind::Projectile);
}

} // namespace cw
