/*
 * Holds a fixed-capacity byte buffer that a record is written into at 1-based positions. value()
 * gives the record with NULs shown as '~' plus the suffix, and recordBytes() maps '~' back to NUL
 * so written records can be compared with stored bytes.
 */
#include "udtemplate.h"

namespace cw
{

UdTemplate::UdTemplate() : mContent(kCapacity, '~'), mSuffix("UDT~") {}

void UdTemplate::init(int size, const QByteArray &fill, const QByteArray &suffix)
{
    // The whole capacity is filled, not only the first size bytes; the size is clamped to
    // 0..kCapacity.
    mContent.fill(fill.isEmpty() ? '\0' : fill.front());
    mSize = qBound(0, size, int(kCapacity));
    mSuffix = suffix;
}

void UdTemplate::store(const QByteArray &text, int position)
{
    // A single digit is stored as its number, so "7" becomes byte 7; storeByte goes through here,
    // so a byte from 48 to 57 is stored as 0 to 9.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
        storeRaw(QByteArray(1, char(text[0] - '0')), position);
        return;
    }
    storeRaw(text, position);
}

void UdTemplate::storeByte(quint8 byte, int position)
{
    store(QByteArray(1, char(byte)), position);
}

void UdTemplate::storeRaw(const QByteArray &bytes, int position)
{
    // Copying stops at the first NUL and at the capacity, and the buffer never grows.
    if (bytes.isEmpty() || position < 1 || position > kCapacity)
        return;
    const qsizetype nul = bytes.indexOf('\0');
    const qsizetype length = nul < 0 ? bytes.size() : nul;
    const qsizetype start = position - 1;
    const qsizetype count = qMin(length, qsizetype(kCapacity) - start);
    for (qsizetype i = 0; i < count; ++i)
        mContent[start + i] = bytes[i];
}

QByteArray UdTemplate::value() const
{
    QByteArray record = mContent.left(mSize);
    record.replace('\0', '~');
    return record + mSuffix;
}

QByteArray UdTemplate::recordBytes() const
{
    QByteArray record = mContent.left(mSize);
    record.replace('~', '\0');
    return record;
}

} // namespace cw
