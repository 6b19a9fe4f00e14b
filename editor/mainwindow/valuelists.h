#pragma once

#include <QStringList>

namespace cw
{

// The fixed lists of the main window's drop-down boxes.

enum class Stat { Strength, Speed, Endurance, Agility, Energy };

// The ten levels of a stat box; position 0 is level 1 (what the record stores).
QStringList statItems(Stat stat);

// The AI class box: an empty item, then the 73 class names.
QStringList aiClassItems();

// The voice box: an empty item, then the 86 "code - voice sets" items.
QStringList voiceItems();

// Position of the AI item whose text, trimmed of spaces, equals `stored`
// without regard to case; 0 (the empty item) when none does.
int aiClassIndex(const QStringList &items, const QString &stored);

// Position of the voice item (the empty item not included) whose first two
// characters equal `stored` trimmed of spaces, without regard to case; -1 when
// none does.
int voiceIndex(const QStringList &items, const QString &stored);

} // namespace cw
