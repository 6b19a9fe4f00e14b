#pragma once

#include "externalprogram.h"

class QWidget;

namespace cw
{

// Runs an external program while a small window says what is running; the
// editor keeps repainting and answering meanwhile. "Cancel" ends the program.
ProgramResult runWithWaitDialog(const ExternalCommand &command, const QString &label,
                                QWidget *parent);

} // namespace cw
