#pragma once

#include <QString>

namespace cw
{

// Which game's model files a mesh install keeps, from the "GameForMesh"
// setting: "Freedom Force", "Install everything", anything else the sequel.
enum class MeshGame { FF, FFv3R, Everything };

MeshGame meshGameFromSetting(const QString &gameForMesh);

// Deletes the file when it exists, read-only files included.
void killNif(const QString &path);

// When both files exist, deletes the target and gives the source file the
// target's path; otherwise does nothing.
void replaceNif(const QString &source, const QString &target);

// Applies the file-name rules of `game` to the files of one folder, in the
// order the rules are listed. Names match without regard to case, as they do
// in the Windows folders the packages are made in.
void applyMeshFileRules(const QString &folder, MeshGame game);

// Applies the rules to every folder below `folder` (not to `folder` itself),
// depth first, sub-folders in name order.
void checkFolder(const QString &folder, MeshGame game);

} // namespace cw
