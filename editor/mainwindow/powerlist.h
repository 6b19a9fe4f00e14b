#pragma once

#include "herorecord.h"

#include <QString>
#include <QStringList>

#include <array>

namespace cw
{

// The power list mirrors the ten power slots: list position p is slot p + 1.
namespace powerlist
{

// The text of a list entry whose slot is empty.
QString emptyEntry();
bool isEmptyEntry(const QString &text);

struct Rows {
    // One entry per slot from slot 1 up to the last slot in use: the power
    // name, or "<empty>" for an empty slot before it.
    QStringList entries;
    // The kind picture beside each position: "BLANK" for an empty slot, "" for a
    // kind without a picture (the icon is left as it was).
    std::array<QString, PowerSlotCount> icons;
};

Rows rowsFromRecord(const HeroRecord &hero);

// Swaps the records and the power levels of slots a and b (1..10).
void swapSlots(HeroRecord &hero, int a, int b);

// Removes the power of slot n: its name becomes 30 NUL bytes, every other
// byte stays.
void clearSlotName(HeroRecord &hero, int n);

// How many "<empty>" entries end the list.
int trailingEmptyCount(const QStringList &entries);

} // namespace powerlist
} // namespace cw
