/*
 * Tests createExampleGames, which builds a Freedom Force and a Freedom Force vs the 3rd Reich
 * example game under one folder, plus a mesh package. Each game gets a data folder of databases,
 * two hero files and skinned art. The first test reads all of it back through the engine's, hero,
 * skin and archive readers. The others check that settings can be pointed at either game, that
 * refused folders are left exactly as they were, and that a read-only folder fails on POSIX. Each
 * test works inside its fixture's temporary folder, and entriesBelow snapshots trees so that
 * before and after can be compared.
 */
#include "archiveextractor.h"
#include "datfixture.h"
#include "enginedatabase.h"
#include "examplegames.h"
#include "exampleheroes.h"
#include "gamepath.h"
#include "skins.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

#ifndef _WIN32
#include <unistd.h>
#endif

using namespace cw;

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace
{

// Lists every file and folder under folder, hidden ones included, as sorted paths relative to it;
// e.g. a folder holding a/b.txt gives "a", "a/b.txt". Sorting makes two snapshots of an unchanged
// tree compare equal.
QStringList entriesBelow(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(folder).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

// A missing or unreadable file gives an empty array, so later contains() checks fail instead of
// the test stopping.
QByteArray slurp(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets a fresh temporary folder that is deleted with the fixture; target() only names
// the "examples" child and does not create it.
class ExampleGamesTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString target() const { return dir.filePath(QStringLiteral("examples")); }
};

// One run makes everything; the checks below read it back with the editor's
// and the engine's own readers.
TEST_F(ExampleGamesTest, MakesBothGameFoldersWithDatabasesHeroesSkinsAndPackage)
{
    ExampleGames games;
    QString error;
    ASSERT_TRUE(createExampleGames(target(), &games, &error)) << error.toStdString();
    EXPECT_EQ(games.folder, target());
    // The temporary folder must hold only "examples", so the build leaves nothing else beside its
    // result.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("examples")}); // no temporary folder left

    std::set<PowerShape> shapes;
    std::set<HeroType> types;
    // Both games go through the same checks; only the expected character record size and byte 18
    // depend on v3r.
    for (const ExampleGame *game : {&games.ff, &games.v3r}) {
        SCOPED_TRACE(game->root.toStdString());
        const bool v3r = game->type == HeroType::FFv3R;
        // The language file is found the way the send finds it.
        const QByteArray strings =
            slurp(resolveGamePath(game->dataFolder, QStringLiteral("lang\\english\\strings.txt")));
        EngineDatabase engine;
        QList<QByteArray> characterKeys;
        // Listing characters.dat must return 0, and it fills characterKeys with every record key
        // the engine sees.
        ASSERT_EQ(engine.list(QDir(game->dataFolder).filePath(QStringLiteral("characters.dat")),
                              &characterKeys),
                  0);

        const QStringList heroFiles =
            QDir(game->heroFolder).entryList({QStringLiteral("*.hero")}, QDir::Files);
        ASSERT_EQ(heroFiles.size(), 2);
        int powersInUse = 0;
        EXPECT_EQ(characterKeys.size(), 2);
        for (const QString &file : heroFiles) {
            HeroRecord hero;
            QByteArray tail;
            const HeroReadResult read =
                readHeroFile(QDir(game->heroFolder).filePath(file), hero, tail);
            ASSERT_TRUE(read.ok) << read.error.toStdString();
            EXPECT_EQ(read.type, game->type);
            types.insert(read.type);
            // Character keys are the Latin-1 hero name with spaces turned to underscores, e.g.
            // "Red Fox" gives "Red_Fox".
            const QByteArray key = hero.name().toLatin1().replace(' ', '_');
            EXPECT_TRUE(characterKeys.contains(key)) << key.constData();

            // The character record as the send lays it out for the game.
            const auto character = cw::testing::fetchRaw(
                QDir(game->dataFolder).filePath(QStringLiteral("characters.dat")), key);
            ASSERT_TRUE(character.has_value());
            // A v3r character record is 2040 bytes with 4 at byte 18; an FF record is 1020 bytes
            // with 3.
            EXPECT_EQ(character->size(), v3r ? 2040 : 1020);
            EXPECT_EQ(quint8(character->at(18)), v3r ? 4 : 3);
            EXPECT_TRUE(cw::testing::fetchRaw(
                QDir(game->dataFolder).filePath(QStringLiteral("objects.dat")), key));
            EXPECT_TRUE(cw::testing::fetchRaw(
                QDir(game->dataFolder).filePath(QStringLiteral("res.dat")), "animportrait_" + key));
            // strings.txt must hold the line "<name>_01, <name>" ending in CRLF.
            EXPECT_TRUE(strings.contains(hero.name().toLatin1() + "_01, " + hero.name().toLatin1() +
                                         "\r\n"));

            // Slots count from 1 up to PowerSlotCount inclusive; empty slots are skipped, so
            // powersInUse counts only stored powers and is later matched against the powers.dat
            // key count.
            for (int n = 1; n <= PowerSlotCount; ++n) {
                if (!hero.slotInUse(n))
                    continue;
                const PowerRecord power = hero.powerSlot(n);
                ++powersInUse;
                shapes.insert(powerShapeOf(power.kindCode(), power.subKindCode()));
                // A power's key is the hero's voice, one space, then the power name.
                const QByteArray powerKey =
                    hero.voice().toLatin1() + ' ' + power.powerName().toLatin1();
                const auto stored = cw::testing::fetchRaw(
                    QDir(game->dataFolder).filePath(QStringLiteral("powers.dat")), powerKey);
                ASSERT_TRUE(stored.has_value()) << powerKey.constData();
                EXPECT_EQ(stored->size(), 184);
                // Each stored power record is 184 bytes, and byte 132 must equal the hero's kind
                // code for that power.
                EXPECT_EQ(quint8(stored->at(132)), power.kindCode());
            }

            // Every skin's portrait converts through the preview's own reader.
            const QStringList skins = skinList(game->artFolder, hero.mesh());
            EXPECT_GE(skins.size(), 2) << "random and at least one skin";
            // skinList's first entry is the random choice, which has no portrait, so only the
            // entries after it are checked.
            for (const QString &skin : skins.mid(1)) {
                const QString portrait = portraitFile(game->artFolder, hero.mesh(), skin);
                ASSERT_FALSE(portrait.isEmpty()) << skin.toStdString();
                // Every conversion writes the same p.bmp, overwriting the one before.
                EXPECT_TRUE(convertPortraitToBmp(portrait, dir.filePath(QStringLiteral("p.bmp"))))
                    << portrait.toStdString();
            }
        }
        // Nothing but the heroes' records: one character, object and portrait
        // each, one record per power.
        const auto keys = [&](const char *name) {
            return cw::testing::keyCount(QDir(game->dataFolder).filePath(QLatin1String(name)));
        };
        EXPECT_EQ(keys("characters.dat"), 2);
        EXPECT_EQ(keys("objects.dat"), 2);
        EXPECT_EQ(keys("res.dat"), 2);
        // Equal counts mean the databases hold no records beyond the heroes' own.
        EXPECT_EQ(keys("powers.dat"), powersInUse);
    }
    // The two hero types and all nine power shapes must appear across both games together, not
    // within each game.
    EXPECT_EQ(types.size(), 2u);
    const std::set<PowerShape> all{
        PowerShape::Melee,         PowerShape::Beam,           PowerShape::Projectile,
        PowerShape::Cone,          PowerShape::Area,           PowerShape::Direct,
        PowerShape::ActiveDefense, PowerShape::PassiveDefense, PowerShape::Special};
    EXPECT_EQ(shapes, all);

    // Both kinds of portrait file are among the skins.
    const QStringList files = entriesBelow(games.folder);
    // filter matches substrings, so any path containing the name counts.
    EXPECT_FALSE(files.filter(QStringLiteral("portrait.tga")).isEmpty());
    EXPECT_FALSE(files.filter(QStringLiteral("portrait.dds")).isEmpty());

    // The mesh package unpacks with the installer's own extractor.
    ArchiveExtractor extractor;
    const QString unpacked = dir.filePath(QStringLiteral("unpacked"));
    QDir().mkpath(unpacked);
    // The package unpacks into its own folder, so the listing below holds only its entries.
    ASSERT_TRUE(extractor.extract(games.meshPackage, unpacked))
        << extractor.errorString().toStdString();
    const QStringList packed = entriesBelow(unpacked);
    for (const char *name : {"torchbearer/character.nif", "torchbearer/ff_character.nif",
                             "torchbearer/keyframes.kf", "torchbearer/skins/standard/portrait.tga"})
        EXPECT_TRUE(packed.contains(QLatin1String(name))) << name;
}

TEST_F(ExampleGamesTest, AnEmptyFolderIsUsedAndTheSettingsPointAtTheChosenGame)
{
    // An existing but empty target folder is accepted.
    QDir().mkpath(target());
    ExampleGames games;
    QString error;
    ASSERT_TRUE(createExampleGames(target(), &games, &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(games.v3r.heroFolder).isDir());

    Settings settings;
    // ffMeshPath and ffv3rMeshPath point at both games' art folders whichever game is chosen. The
    // second call moves datPath and gameForMesh over to FF.
    pointSettingsAt(games, HeroType::FFv3R, settings);
    EXPECT_EQ(settings.heroPath, games.v3r.heroFolder);
    EXPECT_EQ(settings.datPath, games.v3r.dataFolder);
    EXPECT_EQ(settings.meshInstall, games.v3r.meshFolder);
    EXPECT_EQ(settings.gameForMesh, QStringLiteral("Freedom Force vs The 3rd Reich"));
    EXPECT_EQ(settings.ffMeshPath, games.ff.artFolder);
    EXPECT_EQ(settings.ffv3rMeshPath, games.v3r.artFolder);
    pointSettingsAt(games, HeroType::FF, settings);
    EXPECT_EQ(settings.datPath, games.ff.dataFolder);
    EXPECT_EQ(settings.gameForMesh, QStringLiteral("Freedom Force"));
}

// Refusals leave the place exactly as it was.
TEST_F(ExampleGamesTest, RefusesNonEmptyFoldersFilesAndOverlongPaths)
{
    const QString game = dir.filePath(QStringLiteral("game"));
    // makeDatFolder fills Data, so game is a non-empty folder.
    QDir().mkpath(game + QStringLiteral("/Data"));
    cw::testing::makeDatFolder(game + QStringLiteral("/Data"));
    const QString hidden = dir.filePath(QStringLiteral("hidden"));
    QDir().mkpath(hidden);
    // hidden holds only a dot-file, so it must still count as not empty.
    QFile(hidden + QStringLiteral("/.keep")).open(QIODevice::WriteOnly);
    const QString file = dir.filePath(QStringLiteral("plain.txt"));
    QFile(file).open(QIODevice::WriteOnly);
    // One 200-character folder name followed by x must be refused as too long before anything is
    // created.
    const QString deep = dir.filePath(QString(200, QLatin1Char('d')) + QStringLiteral("/x"));

    const struct {
        QString folder;
        const char *says;
    } cases[] = {
        {game, "is not empty"}, {hidden, "is not empty"}, {file, "is a file"},
        {deep, "too long"},     {QString(), "No folder"},
    };
    // The snapshot is taken once; after every refusal the whole temporary tree must match it.
    const QStringList before = entriesBelow(dir.path());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        QString error;
        // A null games pointer is accepted, since only the error text is needed here.
        EXPECT_FALSE(createExampleGames(c.folder, nullptr, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.says))) << error.toStdString();
        EXPECT_EQ(entriesBelow(dir.path()), before);
    }
}

TEST_F(ExampleGamesTest, AReadOnlyFolderGivesAClearErrorAndNothingIsMade)
{
#ifdef _WIN32
    GTEST_SKIP() << "read-only folders are tested on POSIX systems";
#else
    // Permission bits do not stop root, so the test would not fail as expected.
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root: permissions do not stop root (the file-size fault "
                        "test covers a failure half-way)";
#endif
    const QString parent = dir.filePath(QStringLiteral("locked"));
    QDir().mkpath(parent + QStringLiteral("/empty"));
    QFile::setPermissions(parent + QStringLiteral("/empty"), QFile::ReadOwner | QFile::ExeOwner);
    QFile::setPermissions(parent, QFile::ReadOwner | QFile::ExeOwner);
    // One folder exists but cannot be written to, and the other cannot be created inside the
    // locked parent.
    for (const QString &folder :
         {parent + QStringLiteral("/empty"), parent + QStringLiteral("/new")}) {
        QString error;
        EXPECT_FALSE(createExampleGames(folder, nullptr, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // Neither "new" nor anything inside "empty" may remain.
    EXPECT_EQ(entriesBelow(parent), QStringList{QStringLiteral("empty")});
    // Write access is restored, parent first, so that QTemporaryDir can delete the tree; the
    // checks above are EXPECTs, so this still runs when they fail.
    QFile::setPermissions(parent, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(parent + QStringLiteral("/empty"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
