#pragma once

#include "powereditorframe.h"

namespace cw
{

// The logic of one per-kind power editor, driven entirely by its description
// (controls, fields, write order, hero-type adjustments) plus the projectile's
// radius rule.
class KindEditorLogic : public PowerEditorFrame
{
public:
    static const QString ProjectileCaption;
    static const QString ExplosiveProjectileCaption;

    KindEditorLogic(const PowerKindSpec &kindSpec, PowerView &view, EditorState &state,
                    PowerListHost &host);

    const PowerKindSpec &kindSpec() const { return mSpec; }

    void load() override;
    void listChanged(const QString &list) override;

protected:
    void writeFields() override;
    QString newPowerPicture() const override;

    void prepareControls();
    void fillControls();
    void fillControl(const ControlSpec &control);
    void writeControl(const ControlSpec &control);
    bool guardAllows(const ControlSpec &control) const;
    // The projectile's radius rule for a change of the Radius list.
    void applyRadiusRule(const QString &list);
    // The mapping of controls coded Custom.
    virtual void fillCustom(const ControlSpec &control) { (void)control; }
    virtual void writeCustom(const ControlSpec &control) { (void)control; }

private:
    const PowerKindSpec &mSpec;
};

} // namespace cw
