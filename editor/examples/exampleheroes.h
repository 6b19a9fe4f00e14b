#pragma once

#include "herorecord.h"

#include <QList>
#include <QString>

namespace cw
{

// One skin of an example hero: its folder name, the portrait file kind and the
// colours the portrait is drawn with.
struct ExampleSkin {
    QString name;
    bool dds = false; // portrait.dds instead of portrait.tga
    quint32 background = 0;
    quint32 costume = 0;
    quint32 mask = 0;
};

// An example hero: the record as the main window would fill it, the game it is
// for, the mesh folder name below the art folder and its skins.
struct ExampleHero {
    HeroType type = HeroType::FF;
    QString meshName;
    HeroRecord record;
    QList<ExampleSkin> skins;

    QString fileName() const { return record.name() + QStringLiteral(".hero"); }
};

// The example heroes: two for each game, together holding a power of each of
// the nine kinds (melee, beam, projectile, cone, area, direct, active and
// passive defense, special).
QList<ExampleHero> exampleHeroes();

} // namespace cw
