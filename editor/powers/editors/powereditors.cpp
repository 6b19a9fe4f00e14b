/*
 * Opens the power editors for the main window's New and Edit commands. Both commands fill
 * state.workingPower and set or clear state.dialogResult, which chooses new or edit mode, then
 * pass the kind's dialog to runEditor. An edit wraps the list in EditedEntryHost, so the editor
 * writes the slot of the position it was asked to edit, not whatever the list itself has selected.
 */
#include "powereditors.h"

#include "desktopservices.h"
#include "editorstate.h"
#include "heroops.h"
#include "newpowerdialog.h"
#include "powereditordialog.h"

namespace cw
{

namespace
{

// The number of slots a hero holds; both the New command's guard and the Edit command's range
// check stop at it.
constexpr int SlotCount = 10;

// The list as the editor sees it during an edit: the entry being edited is the
// selected one, whatever the caller's selection says.
class EditedEntryHost : public PowerListHost
{
public:
    EditedEntryHost(PowerListHost &host, int position) : mHost(host), mPosition(position) {}

    QString heroTypeText() const override { return mHost.heroTypeText(); }
    int powerCount() const override { return mHost.powerCount(); }
    // PowerEditorFrame::slot adds 1 to this, so editing position 2 writes slot 3 even when the
    // real list shows another selection.
    int selectedPower() const override { return mPosition; }
    QString powerText(int position) const override { return mHost.powerText(position); }
    void appendPower(const QString &text, const QString &iconName) override
    {
        mHost.appendPower(text, iconName);
        // The host selects the entry it appends, so the tracked position follows it to the new
        // last entry.
        mPosition = mHost.selectedPower();
    }
    void setPowerText(int position, const QString &text) override
    {
        mHost.setPowerText(position, text);
    }
    void setPowerIcon(int position, const QString &iconName) override
    {
        mHost.setPowerIcon(position, iconName);
    }
    void updatePowerButtons() override { mHost.updatePowerButtons(); }

private:
    PowerListHost &mHost;
    int mPosition;
};

void runEditor(EditorKind kind, EditorState &state, DesktopServices &desktop, PowerListHost &host,
               QWidget *parent)
{
    PowerEditorDialog dialog(kind, state, desktop, host, parent);
    // A dialog that refuses to show still leaves no "new" mode behind for the next command.
    if (dialog.load())
        dialog.exec();
    else
        state.dialogResult.clear();
}

} // namespace

void openNewPowerDialog(EditorState &state, DesktopServices &desktop, PowerListHost &host,
                        QWidget *parent)
{
    // With ten entries nothing opens, not even the kind chooser.
    if (host.powerCount() >= SlotCount)
        return;
    NewPowerDialog chooser(host.heroTypeText(), parent);
    if (chooser.exec() != QDialog::Accepted)
        return;
    state.workingPower = chooser.blankRecord();
    state.dialogResult = QStringLiteral("new");
    const PowerRecord &power = state.workingPower;
    const auto kind = editorKindFor(power.kindCode(), power.subKindCode());
    // Codes that have no per-kind editor open the unified editor instead.
    runEditor(kind.value_or(EditorKind::Unified), state, desktop, host, parent);
}

void openPowerEditor(EditorState &state, DesktopServices &desktop, PowerListHost &host,
                     int position, QWidget *parent)
{
    if (position < 0 || position >= host.powerCount() || position >= SlotCount)
        return;
    // Placeholder entries are matched without regard to case, so "<EMPTY>" also gets the message.
    if (host.powerText(position).compare(QLatin1String("<empty>"), Qt::CaseInsensitive) == 0) {
        desktop.message(QStringLiteral("Capework"), QStringLiteral("Empty Power"),
                        DesktopServices::Icon::Information);
        return;
    }
    loadPowerSlot(state.hero, position + 1, state.workingPower);
    const PowerRecord &power = state.workingPower;
    const auto kind = editorKindFor(power.kindCode(), power.subKindCode());
    // Unlike New, an edit of a kind without an editor opens nothing and leaves dialogResult as it
    // was.
    if (!kind)
        return;
    // An empty result puts the frame in edit mode.
    state.dialogResult.clear();
    EditedEntryHost edited(host, position);
    runEditor(*kind, state, desktop, edited, parent);
}

} // namespace cw
