/*
 * Helpers that connect a hero record's power slots to the rows of the window's power list.
 * rowsFromRecord reads slots 1 to PowerSlotCount into one entry and one icon name per slot, then
 * drops the trailing empty entries; the icons keep every slot. For example, with slots 1 and 3 in
 * use the entries are the first name, "<empty>" and the third name.
 */
#include "powerlist.h"

#include "heroops.h"

namespace cw::powerlist
{

QString emptyEntry()
{
    return QStringLiteral("<empty>");
}

bool isEmptyEntry(const QString &text)
{
    // Case-insensitive, so "<EMPTY>" also counts as empty.
    return text.compare(emptyEntry(), Qt::CaseInsensitive) == 0;
}

Rows rowsFromRecord(const HeroRecord &hero)
{
    Rows rows;
    QStringList remembered;
    for (int slot = 1; slot <= PowerSlotCount; ++slot) {
        PowerRecord power;
        loadPowerSlot(hero, slot, power);
        if (power.inUse()) {
            remembered << power.powerName();
            rows.icons[slot - 1] = powerKindPicture(power.kindCode(), power.subKindCode());
        } else {
            remembered << emptyEntry();
            rows.icons[slot - 1] = QStringLiteral("BLANK");
        }
    }
    int last = -1;
    for (int p = 0; p < remembered.size(); ++p) {
        if (!isEmptyEntry(remembered.at(p)))
            last = p;
    }
    // When no slot is in use, last stays -1 and mid(0, 0) gives an empty list.
    rows.entries = remembered.mid(0, last + 1);
    return rows;
}

void swapSlots(HeroRecord &hero, int a, int b)
{
    // Levels and records are swapped separately; both records are loaded before either is stored,
    // so the first store cannot change what the second one writes.
    const int levelA = getPowerLevel(hero, a);
    setPowerLevel(hero, a, getPowerLevel(hero, b));
    setPowerLevel(hero, b, levelA);
    PowerRecord first;
    PowerRecord second;
    loadPowerSlot(hero, a, first);
    loadPowerSlot(hero, b, second);
    storePowerSlot(hero, a, second);
    storePowerSlot(hero, b, first);
}

void clearSlotName(HeroRecord &hero, int n)
{
    // Load, change, store: only the name is cleared and the slot's other fields are written back
    // unchanged.
    PowerRecord power;
    loadPowerSlot(hero, n, power);
    power.clearName();
    storePowerSlot(hero, n, power);
}

int trailingEmptyCount(const QStringList &entries)
{
    int count = 0;
    // Counts from the end up to the first entry that is not empty; an empty list gives 0.
    for (int i = entries.size() - 1; i >= 0 && isEmptyEntry(entries.at(i)); --i)
        ++count;
    return count;
}

} // namespace cw::powerlist
