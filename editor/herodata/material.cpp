/*
 * Holds the table of eleven materials and converts between a material's index, its two code bytes
 * and its name. It also turns a weight in pounds into the 16-bit weight code and back. The lookups
 * by name go through findMaterial and take the exact, case-sensitive table name. A name that is
 * not in the table gives both factors as 1. The weight code is a base-2 logarithm of the pounds
 * over the material's weight factor times pounds per kilogram, with 128 steps per doubling,
 * centred on 16384.
 */
#include "material.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace cw
{

namespace
{

constexpr double kPoundsPerKilogram = 2.20462262;
constexpr double kDefaultWeight = 170.0;

// Linear search by exact name; returns a pointer into the static table, or null for an unknown or
// empty name.
const Material *findMaterial(const QString &name)
{
    for (const Material &row : MaterialTable) {
        if (name == QLatin1String(row.name))
            return &row;
    }
    return nullptr;
}

// Nearest whole number, halves to the even neighbour.
double roundHalfEven(double value)
{
    return std::nearbyint(value); // the default rounding mode is to nearest, ties to even
}

double parseWeight(const QString &text)
{
    bool ok = false;
    // The C locale always reads a dot as the decimal point, whatever the user's locale, and
    // trimming lets surrounding blanks through.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // The negated comparison also rejects NaN, so empty, zero, negative, infinite and unparsable
    // text all fall back to the default weight.
    if (!ok || !(value > 0.0) || !std::isfinite(value))
        return kDefaultWeight;
    return value;
}

} // namespace

const Material MaterialTable[MaterialCount] = {
    {"Air", {0xC0, 0x40}, 6.0f, 1.0, 0.1f},      {"Cloth", {0x20, 0x41}, 10.0f, 2.0, 1.0f},
    {"Concrete", {0x00, 0x41}, 8.0f, 4.0, 2.5f}, {"Energy", {0xA0, 0x40}, 5.0f, 2.0, 1.0f},
    {"Fire", {0x80, 0x40}, 4.0f, 1.5, 0.75f},    {"Flesh", {0x00, 0x00}, 0.0f, 2.0, 1.0f},
    {"Frozen", {0x10, 0x41}, 9.0f, 3.0, 1.5f},   {"Metal", {0x80, 0x3F}, 1.0f, 6.0, 3.0f},
    {"Rubber", {0x40, 0x40}, 3.0f, 2.5, 1.25f},  {"Stone", {0x00, 0x40}, 2.0f, 5.0, 2.5f},
    {"Wood", {0xE0, 0x40}, 7.0f, 3.0, 1.5f},
};

QStringList materialNames()
{
    QStringList names;
    for (const Material &row : MaterialTable)
        names.append(QString::fromLatin1(row.name));
    return names;
}

MaterialCode materialCodeFromIndex(int index)
{
    // An out-of-range index gives a value-initialised code, which the header gives as 0x00 0x00,
    // the same bytes as the Flesh row.
    if (index < 0 || index >= MaterialCount)
        return {};
    return MaterialTable[index].code;
}

int materialIndexFromCode(quint8 first, quint8 second)
{
    for (int i = 0; i < MaterialCount; ++i) {
        if (MaterialTable[i].code == MaterialCode{first, second})
            return i;
    }
    // Unknown bytes read as Flesh, so the result is always a valid table index and
    // materialNameFromCode can index the table without a check.
    return FleshIndex;
}

QString materialNameFromCode(quint8 first, quint8 second)
{
    return QString::fromLatin1(MaterialTable[materialIndexFromCode(first, second)].name);
}

double weightFactor(const QString &materialName)
{
    const Material *row = findMaterial(materialName);
    return row ? row->weightFactor : 1.0;
}

float exportFactor(const QString &materialName)
{
    const Material *row = findMaterial(materialName);
    return row ? row->exportFactor : 1.0f;
}

quint16 encodeWeight(const QString &weightText, const QString &materialName)
{
    const double pounds = parseWeight(weightText);
    const double factor = weightFactor(materialName);
    // Example with Flesh (factor 2.0): 4.409 pounds equals factor times pounds per kilogram, so
    // the log term is 0 and the code is 16384; 8.818 pounds gives 16512, and each further doubling
    // adds 128.
    const double value = 16384.0 + 128.0 *
                                       (std::log(pounds) - std::log(factor * kPoundsPerKilogram)) /
                                       std::log(2.0);
    const double rounded = roundHalfEven(value);
    // Tiny weights give a very negative value and clamp to 0; the negated test would also catch
    // NaN.
    if (!(rounded > 0.0))
        return 0;
    if (rounded > 65535.0)
        return 0xFFFF;
    return static_cast<quint16>(rounded);
}

int decodeWeight(quint16 code, const QString &materialName)
{
    const double factor = weightFactor(materialName);
    // Inverse of encodeWeight: code 16384 with Flesh gives 4.409, which rounds to 4. Code 65535
    // gives 2^384 times the factor, which is far above the int range.
    const double pounds =
        factor * kPoundsPerKilogram * std::pow(2.0, (static_cast<double>(code) - 16384.0) / 128.0);
    const double rounded = roundHalfEven(pounds);
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

} // namespace cw
