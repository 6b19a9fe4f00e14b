/*
 * Tests the skin helpers (skinList, portraitFile, cleanMeshPath, preparePortrait,
 * convertPortraitToBmp) and the mesh-list helpers (customMeshes, libraryMeshes, meshPathFor, the
 * art-folder functions). Folders are built in temporary directories. Mesh paths use the game's
 * backslash form relative to the art folder, and the tests show them resolved on disk without
 * regard to case. Portraits are written and read back with FreeImage so the BMP result can be
 * checked for size and colour.
 */
#include "meshlist.h"
#include "skins.h"
#include "testarchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <FreeImage.h>
#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace
{

// A mesh path in the game's backslash form, relative to the art folder.
const QString aceMesh = "library\\characters\\ace\\character.nif";

// A small TARGA picture made with FreeImage itself.
bool writeTarga(const QString &path, int width, int height)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A 24-bit picture filled with red; RGBQUAD stores blue, green, red, then a reserved byte.
    FIBITMAP *bitmap = FreeImage_Allocate(width, height, 24);
    RGBQUAD red{0, 0, 255, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            FreeImage_SetPixelColor(bitmap, x, y, &red);
    // encodeName gives the local 8-bit file name that FreeImage's char* functions take.
    const bool ok = FreeImage_Save(FIF_TARGA, bitmap, QFile::encodeName(path).constData(), 0);
    FreeImage_Unload(bitmap);
    return ok;
}

TEST(Skins, SkinListHoldsRandomAndTheSkinFolders)
{
    QTemporaryDir dir;
    const QString art = dir.path();
    QDir().mkpath(art + "/library/characters/ace/skins/red");
    QDir().mkpath(art + "/library/characters/ace/skins/blue");
    QDir().mkpath(art + "/library/characters/ace/skins/.hidden");
    writeFile(art + "/library/characters/ace/skins/readme.txt", "x");
    QTemporaryDir otherCase;
    QDir().mkpath(otherCase.path() + "/Library/Characters/Bob/Skins/green");

    // "random" always comes first, then the skin folders sorted; the hidden folder and the loose
    // file are left out.
    EXPECT_EQ(skinList(art, aceMesh), QStringList({"random", "blue", "red"}));
    // The folders on disk are capitalised differently from the mesh path and are still found.
    EXPECT_EQ(skinList(otherCase.path(), "library\\characters\\bob\\character.nif"),
              QStringList({"random", "green"}));
    // A missing mesh folder, an empty art folder or an empty mesh path all leave only "random".
    EXPECT_EQ(skinList(art, "library\\characters\\nobody\\character.nif"), QStringList{"random"});
    EXPECT_EQ(skinList(QString(), aceMesh), QStringList{"random"});
    EXPECT_EQ(skinList(art, QString()), QStringList{"random"});
}

TEST(Skins, PortraitFilePrefersTargaThenDds)
{
    QTemporaryDir dir;
    const QString skins = dir.path() + "/library/characters/ace/skins";
    writeFile(skins + "/red/portrait.tga", "t");
    writeFile(skins + "/red/portrait.dds", "d");
    writeFile(skins + "/blue/portrait.dds", "d");
    writeFile(skins + "/Green/PORTRAIT.TGA", "t");
    // The skin name is trimmed. A TARGA beats a DDS in the same folder, and a case-insensitive
    // match returns the path as spelled on disk. "random" and a blank name give no portrait.
    EXPECT_EQ(portraitFile(dir.path(), aceMesh, "red   "), skins + "/red/portrait.tga");
    EXPECT_EQ(portraitFile(dir.path(), aceMesh, "blue"), skins + "/blue/portrait.dds");
    EXPECT_EQ(portraitFile(dir.path(), aceMesh, "green"), skins + "/Green/PORTRAIT.TGA");
    EXPECT_EQ(portraitFile(dir.path(), aceMesh, "random"), QString());
    EXPECT_EQ(portraitFile(dir.path(), aceMesh, "  "), QString());
    EXPECT_EQ(portraitFile(QString(), aceMesh, "red"), QString());
}

TEST(Skins, MeshCleanUpStartsAtLibrary)
{
    // Everything from "library" onward is kept, with either separator. A relative path that
    // already starts there, or that has no library folder, comes back as given.
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"X:\\Art\\library\\characters\\ace\\character.nif",
         "library\\characters\\ace\\character.nif"},
        {"/home/u/Art/library/characters/ace/character.nif",
         "library/characters/ace/character.nif"},
        {"library\\characters\\ace\\character.nif", "library\\characters\\ace\\character.nif"},
        {"Library\\characters\\ace\\character.nif", "Library\\characters\\ace\\character.nif"},
        {"custom_characters\\ace\\character.nif", "custom_characters\\ace\\character.nif"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cleanMeshPath(c.in), QString(c.out)) << c.in;
}

TEST(Skins, PortraitIsConvertedToABitmapOrNothingIsShown)
{
    QTemporaryDir dir;
    const QString skins = dir.path() + "/library/characters/ace/skins";
    // Width and height differ, so a swap would show in the check below.
    ASSERT_TRUE(writeTarga(skins + "/red/portrait.tga", 64, 128));
    writeFile(skins + "/broken/portrait.tga", "not a picture");
    const QString bmp = dir.filePath("portrait.bmp");

    // On success the BMP path is returned; reloading checks the size, one red pixel and the "BM"
    // signature.
    EXPECT_EQ(preparePortrait(dir.path(), aceMesh, "red", bmp), bmp);
    FIBITMAP *loaded = FreeImage_Load(FIF_BMP, QFile::encodeName(bmp).constData(), 0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(loaded), 64u);
    EXPECT_EQ(FreeImage_GetHeight(loaded), 128u);
    RGBQUAD pixel;
    FreeImage_GetPixelColor(loaded, 3, 3, &pixel);
    EXPECT_EQ(pixel.rgbRed, 255);
    FreeImage_Unload(loaded);
    EXPECT_TRUE(readAll(bmp).startsWith("BM"));

    // An unreadable picture and "random" both give an empty result, so no portrait is shown.
    EXPECT_EQ(preparePortrait(dir.path(), aceMesh, "broken", bmp), QString());
    EXPECT_EQ(preparePortrait(dir.path(), aceMesh, "random", bmp), QString());
    // A missing output folder makes the conversion fail; it does not create folders.
    EXPECT_FALSE(
        convertPortraitToBmp(skins + "/red/portrait.tga", dir.filePath("no/such/folder/p.bmp")));
}

TEST(MeshList, ListsFolderNamesWithoutDots)
{
    QTemporaryDir dir;
    const QString art = dir.path();
    writeFile(art + "/custom_characters/ace/character.nif", "n");
    writeFile(art + "/custom_characters/notes.txt", "n");
    QDir().mkpath(art + "/custom_characters/zed");
    QDir().mkpath(art + "/custom_characters/Bob");
    QDir().mkpath(art + "/Library/characters/minuteman");
    QDir().mkpath(art + "/Library/characters/alchemiss");

    // Only folders are listed, sorted without regard to case; the loose file is left out. A
    // missing or empty art folder gives an empty list.
    EXPECT_EQ(customMeshes(art), QStringList({"ace", "Bob", "zed"}));
    EXPECT_EQ(libraryMeshes(art), QStringList({"alchemiss", "minuteman"}));
    EXPECT_TRUE(customMeshes(art + "/nowhere").isEmpty());
    EXPECT_TRUE(libraryMeshes(QString()).isEmpty());
}

TEST(MeshList, MeshPathsPerGame)
{
    const struct {
        bool library;
        const char *heroType;
        const char *path;
    } cases[] = {
        {false, "FF", "custom_characters\\ace\\character.nif"},
        {false, "FFv3R", "library\\characters\\ace\\character.nif"},
        {false, "ff", "custom_characters\\ace\\character.nif"},
        {true, "FF", "library\\characters\\ace\\character.nif"},
        {true, "FFv3R", "library\\characters\\ace\\character.nif"},
    };
    // Custom meshes use custom_characters only for FF, matched without case as "ff" shows; FFv3R
    // and library meshes always use library\characters.
    for (const auto &c : cases)
        EXPECT_EQ(meshPathFor("ace", c.library, c.heroType), QString(c.path)) << c.heroType;

    // An unknown hero type falls back to the FFv3R key.
    EXPECT_EQ(artFolderCandidates("FF").size(), 4);
    EXPECT_EQ(artFolderCandidates("FFv3R").size(), 3);
    EXPECT_TRUE(artFolderCandidates("FF").first().contains("Freedom Force"));
    EXPECT_EQ(artFolderKey("FF"), QString("FFMeshPath"));
    EXPECT_EQ(artFolderKey("FFv3R"), QString("FFv3RMeshPath"));
    EXPECT_EQ(artFolderKey("x"), QString("FFv3RMeshPath"));
}

} // namespace
