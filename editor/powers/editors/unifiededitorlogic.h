#pragma once

#include "kindeditorlogic.h"

#include <QSet>

#include <optional>

namespace cw
{

class PowerRecord;

// The logic of the unified power editor: one dialog holding the controls of
// every kind, showing per kind only what that kind needs (its layout), with its
// own EP cost and block type lists and its reactions to the damage type and
// block type chosen. It stores what the per-kind editors store, so each reads
// back what the other wrote.
class UnifiedEditorLogic : public KindEditorLogic
{
public:
    UnifiedEditorLogic(PowerView &view, EditorState &state, PowerListHost &host);

    // Whether the dialog is shown at all for this record: kinds 1..7 only.
    static bool opensFor(const PowerRecord &power);

    void load() override;
    void listChanged(const QString &list) override;

    // Shows the controls of the working power's kind and sets the caption and
    // codes; running it again gives the same dialog.
    void applyLayout();
    // The kind whose layout applies; none for a ranged power without sub-kind.
    std::optional<EditorKind> layout() const;

protected:
    QString newPowerPicture() const override;
    void fillCustom(const ControlSpec &control) override;
    void writeCustom(const ControlSpec &control) override;

private:
    void show(const QStringList &controls);
    void restore(const QString &control);
    void damageTypeChanged();
    void blockTypeChanged();
    QList<int> epCostCodes() const;
    QStringList epCostItems() const;

    QSet<QString> mLayoutShown;
};

} // namespace cw
