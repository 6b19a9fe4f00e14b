#pragma once

#include <QByteArray>
#include <QString>

namespace cw
{

// Text fields of hero and power records, INI files and the game's text files are
// single-byte Windows-1252. Every conversion between those bytes and Unicode goes
// through these functions.

// Unicode -> Windows-1252; one byte per character (code point). A character that
// has no Windows-1252 byte becomes '?'.
QByteArray toAnsi(const QString &text);

// The characters of `text` that Windows-1252 cannot hold (each once, in the
// order they first appear); empty when toAnsi() keeps every character.
QString charactersOutsideAnsi(const QString &text);

// Windows-1252 -> Unicode. The five bytes without a Windows-1252 character
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value, so that
// every byte survives a round trip.
QString fromAnsi(const QByteArray &bytes);
QString fromAnsi(const char *data, int size);

// A fixed-width text field: `text` with leading and trailing spaces removed (when
// `trimSpaces`), converted, cut to `width` bytes and padded with NUL bytes. A value
// of exactly `width` bytes carries no terminator.
QByteArray encodeFixedText(const QString &text, int width, bool trimSpaces = true);

// The bytes of a fixed-width field up to its first NUL (the whole field when it
// holds none), as Unicode.
QString decodeFixedText(const char *data, int width);
QString decodeFixedText(const QByteArray &field);

// Removes spaces (and only spaces) from both ends, as the record encodings do.
QString trimSpaces(const QString &text);

} // namespace cw
