#pragma once

#include "herotype.h"

#include <QString>
#include <QStringList>

namespace cw
{

// The drop-down lists of the power editors, with their exact texts. A stored code
// is the 0-based position of its entry; a code beyond the last position leaves a
// list at its first entry.
namespace PowerLists
{
const QStringList &epCost();          // "None" .. "Extreme (FF)"
const QStringList &attackMagnitude(); // magnitude of attacks
const QStringList &hitPoints();       // magnitude of an active defense ("Hit Points")
const QStringList &stun();
const QStringList &knockback();
const QStringList &swiftness();
const QStringList &accuracy();
const QStringList &range();
const QStringList &arc();              // arcRadius of melee ("Arc") and area ("Radius")
const QStringList &projectileRadius(); // arcRadius of a projectile ("Radius")
const QStringList &coneAngle();        // arcRadius of a cone ("Angle")
const QStringList &blockType();
const QStringList &duration();
const QStringList &successRating();
const QStringList &powerLevel(); // "1" .. "5"; stored level = position + 1

// The unified editor's own lists, which the text report prints with too.
const QStringList &plainEpCost();  // epCost without the "(FF)" marks
const QStringList &unifiedAngle(); // "Narrow", "Medium", "High", "Extreme"

// maxInstances: "Max 1", "Max 2", "Max 3" for an FF hero, "2", "3", "4" for FFv3R;
// the stored count is position + 1 either way.
QStringList maxInstances(HeroType type);

// Check box captions of the flag bits and blocked sets.
const QStringList &attacksBlockedCaptions(); // "Melee", "Ranged", "Area", "Direct"
const QStringList &damageBlockedCaptions();  // "Crushing" .. "Cold", "Mental", "Mystical"
} // namespace PowerLists

// Picking a list entry for a stored code: the code when it is a position of a
// list of `count` entries, else 0 (the first entry).
int listPositionForCode(int code, int count);

// One special type of a kind-7 power.
struct SpecialType {
    const char *name;
    quint8 code;
    bool v3rOnly;
};

// The fourteen special types in list order.
extern const SpecialType SpecialTypeTable[14];

// The name of the special type with `code`, or "".
QString specialTypeName(int code);

// The special editor's list: each entry is the name, a run of spaces and the
// two-digit code at the very end ("300 Percenter" ... "25"); the FFv3R-only types
// are left out for an FF hero; the list ends with an entry of a single space.
QStringList specialTypeEntries(HeroType type);

// The code at the end of a special type entry: the second- and third-last
// characters as a number times 10 plus the last character. Returns -1 for a text
// that does not end in two digits (the closing single-space entry), so that no
// record gets a code outside the table.
int specialTypeCode(const QString &entry);

} // namespace cw
