#pragma once

#include <QString>
#include <QStringList>

namespace cw
{

// The meshes of an art folder: each mesh is a folder (custom_characters\<name>
// or library\characters\<name>) holding character.nif.

// The names holding no "." among the entries of a native folder (hidden
// entries left out), in name order without regard to case; empty when the
// folder is missing.
QStringList namesWithoutDot(const QString &folder);

// The names without a "." among the entries of <art>\<gameFolder> (hidden
// entries left out), sorted; empty when the folder is missing.
QStringList meshNames(const QString &artFolder, const QString &gameFolder);
QStringList customMeshes(const QString &artFolder);  // custom_characters
QStringList libraryMeshes(const QString &artFolder); // library\characters

// The mesh path the hero record stores for a chosen mesh. Library meshes and,
// for an "FFv3R" hero, custom meshes are "library\characters\<name>\character.nif";
// custom meshes of any other hero "custom_characters\<name>\character.nif".
QString meshPathFor(const QString &name, bool library, const QString &heroType);

// The art folders offered for the hero type ("FF" or anything else for the
// sequel), as they lie on this system.
QStringList artFolderCandidates(const QString &heroType);

// The settings key that remembers the art folder of the hero type.
QString artFolderKey(const QString &heroType);

} // namespace cw
