/*
 * Table tests for the path helpers. Both fileBaseName and parentFolder trim surrounding spaces and
 * treat "\" and "/" as separators, even when the two are mixed in one path.
 */
#include "pathutil.h"

#include <gtest/gtest.h>

using namespace cw;

// The base name ends at the first dot, so "Man.Bat.hero" gives "Man" and ".hidden" gives an empty
// name. A dot in a folder name does not count.
TEST(PathUtil, FileBaseName)
{
    const std::pair<const char *, const char *> cases[] = {
        {"C:\\Heroes\\Man.Bat.hero", "Man"},
        {"C:\\Heroes\\", ""},
        {"  D:\\x\\Hero.hero  ", "Hero"},
        {"Hero.hero", "Hero"},
        {"NoExtension", "NoExtension"},
        {"C:\\a.b\\c", "c"},
        {"", ""},
        {"C:\\x\\.hidden", ""},
        // Native paths of this platform separate with "/".
        {"/home/user/Heroes/Man.Bat.hero", "Man"},
        {"/home/user/Heroes/", ""},
        {"C:\\Games/FF\\Hero.hero", "Hero"},
    };
    for (const auto &[path, expected] : cases)
        EXPECT_EQ(fileBaseName(QString::fromLatin1(path)), QString::fromLatin1(expected)) << path;
}

// The parent drops the last separator and what follows it. With no separator, or only a leading
// one as in "\x", the result is empty.
TEST(PathUtil, ParentFolder)
{
    const std::pair<const char *, const char *> cases[] = {
        {"C:\\a\\b.hero", "C:\\a"},
        {"C:\\", "C:"},
        {"Hero.hero", ""},
        {"  C:\\Games\\FF\\x.hero ", "C:\\Games\\FF"},
        {"\\x", ""},
        {"", ""},
        {"/home/user/Heroes/Man.hero", "/home/user/Heroes"},
        {" data/Lang\\English/strings.txt ", "data/Lang\\English"},
    };
    for (const auto &[path, expected] : cases)
        EXPECT_EQ(parentFolder(QString::fromLatin1(path)), QString::fromLatin1(expected)) << path;
}

// Text is cut at the first NUL, so a leading NUL yields an empty string.
TEST(PathUtil, TrimAtNul)
{
    EXPECT_EQ(trimAtNul(QString()), QString());
    EXPECT_EQ(trimAtNul(QString(QChar(0)) + QStringLiteral("abc")), QString());
    EXPECT_EQ(trimAtNul(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(trimAtNul(QStringLiteral("ab") + QChar(0) + QStringLiteral("c") + QChar(0)),
              QStringLiteral("ab"));
}
