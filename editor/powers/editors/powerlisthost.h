#pragma once

#include <QString>

namespace cw
{

// What the power editors need of the window that owns the power list
// (`lstPowers` and its kind icons). The main window implements it; tests
// implement it with a plain list.
//
// Positions are 0-based list positions; position p stands for power slot p + 1.
// Icon names are the built-in kind bitmaps: "MELEE", "BEAM", "PROJECTILE",
// "CONE", "AREA", "DIRECT", "DEFENSE", "SPECIAL", "BLANK" (matched without
// regard to case).
class PowerListHost
{
public:
    virtual ~PowerListHost() = default;

    // The hero type as the main window shows it: "FF" or "FFv3R".
    virtual QString heroTypeText() const = 0;

    // Number of entries in the power list ("<empty>" entries included).
    virtual int powerCount() const = 0;

    // Selected position, or -1 when nothing is selected.
    virtual int selectedPower() const = 0;

    // Text of the entry at a position ("" when out of range).
    virtual QString powerText(int position) const = 0;

    // Appends an entry with the given text and kind icon and selects it.
    virtual void appendPower(const QString &text, const QString &iconName) = 0;

    // Changes the text of an existing entry.
    virtual void setPowerText(int position, const QString &text) = 0;

    // Changes the kind icon beside a list position (0..9).
    virtual void setPowerIcon(int position, const QString &iconName) = 0;

    // Enables New/Edit/Remove/Up/Down by the list length.
    virtual void updatePowerButtons() = 0;
};

} // namespace cw
