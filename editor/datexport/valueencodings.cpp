/*
 * Converts decimal text into the four bytes of a single-precision value by working on the digits
 * themselves, and offers small helpers for binary digit strings, trimming, reading a leading
 * number and rounding. encodeSingle splits the text at its point and turns the whole part into
 * binary digits. It picks an exponent from those digits or, below one, from fraction thresholds,
 * then doubles the exact decimal fraction to get mantissa bits and packs the 32-bit word.
 */
#include "valueencodings.h"

#include <array>
#include <cmath>
#include <string>

namespace cw
{

namespace
{

constexpr int kMaxFractionDigits = 15;

// Remainders are prepended, so the most significant digit ends up first; the do-while makes 0 give
// "0". For example, 6 gives "110".
std::string binaryDigits(std::uint64_t n)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + n % 2));
        n /= 2;
    } while (n != 0);
    return digits;
}

// A decimal fraction 0 <= f < 1 held exactly as numerator / 10^digits.
struct DecimalFraction {
    std::uint64_t numerator = 0;
    std::uint64_t denominator = 1;

    // True when f >= hundredths / 100.
    bool atLeast(std::uint64_t hundredths) const
    {
        // numerator / denominator >= hundredths / 100, without overflow for the
        // 15 digits kept (10^15 * 100 fits in 64 bits).
        return numerator * 100 >= hundredths * denominator;
    }
};

// Reads the digits after the "." of a fraction text (".9" → 9/10). More than
// fifteen digits are rounded away, as the editor keeps fifteen significant
// digits of the fraction between doublings.
DecimalFraction parseFraction(const std::string &afterPoint)
{
    DecimalFraction f;
    int kept = 0;
    bool roundUp = false;
    for (char c : afterPoint) {
        if (c < '0' || c > '9')
            break;
        if (kept < kMaxFractionDigits) {
            f.numerator = f.numerator * 10 + std::uint64_t(c - '0');
            f.denominator *= 10;
            ++kept;
        } else {
            // Only the sixteenth digit decides the rounding; later digits are never read.
            roundUp = c >= '5';
            break;
        }
    }
    if (roundUp)
        ++f.numerator;
    // Rounding up can reach 1: sixteen nines keep fifteen and round up to 10^15/10^15, which is
    // clamped to (10^15 - 1)/10^15 so the fraction stays below 1.
    if (f.numerator >= f.denominator)
        f.numerator = f.denominator - 1;
    return f;
}

std::uint64_t wholeValue(const std::string &digits)
{
    std::uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + std::uint64_t(c - '0');
    }
    return value;
}

int exponentBelowOne(const DecimalFraction &f)
{
    static constexpr std::array<std::pair<std::uint64_t, int>, 7> thresholds{{
        {50, 126},
        {25, 125},
        {13, 124},
        {7, 123},
        {4, 122},
        {2, 121},
        {1, 120},
    }};
    // The first threshold the fraction meets gives the exponent. For example, 0.125 fails 50, 25
    // and 13 hundredths and meets 7, giving 123; below 0.01 none is met and 0 is returned.
    for (const auto &[hundredths, exponent] : thresholds) {
        if (f.atLeast(hundredths))
            return exponent;
    }
    return 0;
}

bool roundsUp(const std::string &bits)
{
    static constexpr std::array<const char *, 12> endings{
        "000010", "001100", "011110", "101000", "110000", "111010",
        "010001", "011001", "110101", "100011", "101011", "000111",
    };
    // Only called with the 32-character word, so the last six characters always exist.
    const std::string last = bits.substr(bits.size() - 6);
    for (const char *ending : endings) {
        if (last == ending)
            return true;
    }
    return false;
}

} // namespace

QByteArray encodeSingle(const QString &text)
{
    const std::string t = text.toStdString();
    // Empty or all-space text gives an empty array, not four zero bytes.
    if (t.find_first_not_of(' ') == std::string::npos)
        return {};

    std::string integerText = t;
    std::string fractionText = "0";
    const auto point = t.find('.');
    if (point != std::string::npos) {
        // ".5" reads as whole part 0. Text without a point keeps fraction "0", which hasFraction
        // treats as no fraction.
        integerText = point == 0 ? std::string("0") : t.substr(0, point);
        fractionText = t.substr(point);
    }

    const std::uint64_t integerValue = wholeValue(integerText);
    const std::string b = binaryDigits(integerValue);
    const bool hasFraction = fractionText != "0";
    DecimalFraction f;
    if (hasFraction)
        f = parseFraction(fractionText.substr(1));

    int e = 0;
    std::string h;
    if (integerValue != 0 && b == "1") {
        e = 127;
        h = "01111111";
    } else if (integerValue != 0) {
        // A whole part of n binary digits gets exponent n + 126. For 2.5, b is "10", so e = 128
        // and h is "10000000" followed by "0".
        e = int(b.size()) + 126;
        h = binaryDigits(std::uint64_t(e)) + b.substr(1);
    } else {
        // With e = 0 no fraction bit passes the i > 127 - e test below, so the word stays zero.
        e = exponentBelowOne(f);
        h = "0" + binaryDigits(std::uint64_t(e));
    }

    if (hasFraction) {
        for (int i = 1; i <= 32; ++i) {
            f.numerator *= 2;
            char bit = '0';
            if (f.numerator >= f.denominator) {
                bit = '1';
                f.numerator -= f.denominator;
            }
            // Each doubling yields the next binary fraction digit; below one, the first 127 - e
            // digits are dropped. Continuing 2.5, the fraction 0.5 doubles to the bit 1, appended
            // after h.
            if (i > 127 - e)
                h += bit;
        }
    }

    std::string s = "0" + h;
    // Prepends the sign bit 0 and pads or cuts the text to 32 characters, so 2.5 becomes
    // 0x40200000.
    s.resize(32, '0');

    std::uint32_t word = std::uint32_t(std::stoul(s, nullptr, 2));
    // A match of the last six bits against the table adds one to the word.
    if (roundsUp(s))
        ++word;

    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((word >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

QString numberToBinary(std::uint64_t n)
{
    return QString::fromStdString(binaryDigits(n));
}

std::uint64_t binaryToNumber(const QString &digits)
{
    std::uint64_t value = 0;
    // Any character other than '1' counts as a zero digit.
    for (QChar c : digits)
        value = value * 2 + (c == u'1' ? 1 : 0);
    return value;
}

QByteArray trimControl(const QByteArray &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Bytes are compared unsigned, so bytes of 128 and above are kept.
    while (first < last && quint8(text[first]) <= 32)
        ++first;
    while (last > first && quint8(text[last - 1]) <= 32)
        --last;
    return text.mid(first, last - first);
}

double leadingNumber(const QString &text)
{
    QString number;
    bool seenPoint = false;
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        // isDigit also accepts digits of other scripts; the < 128 test keeps only 0 to 9.
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            number += c;
        } else {
            break;
        }
    }
    // A lone point has no digits and is read as 0.
    if (number.isEmpty() || number == u".")
        return 0.0;
    return number.toDouble();
}

long long roundHalfEven(double value)
{
    // nearbyint rounds in the current rounding mode; in the default mode 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<long long>(std::nearbyint(value));
}

} // namespace cw
