#pragma once

#include <QString>

namespace cw
{

// Path helpers for the Windows-style paths the records and settings hold
// ("\" separates components).

// The last "\"-separated component, up to its first ".", after trimming spaces:
// "C:\Heroes\Man.Bat.hero" -> "Man", "C:\Heroes\" -> "".
QString fileBaseName(const QString &path);

// Everything before the last "\" after trimming spaces ("C:\a\b.hero" -> "C:\a",
// "C:\" -> "C:"), or "" when the path holds no "\".
QString parentFolder(const QString &path);

// The part before the first NUL character.
QString trimAtNul(const QString &text);

} // namespace cw
