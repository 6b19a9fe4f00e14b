#include "meshfilerules.h"

#include "gamepath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace cw
{

namespace
{

struct FileRule {
    const char *target; // the name the game loads, or the name to delete
    const char *source; // nullptr: delete the target
};

constexpr FileRule ffRules[] = {
    {"ffv3r_character.nif", nullptr},    {"ffv3r_keyframes.kf", nullptr},
    {"ffv3r_head.nif", nullptr},         {"3rcharacter.nif", nullptr},
    {"character.kf", nullptr},           {"character.nif", "ff_character.nif"},
    {"keyframes.kf", "ff_keyframes.kf"}, {"head.nif", "ff_head.nif"},
};

constexpr FileRule v3rRules[] = {
    {"ff_character.nif", nullptr},
    {"ff_keyframes.kf", nullptr},
    {"ff_head.nif", nullptr},
    {"character.nif", "ffv3r_character.nif"},
    {"character.nif", "3rcharacter.nif"},
    {"keyframes.kf", "ffv3r_keyframes.kf"},
    {"keyframes.kf", "character.kf"},
    {"head.nif", "ffv3r_head.nif"},
};

// The file of `folder` named `name`, matched without regard to case when the
// exact name is missing, or an empty string.
QString findFile(const QString &folder, const QString &name)
{
    const QString path = resolveGamePath(folder, name);
    return QFileInfo(path).isFile() ? path : QString();
}

bool removeFile(const QString &path)
{
    QFile file(path);
    // Permissions of a link belong to what it points at: leave those alone.
    if (!QFileInfo(path).isSymLink())
        file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    return file.remove();
}

} // namespace

MeshGame meshGameFromSetting(const QString &gameForMesh)
{
    if (gameForMesh == QLatin1String("Freedom Force"))
        return MeshGame::FF;
    if (gameForMesh == QLatin1String("Install everything"))
        return MeshGame::Everything;
    return MeshGame::FFv3R;
}

void killNif(const QString &path)
{
    if (QFileInfo(path).isFile())
        removeFile(path);
}

void replaceNif(const QString &source, const QString &target)
{
    if (!QFileInfo(source).isFile() || !QFileInfo(target).isFile())
        return;
    if (removeFile(target))
        QFile::rename(source, target);
}

void applyMeshFileRules(const QString &folder, MeshGame game)
{
    if (game == MeshGame::Everything)
        return;
    for (const FileRule &rule : (game == MeshGame::FF ? ffRules : v3rRules)) {
        const QString target = findFile(folder, QString::fromLatin1(rule.target));
        if (!rule.source) {
            if (!target.isEmpty())
                killNif(target);
            continue;
        }
        const QString source = findFile(folder, QString::fromLatin1(rule.source));
        if (target.isEmpty() || source.isEmpty())
            continue;
        // The replaced file takes the name the game loads, in its usual case.
        if (removeFile(target))
            QFile::rename(source, joinPath(folder, QString::fromLatin1(rule.target)));
    }
}

void checkFolder(const QString &folder, MeshGame game)
{
    const QDir dir(folder);
    const QStringList subFolders = dir.entryList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    for (const QString &sub : subFolders) {
        const QString path = dir.filePath(sub);
        applyMeshFileRules(path, game);
        checkFolder(path, game);
    }
}

} // namespace cw
