#pragma once

#include "powerkindspec.h"
#include "powerrecord.h"

#include <QString>
#include <QStringList>

namespace cw
{

// The choices of the "New Power" dialog and the blank record each prepares.
namespace NewPowerChoice
{

// The kind entries: the kind word, spaces, and the kind code as the last
// character. An FF hero is offered no cone.
QStringList entries(const HeroGame &game);

// The blank record for the entry at `position` of the list: every byte 0, the
// kind word padded with spaces to 30 characters as name, the kind code from the
// entry's last character, and the sub-kind of the ranged entries by position
// (projectile 2, beam 1, cone 4 for an FFv3R hero only).
PowerRecord blankRecord(const QStringList &entries, int position, const HeroGame &game);

} // namespace NewPowerChoice

} // namespace cw
