#include "powereditorframe.h"

#include "editorstate.h"
#include "heroops.h"
#include "powerlisthost.h"
#include "powerview.h"
#include "textcodec.h"

namespace cw
{

namespace
{
const char *const NameBox = "txtPowerName";
const char *const LevelList = "cmbPowerLevel";
const char *const DamageList = "cmbDamageType";
constexpr int SlotCount = 10;
} // namespace

const QString PowerEditorFrame::NameRequiredMessage = QStringLiteral("Power Name is required   ");
const QString PowerEditorFrame::NoFreeSlotMessage =
    QStringLiteral("The hero already has ten powers.");
const QString PowerEditorFrame::NoPowerSelectedMessage = QStringLiteral("No power selected");

PowerEditorFrame::PowerEditorFrame(PowerView &view, EditorState &state, PowerListHost &host)
    : mView(view), mState(state), mHost(host), mGame{host.heroTypeText()}
{
}

bool PowerEditorFrame::isNewPower() const
{
    return mState.dialogResult == QLatin1String("new");
}

int PowerEditorFrame::slot() const
{
    return mHost.selectedPower() + 1;
}

bool PowerEditorFrame::accept()
{
    const QString name = trimSpaces(mView.text(QLatin1String(NameBox)));
    if (name.isEmpty()) {
        mView.showStopMessage(NameRequiredMessage);
        mView.focus(QLatin1String(NameBox));
        return false;
    }

    // A full list has no slot for another power, and an edit needs a selected
    // entry; the dialog then stays open and nothing is written.
    const bool newPower = isNewPower();
    if (newPower && mHost.powerCount() >= SlotCount) {
        mView.showStopMessage(NoFreeSlotMessage);
        return false;
    }
    if (!newPower && (slot() < 1 || slot() > SlotCount)) {
        mView.showStopMessage(NoPowerSelectedMessage);
        return false;
    }
    if (newPower) {
        mHost.appendPower(QString(), newPowerPicture());
        mHost.updatePowerButtons();
    }

    writeFields();

    // The list shows the name as stored (cut to the field's 30 characters).
    const int target = slot();
    mHost.setPowerText(target - 1, mState.workingPower.powerName());
    setPowerLevel(mState.hero, target, mView.selected(QLatin1String(LevelList)) + 1);
    storePowerSlot(mState.hero, target, mState.workingPower);
    mView.close();
    closed();
    return true;
}

void PowerEditorFrame::closed()
{
    mState.dialogResult.clear();
}

void PowerEditorFrame::select(const QString &list, int position)
{
    mView.select(list, position);
    listChanged(list);
}

void PowerEditorFrame::selectCode(const QString &list, int code)
{
    if (code >= 0 && code < mView.items(list).size())
        select(list, code);
}

void PowerEditorFrame::setItems(const QString &list, const QStringList &items)
{
    mView.setItems(list, items);
    select(list, 0);
}

void PowerEditorFrame::fillText(const char *control, int offset)
{
    mView.setText(QLatin1String(control), mState.workingPower.text(offset));
}

void PowerEditorFrame::writeText(const char *control, int offset)
{
    QString text = mView.text(QLatin1String(control));
    // A name must end in a NUL inside its field: a slot whose name fills all 30
    // bytes counts as empty, and the power would vanish from the list when the
    // hero is opened again.
    if (offset == PowerOffset::powerName)
        text = trimSpaces(text).left(PowerRecord::TextWidth - 1);
    mState.workingPower.setText(offset, text);
}

void PowerEditorFrame::fillDamageType()
{
    const PowerRecord &power = mState.workingPower;
    const QString name = damageTypeName(power.damageCode(), power.specialCode());
    const int position = name.isEmpty() ? -1 : mView.items(QLatin1String(DamageList)).indexOf(name);
    select(QLatin1String(DamageList), position < 0 ? 0 : position);
}

void PowerEditorFrame::writeDamageType()
{
    const QString name = mView.selectedText(QLatin1String(DamageList));
    mState.workingPower.setDamageCode(
        static_cast<quint8>(damageTypeCode(name, QStringLiteral("damage"))));
    mState.workingPower.setSpecialCode(
        static_cast<quint8>(damageTypeCode(name, QStringLiteral("special"))));
}

void PowerEditorFrame::fillLevel()
{
    // A stored 0 leaves the level list without a selection; a level above the
    // list keeps the first entry.
    const int level = getPowerLevel(mState.hero, slot());
    if (level == 0)
        mView.select(QLatin1String(LevelList), -1);
    else
        selectCode(QLatin1String(LevelList), level - 1);
}

} // namespace cw
