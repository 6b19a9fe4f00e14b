/*
 * Builds the texts that the Game Data window shows. recordText picks a layout with layoutFor from
 * the file, the record size and marker bytes, decodes the record with readDatRecord, and lists
 * each field through fieldValue, followed by the byte ranges the fields do not account for. A
 * record that matches no layout is shown through hexDump instead. importText summarises a
 * HeroImport, and gatheredRecordsText runs recordText over each power, object and portrait record
 * it holds.
 */
#include "recordview.h"

#include "datlayout.h"
#include "heroimport.h"
#include "material.h"
#include "textcodec.h"

#include <QtEndian>

#include <cstring>

namespace cw
{

namespace
{

using K = DatFieldKind;

QString quotedText(const QByteArray &bytes)
{
    // Text stops at the first NUL and is decoded with fromAnsi.
    const qsizetype nul = bytes.indexOf('\0');
    return QLatin1Char('"') + fromAnsi(nul < 0 ? bytes : bytes.left(nul)) + QLatin1Char('"');
}

QString singleText(const QByteArray &mostSignificantFirst)
{
    // Takes four bytes; the 9 significant digits of the printout are enough to tell any two floats
    // apart.
    const quint32 bits = qFromBigEndian<quint32>(mostSignificantFirst.constData());
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return QString::number(double(value), 'g', 9);
}

QString fieldValue(const DatField &field, const DatRecordRead &read, const QByteArray &stored,
                   const DatInputs &known)
{
    switch (field.kind) {
    case K::Constant:
    case K::Byte:
        // A field lying past the end of the record shows 0.
        return QString::number(quint8(field.offset < stored.size() ? stored.at(field.offset) : 0));
    case K::Label:
        // Labels come from the stored bytes, while Text and Raw come from read.source, the source
        // record that readDatRecord rebuilt.
        return quotedText(stored.mid(field.offset, 32));
    case K::Text:
        return quotedText(read.source.mid(field.source, field.width));
    case K::Raw:
        return QString::fromLatin1(read.source.mid(field.source, field.width).toHex(' '));
    case K::Input:
        // A value known beforehand, such as the key, is shown instead of the one read back.
        return quotedText(known[field.value] ? *known[field.value]
                                             : read.inputs[field.value].value_or(QByteArray()));
    case K::Single:
        return singleText(read.singles[field.value]);
    }
    return QString();
}

const DatLayout *layoutFor(DatFile file, const QByteArray &key, const QByteArray &value)
{
    switch (file) {
    case DatFile::Characters: {
        // Byte 18 must be 3 or 4, and 4 selects the v3r layout; the size must still match that
        // layout.
        const int game = value.size() > 18 ? value.at(18) : 0;
        const bool v3r = game == 4;
        if ((game == 3 || game == 4) && value.size() == characterLayout(v3r).size)
            return &characterLayout(v3r);
        return nullptr;
    }
    case DatFile::Powers:
        return value.size() == powerLayout().size ? &powerLayout() : nullptr;
    case DatFile::Objects: {
        // The marker texts at 388 and 460 choose the object layout variant, whose size must then
        // match.
        const bool health = value.mid(388, 7) == QByteArray("health\0", 7);
        const bool scary = value.mid(460, 6) == QByteArray("scary\0", 6);
        const DatLayout &layout = objectLayout(false, health, scary);
        return value.size() == layout.size ? &layout : nullptr;
    }
    case DatFile::Res:
        return key.startsWith("animportrait_") && value.size() == portraitLayout().size
                   ? &portraitLayout()
                   : nullptr;
    }
    return nullptr;
}

} // namespace

QString recordText(DatFile file, const QByteArray &key, const QByteArray &value)
{
    const DatLayout *layout = layoutFor(file, key, value);
    if (!layout)
        return QStringLiteral("%1 bytes, not a record the editor writes:\n\n%2")
            .arg(value.size())
            .arg(hexDump(value));
    DatInputs known;
    // mid(13) strips the 13 characters of "animportrait_".
    known[DatInput::Key] = file == DatFile::Res ? key.mid(13) : key;
    const int sourceSize = file == DatFile::Powers ? PowerRecord::Size : HeroRecord::Size;
    const DatRecordRead read = readDatRecord(*layout, value, sourceSize, known);
    QStringList lines{QStringLiteral("%1 bytes").arg(value.size())};
    for (const DatField &field : layout->fields) {
        // Fixed bytes named "constant" are not listed; any mismatch among them appears in
        // read.differences.
        if (field.kind == K::Constant && QLatin1String(field.name) == QLatin1String("constant"))
            continue; // the fixed bytes are checked below, not listed one by one
        lines << QStringLiteral("%1  %2  %3")
                     .arg(field.offset, 5)
                     .arg(QString::fromLatin1(field.name), -16)
                     .arg(fieldValue(field, read, value, known));
    }
    // At most 16 bytes of each range are shown; offset 40 with length 4 reads "Bytes 40..43".
    for (const auto &[offset, length] : read.differences)
        lines << QStringLiteral("Bytes %1..%2 are not what the fields give: %3")
                     .arg(offset)
                     .arg(offset + length - 1)
                     .arg(QString::fromLatin1(value.mid(offset, qMin(length, 16)).toHex(' ')));
    return lines.join(QLatin1Char('\n'));
}

QString hexDump(const QByteArray &bytes)
{
    QStringList lines;
    // Rows of 16 bytes: the offset in six hex digits, the hex padded to 47 (16 × 3 − 1) characters
    // so the text column lines up, then printable ASCII with "." for any other byte.
    for (qsizetype offset = 0; offset < bytes.size(); offset += 16) {
        const QByteArray row = bytes.mid(offset, 16);
        QString text;
        for (const char c : row)
            text += (quint8(c) >= 0x20 && quint8(c) < 0x7F) ? QLatin1Char(c) : QLatin1Char('.');
        lines << QStringLiteral("%1  %2  %3")
                     .arg(offset, 6, 16, QLatin1Char('0'))
                     .arg(QString::fromLatin1(row.toHex(' ')), -47)
                     .arg(text);
    }
    return lines.join(QLatin1Char('\n'));
}

QString importText(const HeroImport &imported)
{
    // A failed import shows only its error.
    if (!imported.ok)
        return imported.error;
    const HeroRecord &hero = imported.hero;
    const MaterialCode code = hero.materialCode(imported.type);
    // The material name decides how the weight code decodes into pounds.
    const QString material = materialNameFromCode(code.first, code.second);
    QStringList lines;
    lines << QStringLiteral("Hero \"%1\" (%2)").arg(imported.name, heroTypeText(imported.type));
    lines << QStringLiteral("  Mesh %1, skin %2, %3, %4 lb")
                 .arg(hero.mesh(), hero.skin(), material)
                 .arg(decodeWeight(hero.weightCode(), material));
    lines << QStringLiteral("  Voice %1, AI class %2").arg(hero.voice(), hero.aiClass());
    lines << QString() << QStringLiteral("Powers");
    for (int n = 1; n <= PowerSlotCount; ++n) {
        // Slots are numbered from 1 in the text but stored from 0; slots without a key are left
        // out.
        if (imported.powerKeys[n - 1].isEmpty())
            continue;
        const PowerRecord power = hero.powerSlot(n);
        lines << QStringLiteral("  %1. %2 (%3), key \"%4\", %5")
                     .arg(n)
                     .arg(power.powerName(), powerKindName(power.kindCode()),
                          fromAnsi(imported.powerKeys[n - 1]),
                          imported.powers[n - 1].isEmpty()
                              ? QStringLiteral("no power record")
                              : QStringLiteral("power record of %1 bytes")
                                    .arg(imported.powers[n - 1].size()));
    }
    // ", scary" is appended only when the import found a scary value.
    lines << QString()
          << (imported.object.isEmpty()
                  ? QStringLiteral("No object record")
                  : QStringLiteral("Object record: template class %1, pickup distance %2, "
                                   "health %3%4")
                        .arg(imported.resend.templateClass, imported.resend.pickup,
                             imported.resend.health,
                             imported.scary.isEmpty()
                                 ? QString()
                                 : QStringLiteral(", scary ") + imported.scary));
    lines << (imported.portrait.isEmpty() ? QStringLiteral("No portrait record")
                                          : QStringLiteral("Portrait record animportrait_%1")
                                                .arg(fromAnsi(imported.heroKey)));
    lines << QString() << QStringLiteral("Language lines");
    for (const QByteArray &line : imported.languageLines)
        lines << QStringLiteral("  ") + fromAnsi(line);
    if (imported.languageLines.isEmpty())
        lines << QStringLiteral("  none");
    // Each note names something that could not come back exactly as sent.
    lines << QString() << QStringLiteral("Not exactly as sent");
    for (const QString &note : imported.notes)
        lines << QStringLiteral("  - ") + note;
    return lines.join(QLatin1Char('\n'));
}

QString gatheredRecordsText(const HeroImport &imported)
{
    QStringList parts;
    for (int n = 0; n < PowerSlotCount; ++n) {
        if (!imported.powers[n].isEmpty())
            parts << QStringLiteral("Power record \"%1\"\n").arg(fromAnsi(imported.powerKeys[n])) +
                         recordText(DatFile::Powers, imported.powerKeys[n], imported.powers[n]);
    }
    if (!imported.object.isEmpty())
        parts << QStringLiteral("Object record\n") +
                     recordText(DatFile::Objects, imported.heroKey, imported.object);
    if (!imported.portrait.isEmpty())
        parts << QStringLiteral("Portrait record\n") +
                     recordText(DatFile::Res, "animportrait_" + imported.heroKey,
                                imported.portrait);
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace cw
