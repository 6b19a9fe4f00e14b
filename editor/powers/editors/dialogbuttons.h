#pragma once

class QBoxLayout;
class QDialog;
class QPushButton;

namespace cw
{

struct DialogButtons {
    QPushButton *ok;
    QPushButton *cancel;
};

// Adds the right-aligned "&OK" (`cmdOK`, the default button) and "&Cancel"
// (`cmdCancel`) buttons of the power dialogs below `layout`. Cancel rejects the
// dialog; what OK does is the caller's.
DialogButtons addOkCancel(QDialog *dialog, QBoxLayout *layout);

} // namespace cw
