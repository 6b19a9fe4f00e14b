#include "datfolder.h"

#include "gamedatabase.h"
#include "gamepath.h"
#include "valueencodings.h"

#include <QDir>
#include <QFileInfo>

namespace cw
{

QString datFilePath(const QString &datFolder, DatFile file)
{
    static const char *const names[] = {"characters.dat", "powers.dat", "objects.dat", "res.dat"};
    return resolveGamePath(datFolder, QLatin1String(names[int(file)]));
}

QString datErrorMessage(int code, DatFile file)
{
    static const char *const names[] = {"CHARACTERS.DAT", "POWERS.DAT", "OBJECTS.DAT", "RES.DAT"};
    return QStringLiteral("ERROR: %1\r\nAccessing %2")
        .arg(code)
        .arg(QLatin1String(names[int(file)]));
}

QString libraryErrorMessage(const QString &reason)
{
    return QStringLiteral("The database library zelgdbm could not be loaded: ") + reason;
}

bool LanguageFile::open(const QString &datFolder, QString *error)
{
    const QString path = resolveGamePath(datFolder, QStringLiteral("Lang\\English\\strings.txt"));
    const QString folder = QFileInfo(path).absolutePath();
    mFile.setFileName(path);
    mFailed = false;
    if (!QDir().mkpath(folder) || !mFile.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (error)
            *error = QStringLiteral("The language file %1 could not be opened: %2")
                         .arg(QDir::toNativeSeparators(path),
                              mFile.errorString().isEmpty()
                                  ? QStringLiteral("the folder could not be created")
                                  : mFile.errorString());
        return false;
    }
    return true;
}

void LanguageFile::appendLine(const QByteArray &line)
{
    if (mFile.write(line + "\r\n") != line.size() + 2)
        mFailed = true;
}

void LanguageFile::appendHeroLines(const QByteArray &name)
{
    appendLine(name + "_01, " + name);
    appendLine(name + "_desc_01, " + name + " short description");
    appendLine(name + "_desc_02, " + name + " bio");
}

void LanguageFile::appendPowerLines(const QByteArray &prefix, const QByteArray &name)
{
    appendLine(prefix + ' ' + name + "_01, " + name);
    appendLine(prefix + ' ' + name + "_desc_01, " + name + " description");
}

bool LanguageFile::close(QString *error)
{
    bool ok = mFile.isOpen() && !mFailed;
    if (mFile.isOpen()) {
        ok = mFile.flush() && ok;
        mFile.close();
    }
    if (!ok && error)
        *error = QStringLiteral("The language file %1 could not be written: %2")
                     .arg(QDir::toNativeSeparators(mFile.fileName()), mFile.errorString());
    return ok;
}

} // namespace cw

namespace cw
{

bool startExport(GameDatabase &database, const QString &datFolder, LanguageFile &language,
                 QString *error)
{
    QString reason;
    if (!database.ensureAvailable(&reason)) {
        *error = libraryErrorMessage(reason);
        return false;
    }
    return language.open(datFolder, error);
}

QString pickupOrDefault(const QString &pickup)
{
    return leadingNumber(pickup) == 0 ? QStringLiteral("2.9") : pickup;
}

} // namespace cw
