/*
 * Works on a HeroRecord in memory only: slot accessors, the melee adjustment every save applies,
 * and the conversion rules. convertHeroRecord sets the two marker bytes and then calls
 * convertMeshAndPowers. That function rewrites the mesh prefix first, then loads each slot in use,
 * applies the rule for the target game and stores the slot back. No file is read or written here.
 */
#include "heroops.h"

namespace cw
{

void loadPowerSlot(const HeroRecord &hero, int n, PowerRecord &destination)
{
    // Unlike HeroRecord::powerSlot, which returns an empty record for a bad n, this leaves
    // `destination` exactly as it was.
    if (n >= 1 && n <= PowerSlotCount)
        destination = hero.powerSlot(n);
}

void storePowerSlot(HeroRecord &hero, int n, const PowerRecord &source)
{
    hero.setPowerSlot(n, source);
}

int getPowerLevel(const HeroRecord &hero, int n)
{
    return hero.powerLevel(n);
}

void setPowerLevel(HeroRecord &hero, int n, int value)
{
    hero.setPowerLevel(n, value);
}

void adjustPowersForGame(HeroRecord &hero, HeroType type)
{
    // Every slot is visited, in use or not. powerSlot returns a separate value, so each edited
    // power must be written back with setPowerSlot.
    for (int n = 1; n <= PowerSlotCount; ++n) {
        PowerRecord power = hero.powerSlot(n);
        if (power.kindCode() != PowerKind::Melee)
            continue;
        if (type == HeroType::FF) {
            power.setByte(PowerOffset::reserved126, 0);
            power.setRange(5);
        } else if (power.arcRadius() != 0) {
            power.setByte(PowerOffset::reserved126, 1);
            power.setRange(5);
        } else {
            power.setByte(PowerOffset::reserved126, 2);
            power.setRange(6);
        }
        hero.setPowerSlot(n, power);
    }
}

namespace
{

void convertMesh(HeroRecord &hero, HeroType target)
{
    static const QString library = QStringLiteral("library\\");
    static const QString custom = QStringLiteral("custom_");
    const QString mesh = hero.mesh();
    // Only the prefix is swapped and the rest of the path is kept. For example,
    // "library\characters\x" drops the 8 characters of "library\" and becomes
    // "custom_characters\x"; the reverse drops "custom_", which is 7 characters. Any other path is
    // left unchanged.
    if (target == HeroType::FF && mesh.startsWith(QStringLiteral("library\\characters\\")))
        hero.setMesh(custom + mesh.mid(library.size()));
    else if (target == HeroType::FFv3R && mesh.startsWith(QStringLiteral("custom_characters\\")))
        hero.setMesh(library + mesh.mid(custom.size()));
}

void convertPowerForFFv3R(PowerRecord &power)
{
    // Costs 0, 4 to 6, and 9 or more are left as they are.
    const quint8 cost = power.epCost();
    if (cost >= 1 && cost <= 3)
        power.setEpCost(4);
    else if (cost == 7 || cost == 8)
        power.setEpCost(6);
}

void convertPowerForFF(PowerRecord &power)
{
    // Codes 20 to 25 inclusive are reset to 0; the special-code reset below runs regardless of
    // kind.
    if (power.damageCode() >= 20 && power.damageCode() <= 25)
        power.setDamageCode(0);
    switch (power.specialCode()) {
    case 41:
    case 42:
    case 44:
    case 45:
    case 51:
        power.setSpecialCode(0);
        break;
    default:
        break;
    }
    if (power.kindCode() == PowerKind::Ranged && power.subKindCode() == RangedSubKind::Cone) {
        power.clearName(); // FF has no cone attacks
    } else if (power.kindCode() == PowerKind::Special) {
        // This reads the special code after the reset above. 48, 50 and 52 are not in that list,
        // so they reach this point unchanged and become 25.
        const quint8 special = power.specialCode();
        if (special == 48 || special == 50 || special == 52)
            power.setSpecialCode(25);
    }
}

} // namespace

void convertMeshAndPowers(HeroRecord &hero, HeroType target)
{
    convertMesh(hero, target);
    // n is always in 1..10 here, so loadPowerSlot always fills `power`.
    for (int n = 1; n <= PowerSlotCount; ++n) {
        PowerRecord power;
        loadPowerSlot(hero, n, power);
        if (!power.inUse())
            continue;
        if (target == HeroType::FFv3R)
            convertPowerForFFv3R(power);
        else
            convertPowerForFF(power);
        storePowerSlot(hero, n, power);
    }
}

void convertHeroRecord(HeroRecord &hero, HeroType target)
{
    const bool v3r = target == HeroType::FFv3R;
    // setByte writes only the low byte of each 16-bit marker; the byte after it (14 or 19) keeps
    // whatever it held.
    hero.setByte(HeroOffset::gameMarker1, v3r ? 14 : 12);
    hero.setByte(HeroOffset::gameMarker2, v3r ? 20 : 19);
    convertMeshAndPowers(hero, target);
}

} // namespace cw
