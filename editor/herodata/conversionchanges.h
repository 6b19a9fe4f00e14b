#pragma once

#include "herorecord.h"

#include <QStringList>

namespace cw
{

// What converting a hero for the other game changes, in words, so that the
// user sees it before anything is written: one line per change, the mesh path
// first, then power by power (slots in use before the conversion, in slot
// order) and field by field. The game markers and the place the material code
// is kept in are not told: the hero keeps its material. Empty when nothing
// else changes.
// `before` and `after` are the record before and after the conversion for
// `target`.
QStringList conversionChanges(const HeroRecord &before, const HeroRecord &after, HeroType target);

} // namespace cw
