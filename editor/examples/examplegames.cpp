/*
 * Builds example game folders for both games in a new or empty folder and points the editor's
 * settings at them. createExampleGames checks the target and the path length, makes any missing
 * parents, and builds the whole tree in a dot-named staging folder beside the target. It then
 * renames that folder into place, undoing the parents it made on failure. The build makes each
 * game's folders and four empty databases through the linked engine, saves each example hero,
 * reads it back and sends it into the databases, then draws its skins. Last come a mesh package
 * and an about file.
 */
#include "examplegames.h"

#include "enginedatabase.h"
#include "exampleheroes.h"
#include "examplepackage.h"
#include "examplepictures.h"
#include "gamepath.h"
#include "herorecord.h"
#include "pathutil.h"
#include "safefile.h"
#include "sendtodat.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace cw
{

namespace
{

// Each game's Data folder gets these four files, made empty before any hero is sent into them.
const char *const kDatabases[] = {"characters.dat", "powers.dat", "objects.dat", "res.dat"};
const QString kMeshPackageName = QStringLiteral("torchbearer");

// The database engine's path buffer.
constexpr qsizetype kMaxDatabasePathBytes = 254;

QString native(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

// The first game keeps heroes and art under Data; the second keeps them under Custom beside Data.
ExampleGame gameLayout(const QString &folder, HeroType type)
{
    ExampleGame game;
    game.type = type;
    const QDir base(folder);
    if (type == HeroType::FF) {
        game.root = base.filePath(QStringLiteral("Freedom Force"));
        game.dataFolder = game.root + QStringLiteral("/Data");
        game.heroFolder = game.dataFolder + QStringLiteral("/Heroes");
        game.artFolder = game.dataFolder + QStringLiteral("/Art");
        game.meshFolder = game.artFolder + QStringLiteral("/custom_characters");
    } else {
        game.root = base.filePath(QStringLiteral("Freedom Force vs the 3rd Reich"));
        game.dataFolder = game.root + QStringLiteral("/Data");
        game.heroFolder = game.root + QStringLiteral("/Custom/Heroes");
        game.artFolder = game.root + QStringLiteral("/Custom/Art");
        game.meshFolder = game.artFolder + QStringLiteral("/library/characters");
    }
    // All five paths leave cleaned and with the platform's separators.
    for (QString *path :
         {&game.root, &game.dataFolder, &game.heroFolder, &game.artFolder, &game.meshFolder})
        *path = native(*path);
    return game;
}

// Writes a whole file: written, flushed and synced before it gets its name.
bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // The parent folder is made first, so a file can be written at any depth of the tree.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("Cannot create the folder %1").arg(QFileInfo(path).absolutePath());
        return false;
    }
    const SafeWriteResult written = writeFileSafely(path, bytes);
    if (!written.ok)
        *error = QStringLiteral("Cannot write %1").arg(written.error);
    return written.ok;
}

bool makeFolders(const ExampleGame &game, QString *error)
{
    const QString lang = QDir(game.dataFolder).filePath(QStringLiteral("Lang/English"));
    for (const QString &folder : {game.heroFolder, game.meshFolder, lang}) {
        if (!QDir().mkpath(folder)) {
            *error = QStringLiteral("Cannot create the folder %1").arg(folder);
            return false;
        }
    }
    // An empty strings.txt is written so the language file exists before heroes are sent.
    return writeFile(QDir(lang).filePath(QStringLiteral("strings.txt")), QByteArray(), error);
}

bool makeDatabases(EngineDatabase &engine, const ExampleGame &game, QString *error)
{
    for (const char *name : kDatabases) {
        const QString path = QDir(game.dataFolder).filePath(QLatin1String(name));
        // Any nonzero engine code stops the build and is named in the message.
        const int result = engine.create(path);
        if (result != 0) {
            *error = QStringLiteral("Cannot make the database %1 (error %2)").arg(path).arg(result);
            return false;
        }
    }
    return true;
}

bool makeSkins(const ExampleGame &game, const ExampleHero &hero, QString *error)
{
    // Skin paths follow the hero's mesh folder: the record's mesh path without its last part,
    // written in backslash form and resolved under the art folder.
    const QString meshFolder = parentFolder(hero.record.mesh());
    for (const ExampleSkin &skin : hero.skins) {
        const Picture picture = drawPortrait(skin.background, skin.costume, skin.mask);
        // Each skin is written as DDS or TGA according to its own flag.
        const QString name =
            skin.dds ? QStringLiteral("portrait.dds") : QStringLiteral("portrait.tga");
        const QString path = resolveGamePath(
            game.artFolder, meshFolder + QStringLiteral("\\skins\\") + skin.name + '\\' + name);
        if (!writeFile(path, skin.dds ? ddsBytes(picture) : targaBytes(picture), error))
            return false;
    }
    return true;
}

// Saves the hero file, opens it again as the editor does, and sends the
// opened record into the game's databases and language file.
bool makeHero(EngineDatabase &engine, const ExampleGame &game, const ExampleHero &hero,
              QString *error)
{
    const QString path = QDir(game.heroFolder).filePath(hero.fileName());
    QByteArray tail(HeroRecord::TailSize, '\0');
    if (!writeHeroFile(path, hero.record, hero.type, tail, error, HeroWriteMode::Replace))
        return false;
    HeroRecord opened;
    // The record read back, not hero.record, is what gets sent, so the databases receive what the
    // editor would load from the file.
    const HeroReadResult read = readHeroFile(path, opened, tail);
    if (!read.ok) {
        *error = read.error;
        return false;
    }
    SendToDatRequest request;
    request.datFolder = game.dataFolder;
    request.dialogHeroName = opened.name();
    request.mainHeroName = opened.name();
    request.prefix = opened.voice(); // the power keys read "CE Rivet Punch"
    request.templateClass = QStringLiteral("GAME_OBJ_HERO");
    // The game variant is taken from the file as read back.
    request.v3r = read.type == HeroType::FFv3R;
    const SendToDatResult sent = sendHeroToDat(engine, opened, request);
    if (!sent.succeeded()) {
        *error = QStringLiteral("Cannot send %1 to the example databases: %2")
                     .arg(opened.name(), sent.message());
        return false;
    }
    // Skins come last, so a failed send leaves none drawn.
    return makeSkins(game, hero, error);
}

QByteArray aboutText(const ExampleGames &games)
{
    // Lines end in CR LF and the text is stored as Latin-1. The placeholders get the two game
    // folder names and the package path relative to the chosen folder.
    return QStringLiteral(
               "Example game folders made by Capework.\r\n\r\n"
               "They are laid out like an installation of Freedom Force (%1) and of\r\n"
               "Freedom Force vs the 3rd Reich (%2), so every part of the editor can be\r\n"
               "tried without the games: the Data folders hold the four databases with\r\n"
               "the example heroes already sent, Lang\\English\\strings.txt their lines,\r\n"
               "the hero folders the example heroes, the art folders their skins, and\r\n"
               "%3 is a mesh package to try Mesh Install on.\r\n\r\n"
               "These folders are not a game: nothing here is game data.\r\n")
        .arg(QFileInfo(games.ff.root).fileName(), QFileInfo(games.v3r.root).fileName(),
             QDir(games.folder).relativeFilePath(games.meshPackage))
        .toLatin1();
}

bool build(const QString &folder, QString *error)
{
    const ExampleGames games = exampleGamesLayout(folder);
    EngineDatabase engine;
    // Folders and databases for both games come before any hero, since each hero is sent into its
    // game's databases and language file.
    for (const ExampleGame *game : {&games.ff, &games.v3r}) {
        if (!makeFolders(*game, error) || !makeDatabases(engine, *game, error))
            return false;
    }
    for (const ExampleHero &hero : exampleHeroes()) {
        // games.game picks the layout that matches each hero's type.
        if (!makeHero(engine, games.game(hero.type), hero, error))
            return false;
    }
    QString zipError;
    // A failed mkpath leaves zipError empty, which picks the folder message over the zip writer's.
    if (!QDir().mkpath(QFileInfo(games.meshPackage).absolutePath()) ||
        !writeZipPackage(games.meshPackage, exampleMeshPackage(kMeshPackageName), &zipError)) {
        *error = zipError.isEmpty() ? QStringLiteral("Cannot create the folder %1")
                                          .arg(QFileInfo(games.meshPackage).absolutePath())
                                    : zipError;
        return false;
    }
    return writeFile(QDir(folder).filePath(QStringLiteral("About these folders.txt")),
                     aboutText(games), error);
}

bool isEmptyFolder(const QString &folder)
{
    // Hidden and system entries count, so a folder holding only those is not empty.
    return QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                QDir::System);
}

// Refusals before anything is made.
bool checkTarget(const QFileInfo &target, QString *error)
{
    const QString path = QDir::toNativeSeparators(target.absoluteFilePath());
    // A target that does not exist yet passes; the final rename creates it.
    if (!target.exists())
        return true;
    if (!target.isDir()) {
        *error = QStringLiteral("%1 is a file, not a folder: the example game folders need a new "
                                "or empty folder.")
                     .arg(path);
        return false;
    }
    if (!isEmptyFolder(target.absoluteFilePath())) {
        *error =
            QStringLiteral("The folder %1 is not empty. The example game folders are only made "
                           "in a new or empty folder, so that they never mix with a real game "
                           "folder.")
                .arg(path);
        return false;
    }
    if (!target.isWritable()) {
        *error = QStringLiteral("The folder %1 cannot be written (permission denied).").arg(path);
        return false;
    }
    return true;
}

} // namespace

ExampleGames exampleGamesLayout(const QString &folder)
{
    ExampleGames games;
    // The root is made absolute and native first, so every path derived from it is too.
    games.folder = native(QFileInfo(folder).absoluteFilePath());
    games.ff = gameLayout(games.folder, HeroType::FF);
    games.v3r = gameLayout(games.folder, HeroType::FFv3R);
    games.meshPackage = native(QDir(games.folder)
                                   .filePath(QStringLiteral("Mesh Packages/") + kMeshPackageName +
                                             QStringLiteral(".zip")));
    return games;
}

bool createExampleGames(const QString &folder, ExampleGames *made, QString *error)
{
    QString ignored;
    // A null error is pointed at a local string, so every step below can write to it.
    if (!error)
        error = &ignored;
    // Blank or all-space text is refused before any path work.
    if (folder.trimmed().isEmpty()) {
        *error = QStringLiteral("No folder given for the example game folders.");
        return false;
    }
    const QFileInfo target(QFileInfo(folder).absoluteFilePath());
    if (!checkTarget(target, error))
        return false;

    // The longest database path, in the temporary folder and in place.
    const QString stagingTemplate =
        QDir(target.absolutePath())
            .filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".partial-XXXXXX"));
    // The tree is built under the staging name and then renamed to the target, so the second
    // game's characters.dat, the longest database path here, is checked under both roots.
    for (const QString &root : {stagingTemplate, target.absoluteFilePath()}) {
        const QString characters = QDir(exampleGamesLayout(root).v3r.dataFolder)
                                       .filePath(QStringLiteral("characters.dat"));
        if (QFile::encodeName(characters).size() > kMaxDatabasePathBytes) {
            *error = QStringLiteral("The folder path %1 is too long: the game's databases are "
                                    "reached through paths of at most %2 bytes. Choose a shorter "
                                    "folder.")
                         .arg(QDir::toNativeSeparators(target.absoluteFilePath()))
                         .arg(kMaxDatabasePathBytes);
            return false;
        }
    }

    // Missing parent folders are made, and taken away again on failure (only
    // those made here).
    const QString parent = target.absolutePath();
    QStringList madeFolders; // deepest first
    // Walks up from the parent, collecting each missing folder deepest first, until it reaches one
    // that exists.
    for (QString up = parent; !QFileInfo::exists(up); up = QFileInfo(up).absolutePath()) {
        madeFolders.append(up);
        // A root's parent is itself, so stopping there ends the walk even when the root is
        // missing.
        if (QFileInfo(up).absolutePath() == up)
            break;
    }
    // mkpath makes the whole chain; nothing is made when the parent already exists.
    if (!madeFolders.isEmpty() && !QDir().mkpath(parent)) {
        *error =
            QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(parent));
        return false;
    }
    // Removes the collected folders deepest first; rmdir only takes away empty folders, so a
    // folder that gained content stays.
    auto undoParent = [&]() {
        for (const QString &made : madeFolders)
            QDir().rmdir(made);
    };

    // The staging folder sits beside the target under a dot-prefixed name, so the final move is a
    // rename within one parent folder.
    QTemporaryDir staging(stagingTemplate);
    if (!staging.isValid()) {
        *error = QStringLiteral("Cannot create a folder in %1: %2")
                     .arg(QDir::toNativeSeparators(parent), staging.errorString());
        undoParent();
        return false;
    }
    // A failed build's message names the staging path; it is rewritten to the target path before
    // the staging tree is deleted.
    if (!build(staging.path(), error)) {
        // Name the place the user asked for, not the temporary folder.
        error->replace(QDir::toNativeSeparators(staging.path()),
                       QDir::toNativeSeparators(target.absoluteFilePath()));
        staging.remove();
        undoParent();
        return false;
    }

    // Into place: an empty target folder gives way to the finished tree.
    const bool targetExisted = target.exists();
    // An existing target was checked empty and is removed so the rename can take its name. Its
    // parent existed, so no parent folders were made and none are undone here.
    if (targetExisted && !QDir().rmdir(target.absoluteFilePath())) {
        *error = QStringLiteral("Cannot replace the empty folder %1")
                     .arg(QDir::toNativeSeparators(target.absoluteFilePath()));
        staging.remove();
        return false;
    }
    if (!QDir().rename(staging.path(), target.absoluteFilePath())) {
        *error = QStringLiteral("Cannot move the example game folders into %1")
                     .arg(QDir::toNativeSeparators(target.absoluteFilePath()));
        staging.remove();
        // The empty target folder removed above is made again.
        if (targetExisted)
            QDir().mkdir(target.absoluteFilePath());
        undoParent();
        return false;
    }
    // The tree now lives under the target's name; auto-removal is switched off so destroying
    // staging leaves it alone.
    staging.setAutoRemove(false);
    // The folder made by QTemporaryDir gets read, write and search for the owner, and read and
    // search for group and others.
    QFile::setPermissions(target.absoluteFilePath(), QFile::ReadOwner | QFile::WriteOwner |
                                                         QFile::ExeOwner | QFile::ReadGroup |
                                                         QFile::ExeGroup | QFile::ReadOther |
                                                         QFile::ExeOther);
    // The paths are computed for the final place, not the staging folder.
    if (made)
        *made = exampleGamesLayout(target.absoluteFilePath());
    return true;
}

void pointSettingsAt(const ExampleGames &games, HeroType type, Settings &settings)
{
    const ExampleGame &game = games.game(type);
    // Hero, database and mesh settings follow the chosen game, while both games' art folders are
    // set whatever the type.
    settings.heroPath = game.heroFolder;
    settings.datPath = game.dataFolder;
    settings.nifConvert = game.meshFolder;
    settings.meshInstall = game.meshFolder;
    settings.gameForMesh = type == HeroType::FF ? QStringLiteral("Freedom Force")
                                                : QStringLiteral("Freedom Force vs The 3rd Reich");
    settings.ffMeshPath = games.ff.artFolder;
    settings.ffv3rMeshPath = games.v3r.artFolder;
}

} // namespace cw
