/*
 * Turns one power record into the lines of its section in the hero report. powerSectionLines picks
 * the section from powerShapeOf and writes a header. It then writes the value lines, then the
 * level and the stored animation and FX names, and last the flag blocks. Attack shapes go through
 * attackLines and attackFlags, defense shapes through defenseFlags, and special powers get no
 * flags. Stored codes are shown as entries of the editor's lists through entryAt, and reportDamage
 * decides from the damage table which attack lines appear and what the target flag says.
 */
#include "powerreport.h"

#include "powerlists.h"
#include "reportlists.h"
#include "textcodec.h"

namespace cw
{

namespace
{

QString valueLine(const char *label, const QString &value)
{
    // Indents by 13 spaces and pads the label plus colon to 34 columns, so values line up at
    // column 35. Example: "Stun" gives 13 + 5 = 18 characters, padded with 16 spaces.
    // leftJustified does not cut, so a label longer than 20 characters would push its value right.
    return (QString(13, u' ') + QLatin1String(label) + u':').leftJustified(34) + value;
}

// A block of flag lines: the first printed line carries the label, every
// later one as many spaces.
class FlagBlock
{
public:
    // Keeps a reference to `lines`, so the list must outlive the block; nothing is written until
    // add() is called with a set flag.
    FlagBlock(QStringList &lines, const char *label) : mLines(lines), mLabel(QLatin1String(label))
    {
    }

    void add(bool set, const QString &item)
    {
        if (!set)
            return;
        // Only the first set flag shows the label, and later ones get the same number of spaces so
        // items line up under each other. If no flag is set, the block writes nothing, label
        // included.
        mLines << QString(13, u' ') + (mFirst ? mLabel : QString(mLabel.size(), u' ')) + item;
        mFirst = false;
    }

private:
    QStringList &mLines;
    QString mLabel;
    bool mFirst = true;
};

// True as soon as one prefix matches the start of `name`; an empty prefix list gives false.
bool beginsWithAny(const QString &name, std::initializer_list<const char *> prefixes)
{
    for (const char *prefix : prefixes) {
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

QString epCostText(const PowerRecord &power, bool v3r)
{
    const int cost = power.epCost();
    // FF heroes index the plain list by the stored cost directly.
    if (!v3r)
        return entryAt(PowerLists::plainEpCost(), cost);
    const bool areaOrSpecial =
        power.kindCode() == PowerKind::Area || power.kindCode() == PowerKind::Special;
    // The FFv3R lists start at an offset: 0 keeps position 0, and other costs drop by 4 for area
    // and special powers and by 3 for the rest. Example: a stored 6 is position 2 for an area
    // power and position 3 for a melee power.
    const int position = cost == 0 ? 0 : cost - (areaOrSpecial ? 4 : 3);
    return entryAt(areaOrSpecial ? ReportLists::epCostV3RAreaSpecial()
                                 : ReportLists::epCostV3ROther(),
                   position);
}

// The 30 stored characters as they are, NUL or space fill included; the
// bytes are Windows-1252 text, so they leave the report as they came in.
QString storedText(const PowerRecord &power, int offset)
{
    return fromAnsi(reinterpret_cast<const char *>(power.data() + offset), PowerRecord::TextWidth);
}

QString specialTypeText(const PowerRecord &power, bool v3r)
{
    const QStringList entries = specialTypeEntries(v3r ? HeroType::FFv3R : HeroType::FF);
    for (const QString &entry : entries) {
        // Entries shorter than 3 characters are skipped before their code is read. The first entry
        // whose code equals the stored special code wins and is cut to 20 characters, and no match
        // gives an empty value.
        if (entry.size() >= 3 && specialTypeCode(entry) == power.specialCode())
            return entry.left(20);
    }
    return QString();
}


QString headerText(PowerShape section, const PowerRecord &power)
{
    switch (section) {
    case PowerShape::Melee:
        return QStringLiteral(" (Melee):");
    case PowerShape::Beam:
        return QStringLiteral(" (Ranged - Beam):");
    case PowerShape::Projectile:
        // The Projectile shape covers two sub-kinds, so the header reads subKindCode to tell
        // explosive projectiles apart.
        return power.subKindCode() == RangedSubKind::ExplosiveProjectile
                   ? QStringLiteral(" (Ranged - Explosive Projectile):")
                   : QStringLiteral(" (Ranged - Projectile):");
    case PowerShape::Cone:
        return QStringLiteral(" (Ranged - Cone):");
    case PowerShape::Area:
        return QStringLiteral(" (Area):");
    case PowerShape::Direct:
        return QStringLiteral(" (Direct):");
    case PowerShape::ActiveDefense:
        return QStringLiteral(" (Active Defense):");
    case PowerShape::PassiveDefense:
        return QStringLiteral(" (Passive Defense):");
    case PowerShape::Special:
        return QStringLiteral(" (Special):");
    // None has no header; powerSectionLines returns before asking for one.
    case PowerShape::None:
        break;
    }
    return QString();
}

void attackLines(QStringList &lines, PowerShape section, const PowerRecord &p, bool v3r)
{
    const ReportDamage damage = reportDamage(p, v3r);
    lines << valueLine("DamageType", damage.name);
    // Whether Magnitude, Stun and Knockback appear is decided by reportDamage for the matched
    // damage type.
    if (damage.showMagnitude)
        lines << valueLine("Magnitude", entryAt(PowerLists::attackMagnitude(), p.magnitude()));
    lines << valueLine("Energy Point Cost", epCostText(p, v3r));
    if (damage.showStun)
        lines << valueLine("Stun", entryAt(PowerLists::stun(), p.stun()));
    if (damage.showKnockback)
        lines << valueLine("Knockback", entryAt(PowerLists::knockback(), p.knockback()));

    // All four values are looked up once; each section below prints only the ones it uses, under
    // its own labels.
    const QString velocity = entryAt(PowerLists::swiftness(), p.swiftness());
    const QString radius = entryAt(PowerLists::arc(), p.arcRadius());
    const QString range = entryAt(PowerLists::range(), p.range());
    const QString accuracy = entryAt(PowerLists::accuracy(), p.accuracy());
    switch (section) {
    case PowerShape::Melee:
        if (damage.showSwiftness)
            lines << valueLine("Swiftness", velocity);
        lines << valueLine("Arc", radius);
        break;
    case PowerShape::Beam:
        lines << valueLine("Velocity", velocity) << valueLine("Range", range)
              << valueLine("Accuracy", accuracy);
        break;
    case PowerShape::Cone:
        // Cones show the arcRadius byte as an angle from a separate list, not as a radius.
        lines << valueLine("Velocity", velocity)
              << valueLine("Angle", entryAt(PowerLists::unifiedAngle(), p.arcRadius()))
              << valueLine("Range", range);
        break;
    case PowerShape::Projectile: {
        lines << valueLine("Velocity", velocity) << valueLine("Radius", radius)
              << valueLine("Range", range) << valueLine("Accuracy", accuracy);
        // Max Instances is shown only when at least one of the two spawn bits of powerFlags1 is
        // set.
        if (p.powerFlags1() & (PowerFlag1::ImpactSpawn | PowerFlag1::FlightSpawn)) {
            const QStringList list =
                PowerLists::maxInstances(v3r ? HeroType::FFv3R : HeroType::FF);
            // The list is read one position below the stored count, so a stored 1 shows the first
            // entry.
            lines << valueLine("Max Instances", entryAt(list, p.maxInstances() - 1));
        }
        break;
    }
    case PowerShape::Area:
        lines << valueLine("Radius", radius);
        break;
    case PowerShape::Direct:
        lines << valueLine("Range", range);
        break;
    default:
        break;
    }
}

void commonTail(QStringList &lines, const PowerRecord &p, int level)
{
    // Closes every section with the level the caller passes, followed by the full 30 stored bytes
    // of each name field.
    lines << valueLine("Level", QString::number(level))
          << valueLine("Animation Name", storedText(p, PowerOffset::animationName))
          << valueLine("Attached FX Name", storedText(p, PowerOffset::attachedFxName));
}

void attackFlags(QStringList &lines, PowerShape section, const PowerRecord &p, bool v3r)
{
    const quint8 f1 = p.powerFlags1();
    const quint8 f2 = p.powerFlags2();
    // This item is shown when the EnemiesOnly bit is set. Its text comes from reportDamage, which
    // sets it to "Friends Only" for types outside icon groups 1..10 other than Remove Defence.
    const QString target = QStringLiteral("         ") + reportDamage(p, v3r).target;
    auto item = [](const char *text) { return QStringLiteral("         ") + QLatin1String(text); };
    FlagBlock block(lines, "Power Flags:");
    const bool knockbackSelf = f2 & PowerFlag2::KnockbackSelf;
    const bool targetSet = f2 & PowerFlag2::EnemiesOnly;
    const bool ground = f2 & PowerFlag2::GroundTargetsOnly;
    // Each section tests only the bits that have a meaning for it, in its own print order; the
    // same bit value can stand for different flags in different sections.
    switch (section) {
    case PowerShape::Melee:
        block.add(f1 & PowerFlag1::UpKnockback, item("Up Knockback"));
        block.add(knockbackSelf, item("Knockback Self"));
        block.add(targetSet, target);
        break;
    case PowerShape::Beam:
        block.add(knockbackSelf, item("Knockback Self"));
        block.add(targetSet, target);
        block.add(f1 & PowerFlag1::Penetrating, item("Penetrating"));
        break;
    case PowerShape::Cone:
        block.add(knockbackSelf, item("Knockback Self"));
        block.add(targetSet, target);
        block.add(ground, item("Ground Targets Only"));
        break;
    case PowerShape::Projectile:
        block.add(f1 & PowerFlag1::ImpactSpawn, item("Impact Spawn"));
        block.add(f1 & PowerFlag1::FlightSpawn, item("Flight Spawn"));
        block.add(knockbackSelf, item("Knockback Self"));
        block.add(targetSet, target);
        block.add(ground, item("Ground Targets Only"));
        block.add(f1 & PowerFlag1::Chained, item("Chained"));
        block.add(f1 & PowerFlag1::Grenade, item("Grenade"));
        block.add(f1 & PowerFlag1::Homing, item("Homing"));
        block.add(f2 & PowerFlag2::Proximity, item("Proximity"));
        break;
    case PowerShape::Area:
        block.add(targetSet, target);
        block.add(ground, item("Ground Targets Only"));
        block.add(f2 & PowerFlag2::Sacrifice, item("Sacrifice?"));
        break;
    case PowerShape::Direct:
        block.add(targetSet, target);
        block.add(ground, item("Ground Targets Only"));
        break;
    default:
        break;
    }
}

void defenseFlags(QStringList &lines, PowerShape section, const PowerRecord &p, bool v3r)
{
    const quint8 low = p.damageBlockedLow();
    const quint8 high = p.damageBlockedHigh();
    FlagBlock damage(lines, "Damage Blocked:");
    // High-byte types print first, then the low-byte ones in this fixed order, which is not bit
    // order.
    damage.add(high & DamageBlocked::MentalHigh, QStringLiteral("      Mental"));
    damage.add(high & DamageBlocked::MysticalHigh, QStringLiteral("      Mystical"));
    damage.add(low & DamageBlocked::Acid, QStringLiteral("      Acid"));
    damage.add(low & DamageBlocked::Radiation, QStringLiteral("      Radiation"));
    damage.add(low & DamageBlocked::Crushing, QStringLiteral("      Crushing"));
    damage.add(low & DamageBlocked::Piercing, QStringLiteral("      Piercing"));
    damage.add(low & DamageBlocked::Energy, QStringLiteral("      Energy"));
    damage.add(low & DamageBlocked::Electrical, QStringLiteral("      Electrical"));
    damage.add(low & DamageBlocked::Cold, QStringLiteral("      Cold"));
    damage.add(low & DamageBlocked::Fire, QStringLiteral("      Fire"));

    const quint8 f1 = p.powerFlags1();
    FlagBlock defense(lines, "Defense Flags:");
    // Active defenses read three powerFlags1 bits; passive ones read only bit 0x01.
    if (section == PowerShape::ActiveDefense) {
        defense.add(f1 & PowerFlag1::Moveable, QStringLiteral("       Moveable"));
        defense.add(f1 & PowerFlag1::Regenerate, QStringLiteral("       Regenerate"));
        defense.add(f1 & PowerFlag1::RemoteUse, QStringLiteral("       Remote Use?"));
    } else {
        // The same bit is labelled by game: "Always Active" for FFv3R heroes and "Inactive" for FF
        // heroes.
        defense.add(f1 & PowerFlag1::AlwaysActive, v3r ? QStringLiteral("       Always Active")
                                                       : QStringLiteral("       Inactive"));
    }

    // Blocks print in the order damage, defense flags, attacks, and a block with no bit set is
    // left out.
    const quint8 attacks = p.attacksBlocked();
    FlagBlock blocked(lines, "Attacks Blocked:");
    blocked.add(attacks & AttackBlocked::Melee, QStringLiteral("     Melee"));
    blocked.add(attacks & AttackBlocked::Ranged, QStringLiteral("     Ranged"));
    blocked.add(attacks & AttackBlocked::Area, QStringLiteral("     Area"));
    blocked.add(attacks & AttackBlocked::Direct, QStringLiteral("     Direct"));
}

} // namespace

ReportDamage reportDamage(const PowerRecord &power, bool v3r)
{
    const DamageType *row = nullptr;
    // The first pass matches rows keyed only by special code (damage code 0, special code
    // non-zero), so a power's special code wins over its damage code.
    for (const DamageType &candidate : DamageTypeTable) {
        if (candidate.damageCode == 0 && candidate.specialCode != 0 &&
            candidate.specialCode == power.specialCode()) {
            row = &candidate;
            break;
        }
    }
    if (!row) {
        // Only when no special row matches are rows without a special code matched by damage code;
        // the first match in table order is used.
        for (const DamageType &candidate : DamageTypeTable) {
            if (candidate.specialCode == 0 && candidate.damageCode == power.damageCode()) {
                row = &candidate;
                break;
            }
        }
    }

    ReportDamage damage;
    // With no matching row the report falls back to the name "Acid" and icon group 1, which keeps
    // the ordinary attack lines.
    const QString name = row ? QString::fromLatin1(row->name) : QStringLiteral("Acid");
    damage.name = name.left(20);
    const int iconGroup = row ? row->iconGroup : 1;
    // Icon groups 1..10 return with the ReportDamage defaults unchanged.
    if (iconGroup >= 1 && iconGroup <= 10)
        return damage;

    // Tests the full row name, not the 20-character cut; Remove Defence types only lose the
    // Magnitude line.
    if (name.startsWith(QLatin1String("Remove Defence"))) {
        damage.showMagnitude = false;
        return damage;
    }
    // Every other type outside groups 1..10 hides Stun and Knockback, and its target flag reads
    // "Friends Only".
    damage.showStun = false;
    damage.showKnockback = false;
    damage.target = QStringLiteral("Friends Only");
    // FFv3R heroes hide more: Swiftness for melee powers, and Magnitude for names starting with
    // one of the three listed prefixes.
    if (v3r) {
        if (power.kindCode() == PowerKind::Melee)
            damage.showSwiftness = false;
        if (beginsWithAny(name, {"Commuted Sentence", "Cerebral Balance", "Restoration"}))
            damage.showMagnitude = false;
    }
    return damage;
}

QStringList powerSectionLines(const QString &entryText, const PowerRecord &power, int level,
                              bool v3r)
{
    const PowerShape section = powerShapeOf(power.kindCode(), power.subKindCode());
    QStringList lines;
    // A kind or sub-kind with no shape gives an empty list, so not even the header is written.
    if (section == PowerShape::None)
        return lines;
    // The header is the list entry text indented by 5 spaces, followed by the shape's label.
    lines << QStringLiteral("     ") + entryText + headerText(section, power);

    switch (section) {
    case PowerShape::ActiveDefense: {
        const int blockType = power.blockType();
        lines << valueLine("Block Type", entryAt(PowerLists::blockType(), blockType))
              << valueLine("Energy Point Cost", epCostText(power, v3r))
              << valueLine("Duration", entryAt(PowerLists::duration(), power.duration()));
        // Hit Points appear only for block type 0 and are read from the magnitude byte.
        if (blockType == 0)
            lines << valueLine("Hit Points", entryAt(PowerLists::hitPoints(), power.magnitude()));
        commonTail(lines, power, level);
        defenseFlags(lines, section, power, v3r);
        break;
    }
    case PowerShape::PassiveDefense:
        lines << valueLine("Block Type", entryAt(PowerLists::blockType(), power.blockType()))
              << valueLine("Success Rating",
                           entryAt(PowerLists::successRating(), power.successRating()));
        commonTail(lines, power, level);
        defenseFlags(lines, section, power, v3r);
        break;
    // Special powers get no flag block.
    case PowerShape::Special:
        lines << valueLine("Special Type", specialTypeText(power, v3r))
              << valueLine("Energy Point Cost", epCostText(power, v3r));
        commonTail(lines, power, level);
        break;
    // Only the six attack shapes reach this branch, since None returned above and the three other
    // shapes have their own cases.
    default:
        attackLines(lines, section, power, v3r);
        commonTail(lines, power, level);
        attackFlags(lines, section, power, v3r);
        break;
    }
    return lines;
}

} // namespace cw
