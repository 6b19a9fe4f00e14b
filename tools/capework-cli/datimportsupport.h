#pragma once

#include "heroimport.h"

#include <QStringList>

namespace cw::cli
{

// The power prefix the send dialog offers for a hero: its voice box's text,
// cut to the 15 characters the prefix box takes.
QStringList voicePrefixHints(const HeroRecord &hero);

} // namespace cw::cli
