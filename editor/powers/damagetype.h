#pragma once

#include "herotype.h"

#include <QString>
#include <QStringList>

namespace cw
{

// One damage type: a name and its pair (damageCode, specialCode). Ordinary types
// have specialCode 0, special types damageCode 0; "Crushing" is (0, 0). iconGroup
// selects the damage picture: 1 acid, 2 cold, 3 crushing, 4 electrical, 5 energy,
// 6 fire, 7 mental, 8 mystical, 9 piercing, 10 radiation, 11 and 99 special.
struct DamageType {
    const char *name;
    quint8 damageCode;
    quint8 specialCode;
    quint8 iconGroup;
    bool v3rOnly;
};

constexpr int DamageTypeCount = 47;

// The 47 damage types in list order.
extern const DamageType DamageTypeTable[DamageTypeCount];

// The damage type list of the attack editors: every name for FFv3R, the names
// not marked FFv3R-only for FF.
QStringList damageTypeNames(HeroType type);

// The row's damageCode, specialCode or iconGroup for the query word "damage",
// "special" or "icon"; any other word gives 0. A name that is not in the table
// (compared exactly) answers like "Crushing": 0, 0 and 3.
int damageTypeCode(const QString &name, const QString &query);

// The name of the row whose pair equals the arguments, or "".
QString damageTypeName(int damageCode, int specialCode);

} // namespace cw
