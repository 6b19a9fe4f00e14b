/*
 * Builds the example heroes from a fixed table: each HeroRow gives a hero's game, mesh, voice,
 * stats, attributes, powers and skins. recordOf turns a row into the HeroRecord the editor works
 * with and fills each power slot through powerOf. The table is built on the first call and kept
 * for the rest of the run. exampleHeroes copies each row into an ExampleHero, with the mesh name
 * and skins beside the record.
 */
#include "exampleheroes.h"

#include "material.h"
#include "meshlist.h"

namespace cw
{

namespace
{

// One power of an example hero; codes are list positions as the power editors
// store them (see the power record).
struct PowerRow {
    const char *name;
    quint8 kind;
    quint8 subKind;
    quint8 level; // stored power level
    quint8 epCost;
    quint8 magnitude;
    quint8 damage;
    quint8 range;
    quint8 arcRadius;
    // The trailing fields default to zero, so most rows stop after arcRadius; the Sprint-style
    // rows go on to `special`, and the defense rows go on to attacksBlocked and damageBlocked.
    quint8 special = 0;
    quint8 flags1 = 0;
    quint8 attacksBlocked = 0;
    quint8 damageBlocked = 0;
};

struct HeroRow {
    const char *name;
    HeroType type;
    const char *meshName;
    const char *voice;
    const char *aiClass;
    // Kept as text; recordOf encodes it together with the material name.
    const char *weight;
    // An index into materialNames(), given by one of the k constants below.
    int material;
    int stats[HeroStatCount]; // strength, speed, endurance, energy, agility (levels 1..10)
    const char *attributes[HeroAttributeCount];
    QList<PowerRow> powers;
    // recordOf takes the first skin as the record's skin, so every row needs at least one.
    QList<ExampleSkin> skins;
};

// Material indexes of the material table.
constexpr int kMetal = 7;
constexpr int kFire = 4;
constexpr int kEnergy = 3;

// A function-local static: the language builds it once on the first call, and each later call
// returns the same list.
const QList<HeroRow> &heroRows()
{
    using K = QList<PowerRow>;
    // K fixes each power brace list as a QList<PowerRow>, so the inner braces are read as
    // PowerRows.
    static const QList<HeroRow> rows{
        {"Iron Sentinel",
         HeroType::FF,
         "ironsentinel",
         "CE",
         "CGenericHero",
         "320",
         kMetal,
         {8, 3, 9, 2, 4},
         {"armoured", "heavy hitter", "tough guy", "", ""},
         K{
             {"Rivet Punch", PowerKind::Melee, 0, 3, 1, 3, 0, 0, 1},
             {"Arc Welder", PowerKind::Ranged, RangedSubKind::Beam, 2, 2, 2, 5, 3, 0},
             {"Bolt Shot", PowerKind::Ranged, RangedSubKind::Projectile, 2, 1, 2, 1, 4, 0},
             {"Steel Shell", PowerKind::ActiveDefense, 0, 3, 2, 3, 0, 0, 0, 0, 0,
              AttackBlocked::Melee | AttackBlocked::Ranged,
              DamageBlocked::Crushing | DamageBlocked::Piercing},
         },
         {{QStringLiteral("standard"), false, 0xff1d3557, 0xff6c757d, 0xff343a40},
          {QStringLiteral("rusted"), true, 0xff3d2b1f, 0xffa0522d, 0xff5c3317}}},
        {"Gale Runner",
         HeroType::FF,
         "galerunner",
         "BB",
         "CGenericHero",
         "150",
         kEnergy,
         {3, 10, 4, 6, 8},
         {"flier", "energetic", "", "", ""},
         K{
             {"Cyclone", PowerKind::Area, 0, 3, 2, 2, 0, 0, 2},
             {"Wind Shear", PowerKind::Direct, 0, 2, 2, 2, 2, 3, 0},
             {"Second Wind", PowerKind::PassiveDefense, 0, 2, 1, 1, 0, 0, 0, 0, 0, 0,
              DamageBlocked::Cold},
             {"Sprint", PowerKind::Special, 0, 2, 1, 0, 0, 0, 0, 27},
         },
         {{QStringLiteral("standard"), false, 0xff0b3d2e, 0xff2a9d8f, 0xffe9c46a}}},
        {"Ember Queen",
         HeroType::FFv3R,
         "emberqueen",
         "ED",
         "CZeroCost",
         "130",
         kFire,
         {4, 6, 5, 9, 6},
         {"fearless", "charged", "", "", ""},
         K{
             {"Flame Fan", PowerKind::Ranged, RangedSubKind::Cone, 3, 2, 3, 3, 2, 1},
             {"Ash Storm", PowerKind::Area, 0, 2, 3, 2, 3, 0, 2},
             {"Heat Haze", PowerKind::PassiveDefense, 0, 2, 1, 1, 0, 0, 0, 0, 0, 0,
              DamageBlocked::Fire},
             {"Living Fires", PowerKind::Special, 0, 2, 2, 0, 0, 0, 0, 48},
             {"Scorch Slap", PowerKind::Melee, 0, 1, 1, 1, 3, 0, 0},
         },
         {{QStringLiteral("standard"), true, 0xff370617, 0xffd00000, 0xffffba08},
          {QStringLiteral("embers"), false, 0xff1b1b1b, 0xffe85d04, 0xff9d0208}}},
        {"Doc Tempo",
         HeroType::FFv3R,
         "doctempo",
         "EN",
         "CZeroCost",
         "175",
         kEnergy,
         {4, 7, 5, 8, 5},
         {"flier", "energetic", "tough guy", "", ""},
         K{
             {"Time Slip", PowerKind::Direct, 0, 3, 2, 2, 2, 3, 0},
             {"Chrono Shield", PowerKind::ActiveDefense, 0, 2, 2, 2, 0, 0, 0, 0, 0,
              AttackBlocked::Ranged | AttackBlocked::Direct, DamageBlocked::Energy},
             {"Tick Beam", PowerKind::Ranged, RangedSubKind::Beam, 2, 1, 2, 2, 2, 0},
             {"Speeding Bullet", PowerKind::Special, 0, 2, 1, 0, 0, 0, 0, 28},
         },
         {{QStringLiteral("standard"), false, 0xff240046, 0xff7b2cbf, 0xffe0aaff}}},
    };
    return rows;
}

// Copies the row's codes and sets values shared by all example powers: accuracy and swiftness 2,
// and stun, knockback and max instances 1. The power level is not set here; recordOf stores it on
// the hero's slot.
PowerRecord powerOf(const PowerRow &row)
{
    PowerRecord power;
    power.setPowerName(QString::fromLatin1(row.name));
    power.setKindCode(row.kind);
    power.setSubKindCode(row.subKind);
    power.setEpCost(row.epCost);
    power.setMagnitude(row.magnitude);
    power.setDamageCode(row.damage);
    power.setRange(row.range);
    power.setArcRadius(row.arcRadius);
    power.setSpecialCode(row.special);
    power.setPowerFlags1(row.flags1);
    power.setAccuracy(2);
    power.setSwiftness(2);
    power.setStun(1);
    power.setKnockback(1);
    power.setMaxInstances(1);
    power.setAttacksBlocked(row.attacksBlocked);
    power.setDamageBlockedLow(row.damageBlocked);
    // Only active defenses get a success rating, duration and block type; the other kinds keep the
    // record's defaults.
    if (row.kind == PowerKind::ActiveDefense) {
        power.setSuccessRating(2);
        power.setDuration(2);
        power.setBlockType(1);
    }
    return power;
}

HeroRecord recordOf(const HeroRow &row)
{
    HeroRecord hero;
    hero.setName(QString::fromLatin1(row.name));
    // The FFv3R flag and the game label both follow the row's type, so an FF hero's mesh path is
    // built with false and "FF".
    hero.setMesh(
        meshPathFor(QString::fromLatin1(row.meshName), row.type == HeroType::FFv3R,
                    row.type == HeroType::FFv3R ? QStringLiteral("FFv3R") : QStringLiteral("FF")));
    hero.setSkin(row.skins.first().name);
    hero.setVoice(QString::fromLatin1(row.voice));
    hero.setAiClass(QString::fromLatin1(row.aiClass));
    for (int i = 0; i < HeroStatCount; ++i)
        hero.setStat(static_cast<HeroStat>(i), row.stats[i] - 1);
    for (int i = 0; i < HeroAttributeCount; ++i)
        hero.setAttribute(i + 1, QString::fromLatin1(row.attributes[i]));
    // The material name is needed for the weight encoding, while the record keeps the
    // game-specific code from materialCodeFromIndex.
    const QString material = materialNames().at(row.material);
    hero.setMaterialCode(row.type, materialCodeFromIndex(row.material));
    hero.setWeightCode(encodeWeight(QString::fromLatin1(row.weight), material));
    // Slots count from 1, so slot n takes powers[n - 1]; Ember Queen's five powers fill slots 1 to
    // 5, each with its level set on the hero.
    for (int n = 1; n <= row.powers.size(); ++n) {
        hero.setPowerSlot(n, powerOf(row.powers.at(n - 1)));
        hero.setPowerLevel(n, row.powers.at(n - 1).level);
    }
    return hero;
}

} // namespace

// Each call makes new records from the shared table, so callers get their own copies to change.
QList<ExampleHero> exampleHeroes()
{
    QList<ExampleHero> heroes;
    for (const HeroRow &row : heroRows())
        heroes.append({row.type, QString::fromLatin1(row.meshName), recordOf(row), row.skins});
    return heroes;
}

} // namespace cw
