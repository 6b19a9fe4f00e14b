#include "slotkeys.h"

#include "udtemplate.h"

namespace cw
{

namespace
{

constexpr int kFirst = 462;
constexpr int kPlace = 30;
constexpr int kRegion = 772 - kFirst; // up to the voice, which the send writes next
constexpr int kMaxSolutions = 2;
constexpr int kMaxSteps = 20000;

struct Search {
    QByteArray stored;                // the region of the stored record
    QList<QList<QByteArray>> options; // per slot: keys that fit, then "" (not in use)
    std::array<QByteArray, PowerSlotCount> current;
    QList<std::array<QByteArray, PowerSlotCount>> solutions;
    int steps = 0;

    void run(int n, const UdTemplate &written)
    {
        if (solutions.size() >= kMaxSolutions || ++steps > kMaxSteps)
            return;
        if (n == PowerSlotCount) {
            if (written.recordBytes() == stored)
                solutions.append(current);
            return;
        }
        for (const QByteArray &key : options.at(n)) {
            UdTemplate next = written;
            next.store(key, kPlace * n + 1);
            // Later slots write from the next place on: what lies before it is final.
            const int settled = kPlace * (n + 1);
            if (next.recordBytes().left(settled) != stored.left(settled))
                continue;
            current[n] = key;
            run(n + 1, next);
        }
        current[n].clear();
    }
};

QByteArray visibleText(const QByteArray &stored, int n)
{
    const QByteArray place = stored.mid(kPlace * n, kPlace);
    const qsizetype nul = place.indexOf('\0');
    return nul < 0 ? place : place.left(nul);
}

} // namespace

SlotKeys resolveSlotKeys(const QByteArray &characterRecord, const PowerKeyLookup &lookup)
{
    Search search;
    search.stored = characterRecord.mid(kFirst, kRegion);
    search.stored.append(kRegion - search.stored.size(), '\0');
    for (int n = 0; n < PowerSlotCount; ++n) {
        const QByteArray text = visibleText(search.stored, n);
        QList<QByteArray> options;
        if (text.size() == kPlace)
            options = lookup.longKeys(text);
        else if (!text.isEmpty() && lookup.exists(text))
            options << text;
        options << QByteArray();
        search.options << options;
    }
    UdTemplate start;
    start.init(kRegion);
    search.run(0, start);

    SlotKeys result;
    if (!search.solutions.isEmpty()) {
        result.keys = search.solutions.first();
        result.ambiguous = search.solutions.size() > 1;
    } else {
        // Nothing writes the stored bytes again (a power record is missing):
        // each place is read alone, its visible text as the key.
        for (int n = 0; n < PowerSlotCount; ++n) {
            const QList<QByteArray> &options = search.options.at(n);
            result.keys[n] = options.size() >= 2 ? options.first() : visibleText(search.stored, n);
        }
    }
    for (int n = 0; n < PowerSlotCount; ++n)
        result.ranOn[n] = result.keys[n].size() > kPlace;
    return result;
}

} // namespace cw
