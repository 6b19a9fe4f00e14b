#pragma once

#include <QByteArray>

namespace cw
{

// The record builder. A fixed-layout record is assembled in a buffer that
// starts filled with a fill character; fields are stored at 1-based positions
// and the finished record is taken out in UDT text form: one character per
// record byte, byte 0 carried as "~", followed by the suffix "UDT~". The
// database library turns that text back into the record's bytes.
class UdTemplate
{
public:
    static constexpr int kCapacity = 5000;

    UdTemplate();

    // Every position becomes the first character of `fill`; `size` is the
    // record length that value() returns.
    void init(int size, const QByteArray &fill = "~", const QByteArray &suffix = "UDT~");

    // Writes `text` (single-byte characters) from the 1-based `position`.
    // A one-character digit "0".."9" stands for the byte of that value; the
    // text is written only up to its first NUL, so "0" and a text starting
    // with NUL write nothing.
    void store(const QByteArray &text, int position);

    // Stores a one-byte field through the same one-digit rule as store().
    void storeByte(quint8 byte, int position);

    // Stores raw bytes exactly as given, up to the first NUL (no digit rule).
    void storeRaw(const QByteArray &bytes, int position);

    // The record in UDT text form: `size` characters and the suffix.
    QByteArray value() const;

    int size() const { return mSize; }

    // The record's bytes as the library stores them: `size` bytes, "~" as 0.
    QByteArray recordBytes() const;

private:
    QByteArray mContent;
    int mSize = 0;
    QByteArray mSuffix;
};

} // namespace cw
