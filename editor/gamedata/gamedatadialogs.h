#pragma once

#include "gamedatawindow.h"

namespace cw
{

// "Import Hero From DAT ...": runs the Game Data window on the DAT folder of
// the settings. `database` defaults to the zelgdbm library loaded by name.
void openGameData(Settings &settings, DesktopServices &desktop, QWidget *parent,
                  const ImportHeroHandler &importHero, GameDatabase *database = nullptr);

} // namespace cw
