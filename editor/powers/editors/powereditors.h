#pragma once

#include "powerlisthost.h"

class QWidget;

namespace cw
{

class DesktopServices;
struct EditorState;

// Entry points of the power editors for the main window (target cw_powers_ui).

// The New command ("New" button, "Add New Power" menu entry): shows the
// "New Power" dialog; on OK it prepares a blank record of the chosen kind in
// state.workingPower, sets state.dialogResult to "new" and runs that kind's
// editor, whose OK appends the power to the list and stores it in the next slot.
void openNewPowerDialog(EditorState &state, DesktopServices &desktop, PowerListHost &host,
                        QWidget *parent);

// The Edit command (button or double click) for list position `position`:
// an "<empty>" entry gives the message "Empty Power"; otherwise the slot is
// loaded into state.workingPower and the editor of its kind runs modally
// (a kind without an editor opens nothing). position -1 (nothing selected)
// does nothing.
void openPowerEditor(EditorState &state, DesktopServices &desktop, PowerListHost &host,
                     int position, QWidget *parent);

} // namespace cw
