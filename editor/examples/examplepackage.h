#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace cw
{

// One file of a package: its path inside the archive ("/" separated) and bytes.
struct PackageFile {
    QString path;
    QByteArray data;
};

// Writes a zip archive holding the files (their folders are implied by the
// paths). Returns false with `error` set when the archive cannot be written.
bool writeZipPackage(const QString &zipPath, const QList<PackageFile> &files, QString *error);

// The files of the example mesh package: one mesh folder `meshName` holding
// model files for both games under the names the install rules sort out
// (character.nif, ff_character.nif, ffv3r_character.nif, keyframes.kf, ...)
// and a skin with a portrait. The model files are short text placeholders that
// say so: they exercise the install's file-name rules, not the game's renderer.
QList<PackageFile> exampleMeshPackage(const QString &meshName);

} // namespace cw
