#pragma once

#include <QString>

namespace cw
{

// Game folders reached through Wine or Proton mix the case of their names, and the
// records hold game-relative paths with "\" separators ("library\characters\x\x.nif").
// Every lookup of such a path on disk goes through these helpers.

// Joins `base` (a native folder) and `gameRelative` ("\" or "/" separated). Each
// component that does not exist under its exact name is matched against the
// folder's entries without regard to case (an exact match is always preferred).
// Components from the first one that matches nothing on are appended as given, so
// the result is the best real path and a missing file keeps a sensible name for
// messages or creation. "." and empty components are skipped.
QString resolveGamePath(const QString &base, const QString &gameRelative);

// Joins a native folder and a name with one "/", keeping a separator that ends the
// folder ("\" or "/"); an empty folder gives the name itself.
QString joinPath(const QString &folder, const QString &name);

// A game-relative path with "/" in place of "\".
QString toSlashes(const QString &gameRelative);

} // namespace cw
