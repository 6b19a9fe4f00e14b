/*
 * Tests iniRead and iniWrite against one file in a fresh temporary folder for each test. The
 * fixture's put writes raw bytes, contents reads them back (or "<missing>" when the file cannot be
 * opened), and read and write wrap the two calls with Latin-1 names. Reads check how sections and
 * keys are matched and how lines split the file; writes check the exact bytes left on disk: CRLF
 * ends, one blank line between sections and Windows-1252 bytes.
 */
#include "inifile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cw;

namespace
{

class IniFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        mPath = mDir.filePath(QStringLiteral("capework.INI"));
    }

    void put(const QByteArray &bytes)
    {
        QFile file(mPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray contents() const
    {
        QFile file(mPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QString read(const char *section, const char *key) const
    {
        return iniRead(mPath, QString::fromLatin1(section), QString::fromLatin1(key));
    }

    void write(const char *section, const char *key, const char *value)
    {
        QString error;
        ASSERT_TRUE(iniWrite(mPath, QString::fromLatin1(section), QString::fromLatin1(key),
                             QString::fromLatin1(value), &error))
            << error.toStdString();
    }

    QTemporaryDir mDir;
    QString mPath;
};

} // namespace

// The file mixes CRLF, one lone CR and a missing final line end. Sections are looked up in other
// letter cases to show that matching ignores case. "Second" exists only in the repeated section
// header, so a key missed in the first copy is still found under a later header of the same name.
TEST_F(IniFileTest, ReadFollowsTheLineRules)
{
    put("[Freedom Force]\r\n"
        "HeroPath=C:\\Heroes\r\n"
        "spaced = x\r\n"
        "Empty=\r\n"
        "Twice=first\r\n"
        "Path=C:\\[x]\r\n"
        "After=hidden\r\n"
        "[Other]\r\n"
        "Key=other value \r" // a lone CR ends a line too
        "Lower=Case Kept\r\n"
        " [Spaced]\r\n"
        "Key=unreachable\r\n"
        "[Freedom Force]\r\n"
        "Twice=second\r\n"
        "Second=from the repeated section\r\n"
        "Last=no line end");

    const struct {
        const char *section;
        const char *key;
        const char *value;
    } cases[] = {
        {"freedom force", "HEROPATH", "C:\\Heroes"},
        {"Freedom Force", "spaced", ""}, // a space before "=" hides the key
        {"Freedom Force", "Empty", ""},
        {"Freedom Force", "Twice", "first"}, // first match wins
        {"Freedom Force", "Path", ""},       // a line with "[" ends the section...
        {"Freedom Force", "After", ""},      // ...and hides the keys after it
        {"Freedom Force", "Second", "from the repeated section"},
        {"Freedom Force", "Last", "no line end"},
        {"other", "key", "other value "}, // values are not trimmed
        {"Other", "lower", "Case Kept"},
        {"Spaced", "Key", ""}, // a header with a leading space is no header
        {"Missing", "Key", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(read(c.section, c.key), QString::fromLatin1(c.value))
            << c.section << "/" << c.key;
}

// Reading a file that does not exist leaves it created with no bytes, since contents() returns
// empty rather than "<missing>". Inside a missing folder the read still returns an empty string.
TEST_F(IniFileTest, MissingFileIsCreatedEmpty)
{
    EXPECT_EQ(read("Freedom Force", "HeroPath"), QString());
    EXPECT_EQ(contents(), QByteArray());
    EXPECT_EQ(iniRead(mDir.filePath("no/such/folder/x.ini"), "a", "b"), QString());
}

// A new key in an existing section goes right below its header, so HeroPath lands above DATPath. A
// new section is appended after one blank line. Reading back with lower-case names shows that the
// written names match without regard to case.
TEST_F(IniFileTest, WritesIntoAnEmptyFileExactly)
{
    write("Freedom Force", "DATPath", "D:\\Data");
    EXPECT_EQ(contents(), QByteArray("[Freedom Force]\r\nDATPath=D:\\Data\r\n"));
    write("Freedom Force", "HeroPath", "C:\\Heroes");
    EXPECT_EQ(contents(),
              QByteArray("[Freedom Force]\r\nHeroPath=C:\\Heroes\r\nDATPath=D:\\Data\r\n"));
    write("Second", "Key", "v");
    EXPECT_EQ(contents(), QByteArray("[Freedom Force]\r\nHeroPath=C:\\Heroes\r\n"
                                     "DATPath=D:\\Data\r\n\r\n[Second]\r\nKey=v\r\n"));
    EXPECT_EQ(read("freedom force", "datpath"), QStringLiteral("D:\\Data"));
    EXPECT_EQ(read("second", "KEY"), QStringLiteral("v"));
}

// The old "heropath" line is replaced where it stands and takes the spelling given to the write.
// The same key under [B] stays untouched.
TEST_F(IniFileTest, ReplacesAnExistingKeyInPlace)
{
    put("[A]\r\nfirst=1\r\nheropath=old\r\nlast=3\r\n[B]\r\nHeroPath=b\r\n");
    write("a", "HeroPath", "new value");
    EXPECT_EQ(contents(), QByteArray("[A]\r\nfirst=1\r\nHeroPath=new value\r\nlast=3\r\n"
                                     "[B]\r\nHeroPath=b\r\n"));
    // A key of a later section is not taken for the section's own.
    write("A", "Other", "x");
    EXPECT_EQ(contents(), QByteArray("[A]\r\nOther=x\r\nfirst=1\r\nHeroPath=new value\r\n"
                                     "last=3\r\n[B]\r\nHeroPath=b\r\n"));
}

TEST_F(IniFileTest, ReplacesALastLineWithoutLineEnd)
{
    put("[A]\r\nkey=old");
    write("A", "Key", "new");
    EXPECT_EQ(contents(), QByteArray("[A]\r\nKey=new\r\n"));
}

// Leading blank lines, the run of blank lines between sections and the trailing tab line are
// dropped. This leaves one blank line before the second header and a single CRLF at the end.
TEST_F(IniFileTest, NormalisesEmptyLinesAndEnds)
{
    put("\r\n\r\n[A]\r\nx=1\r\n\r\n\r\n\r\n\r\n[B]\r\ny=2\r\n\r\n\r\n\t");
    write("B", "y", "3");
    EXPECT_EQ(contents(), QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\ny=3\r\n"));
}

// The value is stored as one code-page byte per character rather than as UTF-8, and reading turns
// those bytes back into the same string.
TEST_F(IniFileTest, KeepsWindows1252Bytes)
{
    QString error;
    ASSERT_TRUE(
        iniWrite(mPath, "A", "Name", QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC"), &error));
    EXPECT_EQ(contents(), QByteArray("[A]\r\nName=Caf\xE9 \x80\r\n"));
    EXPECT_EQ(iniRead(mPath, "A", "Name"), QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC"));
}

TEST_F(IniFileTest, ReportsAFileThatCannotBeWritten)
{
    QString error;
    EXPECT_FALSE(iniWrite(mDir.filePath("no/such/folder/x.ini"), "A", "k", "v", &error));
    EXPECT_FALSE(error.isEmpty());
}

// A read of an owner-read-only file leaves it writable by its owner, so the later write succeeds.
TEST_F(IniFileTest, MakesAReadOnlyFileWritable)
{
    put("[A]\r\nk=1\r\n");
    QFile::setPermissions(mPath, QFileDevice::ReadOwner);
    EXPECT_EQ(read("A", "k"), QStringLiteral("1"));
    EXPECT_TRUE(QFile::permissions(mPath) & QFileDevice::WriteOwner);
    write("A", "k", "2");
    EXPECT_EQ(read("A", "k"), QStringLiteral("2"));
}
