/*
 * Holds the fixed damage type table and three lookups over it: the attack editors' name list, a
 * name-to-code query and a code-pair-to-name search. Each lookup walks the whole table in its
 * written order, which is alphabetical by name. The list order and the first-match order therefore
 * follow the rows.
 */
#include "damagetype.h"

namespace cw
{

// Each row is name, damageCode, specialCode, iconGroup, v3rOnly. No two rows share a code pair, so
// damageTypeName finds at most one row: (3, 0) gives "Heat", (0, 12) gives "Ignition", and (0, 0)
// gives only "Crushing".
const DamageType DamageTypeTable[DamageTypeCount] = {
    {"Acid", 6, 0, 1, false},
    {"Acid Burn", 18, 0, 1, false},
    {"Alteration", 0, 1, 8, false},
    {"Balance", 0, 20, 8, false},
    {"Blind", 17, 0, 8, false},
    {"Buoyancy", 0, 45, 11, true},
    {"Cerebral Balance", 0, 23, 99, false},
    {"Clone Target", 0, 14, 10, false},
    {"Cold", 7, 0, 2, false},
    {"Commuted Sentence", 0, 21, 99, false},
    {"Crushing", 0, 0, 3, false},
    {"Decrease", 21, 0, 9, true},
    {"Density Max", 0, 32, 5, false},
    {"Disrupt Object", 0, 37, 5, false},
    {"Doppelganger", 0, 51, 99, true},
    {"Electrical", 5, 0, 4, false},
    {"Energize", 0, 30, 5, false},
    {"Energy", 2, 0, 5, false},
    {"Energy Leech", 0, 3, 5, false},
    {"Energy Surge", 0, 35, 5, false},
    {"Freeze", 11, 0, 5, false},
    {"Genetic Damage", 0, 24, 10, false},
    {"Heat", 3, 0, 6, false},
    {"Hex", 19, 0, 8, false},
    {"Hypnosis", 14, 0, 7, false},
    {"Ignition", 0, 12, 6, false},
    {"Increase", 20, 0, 5, true},
    {"Irradiate", 16, 0, 10, false},
    {"Mental Blank", 15, 0, 7, false},
    {"Mercy", 0, 18, 99, false},
    {"Molecular Excitation", 0, 6, 5, false},
    {"Objectify", 23, 0, 8, true},
    {"Panic", 13, 0, 7, false},
    {"Piercing", 1, 0, 9, false},
    {"Polymorph", 25, 0, 8, false},
    {"Possession", 0, 41, 7, true},
    {"Power Null", 0, 34, 7, false},
    {"Purgatory", 0, 5, 8, false},
    {"Radiation", 4, 0, 10, false},
    {"Rage", 12, 0, 7, false},
    {"Rally The Troops", 0, 19, 99, false},
    {"Remove Defence", 0, 44, 99, true},
    {"Restoration", 0, 42, 99, true},
    {"Stasis", 10, 0, 8, false},
    {"Toadify", 24, 0, 8, true},
    {"Transfer", 0, 2, 5, false},
    {"Weaken", 22, 0, 7, true},
};

QStringList damageTypeNames(HeroType type)
{
    QStringList names;
    for (const DamageType &row : DamageTypeTable) {
        // FFv3R gets every row. Any other hero type gets only the rows not flagged v3rOnly, so
        // "Buoyancy", "Weaken" and the other flagged rows are left out.
        if (type == HeroType::FFv3R || !row.v3rOnly)
            names.append(QString::fromLatin1(row.name));
    }
    return names;
}

int damageTypeCode(const QString &name, const QString &query)
{
    const DamageType *found = nullptr;
    // Stops at the first row whose name matches exactly, case included; with no match, found stays
    // null.
    for (const DamageType &row : DamageTypeTable) {
        if (name == QLatin1String(row.name)) {
            found = &row;
            break;
        }
    }
    const quint8 damage = found ? found->damageCode : 0;
    const quint8 special = found ? found->specialCode : 0;
    const quint8 icon = found ? found->iconGroup : 3;
    // The query word is compared exactly, so "Damage" or an empty word falls through to 0.
    if (query == QLatin1String("damage"))
        return damage;
    if (query == QLatin1String("special"))
        return special;
    if (query == QLatin1String("icon"))
        return icon;
    return 0;
}

QString damageTypeName(int damageCode, int specialCode)
{
    QString name;
    // There is no early exit: the whole table is scanned, and a later match would replace an
    // earlier one.
    for (const DamageType &row : DamageTypeTable) {
        if (row.damageCode == damageCode && row.specialCode == specialCode)
            name = QString::fromLatin1(row.name);
    }
    return name;
}

} // namespace cw
