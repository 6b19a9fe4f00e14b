/*
 * Holds the texts of the power editors' drop-down lists and the special type table, with helpers
 * that turn stored codes into list positions and special type entries back into codes. Each fixed
 * list is a function returning a static list built on first use. specialTypeEntries writes a
 * type's code at the end of its entry, and specialTypeCode reads it back from there.
 */
#include "powerlists.h"

namespace cw
{

namespace PowerLists
{

// Expands to a function returning a reference to a function-local static list, created once on the
// first call.
#define CW_LIST(function, ...)                                                                     \
    const QStringList &function()                                                                  \
    {                                                                                              \
        static const QStringList list{__VA_ARGS__};                                                \
        return list;                                                                               \
    }

CW_LIST(epCost, "None", "Trace (FF)", "Minor (FF)", "Very Low (FF)", "Low", "Medium", "High",
        "Very High (FF)", "Extreme (FF)")
CW_LIST(attackMagnitude, "None", "Very Low", "Low", "Medium", "High", "Very High", "Extreme")
CW_LIST(hitPoints, "None", "Low", "Medium", "High", "Extreme")
CW_LIST(stun, "None", "Low", "Medium", "High", "Very High", "Extreme")
CW_LIST(knockback, "None", "Low", "Medium", "High", "Extreme")
CW_LIST(swiftness, "Very Slow", "Slow", "Normal", "Fast", "Very Fast")
CW_LIST(accuracy, "Very Low", "Low", "Medium", "High", "Very High")
CW_LIST(range, "Short", "Medium", "Long")
CW_LIST(arc, "No Arc", "90 Degrees", "180 Degrees", "360 Degrees")
CW_LIST(projectileRadius, "None", "Small", "Medium", "Large")
CW_LIST(coneAngle, "Narrow", "Medium", "Wide", "Extreme")
CW_LIST(blockType, "Normal", "Deflect", "Reflect", "Redirect", "Absorb", "Pass Through (FFv3R)")
CW_LIST(duration, "Short", "Medium", "Long")
CW_LIST(successRating, "Rare", "Occasional", "Frequent", "Very Frequent", "Almost Always")
CW_LIST(powerLevel, "1", "2", "3", "4", "5")
CW_LIST(plainEpCost, "None", "Trace", "Minor", "Very Low", "Low", "Medium", "High", "Very High",
        "Extreme")
CW_LIST(unifiedAngle, "Narrow", "Medium", "High", "Extreme")
CW_LIST(attacksBlockedCaptions, "Melee", "Ranged", "Area", "Direct")
CW_LIST(damageBlockedCaptions, "Crushing", "Piercing", "Energy", "Fire", "Radiation", "Electrical",
        "Acid", "Cold", "Mental", "Mystical")

#undef CW_LIST

QStringList maxInstances(HeroType type)
{
    // Only the texts differ by game; both lists have three entries.
    if (type == HeroType::FFv3R)
        return {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    return {QStringLiteral("Max 1"), QStringLiteral("Max 2"), QStringLiteral("Max 3")};
}

} // namespace PowerLists

int listPositionForCode(int code, int count)
{
    // Example: code 3 with count 5 gives 3; code 7 or -1 gives 0.
    return code >= 0 && code < count ? code : 0;
}

// Each row is name, code and whether only FFv3R heroes get it; the codes do not follow row order,
// and specialTypeEntries keeps this row order.
const SpecialType SpecialTypeTable[14] = {
    {"300 Percenter", 25, false},    {"Afterburner", 52, true},    {"Blind Justice", 22, false},
    {"Cloak of Shadows", 10, false}, {"Clone Self", 15, false},    {"Decloak", 11, false},
    {"Displace Image", 36, false},   {"Electrify", 26, false},     {"Empathy", 33, false},
    {"Living Fires", 48, true},      {"Sonic Boom", 50, true},     {"Speeding Bullet", 28, false},
    {"Sprint", 27, false},           {"Teleport Self", 31, false},
};

QString specialTypeName(int code)
{
    // Linear search by code; the first matching row wins.
    for (const SpecialType &row : SpecialTypeTable) {
        if (row.code == code)
            return QString::fromLatin1(row.name);
    }
    return QString();
}

QStringList specialTypeEntries(HeroType type)
{
    constexpr int nameColumn = 24; // the code sits at the end, after a run of spaces
    QStringList entries;
    for (const SpecialType &row : SpecialTypeTable) {
        // An FF hero skips the three FFv3R-only rows, giving 11 type entries plus the closing
        // space, against 14 plus it for FFv3R.
        if (row.v3rOnly && type != HeroType::FFv3R)
            continue;
        // Example: "Decloak" is padded with spaces to 24 characters, then "11" follows; a code
        // below 10 gets a leading zero.
        entries.append(QString::fromLatin1(row.name).leftJustified(nameColumn, QLatin1Char(' ')) +
                       QStringLiteral("%1").arg(row.code, 2, 10, QLatin1Char('0')));
    }
    entries.append(QStringLiteral(" "));
    return entries;
}

int specialTypeCode(const QString &entry)
{
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    const qsizetype length = entry.size();
    // A text shorter than two characters, or not ending in two digits, such as the closing " "
    // entry, yields -1.
    if (length < 2 || !isDigit(entry.at(length - 1)) || !isDigit(entry.at(length - 2)))
        return -1;
    // The second- and third-last characters as a number (a leading space reads as
    // nothing), times ten, plus the last digit.
    const QString pair = entry.mid(qMax<qsizetype>(0, length - 3), length >= 3 ? 2 : 1).trimmed();
    bool ok = false;
    const int tens = pair.toInt(&ok);
    const int code = tens * 10 + entry.at(length - 1).digitValue();
    // A pair that is not a number, as "x1" in "x12", or a value above 99, as in "123", yields -1.
    return ok && code <= 99 ? code : -1;
}

} // namespace cw
