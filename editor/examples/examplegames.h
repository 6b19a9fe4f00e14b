#pragma once

#include "herotype.h"
#include "settings.h"

#include <QString>
#include <QStringList>

namespace cw
{

// Where things lie in one example game folder (native paths).
struct ExampleGame {
    HeroType type = HeroType::FF;
    QString root;       // "Freedom Force" or "Freedom Force vs the 3rd Reich"
    QString dataFolder; // Data: the four databases and Lang/English/strings.txt
    QString heroFolder; // FF: Data/Heroes; FFv3R: Custom/Heroes
    QString artFolder;  // FF: Data/Art; FFv3R: Custom/Art
    QString meshFolder; // where Mesh Install puts meshes (below the art folder)
};

// The two example game folders below a folder, and the mesh package beside them.
struct ExampleGames {
    QString folder;
    ExampleGame ff;
    ExampleGame v3r;
    QString meshPackage; // "Mesh Packages/torchbearer.zip"

    const ExampleGame &game(HeroType type) const { return type == HeroType::FF ? ff : v3r; }
};

// The layout below `folder` (nothing is made).
ExampleGames exampleGamesLayout(const QString &folder);

// Makes the example game folders below `folder`, which must not exist or be
// empty: a folder laid out like an FF installation and one like an FFv3R
// installation, each with the four databases holding its game's example
// heroes (sent through the send code), the language file, the hero files and
// the skins, plus a mesh package. Everything is built in a temporary folder
// beside `folder` and moved into place at the end, so a failure leaves
// nothing behind. Returns false with `error` set (nothing made) on refusal or
// failure.
bool createExampleGames(const QString &folder, ExampleGames *made, QString *error);

// The settings values pointing at the example folders: hero, data and mesh
// install folders of the game `type`, both art folders.
void pointSettingsAt(const ExampleGames &games, HeroType type, Settings &settings);

} // namespace cw
