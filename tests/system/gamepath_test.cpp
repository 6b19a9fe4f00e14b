/*
 * Checks resolveGamePath, which maps a backslash or slash path onto existing entries under a base.
 * It matches each component without regard to case and prefers an exact name. Once a component
 * matches nothing, the rest is kept as given. It also checks joinPath and toSlashes, building real
 * trees in a temporary directory.
 */
#include "gamepath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cw;

namespace
{

// Creates the parent directories and an empty file at the path.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(GamePath, MatchesMissingComponentsWithoutRegardToCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString base = dir.path();
    touch(base + "/Data/Art/Library/Characters/Hero/Hero.NIF");

    EXPECT_EQ(resolveGamePath(base, "data\\art\\library\\characters\\hero\\hero.nif"),
              base + "/Data/Art/Library/Characters/Hero/Hero.NIF");
    EXPECT_EQ(resolveGamePath(base + "/", "Data/Art"), base + "/Data/Art");
    // Components after the first one that matches nothing are kept as given.
    EXPECT_EQ(resolveGamePath(base, "data\\ART\\missing\\Sub\\x.nif"),
              base + "/Data/Art/missing/Sub/x.nif");
    // Empty and "." components are skipped.
    EXPECT_EQ(resolveGamePath(base, "\\data\\\\.\\art\\"), base + "/Data/Art");
}

TEST(GamePath, PrefersTheExactName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Two directories differ only in case, and each lookup must pick the one spelled exactly.
    touch(dir.path() + "/skins/a.tga");
    touch(dir.path() + "/Skins/b.tga");
    EXPECT_EQ(resolveGamePath(dir.path(), "Skins\\b.tga"), dir.path() + "/Skins/b.tga");
    EXPECT_EQ(resolveGamePath(dir.path(), "skins\\a.tga"), dir.path() + "/skins/a.tga");
}

TEST(GamePath, JoinAndSlashes)
{
    // joinPath adds a separator only when the base lacks one. It keeps a backslash base's style
    // and returns just the name for an empty base.
    EXPECT_EQ(joinPath("/games/ff", "x.hero"), QStringLiteral("/games/ff/x.hero"));
    EXPECT_EQ(joinPath("/games/ff/", "x.hero"), QStringLiteral("/games/ff/x.hero"));
    EXPECT_EQ(joinPath("C:\\Heroes\\", "x.hero"), QStringLiteral("C:\\Heroes\\x.hero"));
    EXPECT_EQ(joinPath("", "x.hero"), QStringLiteral("x.hero"));
    EXPECT_EQ(toSlashes("library\\characters\\x.nif"), QStringLiteral("library/characters/x.nif"));
}
