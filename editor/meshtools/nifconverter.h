#pragma once

#include "externalprogram.h"

#include <QString>

#include <functional>

namespace cw
{

// Converts a NIF model (and optionally its keyframes) for the other game with
// the external converter: the sources are moved to backups named "ff_" + base
// name, the converter writes the converted files under the sources' names,
// and the lighting program can then brighten the converted NIF in place.
class NifConverter
{
public:
    using Runner = std::function<ProgramResult(const ExternalCommand &)>;

    struct Request {
        QString nif;       // the NIF file to convert
        QString keyframes; // the keyframe file, may be empty
        bool lighting = false;
        QString programFolder; // where nifconvert.exe and changelighting.exe live
        QString wine;          // the wine program, empty when not installed
    };

    explicit NifConverter(Runner runner) : mRunner(std::move(runner)) {}

    // Runs the whole conversion. Returns false with errorString() set when it
    // could not be done; nothing is moved unless every check passed first.
    bool convert(const Request &request);

    QString errorString() const { return mError; }
    // After a conversion that succeeded: what it wrote and where the
    // originals are kept, in words.
    QString doneText() const { return mDone; }

    // "char.lod.nif" -> "char": the file name up to its first dot.
    static QString baseName(const QString &path);
    // The folder part of the path (before the last "\" or "/"), empty if none.
    static QString folderOf(const QString &path);
    // The backup name: folder + separator + "ff_" + base name + extension.
    static QString backupPath(const QString &path, const QString &extension);

    // Where the converter writes the converted NIF: folder + base name + ".nif".
    static QString convertedPath(const QString &nif);

    // The converter's arguments: the NIF backup and the NIF name to write,
    // then "-a", the keyframe backup and the keyframe name when there are
    // keyframes.
    static QStringList converterArguments(const QString &nif, const QString &keyframes);

private:
    bool moveFile(const QString &from, const QString &to);

    Runner mRunner;
    QString mError;
    QString mDone;
};

} // namespace cw
