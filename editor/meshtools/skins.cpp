/*
 * Finds the skins and portraits of a mesh under an art folder and converts a portrait to BMP with
 * FreeImage. skinsFolder takes the folder part of the mesh path, appends "\skins", and resolves it
 * under the art folder. skinList and portraitFile both build on that folder. preparePortrait
 * chains the portrait lookup and the conversion, returning bmpPath only when both succeed.
 */
#include "skins.h"

#include "gamepath.h"
#include "meshlist.h"
#include "pathutil.h"
#include "safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <FreeImage.h>

namespace cw
{

namespace
{

// The skins folder of the mesh below the art folder, or "" without either.
QString skinsFolder(const QString &artFolder, const QString &mesh)
{
    if (artFolder.trimmed().isEmpty() || mesh.trimmed().isEmpty())
        return QString();
    QString gamePath = mesh;
    // Forward slashes become backslashes so parentFolder sees one kind of separator.
    gamePath.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QString meshFolder = parentFolder(gamePath);
    return resolveGamePath(artFolder, meshFolder + QStringLiteral("\\skins"));
}

} // namespace

QStringList skinList(const QString &artFolder, const QString &mesh)
{
    const QString folder = skinsFolder(artFolder, mesh);
    // "random" always comes first, even when no skins folder exists: skins A and B give ["random",
    // "A", "B"].
    return QStringList{QStringLiteral("random")} +
           (folder.isEmpty() ? QStringList() : namesWithoutDot(folder));
}

QString portraitFile(const QString &artFolder, const QString &mesh, const QString &skin)
{
    const QString folder = skinsFolder(artFolder, mesh);
    const QString name = skin.trimmed();
    if (folder.isEmpty() || name.isEmpty())
        return QString();
    // A TGA portrait is preferred over a DDS one when both exist.
    for (const char *extension : {"tga", "dds"}) {
        const QString path = resolveGamePath(folder, name + QStringLiteral("\\portrait.") +
                                                         QString::fromLatin1(extension));
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

QString cleanMeshPath(const QString &mesh)
{
    // "C:\Art\library\characters\x\character.nif" becomes "library\characters\x\character.nif".
    // The text is unchanged when "library" is absent or already at the start; the search is
    // case-sensitive.
    const qsizetype at = mesh.indexOf(QLatin1String("library"));
    return at > 0 ? mesh.mid(at) : mesh;
}

bool convertPortraitToBmp(const QString &imagePath, const QString &bmpPath)
{
    // Chosen from the last three characters, ignoring case; every other extension is read as TGA.
    const FREE_IMAGE_FORMAT format =
        imagePath.right(3).compare(QLatin1String("dds"), Qt::CaseInsensitive) == 0 ? FIF_DDS
                                                                                   : FIF_TARGA;
    FIBITMAP *bitmap = FreeImage_Load(format, QFile::encodeName(imagePath).constData(), 0);
    if (!bitmap)
        return false;
    // Encoded in memory, then written by the safe rule: a failed write never
    // leaves a torn picture behind.
    FIMEMORY *memory = FreeImage_OpenMemory();
    BYTE *data = nullptr;
    DWORD size = 0;
    // Each step runs only if the previous one succeeded. data points into the memory stream's
    // buffer, so the write must happen before CloseMemory.
    const bool encoded = memory && FreeImage_SaveToMemory(FIF_BMP, bitmap, memory, 0) &&
                         FreeImage_AcquireMemory(memory, &data, &size);
    const bool saved =
        encoded &&
        writeFileSafely(bmpPath, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)))
            .ok;
    // Both the stream and the bitmap are released on every path once the bitmap has loaded.
    if (memory)
        FreeImage_CloseMemory(memory);
    FreeImage_Unload(bitmap);
    return saved;
}

QString preparePortrait(const QString &artFolder, const QString &mesh, const QString &skin,
                        const QString &bmpPath)
{
    const QString image = portraitFile(artFolder, mesh, skin);
    if (image.isEmpty() || !convertPortraitToBmp(image, bmpPath))
        return QString();
    return bmpPath;
}

} // namespace cw
