/*
 * Converts text between Unicode and single-byte Windows-1252, and packs it into fixed-width fields
 * padded with NUL bytes. ansiValue is the one mapping from code point to byte: toAnsi uses it
 * through ansiByte, and charactersOutsideAnsi uses it directly. fromAnsi goes the other way. It
 * looks up bytes 0x80..0x9F in kHighTable and takes every other byte as the code point of the same
 * value. encodeFixedText and decodeFixedText wrap these for record fields and stop at the field
 * width.
 */
#include "textcodec.h"

#include <QList>

namespace cw
{

namespace
{

// Unicode characters of the bytes 0x80..0x9F; the five unassigned bytes keep
// their own value (the C1 control character).
constexpr char16_t kHighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

// The Windows-1252 byte of a code point, or -1 when there is none.
int ansiValue(char32_t codePoint)
{
    // Bytes below 0x80 and 0xA0..0xFF equal their code point, so only 0x80..0x9F need the table
    // search below.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return int(codePoint);
    // The search covers all 32 entries, so a C1 value kept in the table maps back to itself; for
    // example U+0081 gives 0x81.
    for (int i = 0; i < 32; ++i) {
        if (kHighTable[i] == codePoint)
            return 0x80 + i;
    }
    return -1;
}

char ansiByte(char32_t codePoint)
{
    const int value = ansiValue(codePoint);
    return value < 0 ? '?' : static_cast<char>(value);
}

} // namespace

QByteArray toAnsi(const QString &text)
{
    // toUcs4 joins surrogate pairs, so a character outside the BMP becomes one '?' and not two.
    const QList<uint> codePoints = text.toUcs4();
    QByteArray out;
    out.reserve(codePoints.size());
    for (uint cp : codePoints)
        out.append(ansiByte(cp));
    return out;
}

QString charactersOutsideAnsi(const QString &text)
{
    QList<uint> outside;
    for (uint cp : text.toUcs4()) {
        // The contains() check keeps each unmappable character once, in the order it first
        // appears.
        if (ansiValue(cp) < 0 && !outside.contains(cp))
            outside.append(cp);
    }
    QString out;
    for (uint cp : outside) {
        const char32_t c = cp;
        out += QString::fromUcs4(&c, 1);
    }
    return out;
}

QString fromAnsi(const char *data, int size)
{
    QString out;
    out.reserve(size);
    for (int i = 0; i < size; ++i) {
        // The cast to unsigned lets bytes 0x80..0xFF index the table instead of going negative.
        // Bytes 0xA0..0xFF become U+00A0..U+00FF directly.
        const auto b = static_cast<unsigned char>(data[i]);
        if (b >= 0x80 && b < 0xA0)
            out.append(QChar(kHighTable[b - 0x80]));
        else
            out.append(QChar(b));
    }
    return out;
}

QString fromAnsi(const QByteArray &bytes)
{
    return fromAnsi(bytes.constData(), static_cast<int>(bytes.size()));
}

QString trimSpaces(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

QByteArray encodeFixedText(const QString &text, int width, bool trim)
{
    // Trimming happens before conversion. Every output byte stands for one character, so truncate
    // cuts whole characters.
    QByteArray bytes = toAnsi(trim ? trimSpaces(text) : text);
    bytes.truncate(width);
    // The padding is width minus the kept length. For example, "Ace" at width 5 gives
    // 'A','c','e',0,0, and a value of exactly 5 bytes gets no padding.
    bytes.append(QByteArray(width - bytes.size(), '\0'));
    return bytes;
}

QString decodeFixedText(const char *data, int width)
{
    int length = 0;
    // The loop stops at the first NUL or at width, so a full field with no terminator is read
    // whole.
    while (length < width && data[length] != '\0')
        ++length;
    return fromAnsi(data, length);
}

QString decodeFixedText(const QByteArray &field)
{
    return decodeFixedText(field.constData(), static_cast<int>(field.size()));
}

} // namespace cw
