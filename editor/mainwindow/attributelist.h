#pragma once

#include <QStringList>

namespace cw
{

// The attribute list of the five attribute boxes, read from ATTRIB.INI: one
// attribute per line, "display name,internal name". An item shows the display
// name cut or padded to 45 characters followed directly by the internal name.
namespace attributes
{

inline constexpr int kDisplayWidth = 45;

// The items for the lines of an attribute file: an empty item first, then one
// item per line holding a comma, in file order. Lines without a comma (empty
// lines included) name no attribute and are skipped.
QStringList itemsFromText(const QString &text);

// Reads the attribute file (Windows-1252); a missing or unreadable file gives
// the empty item only.
QStringList loadItems(const QString &path);

// Builds one item from a display name and an internal name.
QString makeItem(const QString &displayName, const QString &internalName);

// The internal name of an item: its text from the 46th character on.
QString internalName(const QString &item);

// The first position whose internal name equals `stored` without regard to
// case and ignoring NUL padding; -1 when none does. The empty item matches a
// stored name of only NUL bytes.
int indexOf(const QStringList &items, const QString &stored);

} // namespace attributes
} // namespace cw
