#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace cw
{

// Four bytes of the single-precision value written as `text` (decimal digits
// with at most one "."), most significant first. The encoder works on the
// decimal text, not on the machine's floats: values below 0.01 give zero and a
// value below 1 takes its exponent from fixed decimal thresholds (0.125 comes
// out as 0.0625). An empty or all-space text gives no bytes.
QByteArray encodeSingle(const QString &text);

// Base-2 digits of n, most significant first, without leading zeros ("0" for 0).
QString numberToBinary(std::uint64_t n);

// Whole number of a text of the digits 0 and 1.
std::uint64_t binaryToNumber(const QString &digits);

// `text` without its leading and trailing bytes of code 32 or less.
QByteArray trimControl(const QByteArray &text);

// Number value read from the start of a text the way a decimal reader does:
// leading spaces skipped, then digits with at most one "."; anything else ends
// it. An empty or non-numeric text is 0.
double leadingNumber(const QString &text);

// Rounds to a whole number, halves to the even neighbour.
long long roundHalfEven(double value);

} // namespace cw
