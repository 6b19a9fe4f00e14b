/*
 * Lists the mesh folders of an art folder and builds the strings the mesh chooser stores.
 * meshNames resolves a game-relative folder under the art folder and keeps only dot-free entry
 * names, so mesh folders stay and files drop out. meshPathFor, artFolderCandidates and
 * artFolderKey choose by hero type. Only the exact, case-sensitive "FF" selects the first game;
 * every other value, even an empty one, selects the sequel's choices.
 */
#include "meshlist.h"

#include "gamepath.h"
#include "settings.h"

#include <QDir>
#include <QFileInfo>

namespace cw
{

QStringList namesWithoutDot(const QString &folder)
{
    // A missing path or a plain file gives an empty list rather than an error.
    if (!QFileInfo(folder).isDir())
        return QStringList();
    QStringList names;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                                       QDir::Name | QDir::IgnoreCase);
    for (const QString &entry : entries) {
        // A name with a dot is taken as a file and skipped: "Hero" is kept, while "readme.txt" and
        // a folder named "a.b" are dropped.
        if (!entry.contains(QLatin1Char('.')))
            names << entry;
    }
    return names;
}

QStringList meshNames(const QString &artFolder, const QString &gameFolder)
{
    // A blank or whitespace-only art folder gives an empty list before any path is resolved.
    if (artFolder.trimmed().isEmpty())
        return QStringList();
    return namesWithoutDot(resolveGamePath(artFolder, gameFolder));
}

QStringList customMeshes(const QString &artFolder)
{
    return meshNames(artFolder, QStringLiteral("custom_characters"));
}

QStringList libraryMeshes(const QString &artFolder)
{
    return meshNames(artFolder, QStringLiteral("library\\characters"));
}

QString meshPathFor(const QString &name, bool library, const QString &heroType)
{
    // Example: name "Minute", library false, type "FFv3R" gives
    // "library\characters\Minute\character.nif"; the same with type "FF" gives
    // "custom_characters\Minute\character.nif".
    const bool libraryPrefix = library || heroType == QLatin1String("FFv3R");
    return (libraryPrefix ? QStringLiteral("library\\characters\\")
                          : QStringLiteral("custom_characters\\")) +
           name + QStringLiteral("\\character.nif");
}

QStringList artFolderCandidates(const QString &heroType)
{
    static const char *const ff[] = {
        "C:\\GOG Games\\Freedom Force\\Data\\Art",
        "C:\\Program Files (x86)\\Steam\\SteamApps\\common\\Freedom Force\\Data\\Art",
        "C:\\Program Files (x86)\\Irrational Games\\Freedom Force\\Data\\Art",
        "C:\\Program Files\\Irrational Games\\Freedom Force\\Data\\Art",
    };
    static const char *const v3r[] = {
        "C:\\GOG Games\\Freedom Force vs The 3rd Reich\\Custom\\Art",
        "C:\\Program Files (x86)\\Irrational Games\\Freedom Force vs The 3rd Reich\\Custom\\Art",
        "C:\\Program Files\\Irrational Games\\Freedom Force vs The 3rd Reich\\Custom\\Art",
    };
    QStringList folders;
    // The list keeps the order of the fixed table it came from.
    if (heroType == QLatin1String("FF")) {
        for (const char *path : ff)
            folders << localInstallPath(QString::fromLatin1(path));
    } else {
        for (const char *path : v3r)
            folders << localInstallPath(QString::fromLatin1(path));
    }
    return folders;
}

QString artFolderKey(const QString &heroType)
{
    return heroType == QLatin1String("FF") ? QStringLiteral("FFMeshPath")
                                           : QStringLiteral("FFv3RMeshPath");
}

} // namespace cw
