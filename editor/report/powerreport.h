#pragma once

#include "powerrecord.h"

#include <QString>
#include <QStringList>

namespace cw
{

// How an attack's damage type reads in the report, with the special damage
// rule: which of the four lines are shown and which target text is printed.
struct ReportDamage {
    QString name; // cut to 20 characters
    bool showMagnitude = true;
    bool showStun = true;
    bool showKnockback = true;
    bool showSwiftness = true;
    QString target = QStringLiteral("Enemies Only");
};

// The damage type of an attack named from its two codes: a special row by
// specialCode, else an ordinary row by damageCode, else "Acid".
ReportDamage reportDamage(const PowerRecord &power, bool v3r);

// The lines of one power section: the header, the value lines and the flag
// blocks (without the empty line that follows every section). A kind or
// ranged sub-kind without a section gives no lines.
QStringList powerSectionLines(const QString &entryText, const PowerRecord &power, int level,
                              bool v3r);

} // namespace cw
