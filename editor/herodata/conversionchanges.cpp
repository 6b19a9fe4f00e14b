// The conversion for the other game, told field by field.
#include "conversionchanges.h"

#include "damagetype.h"
#include "powerlists.h"
#include "powerrecord.h"

namespace cw
{

namespace
{

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString codeName(const QStringList &names, int code)
{
    const QString name = names.value(code);
    return name.isEmpty() ? QStringLiteral("code %1").arg(code) : name;
}

QString damageName(int damageCode, int specialCode)
{
    const QString name = damageTypeName(damageCode, specialCode);
    return name.isEmpty() ? QStringLiteral("code %1/%2").arg(damageCode).arg(specialCode) : name;
}

QString specialName(int code)
{
    const QString name = specialTypeName(code);
    return name.isEmpty() ? QStringLiteral("code %1").arg(code) : name;
}

QString gameName(HeroType type)
{
    return type == HeroType::FF ? QStringLiteral("FF") : QStringLiteral("FFv3R");
}

// The changes of one power, field by field, each line without the power's name.
QStringList powerChanges(const PowerRecord &old, const PowerRecord &now, HeroType target)
{
    QStringList fields;
    if (now.powerName().isEmpty()) {
        const bool cone =
            old.kindCode() == PowerKind::Ranged && old.subKindCode() == RangedSubKind::Cone;
        fields << (cone ? QStringLiteral("removed: %1 has no cone attacks").arg(gameName(target))
                        : QStringLiteral("removed"));
        return fields;
    }
    if (old.epCost() != now.epCost())
        fields << QStringLiteral("energy cost %1 becomes %2")
                      .arg(codeName(PowerLists::plainEpCost(), old.epCost()),
                           codeName(PowerLists::plainEpCost(), now.epCost()));
    if (old.kindCode() == PowerKind::Special) {
        if (old.specialCode() != now.specialCode())
            fields << QStringLiteral("special type %1 becomes %2")
                          .arg(specialName(old.specialCode()), specialName(now.specialCode()));
        if (old.damageCode() != now.damageCode())
            fields << QStringLiteral("damage code %1 becomes %2")
                          .arg(old.damageCode())
                          .arg(now.damageCode());
    } else if (old.damageCode() != now.damageCode() || old.specialCode() != now.specialCode()) {
        fields << QStringLiteral("damage type %1 becomes %2")
                      .arg(damageName(old.damageCode(), old.specialCode()),
                           damageName(now.damageCode(), now.specialCode()));
    }
    // The same flag has another meaning in each game.
    if (old.kindCode() == PowerKind::PassiveDefense &&
        (now.powerFlags1() & PowerFlag1::AlwaysActive))
        fields << (target == HeroType::FF
                       ? QStringLiteral("\"Always Active\" is shown as \"Inactive\" in FF")
                       : QStringLiteral("\"Inactive\" is shown as \"Always Active\" in FFv3R"));
    return fields;
}

} // namespace

QStringList conversionChanges(const HeroRecord &before, const HeroRecord &after, HeroType target)
{
    QStringList lines;
    if (before.mesh() != after.mesh())
        lines << QStringLiteral("Mesh: %1 becomes %2")
                     .arg(quoted(before.mesh()), quoted(after.mesh()));

    for (int n = 1; n <= PowerSlotCount; ++n) {
        if (!before.slotInUse(n))
            continue;
        const PowerRecord old = before.powerSlot(n);
        const QString name = QStringLiteral("Power %1 %2").arg(n).arg(quoted(old.powerName()));
        for (const QString &field : powerChanges(old, after.powerSlot(n), target))
            lines << name + QStringLiteral(": ") + field;
    }
    return lines;
}

} // namespace cw
