#pragma once

#include <QString>
#include <QStringList>

namespace cw
{

// Skins and the portrait preview. The art folder is a native folder; the mesh
// is the game-relative path the hero record holds
// ("library\characters\ace\character.nif"). Lookups below the art folder
// ignore case where the exact name is missing.

// "random", then the skins of the mesh: the entries of
// <art>\<mesh folder>\skins whose names hold no ".", in name order (hidden
// entries left out). Only "random" when the folder is missing.
QStringList skinList(const QString &artFolder, const QString &mesh);

// <art>\<mesh folder>\skins\<skin trimmed>\portrait.tga, or the .dds file
// when there is no .tga; empty when neither exists or an argument is empty.
QString portraitFile(const QString &artFolder, const QString &mesh, const QString &skin);

// A mesh text holding "library" (exact case) after its first character is
// cut to start there: "C:\Art\library\characters\ace\character.nif" becomes
// "library\characters\ace\character.nif". Anything else is returned as is.
QString cleanMeshPath(const QString &mesh);

// Loads a TARGA or DDS picture (chosen by the name's last three characters)
// and saves it as a Windows bitmap at `bmpPath`. False when the picture
// cannot be read or the bitmap cannot be written.
bool convertPortraitToBmp(const QString &imagePath, const QString &bmpPath);

// Finds the portrait of the skin and converts it to `bmpPath`. Returns
// `bmpPath` when there is a picture to show, an empty string when the
// default "NONE" picture is to be shown instead.
QString preparePortrait(const QString &artFolder, const QString &mesh, const QString &skin,
                        const QString &bmpPath);

} // namespace cw
