#pragma once

#include "clicommand.h"
#include "heroimport.h"

#include <QStringList>

namespace cw::cli
{

// The power prefixes a hero's power keys are likely to carry: the voice code
// the send dialog offers, and the voice box's text cut to the 15 characters
// the prefix box takes (what earlier versions offered).
QStringList voicePrefixHints(const HeroRecord &hero);

// Checks that the DAT folder exists and the database library loads, saying
// why not on the error stream.
bool readyToRead(const QString &datFolder, GameDataReader &reader, CliIo &io);

} // namespace cw::cli
