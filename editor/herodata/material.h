#pragma once

#include "herorecord.h"

#include <QString>
#include <QStringList>

namespace cw
{

// One row of the material table; the code bytes are the upper half of the
// little-endian single-precision form of `value`.
struct Material {
    const char *name;
    MaterialCode code;
    float value;
    double weightFactor; // divides the weight in the weight code
    float exportFactor;  // used by the game database export
};

constexpr int MaterialCount = 11;
constexpr int FleshIndex = 5;

// "Air" .. "Wood"; the position is the material index.
extern const Material MaterialTable[MaterialCount];

// The eleven names in list order.
QStringList materialNames();

// The code of row `index`; 0x00 0x00 for an index outside 0..10.
MaterialCode materialCodeFromIndex(int index);
// The first row whose code bytes both match; 5 ("Flesh") when none does.
int materialIndexFromCode(quint8 first, quint8 second);
QString materialNameFromCode(quint8 first, quint8 second);

// The factor columns by exact (case-sensitive) name; 1 for a name not in the table.
double weightFactor(const QString &materialName);
float exportFactor(const QString &materialName);

// The 16-bit weight code of a weight in pounds:
// 16384 + 128 * log2(W / (F * 2.20462262)), rounded half to even. A text that is
// not a positive number ("", "0", "0.0", negative, not a number) counts as 170
// pounds; a result outside 0..0xFFFF is clamped.
quint16 encodeWeight(const QString &weightText, const QString &materialName);

// Whole pounds of a weight code: F * 2.20462262 * 2^((X - 16384) / 128), rounded
// half to even (clamped to the int range).
int decodeWeight(quint16 code, const QString &materialName);

} // namespace cw
