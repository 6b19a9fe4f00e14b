/*
 * Holds the hero as one 4976-byte array and reads and writes its fields in place. Words are
 * little-endian byte pairs, and text fields go through the fixed-width text codec. Power slots are
 * handed out as separate PowerRecord values and written back whole. Every setter ends in setByte
 * or setRaw, and setRaw clips at the record's end. The blank record is a single zero-filled
 * instance that newHeroRecord copies.
 */
#include "herorecord.h"

#include "textcodec.h"

namespace cw
{

// Starting from zeros means any field never written reads as 0 or as empty text.
HeroRecord::HeroRecord() : mBytes(Size, '\0') {}

HeroRecord HeroRecord::fromBytes(const QByteArray &bytes)
{
    HeroRecord hero;
    // The record starts zeroed, so a short input leaves the bytes past its end at zero; a longer
    // input is cut by left(Size).
    hero.setRaw(0, bytes.left(Size));
    return hero;
}

quint16 HeroRecord::word(int offset) const
{
    // For example, bytes 0x34 then 0x12 give 0x1234.
    return static_cast<quint16>(byte(offset) | (byte(offset + 1) << 8));
}

void HeroRecord::setWord(int offset, quint16 value)
{
    setByte(offset, static_cast<quint8>(value & 0xFF));
    setByte(offset + 1, static_cast<quint8>(value >> 8));
}

void HeroRecord::setRaw(int offset, const QByteArray &bytes)
{
    // The length is clipped to what fits. For example, 30 bytes at offset 4970 write only 6. A
    // negative offset, an offset at or past Size, or empty bytes write nothing.
    const qsizetype length = qMin<qsizetype>(bytes.size(), Size - offset);
    if (offset < 0 || length <= 0)
        return;
    mBytes.replace(offset, length, bytes.constData(), length);
}

QString HeroRecord::textField(int offset, int width) const
{
    // decodeFixedText reads straight from the array, so offset + width must stay within Size.
    return decodeFixedText(mBytes.constData() + offset, width);
}

void HeroRecord::setTextField(int offset, int width, const QString &value)
{
    setRaw(offset, encodeFixedText(value, width));
}

QString HeroRecord::name() const
{
    return textField(HeroOffset::heroName, HeroWidth::text);
}
void HeroRecord::setName(const QString &value)
{
    setTextField(HeroOffset::heroName, HeroWidth::text, value);
}

QString HeroRecord::mesh() const
{
    return textField(HeroOffset::mesh, HeroWidth::mesh);
}
void HeroRecord::setMesh(const QString &value)
{
    setTextField(HeroOffset::mesh, HeroWidth::mesh, value);
}

QString HeroRecord::skin() const
{
    return textField(HeroOffset::skin, HeroWidth::text);
}
void HeroRecord::setSkin(const QString &value)
{
    setTextField(HeroOffset::skin, HeroWidth::text, value);
}

QString HeroRecord::aiClass() const
{
    return textField(HeroOffset::aiClass, HeroWidth::text);
}
void HeroRecord::setAiClass(const QString &value)
{
    setTextField(HeroOffset::aiClass, HeroWidth::text, value);
}

int HeroRecord::statOffset(HeroStat stat)
{
    switch (stat) {
    case HeroStat::Strength:
        return HeroOffset::strength;
    case HeroStat::Speed:
        return HeroOffset::speed;
    case HeroStat::Endurance:
        return HeroOffset::endurance;
    case HeroStat::Energy:
        return HeroOffset::energy;
    case HeroStat::Agility:
        return HeroOffset::agility;
    }
    // This is reached only for a HeroStat value outside the five enumerators.
    return HeroOffset::strength;
}

int HeroRecord::stat(HeroStat stat) const
{
    return byte(statOffset(stat));
}
void HeroRecord::setStat(HeroStat stat, int value)
{
    // Only the low byte is kept, so 260 is stored as 4.
    setByte(statOffset(stat), static_cast<quint8>(value));
}

QString HeroRecord::attribute(int n) const
{
    if (n < 1 || n > HeroAttributeCount)
        return QString();
    // Attribute n starts at 312 + 30 × (n − 1); attribute 5 spans 432..461, just before reservedA.
    return textField(HeroOffset::attribute1 + HeroWidth::text * (n - 1), HeroWidth::text);
}

void HeroRecord::setAttribute(int n, const QString &value)
{
    if (n < 1 || n > HeroAttributeCount)
        return;
    setRaw(HeroOffset::attribute1 + HeroWidth::text * (n - 1),
           encodeFixedText(value, HeroWidth::text, false));
}

QString HeroRecord::voice() const
{
    return textField(HeroOffset::voice, HeroWidth::voice);
}

void HeroRecord::setVoice(const QString &value)
{
    // Two characters and a NUL in a three-byte field; a shorter code leaves the
    // field's last byte a space.
    QByteArray field = toAnsi(value).left(2);
    // A longer code keeps only its first two bytes, so "XYZ" is stored as 'X', 'Y', NUL.
    field.append('\0');
    field.append(QByteArray(HeroWidth::voice - field.size(), ' '));
    setRaw(HeroOffset::voice, field);
}

int HeroRecord::materialOffset(HeroType type)
{
    return type == HeroType::FFv3R ? HeroOffset::v3rMaterialCode : HeroOffset::ffMaterialCode;
}

MaterialCode HeroRecord::materialCode(HeroType type) const
{
    const int offset = materialOffset(type);
    // The first byte comes from the lower offset, matching setMaterialCode.
    return {byte(offset), byte(offset + 1)};
}

void HeroRecord::setMaterialCode(HeroType type, MaterialCode code)
{
    const int offset = materialOffset(type);
    setByte(offset, code.first);
    setByte(offset + 1, code.second);
}

PowerRecord HeroRecord::powerSlot(int n) const
{
    if (n < 1 || n > PowerSlotCount)
        return PowerRecord();
    // The result is a separate value; editing it changes the hero only after setPowerSlot.
    return PowerRecord::fromBytes(mBytes.constData() + slotOffset(n));
}

void HeroRecord::setPowerSlot(int n, const PowerRecord &power)
{
    if (n < 1 || n > PowerSlotCount)
        return;
    // Slot 10 starts at 814 + 184 × 9 = 2470 and ends at 2653, just before templateName.
    setRaw(slotOffset(n), power.toBytes());
}

bool HeroRecord::slotInUse(int n) const
{
    return n >= 1 && n <= PowerSlotCount && powerSlot(n).inUse();
}

int HeroRecord::powerLevel(int n) const
{
    if (n < 1 || n > PowerSlotCount)
        return 0;
    // Slot 1's level is byte 762 and slot 10's is byte 771, just before voice at 772.
    return byte(HeroOffset::powerLevels - 1 + n);
}

void HeroRecord::setPowerLevel(int n, int level)
{
    if (n < 1 || n > PowerSlotCount)
        return;
    setByte(HeroOffset::powerLevels - 1 + n, static_cast<quint8>(level & 0xFF));
}

HeroType heroTypeOfMarker(quint8 byte18)
{
    // Any value other than 20, including an unknown one, counts as FF.
    return byte18 == 20 ? HeroType::FFv3R : HeroType::FF;
}

const HeroRecord &blankHeroRecord()
{
    // This is built once, on first use, and shared by every caller; newHeroRecord copies it, so it
    // is never changed.
    static const HeroRecord blank;
    return blank;
}

void newHeroRecord(HeroRecord &hero)
{
    hero = blankHeroRecord();
}

} // namespace cw
