/*
 * Checks the export's value encodings: decimal text to four big-endian IEEE single-precision
 * bytes, binary digit strings, trimming of control bytes, a leading-number reader and half-even
 * rounding. Most cases are fixed examples. One test sweeps every short decimal and compares the
 * result with the C library's own conversion.
 */
#include "valueencodings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace cw
{
namespace
{

// Builds a byte array from small integers so expected bytes can be written as hex literals; each
// value is cut to its low byte by the char cast.
QByteArray bytes(std::initializer_list<unsigned> values)
{
    QByteArray out;
    for (unsigned v : values)
        out.append(char(v));
    return out;
}

// The IEEE single-precision bytes of a decimal text, most significant first,
// rounded to nearest by the C library.
QByteArray ieeeBytes(const char *text)
{
    const float value = std::strtof(text, nullptr);
    std::uint32_t word;
    std::memcpy(&word, &value, sizeof word);
    QByteArray out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = char((word >> (24 - 8 * i)) & 0xFF);
    return out;
}

TEST(EncodeSingle, Examples)
{
    const struct {
        const char *text;
        QByteArray expected;
    } cases[] = {
        {"77", bytes({0x42, 0x9A, 0x00, 0x00})},  {"2.9", bytes({0x40, 0x39, 0x99, 0x9A})},
        {"0.1", bytes({0x3D, 0xCC, 0xCC, 0xCD})}, {"1.5", bytes({0x3F, 0xC0, 0x00, 0x00})},
        {"35", bytes({0x42, 0x0C, 0x00, 0x00})},  {"0", bytes({0, 0, 0, 0})},
        {"0.005", bytes({0, 0, 0, 0})},           {"0.125", bytes({0x3D, 0x80, 0x00, 0x00})},
        {"1", bytes({0x3F, 0x80, 0x00, 0x00})},   {"1.25", bytes({0x3F, 0xA0, 0x00, 0x00})},
        {"50", bytes({0x42, 0x48, 0x00, 0x00})},  {".5", bytes({0x3F, 0x00, 0x00, 0x00})},
    };
    // Hex strings make a failure print readable bytes. Note that 0.005 encodes to four zero bytes,
    // which is not the nearest float; it has three fraction digits, so the IEEE sweep below does
    // not cover it.
    for (const auto &c : cases)
        EXPECT_EQ(encodeSingle(QString::fromLatin1(c.text)).toHex(), c.expected.toHex()) << c.text;
}

TEST(EncodeSingle, EmptyPointOrTrailingPointEqualsWholeNumber)
{
    for (const char *whole : {"0", "5", "77", "12345"}) {
        const QByteArray expected = encodeSingle(QString::fromLatin1(whole));
        EXPECT_EQ(encodeSingle(QString::fromLatin1(whole) + ".0"), expected) << whole;
        EXPECT_EQ(encodeSingle(QString::fromLatin1(whole) + "."), expected) << whole;
    }
}

TEST(EncodeSingle, EmptyOrSpacesGiveNoBytes)
{
    // A null string and a blank one both give an empty array, unlike "0", which gives four zero
    // bytes.
    EXPECT_TRUE(encodeSingle(QString()).isEmpty());
    EXPECT_TRUE(encodeSingle(QStringLiteral("   ")).isEmpty());
}

// Every value the export passes encodes exactly as IEEE single precision
// rounded to nearest: whole numbers up to five digits, up to five integer
// digits with one fraction digit, up to four integer digits with two.
TEST(EncodeSingle, MatchesIeeeForShortDecimals)
{
    // Only the first ten mismatches are reported one by one; the final count catches the rest.
    int mismatches = 0;
    char text[32];
    auto check = [&](const char *t) {
        const QByteArray got = encodeSingle(QString::fromLatin1(t));
        const QByteArray want = ieeeBytes(t);
        if (got != want && ++mismatches <= 10)
            ADD_FAILURE() << t << ": " << got.toHex().constData()
                          << " != " << want.toHex().constData();
    };
    // Whole numbers from 0 to 99999.
    for (int n = 0; n <= 99999; ++n) {
        std::snprintf(text, sizeof text, "%d", n);
        check(text);
    }
    // n / 10 and n % 10 give one fraction digit: n = 123456 prints 12345.6, so the loop covers 0.0
    // to 99999.9.
    for (int n = 0; n <= 999999; ++n) {
        std::snprintf(text, sizeof text, "%d.%d", n / 10, n % 10);
        check(text);
    }
    // %02d keeps the fraction two digits wide: n = 7 prints 0.07, and n = 999999 prints 9999.99.
    for (int n = 1; n <= 999999; ++n) {
        std::snprintf(text, sizeof text, "%d.%02d", n / 100, n % 100);
        check(text);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(BinaryDigits, RoundTripAndExamples)
{
    // Digits come most significant first with no leading zeros, yet binaryToNumber accepts leading
    // zeros: 01000010 reads as 66.
    EXPECT_EQ(numberToBinary(0), QStringLiteral("0"));
    EXPECT_EQ(numberToBinary(126), QStringLiteral("1111110"));
    EXPECT_EQ(binaryToNumber(QStringLiteral("01000010")), 66u);
    for (std::uint64_t n : {1ull, 2ull, 127ull, 128ull, 65535ull, 4294967295ull})
        EXPECT_EQ(binaryToNumber(numberToBinary(n)), n);
}

TEST(TrimControl, DropsControlBytesAtBothEnds)
{
    QByteArray fiveAndNuls("Punch");
    fiveAndNuls.append(25, '\0');
    const struct {
        QByteArray in;
        QByteArray out;
    } cases[] = {
        {fiveAndNuls, "Punch"},   {QByteArray(30, '\0'), ""}, {" Flight\t", "Flight"},
        {"\x01 a b \x1f", "a b"}, {"\xe9t\xe9", "\xe9t\xe9"},
    };
    // Space, tab, NUL and bytes 0x01 to 0x1f are stripped from both ends while inner spaces stay;
    // 0xe9 counts as text, so these high bytes are kept.
    for (const auto &c : cases)
        EXPECT_EQ(trimControl(c.in), c.out) << c.in.toHex().constData();
}

TEST(LeadingNumber, ReadsLikeADecimalReader)
{
    const struct {
        const char *text;
        double value;
    } cases[] = {{"", 0},        {"2.9", 2.9}, {"8.5", 8.5}, {"12abc", 12}, {"abc", 0},
                 {"1.2.3", 1.2}, {".5", 0.5},  {"  7", 7},   {".", 0}};
    // Reads the longest numeric prefix and ignores the rest: 1.2.3 reads 1.2, leading spaces are
    // skipped, and text with no number, a lone point included, reads 0.
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
    // Halves round to the even neighbour: 8.5 and 2.5 go down, 9.5 goes up.
    EXPECT_EQ(roundHalfEven(8.5), 8);
    EXPECT_EQ(roundHalfEven(9.5), 10);
    EXPECT_EQ(roundHalfEven(2.5), 2);
}

} // namespace
} // namespace cw
