/*
 * Opens the modal Game Data window on the saved DAT folder, using the shared zelgdbm library when
 * no database is passed.
 */
#include "gamedatadialogs.h"

#include "settings.h"
#include "zelgdbmlibrary.h"

namespace cw
{

void openGameData(Settings &settings, DesktopServices &desktop, QWidget *parent,
                  const ImportHeroHandler &importHero, GameDatabase *database)
{
    GameDataWindow window(settings, desktop, database ? *database : ZelgdbmLibrary::shared(),
                          importHero, parent);
    window.loadFolder(settings.datPath);
    window.exec();
}

} // namespace cw
