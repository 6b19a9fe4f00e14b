/*
 * Tests the Windows-1252 conversions. toAnsi and fromAnsi map each character to one byte and back,
 * charactersOutsideAnsi names what cannot be mapped, and the fixed-text helpers fit strings into
 * NUL-padded fields of a given byte width.
 */
#include "textcodec.h"

#include <gtest/gtest.h>

using namespace cw;

// Each row pairs a code point with its single byte and checks both directions. The rows cover
// ASCII, the 0x80 to 0x9F range and bytes 0x00 through 0xFF.
TEST(TextCodec, MapsWindows1252Characters)
{
    struct Case {
        char32_t unicode;
        unsigned char byte;
    };
    const Case cases[] = {
        {U'A', 0x41},   {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x2026, 0x85},
        {0x0160, 0x8A}, {0x017D, 0x8E}, {0x2018, 0x91}, {0x2014, 0x97}, {0x2122, 0x99},
        {0x0178, 0x9F}, {0x00A0, 0xA0}, {0x00E9, 0xE9}, {0x00FF, 0xFF}, {0x0000, 0x00},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUcs4(&c.unicode, 1);
        const QByteArray bytes = toAnsi(text);
        ASSERT_EQ(bytes.size(), 1) << int(c.unicode);
        EXPECT_EQ(static_cast<unsigned char>(bytes.at(0)), c.byte) << int(c.unicode);
        EXPECT_EQ(fromAnsi(bytes), text) << int(c.byte);
    }
}

// 256 bytes give 256 characters and encode back unchanged, so no two bytes decode to the same
// character.
TEST(TextCodec, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = fromAnsi(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(toAnsi(text), all);
}

TEST(TextCodec, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    // Cyrillic, CJK and a character outside the BMP (a surrogate pair in UTF-16).
    const QString text = QString::fromUtf8("a\xD0\x96\xE4\xB8\xAD\xF0\x9F\x98\x80z");
    EXPECT_EQ(toAnsi(text), QByteArray("a???z"));
    // Those characters are named, each once; the code page's own are not.
    EXPECT_EQ(charactersOutsideAnsi(text + text.mid(1, 1)),
              QString::fromUtf8("\xD0\x96\xE4\xB8\xAD\xF0\x9F\x98\x80"));
    EXPECT_EQ(charactersOutsideAnsi(QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC\xC5\xA0")),
              QString());
}

// Fields are trimmed of spaces unless the third argument is false, cut to the width and padded
// with NUL. Decoding stops at the first NUL.
TEST(TextCodec, FixedTextIsTrimmedCutAndNulPadded)
{
    EXPECT_EQ(encodeFixedText(QStringLiteral("  Fireball  "), 10), QByteArray("Fireball\0\0", 10));
    EXPECT_EQ(encodeFixedText(QStringLiteral("abcdefghijkl"), 10), QByteArray("abcdefghij"));
    EXPECT_EQ(encodeFixedText(QStringLiteral(" x "), 4, false), QByteArray(" x \0", 4));
    EXPECT_EQ(encodeFixedText(QString(), 3), QByteArray(3, '\0'));
    // Only spaces are trimmed, not tabs.
    EXPECT_EQ(encodeFixedText(QStringLiteral("\tx"), 3), QByteArray("\tx\0", 3));
    // Cutting counts bytes of the code page: "é" is one byte.
    EXPECT_EQ(encodeFixedText(QString::fromUtf8("\xC3\xA9\xC3\xA9\xC3\xA9"), 2),
              QByteArray("\xE9\xE9"));

    EXPECT_EQ(decodeFixedText(QByteArray("ab\0cd", 5)), QStringLiteral("ab"));
    EXPECT_EQ(decodeFixedText(QByteArray("abcde")), QStringLiteral("abcde"));
    EXPECT_EQ(decodeFixedText(QByteArray(4, '\0')), QString());
    EXPECT_EQ(decodeFixedText(QByteArray("\x80x")), QString::fromUtf8("\xE2\x82\xAC"
                                                                      "x"));
}
