#pragma once

#include "herorecord.h"

#include <QString>

#include <array>

namespace cw
{

// What the main window's hero boxes hold, as plain values: the window moves
// them between its widgets and this form, the functions below move them
// between the form and the hero record.
struct HeroForm {
    // The most characters the hero name box takes (the record's field holds 30).
    static constexpr int NameLength = 29;

    // Stat box positions in window order (strength, speed, endurance, agility,
    // energy); -1 means no selection, which keeps the stored byte on save.
    static constexpr int StatCount = 5;
    static const std::array<HeroStat, StatCount> statOrder;

    QString name;
    std::array<int, StatCount> stats{};
    std::array<QString, HeroAttributeCount> attributes; // internal names, "" for none
    QString mesh;
    QString skin;
    int material = 5; // position in the material list ("Flesh"); -1 for none
    QString weight;   // pounds as typed
    QString aiClass;  // AI box text ("" keeps the stored class on save)
    QString voice;    // voice box text ("" keeps the stored code on save)
};

// The mesh text from the first "library" (case-sensitive) on, when it occurs
// after the first character; otherwise the text unchanged.
QString meshFromLibrary(const QString &mesh);

// A weight text that the weight box keeps: an optionally signed decimal number
// with an optional exponent. Empty text is not a number.
bool isWeightNumber(const QString &text);

// The weight a save stores: the text itself when it is a positive number,
// otherwise "170".
QString effectiveWeight(const QString &text);

// The boxes of a hero just read (the stored AI class and voice code as they
// stand, the mesh cleaned up, the weight in whole pounds for the material).
HeroForm formFromRecord(const HeroRecord &hero, HeroType type);

// Fills the record from the boxes in the order a save does; `form.weight`
// becomes the weight that was stored.
void applyForm(HeroForm &form, HeroRecord &hero, HeroType type);

} // namespace cw
