#pragma once

#include <QString>

namespace cw
{

class DesktopServices;
struct Settings;

// Help > Create Example Game Folders ...: asks for a folder, makes the example
// game folders there (in the folder itself when it is empty, otherwise in a
// new sub-folder "Capework Examples"), tells where they are, and offers to
// point the settings at them (saved at once). Returns the folder made, or ""
// when the user cancelled or the folders could not be made (after a message).
QString createExampleGamesFlow(Settings &settings, DesktopServices &desktop);

} // namespace cw
