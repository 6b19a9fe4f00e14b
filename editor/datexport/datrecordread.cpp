// Reading a database record back through its layout (datlayout.h).
#include "datlayout.h"

#include "udtemplate.h"

namespace cw
{

namespace
{

using K = DatFieldKind;

// The text a field wrote at `offset`: at most `width` bytes, ending before a
// NUL. The bytes after the text keep what the earlier fields left (`before`),
// so the text is the shortest one whose remaining bytes equal those; when the
// earlier fields left nothing there, that is the text up to its first NUL.
QByteArray readText(const QByteArray &stored, const QByteArray &before, int offset, int width,
                    bool *uncertain)
{
    const int limit = qMax(0, qMin<int>(width, int(stored.size()) - offset));
    const QByteArray area = stored.mid(offset, limit);
    const QByteArray background = before.mid(offset, limit);
    const qsizetype nul = area.indexOf('\0');
    const int end = nul < 0 ? limit : int(nul);
    for (int length = 0; length <= end; ++length) {
        if (area.mid(length) == background.mid(length)) {
            *uncertain = length < end;
            return area.left(length);
        }
    }
    *uncertain = false;
    return area.left(end);
}

// A byte a field wrote: what differs from the earlier fields' byte; the same
// byte means nothing was written (a 0).
char readByte(const QByteArray &stored, const QByteArray &before, int offset)
{
    const char byte = stored.at(offset);
    return byte == before.at(offset) ? '\0' : byte;
}

} // namespace

DatRecordRead readDatRecord(const DatLayout &layout, const QByteArray &stored, int sourceSize,
                            const DatInputs &known)
{
    DatRecordRead read;
    read.source = QByteArray(sourceSize, '\0');
    QByteArray record = stored.left(layout.size);
    record.append(layout.size - record.size(), '\0');

    UdTemplate udt;
    udt.init(layout.size);
    for (const DatField &field : layout.fields) {
        const int position = field.offset + 1;
        const QByteArray before = udt.recordBytes();
        bool uncertain = false;
        switch (field.kind) {
        case K::Constant:
            udt.storeByte(quint8(field.value), position);
            break;
        case K::Label:
            udt.store(field.label, position);
            break;
        case K::Byte: {
            const char byte = readByte(record, before, field.offset);
            read.source[field.source] = byte;
            udt.storeByte(quint8(byte), position);
            break;
        }
        case K::Text: {
            QByteArray text = readText(record, before, field.offset, field.width, &uncertain);
            read.source.replace(field.source, text.size(), text);
            text.append(field.width - text.size(), '\0'); // a field, not a one-digit text
            udt.store(text, position);
            break;
        }
        case K::Raw:
            for (int i = 0; i < field.width; ++i) {
                const char byte = readByte(record, before, field.offset + i);
                read.source[field.source + i] = byte;
                udt.storeRaw(QByteArray(1, byte), position + i);
            }
            break;
        case K::Input:
            if (known[field.value]) {
                udt.store(*known[field.value], position);
            } else {
                const QByteArray text =
                    readText(record, before, field.offset, field.width, &uncertain);
                read.inputs[field.value] = text;
                udt.store(text, position);
            }
            break;
        case K::Single: {
            QByteArray value(4, '\0');
            for (int i = 0; i < 4; ++i) {
                value[3 - i] = readByte(record, before, field.offset + i);
                udt.storeRaw(QByteArray(1, value.at(3 - i)), position + i);
            }
            read.singles[field.value] = value;
            break;
        }
        }
        if (uncertain)
            read.uncertain << QString::fromLatin1(field.name);
    }

    const QByteArray rebuilt = udt.recordBytes();
    for (int i = 0; i < layout.size;) {
        if (rebuilt.at(i) == record.at(i)) {
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < layout.size && rebuilt.at(end) != record.at(end))
            ++end;
        read.differences.append({i, end - i});
        i = end;
    }
    if (stored.size() > layout.size)
        read.differences.append({layout.size, int(stored.size()) - layout.size});
    return read;
}

} // namespace cw
