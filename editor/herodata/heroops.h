#pragma once

#include "herorecord.h"

#include <QString>
#include <QStringList>

namespace cw
{

// Operations on the open hero shared by the main window, the power editors, the
// report and the exports.

// Copies power slot n (1..10) into `destination`; any other n copies nothing.
void loadPowerSlot(const HeroRecord &hero, int n, PowerRecord &destination);
// Copies `source` into power slot n (1..10); any other n does nothing.
void storePowerSlot(HeroRecord &hero, int n, const PowerRecord &source);
// The power level of slot n; 0 for n outside 1..10.
int getPowerLevel(const HeroRecord &hero, int n);
// Stores the low byte of `value` as slot n's level; other n do nothing.
void setPowerLevel(HeroRecord &hero, int n, int value);

// The adjustment every save applies to the melee powers (slots in use or not):
// FF: reserved126 := 0, range := 5. FFv3R: with a non-zero arcRadius
// reserved126 := 1, range := 5; otherwise reserved126 := 2, range := 6.
void adjustPowersForGame(HeroRecord &hero, HeroType type);

// The conversion of a hero saved for the other game: game markers (bytes 13 and
// 18), then convertMeshAndPowers. In memory only.
void convertHeroRecord(HeroRecord &hero, HeroType target);

// The mesh path and power-slot rules of the conversion, without the markers
// (the batch conversion leaves the markers to the stamps):
// - mesh "library\characters\..." <-> "custom_characters\..." (case-sensitive);
// - to FFv3R: epCost 1..3 -> 4, 7..8 -> 6 in every slot in use;
// - to FF, every slot in use: damageCode 20..25 -> 0; specialCode 41, 42, 44, 45,
//   51 -> 0; a cone attack loses its name (the slot becomes empty); otherwise a
//   special power's specialCode 48, 50, 52 -> 25.
void convertMeshAndPowers(HeroRecord &hero, HeroType target);

// Converts the hero file `source` into `destination` for `target`, as the batch
// conversion does for each file: the first 4976 bytes are read; the mesh and
// power-slot rules are applied; when the source was made for the other game its
// material code moves to the target game's place (the old place becomes 0x00
// 0x00), else it stays; the destination gets the target's stamps and replaces
// any file there; an FFv3R destination carries the source's own tail when the
// source is an FFv3R file, else 256 zero bytes. Refuses (false, `error` naming
// the file) a source that cannot be read or is too short, and a destination that
// cannot be written; the destination is then left as it was. `changes`, when
// given, receives what the conversion changed (conversionChanges).
bool convertHeroFile(const QString &source, const QString &destination, HeroType target,
                     QString *error = nullptr, QStringList *changes = nullptr);

} // namespace cw
