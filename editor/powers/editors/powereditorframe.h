#pragma once

#include "powerkindspec.h"

#include <QString>

namespace cw
{

class PowerListHost;
class PowerView;
struct EditorState;

// The part every power editor shares: the name, level, animation and FX boxes,
// the new/edit mode, and the OK steps that validate the name, append a new
// entry to the power list, write the record, the level and the slot. Subclasses
// fill their own controls and write their own fields.
class PowerEditorFrame
{
public:
    static const QString NameRequiredMessage;
    static const QString NoFreeSlotMessage;
    static const QString NoPowerSelectedMessage;

    PowerEditorFrame(PowerView &view, EditorState &state, PowerListHost &host);
    virtual ~PowerEditorFrame() = default;

    // Fills the view from the working power as the dialog opens.
    virtual void load() = 0;

    // OK: returns false (and writes nothing) when the name is blank.
    bool accept();

    // Every close, whichever way: the dialog result is emptied.
    void closed();

    // A list's selection changed (by the user or while filling).
    virtual void listChanged(const QString &list) { (void)list; }

    // The slot the editor writes: the power list's selected position + 1.
    int slot() const;

protected:
    bool isNewPower() const;

    // Selects a position and runs the list's reaction.
    void select(const QString &list, int position);
    // Selects the entry of a stored code; a code the list lacks leaves the list
    // as it stands.
    void selectCode(const QString &list, int code);
    // Fills a list and selects its first entry.
    void setItems(const QString &list, const QStringList &items);

    void fillText(const char *control, int offset);
    void writeText(const char *control, int offset);
    void fillDamageType();
    void writeDamageType();
    void fillLevel();

    // Writes this editor's fields into the working power.
    virtual void writeFields() = 0;
    // The power list icon of a new power.
    virtual QString newPowerPicture() const = 0;

    PowerView &mView;
    EditorState &mState;
    PowerListHost &mHost;
    HeroGame mGame;
};

} // namespace cw
