/*
 * Builds the entries of the New Power dialog and the blank record for the chosen one. Each entry
 * packs the kind word, left-justified, with the kind code as its last character. blankRecord reads
 * the word and the code back from those fixed positions, so both functions rely on the same
 * widths.
 */
#include "newpowerchoice.h"

#include "textcodec.h"

#include <cstring>

namespace cw
{

namespace
{
// Width of the word part that is read back; "passive defense" is exactly 15 characters.
constexpr int WordWidth = 15;
constexpr int EntryWidth = 24;
constexpr int ConePosition = 3;
} // namespace

QStringList NewPowerChoice::entries(const HeroGame &game)
{
    const struct {
        const char *word;
        int kind;
    } kinds[] = {{"melee", PowerKind::Melee},
                 {"projectile", PowerKind::Ranged},
                 {"beam", PowerKind::Ranged},
                 {"cone", PowerKind::Ranged},
                 {"area", PowerKind::Area},
                 {"direct", PowerKind::Direct},
                 {"active defense", PowerKind::ActiveDefense},
                 {"passive defense", PowerKind::PassiveDefense},
                 {"special", PowerKind::Special}};
    QStringList list;
    for (const auto &k : kinds)
        list << QString::fromLatin1(k.word).leftJustified(EntryWidth - 1) + QString::number(k.kind);
    if (game.isFF())
        list.removeAt(ConePosition);
    return list;
}

PowerRecord NewPowerChoice::blankRecord(const QStringList &entries, int position,
                                        const HeroGame &game)
{
    PowerRecord record;
    if (position < 0 || position >= entries.size())
        return record;
    const QString entry = entries.at(position);

    // The name is space-padded here; the editor's OK stores it NUL-padded.
    const QByteArray name =
        encodeFixedText(trimSpaces(entry.left(WordWidth)).leftJustified(PowerRecord::TextWidth),
                        PowerRecord::TextWidth, false);
    std::memcpy(record.data() + PowerOffset::powerName, name.constData(), PowerRecord::TextWidth);

    record.setKindCode(static_cast<quint8>(entry.right(1).toInt()));
    switch (position) {
    case 1:
        record.setSubKindCode(RangedSubKind::Projectile);
        break;
    case 2:
        record.setSubKindCode(RangedSubKind::Beam);
        break;
    // For a list without the cone, position 3 holds "area", so the isV3R test keeps it from
    // getting a sub-kind.
    case ConePosition:
        if (game.isV3R())
            record.setSubKindCode(RangedSubKind::Cone);
        break;
    default:
        break;
    }
    return record;
}

} // namespace cw
