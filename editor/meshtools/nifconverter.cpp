/*
 * Converts a NIF model by moving each source to an "ff_" backup and running nifconvert.exe. The
 * converter reads the backups and writes new files under the base names beside them. An optional
 * changelighting.exe run then brightens the converted NIF. The static path helpers accept both
 * separators and work on trimmed text. convert() validates the input and builds every command
 * before it moves any file. If it fails after moving, it tries to put the originals back. mError
 * and mDone are cleared at each call, so they describe only the latest run.
 */
#include "nifconverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace cw
{

namespace
{

qsizetype lastSeparator(const QString &path)
{
    // Whichever separator comes later wins; -1 when neither occurs. Example: "C:\a/b\c.nif" gives
    // 6.
    return qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString NifConverter::baseName(const QString &path)
{
    const QString trimmed = path.trimmed();
    // With no separator, -1 + 1 = 0 keeps the whole string.
    const QString name = trimmed.mid(lastSeparator(trimmed) + 1);
    // Everything before the first dot: "C:\m\char.lod.nif" gives "char", and ".nif" gives "",
    // which convert() rejects.
    return name.section(QLatin1Char('.'), 0, 0);
}

QString NifConverter::folderOf(const QString &path)
{
    const QString trimmed = path.trimmed();
    const qsizetype separator = lastSeparator(trimmed);
    // "hero.nif" gives "", and "C:\m\hero.nif" gives "C:\m".
    return separator < 0 ? QString() : trimmed.left(separator);
}

QString NifConverter::backupPath(const QString &path, const QString &extension)
{
    const QString trimmed = path.trimmed();
    const qsizetype separator = lastSeparator(trimmed);
    // Empty without a folder part; convert() has already rejected such paths before it asks.
    if (separator < 0)
        return QString();
    // "C:\m\Hero.NIF" with ".nif" gives "C:\m\ff_Hero.nif".
    return trimmed.left(separator + 1) + QStringLiteral("ff_") + baseName(trimmed) + extension;
}

QString NifConverter::convertedPath(const QString &nif)
{
    const QString trimmed = nif.trimmed();
    // "C:\m\Hero.lod.NIF" gives "C:\m\Hero.nif", which differs from the source path.
    return trimmed.left(lastSeparator(trimmed) + 1) + baseName(trimmed) + QStringLiteral(".nif");
}

QStringList NifConverter::converterArguments(const QString &nif, const QString &keyframes)
{
    // The backup is passed as a full path and the output as a bare file name without a folder.
    QStringList arguments{backupPath(nif, QStringLiteral(".nif")),
                          baseName(nif) + QStringLiteral(".nif")};
    if (!keyframes.isEmpty()) {
        arguments << QStringLiteral("-a") << backupPath(keyframes, QStringLiteral(".kf"))
                  << baseName(keyframes) + QStringLiteral(".kf");
    }
    return arguments;
}

bool NifConverter::moveFile(const QString &from, const QString &to)
{
    // QFile::rename does not overwrite, so an existing target is made writable and deleted first.
    if (QFileInfo::exists(to)) {
        QFile old(to);
        old.setPermissions(old.permissions() | QFileDevice::WriteOwner);
        if (!old.remove()) {
            mError =
                QStringLiteral("%1 could not be deleted: %2").arg(native(to), old.errorString());
            return false;
        }
    }
    QFile file(from);
    if (!file.rename(to)) {
        mError = QStringLiteral("%1 could not be renamed to %2: %3")
                     .arg(native(from), native(to), file.errorString());
        return false;
    }
    return true;
}

bool NifConverter::convert(const Request &request)
{
    // A failure must not leave the done text of an earlier run.
    mError.clear();
    mDone.clear();
    const QString nif = request.nif.trimmed();
    const QString keyframes = request.keyframes.trimmed();

    // Every check comes before the first file is moved.
    if (nif.isEmpty()) {
        mError = QStringLiteral("Choose the NIF file to convert.");
        return false;
    }
    // A bare file name is rejected even if it exists, because the backup and working folder both
    // need a folder part.
    if (folderOf(nif).isEmpty() || !QFileInfo(nif).isFile()) {
        mError = QStringLiteral("The NIF file %1 does not exist.").arg(native(nif));
        return false;
    }
    if (baseName(nif).isEmpty()) {
        mError =
            QStringLiteral("The NIF file %1 has no name before its extension.").arg(native(nif));
        return false;
    }
    if (!keyframes.isEmpty()) {
        if (folderOf(keyframes).isEmpty() || !QFileInfo(keyframes).isFile()) {
            mError = QStringLiteral("The keyframe file %1 does not exist.").arg(native(keyframes));
            return false;
        }
        if (baseName(keyframes).isEmpty()) {
            mError = QStringLiteral("The keyframe file %1 has no name before its extension.")
                         .arg(native(keyframes));
            return false;
        }
    }
    // An empty programFolder makes QDir use the current directory.
    const QDir programs(request.programFolder);
    const QString workingFolder = folderOf(nif);
    QString error;
    const ExternalCommand converter =
        commandForProgram(programs.filePath(QStringLiteral("nifconvert.exe")),
                          converterArguments(nif, keyframes), workingFolder, request.wine, &error);
    // An empty program marks a command that could not be built; error then holds the reason.
    if (converter.program.isEmpty()) {
        mError = error;
        return false;
    }
    // The converter writes base name + ".nif" beside the sources; that is the
    // file the lighting program brightens. It is the source path itself
    // unless the name has further dots or an upper-case extension.
    const QString converted = convertedPath(nif);
    // Stays default-constructed and unused when lighting is off.
    ExternalCommand lighting;
    if (request.lighting) {
        lighting = commandForProgram(programs.filePath(QStringLiteral("changelighting.exe")),
                                     QStringList{converted}, workingFolder, request.wine, &error);
        if (lighting.program.isEmpty()) {
            mError = error;
            return false;
        }
    }

    const QString nifBackup = backupPath(nif, QStringLiteral(".nif"));
    const QString keyframeBackup =
        keyframes.isEmpty() ? QString() : backupPath(keyframes, QStringLiteral(".kf"));
    // If this move fails, nothing has moved yet, and moveFile has set mError.
    if (!moveFile(nif, nifBackup))
        return false;
    if (!keyframes.isEmpty() && !moveFile(keyframes, keyframeBackup)) {
        // Undoes the NIF move so both sources keep their names; mError already holds the keyframe
        // reason.
        QFile::rename(nifBackup, nif);
        return false;
    }

    const ProgramResult run = mRunner(converter);
    if (!run.started || !QFileInfo::exists(converted)) {
        // Without a converted NIF the user would be left with only the
        // backups: put the sources back under their own names.
        QFile::rename(nifBackup, nif);
        // The keyframe backup goes back only if nothing now holds the original name, because
        // rename would fail over a file the converter wrote.
        if (!keyframes.isEmpty() && !QFileInfo::exists(keyframes))
            QFile::rename(keyframeBackup, keyframes);
        mError = run.started
                     ? QStringLiteral(
                           "nifconvert.exe did not write %1; the original files were put back.")
                           .arg(native(converted))
                     : QStringLiteral("nifconvert.exe could not be started: %1").arg(run.errorText);
        return false;
    }

    // Reached only when the converted NIF exists; both backups stay in place.
    if (run.crashed) {
        // Cancelled or crashed half way: what it left is no finished model,
        // so it is not brightened and the run is not reported as done.
        mError = QStringLiteral("nifconvert.exe did not finish; %1 may be incomplete. The "
                                "original is kept as %2.")
                     .arg(native(converted), native(nifBackup));
        return false;
    }

    if (request.lighting) {
        const ProgramResult lit = mRunner(lighting);
        // Only a failure to start counts as an error here; the lighting program's exit is not
        // inspected.
        if (!lit.started) {
            mError =
                QStringLiteral("changelighting.exe could not be started: %1").arg(lit.errorText);
            return false;
        }
    }
    // For example: "Written: C:\m\Hero.nif", then "The original is kept as C:\m\ff_Hero.nif." with
    // the keyframe names added when present.
    mDone =
        QStringLiteral("The NIF conversion has finished.\n\nWritten: %1").arg(native(converted));
    if (!keyframes.isEmpty())
        mDone += QStringLiteral("\nWritten: %1").arg(native(keyframes));
    mDone += QStringLiteral("\nThe original is kept as %1").arg(native(nifBackup));
    if (!keyframes.isEmpty())
        mDone += QStringLiteral(" and %1").arg(native(keyframeBackup));
    mDone += QLatin1Char('.');
    if (request.lighting)
        mDone += QStringLiteral("\nThe lighting of %1 was changed.").arg(native(converted));
    return true;
}

} // namespace cw
