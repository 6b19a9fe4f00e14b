#pragma once

#include "herorecord.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <functional>

namespace cw
{

// The power keys of the ten slots, read from a character record. Each key has
// a 30-byte place from offset 462; a longer key runs on into the next place,
// where the next slot's key (when that slot is in use) overwrites it. So the
// keys are found by trying the keys of powers.dat that fit each place and
// keeping the choice that writes exactly the stored bytes again.
struct SlotKeys {
    std::array<QByteArray, PowerSlotCount> keys; // empty: slot not in use
    std::array<bool, PowerSlotCount> ranOn{};    // longer than its place
    bool ambiguous = false;                      // more than one choice writes the same bytes
};

struct PowerKeyLookup {
    // True when powers.dat holds `key`.
    std::function<bool(const QByteArray &key)> exists;
    // The keys of powers.dat of 30 bytes or more that begin with `first30`.
    std::function<QList<QByteArray>(const QByteArray &first30)> longKeys;
};

SlotKeys resolveSlotKeys(const QByteArray &characterRecord, const PowerKeyLookup &lookup);

} // namespace cw
