#pragma once

#include <QString>

namespace cw
{

// Path helpers for the Windows-style paths the records and settings hold
// ("\" separates components). A "/" separates components as well, so that the
// native paths of this platform give the same answers.

// The last component, up to its first ".", after trimming spaces:
// "C:\Heroes\Man.Bat.hero" -> "Man", "C:\Heroes\" -> "", "/home/x/Man.hero" -> "Man".
QString fileBaseName(const QString &path);

// Everything before the last separator after trimming spaces ("C:\a\b.hero" ->
// "C:\a", "C:\" -> "C:", "/home/x/b.hero" -> "/home/x"), or "" when the path
// holds no separator.
QString parentFolder(const QString &path);

// The part before the first NUL character.
QString trimAtNul(const QString &text);

} // namespace cw
