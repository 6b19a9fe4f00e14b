/*
 * Checks sending a hero into the DAT databases against byte images built by hand, along with the
 * failure reports when writes fail, case-insensitive matching of game folder names, and the
 * library's listing and path limits. place and characterBase build the expected records from a
 * hero's fields. Each test compares the stored record's hex with the expected one, so a mismatch
 * points to the differing offset. The fixture gives each test one temporary Data folder, which the
 * test fills itself.
 */
#include "datfixture.h"
#include "datrecords.h"
#include "sendtodat.h"
#include "zelgdbmlibrary.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QFileInfo>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include <cstring>

namespace cw
{
namespace
{

using namespace testing;

// Writes `bytes` into `record` at `offset`, up to their first NUL.
void place(QByteArray &record, int offset, const QByteArray &bytes)
{
    // Stopping at the first NUL lets a fixed-width field taken from raw() write only its text,
    // leaving the record's zero bytes after it.
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArray text = nul < 0 ? bytes : bytes.left(nul);
    // The replaced span has the text's own length, so the record's size never changes.
    record.replace(offset, text.size(), text);
}

QByteArray floatLE(float value)
{
    QByteArray bytes(4, '\0');
    // Copies the float's bytes in the host's byte order, which the name takes to be little-endian.
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

// The character record fields every hero made by makeHero() has.
QByteArray characterBase(const HeroRecord &hero, bool v3r, const QByteArray &key)
{
    // V3R character records are 2040 bytes and FF ones 1020; the fields placed here sit at the
    // same offsets in both.
    QByteArray r(v3r ? 2040 : 1020, '\0');
    place(r, 0, hero.raw(0, 8));
    place(r, 8, hero.raw(8, 9));
    r[17] = 0x21;
    r[18] = v3r ? 4 : 3;
    place(r, 21, key);
    r[306] = 4; // strength, speed, endurance (0 writes nothing), energy, agility
    r[307] = 9;
    r[310] = 2;
    r[311] = 7;
    place(r, 312, "flier");
    place(r, 372, "leader");
    place(r, 772, "AM");
    r[807] = 5;
    r[808] = 5;
    r[811] = 5;
    r[812] = 1;
    r.replace(814, 4, "\xFF\x7F\xFF\x7F");
    r[820] = char(0x80);
    r[821] = 0x3F;
    return r;
}

class SendToDatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mTemp.isValid());
        mDat = mTemp.filePath(QStringLiteral("Data"));
    }

    QString dat(const char *name) const { return QDir(mDat).filePath(QLatin1String(name)); }

    // An FF hero of Stone with a melee power, an empty slot, a power whose
    // key runs on into the next place, and a slot whose name fills all 30
    // bytes (not in use).
    static HeroRecord ffHero()
    {
        HeroRecord hero = makeHero(QStringLiteral("Minute Man"), HeroType::FF);
        hero.setMaterialCode(HeroType::FF, materialCodeFromIndex(9)); // Stone: 0x00 0x40
        // 160 lb of Stone, which the object record below expects as a mass of 29.
        hero.setWeightCode(encodeWeight(QStringLiteral("160"), QStringLiteral("Stone")));
        PowerRecord punch = makePower("Punch", PowerKind::Melee);
        punch.setAnimationName(QStringLiteral("punch_anim"));
        punch.setEpCost(5);
        punch.setSwiftness(2);
        punch.setMagnitude(3);
        punch.setArcRadius(1);
        punch.setSpecialCode(0x35);
        punch.setPowerFlags2(0x60);
        // The reserved bytes are nonzero here, but the expected powers.dat record has zeros there,
        // so the send must not copy them.
        punch.setByte(PowerOffset::reserved30, 'R');
        punch.setByte(PowerOffset::reserved183, 9);
        hero.setPowerSlot(1, punch);
        // With "MM " the key is 32 bytes, two more than its 30-byte place.
        hero.setPowerSlot(3, makePower("ABCDEFGHIJKLMNOPQRSTUVWXYZabc", PowerKind::Area));
        hero.setPowerSlot(4, makePower("Kick", PowerKind::Melee));
        PowerRecord full = makePower("x", PowerKind::Direct);
        // All 30 name bytes are 'F' with no NUL; the expected records hold no key for slot 5, and
        // powers.dat ends up with three keys.
        for (int i = 0; i < 30; ++i)
            full.setByte(i, 'F');
        hero.setPowerSlot(5, full);
        return hero;
    }

    SendToDatRequest request(const char *name, const char *prefix) const
    {
        SendToDatRequest r;
        r.datFolder = mDat;
        r.dialogHeroName = QLatin1String(name);
        r.mainHeroName = QLatin1String(name);
        r.prefix = QLatin1String(prefix);
        // Spaces around the class; the object record expects "GAME_OBJ_HERO" trimmed.
        r.templateClass = QStringLiteral(" GAME_OBJ_HERO ");
        return r;
    }

    QTemporaryDir mTemp;
    QString mDat;
    ZelgdbmLibrary mLibrary{QStringList{QStringLiteral(ZELGDBM_DIR)}};
};

TEST_F(SendToDatTest, FFHeroRecordsAndLanguageLines)
{
    makeDatFolder(mDat);
    const HeroRecord hero = ffHero();
    SendToDatRequest req = request("Minute Man", "MM");
    req.pickup = QString(); // an emptied pickup box is refilled
    const SendToDatResult result = sendHeroToDat(mLibrary, hero, req);
    ASSERT_TRUE(result.succeeded()) << qPrintable(result.message());
    EXPECT_EQ(result.message(), QStringLiteral("Hero info has being sent to DAT files"));
    // The emptied pickup box is given "2.9", and the result reports that value.
    EXPECT_EQ(result.pickup, QStringLiteral("2.9"));

    QByteArray character = characterBase(hero, false, "Minute_Man");
    place(character, 462, "MM Punch");
    place(character, 522, "MM ABCDEFGHIJKLMNOPQRSTUVWXYZabc"); // runs on into slot 4's place
    // Slot 4's key, placed after slot 3's 32-byte key (bytes 522 to 553), overwrites its last two
    // bytes.
    place(character, 552, "MM Kick");
    place(character, 775, "CGenericHero");
    EXPECT_EQ(fetchRaw(dat("characters.dat"), "Minute_Man").value_or("missing").toHex(),
              character.toHex());

    // A 184-byte power record holding only the set fields; the reserved bytes stay zero.
    QByteArray punch(184, '\0');
    place(punch, 0, "MM Punch");
    place(punch, 60, "punch_anim");
    punch[121] = 5;
    punch[122] = 2;
    punch[128] = 1;
    punch[132] = 1;
    punch[140] = 3;
    punch[157] = 0x60;
    punch[160] = 5;
    EXPECT_EQ(fetchRaw(dat("powers.dat"), "MM Punch").value_or("missing").toHex(), punch.toHex());
    const QByteArray longKey = "MM ABCDEFGHIJKLMNOPQRSTUVWXYZabc";
    // Only the first 32 bytes are compared, enough to show the whole run-on key as the record's
    // name.
    EXPECT_EQ(fetchRaw(dat("powers.dat"), longKey).value_or("missing").left(32), longKey);
    // Punch, the long name and Kick; the full-named slot 5 is not written.
    EXPECT_EQ(keyCount(dat("powers.dat")), 3);

    // A 2284-byte object record of named fields, each a 32-byte name followed by a 4-byte value,
    // e.g. "mass" at 316 with its value at 348.
    QByteArray object(2284, '\0');
    place(object, 0, "Minute_Man");
    place(object, 30, "library\\characters\\hero\\character.nif");
    place(object, 285, "GAME_OBJ_HERO");
    place(object, 316, "mass");
    object.replace(348, 4, floatLE(29)); // 160 lb / 2.20462262 / 2.5, rounded
    place(object, 352, "pickupDistance");
    object.replace(384, 4, floatLE(2.9f)); // byte 386 is 0x39 and stays so
    place(object, 388, "material");
    // Stone's 0x40 is the last of the material value's four bytes, 420 to 423.
    object[423] = 0x40;
    place(object, 886, "skin_a");
    EXPECT_EQ(fetchRaw(dat("objects.dat"), "Minute_Man").value_or("missing").toHex(),
              object.toHex());

    QByteArray portrait(296, '\0');
    place(portrait, 0, "animportrait_Minute_Man");
    // The head path is the mesh path with its last 13 characters, "character.nif", replaced by
    // "head.nif".
    place(portrait, 30, "library\\characters\\hero\\head.nif");
    EXPECT_EQ(fetchRaw(dat("res.dat"), "animportrait_Minute_Man").value_or("missing").toHex(),
              portrait.toHex());

    // Three lines for the hero, then a name and a description line for each written power, each
    // ending in CR LF.
    EXPECT_EQ(readAll(dat("Lang/English/strings.txt")),
              QByteArray("Minute Man_01, Minute Man\r\n"
                         "Minute Man_desc_01, Minute Man short description\r\n"
                         "Minute Man_desc_02, Minute Man bio\r\n"
                         "MM Punch_01, Punch\r\n"
                         "MM Punch_desc_01, Punch description\r\n"
                         "MM ABCDEFGHIJKLMNOPQRSTUVWXYZabc_01, ABCDEFGHIJKLMNOPQRSTUVWXYZabc\r\n"
                         "MM ABCDEFGHIJKLMNOPQRSTUVWXYZabc_desc_01, ABCDEFGHIJKLMNOPQRSTUVWXYZabc "
                         "description\r\n"
                         "MM Kick_01, Kick\r\n"
                         "MM Kick_desc_01, Kick description\r\n"));
}

TEST_F(SendToDatTest, V3RHeroWithHealthOverrideAndNoPortrait)
{
    makeDatFolder(mDat);
    HeroRecord hero = makeHero(QStringLiteral("Iron Lady"), HeroType::FFv3R);
    hero.setMaterialCode(HeroType::FFv3R, materialCodeFromIndex(7)); // Metal: 0x80 0x3F
    hero.setWeightCode(0);                                           // counts as 77 lb
    hero.setPowerSlot(2, makePower("Punch", PowerKind::Melee));
    // The key is trimmed to "Iron_Lady", and the empty prefix becomes "Iron_Lady " in the power
    // key at slot 2's place, 492.
    SendToDatRequest req = request("  Iron Lady ", "");
    req.health = QStringLiteral("50");
    req.portrait = false;
    req.v3r = true;
    const SendToDatResult result = sendHeroToDat(mLibrary, hero, req);
    ASSERT_TRUE(result.succeeded()) << qPrintable(result.message());

    QByteArray character = characterBase(hero, true, "Iron_Lady");
    place(character, 492, "Iron_Lady Punch");
    place(character, 775, "CGenericHero");
    EXPECT_EQ(fetchRaw(dat("characters.dat"), "Iron_Lady").value_or("missing").toHex(),
              character.toHex());
    EXPECT_TRUE(fetchRaw(dat("powers.dat"), "Iron_Lady Punch").has_value());

    const QByteArray object =
        fetchRaw(dat("objects.dat"), "Iron_Lady").value_or(QByteArray(2284, 0));
    ASSERT_EQ(object.size(), 2284);
    const float mass = float(qRound(77 / 2.20462262 / 3.0)); // 12
    EXPECT_EQ(object.mid(348, 4).toHex(), floatLE(mass).toHex());
    // The health field takes the 36 bytes at 388, so the material field moves from 388 to 424 and
    // its value to 456.
    EXPECT_EQ(object.mid(388, 6), QByteArray("health"));
    EXPECT_EQ(object.mid(420, 4).toHex(), floatLE(50).toHex());
    EXPECT_EQ(object.mid(424, 8), QByteArray("material"));
    EXPECT_EQ(object.mid(456, 4).toHex(), QByteArray("\0\0\x80\x3F", 4).toHex());
    EXPECT_EQ(keyCount(dat("res.dat")), -1); // still an empty file: never written

    // The typed name and the empty prefix as typed, followed by a space.
    EXPECT_EQ(readAll(dat("Lang/English/strings.txt")),
              QByteArray("  Iron Lady _01,   Iron Lady \r\n"
                         "  Iron Lady _desc_01,   Iron Lady  short description\r\n"
                         "  Iron Lady _desc_02,   Iron Lady  bio\r\n"
                         " Punch_01, Punch\r\n"
                         " Punch_desc_01, Punch description\r\n"));
}

TEST_F(SendToDatTest, FailedWritesAreReportedFirstFailingFileFirst)
{
    // characters.dat is not created, so its write fails with 3 while the other files are still
    // written.
    makeDatFolder(mDat, /*characters=*/false);
    const SendToDatResult result = sendHeroToDat(mLibrary, ffHero(), request("Minute Man", "MM"));
    EXPECT_EQ(result.characters, 3);
    EXPECT_EQ(result.powers, 0);
    EXPECT_EQ(result.message(), QStringLiteral("ERROR: 3\r\nAccessing CHARACTERS.DAT"));
    EXPECT_FALSE(QFile::exists(dat("characters.dat")));
    EXPECT_EQ(keyCount(dat("powers.dat")), 3); // the writes after it went on

    QFile::remove(dat("powers.dat"));
    QFile notADatabase(dat("characters.dat"));
    ASSERT_TRUE(notADatabase.open(QIODevice::WriteOnly));
    // A file of 4096 'x' bytes that the library cannot open as a database gives 7.
    notADatabase.write(QByteArray(4096, 'x'));
    notADatabase.close();
    const SendToDatResult second = sendHeroToDat(mLibrary, ffHero(), request("Minute Man", "MM"));
    EXPECT_EQ(second.characters, 7);
    EXPECT_EQ(second.powers, 3);
    // Both files failed, powers.dat because it was removed, but the message names only
    // characters.dat, the first failing file.
    EXPECT_EQ(second.message(), QStringLiteral("ERROR: 7\r\nAccessing CHARACTERS.DAT"));
}

TEST_F(SendToDatTest, GameFolderNamesMatchWithoutRegardToCase)
{
    // Folder and file names in other cases than the send uses.
    QDir().mkpath(mDat + QStringLiteral("/LANG/english"));
    QFile strings(mDat + QStringLiteral("/LANG/english/Strings.TXT"));
    ASSERT_TRUE(strings.open(QIODevice::WriteOnly));
    strings.write("old line\r\n");
    strings.close();
    for (const char *name : {"Characters.DAT", "POWERS.dat", "Objects.Dat", "RES.DAT"}) {
        QFile file(dat(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const SendToDatResult result = sendHeroToDat(mLibrary, ffHero(), request("Minute Man", "MM"));
    ASSERT_TRUE(result.succeeded()) << qPrintable(result.message());
    EXPECT_TRUE(fetchRaw(dat("Characters.DAT"), "Minute_Man").has_value());
    EXPECT_TRUE(
        readAll(strings.fileName()).startsWith("old line\r\nMinute Man_01, Minute Man\r\n"));
    // The send writes into the existing LANG folder instead of making a Lang folder beside it.
    EXPECT_FALSE(QDir(mDat + QStringLiteral("/Lang")).exists());
}

TEST_F(SendToDatTest, NothingIsWrittenWhenTheLanguageFileOrLibraryFails)
{
    makeDatFolder(mDat);
    QFile blocker(dat("Lang")); // a file where the Lang folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const SendToDatResult result = sendHeroToDat(mLibrary, ffHero(), request("Minute Man", "MM"));
    EXPECT_FALSE(result.succeeded());
    EXPECT_TRUE(result.message().startsWith(QStringLiteral("The language file ")))
        << qPrintable(result.message());
    // The language file failed first, so no database was written.
    EXPECT_EQ(keyCount(dat("characters.dat")), -1); // still an empty file, never written
    QFile::remove(dat("Lang"));

    ZelgdbmLibrary missing{QStringList{mTemp.filePath(QStringLiteral("nowhere"))},
                           QStringLiteral("zelgdbm_not_installed")};
    const SendToDatResult noLibrary = sendHeroToDat(missing, ffHero(), request("Minute Man", "MM"));
    EXPECT_TRUE(noLibrary.message().startsWith(
        QStringLiteral("The database library zelgdbm could not be loaded: ")));
    // No language folder is made when the library fails to load.
    EXPECT_FALSE(QDir(dat("Lang")).exists());

    // A library without the entry point is reported the same way.
    ZelgdbmLibrary foreign{QStringList{QLibraryInfo::path(QLibraryInfo::LibrariesPath)},
                           QStringLiteral("Qt6Core")};
    QString reason;
    EXPECT_FALSE(foreign.ensureAvailable(&reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("WriteGDBM"))) << qPrintable(reason);
    // After the failed load, a write returns 3 instead of calling into the library.
    EXPECT_EQ(foreign.write(dat("characters.dat"), "k", "vUDT~"), 3);
}

TEST_F(SendToDatTest, ListingGivesEveryKeyWithoutItsNul)
{
    makeDatFolder(mDat);
    const QString path = dat("objects.dat");
    // The stale entry shows that listing clears the list before filling it.
    QList<QByteArray> keys{"stale"};
    EXPECT_EQ(mLibrary.list(path, &keys), 0); // an empty file holds no keys
    EXPECT_TRUE(keys.isEmpty());
    for (const char *key : {"a", "bb~", "Minute Man"})
        ASSERT_EQ(mLibrary.write(path, key, "x~yUDT~"), 0);
    ASSERT_EQ(mLibrary.list(path, &keys), 0);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (QList<QByteArray>{"Minute Man", "a", "bb~"}));
    // A missing file gives 3 and still leaves the list empty.
    EXPECT_EQ(mLibrary.list(dat("missing.dat"), &keys), 3);
    EXPECT_TRUE(keys.isEmpty());
}

TEST_F(SendToDatTest, PathsTooLongForTheLibraryAreRefused)
{
    // Two folder levels of 120 characters each push the path past the library's limit.
    const QString deep = mTemp.filePath(QString(120, u'd') + u'/' + QString(120, u'e'));
    makeDatFolder(deep);
    const QString path = QDir(deep).filePath(QStringLiteral("characters.dat"));
    ASSERT_GT(QFile::encodeName(path).size(), ZelgdbmLibrary::kMaxPathBytes);
    EXPECT_EQ(mLibrary.write(path, "key", "abcUDT~"), 3);
    // The refused write leaves the file empty, untouched.
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST(SendToDatKeys, KeysPrefixesAndTheLengthQuestion)
{
    EXPECT_EQ(sendHeroKey(QStringLiteral(" Minute Man "), QStringLiteral("x")), "Minute_Man");
    // A blank dialog name falls back to the main name, whose leading space becomes an underscore.
    EXPECT_EQ(sendHeroKey(QStringLiteral("   "), QStringLiteral(" Main Name")), "_Main_Name");
    EXPECT_EQ(sendPowerPrefix(QStringLiteral(" MM "), "Minute_Man"), "MM ");
    // An empty prefix gives the hero key and a space.
    EXPECT_EQ(sendPowerPrefix(QString(), "Minute_Man"), "Minute_Man ");
    // 3 + 27 = 30 characters, over 29; 3 + 26 = 29 is not.
    EXPECT_TRUE(powerNamesTooLong({QString(27, u'p')}, "MM "));
    EXPECT_FALSE(powerNamesTooLong({QString(26, u'p'), QStringLiteral("<empty>")}, "MM "));
    EXPECT_EQ(powerNameLengthQuestion(),
              QStringLiteral("Power Prefix + <space> + Power Name cannot be longer than 29 "
                             "characters.  Some of your power names may be truncated in the DAT "
                             "file. \r\rDo you want to continue?"));
}

TEST(PortraitPath, HeadModelRule)
{
    // A full 255-byte field with no NUL comes back unchanged.
    QByteArray noNul(255, 'p');
    const struct {
        QByteArray mesh;
        QByteArray path;
    } cases[] = {
        {"library\\characters\\hero\\character.nif", "library\\characters\\hero\\head.nif"},
        {"abcdefghijkl", "abcdefghijkl"},  // 12 characters: unchanged
        {"abcdefghijklm", "head.nif"},     // 13: all replaced
        {"lib\\x\\hero.nif", "lhead.nif"}, // folder characters go too
        {noNul, noNul},
    };
    for (const auto &c : cases) {
        QByteArray field = c.mesh;
        // Pads each mesh to a 255-byte NUL-filled field, as stored in the record.
        field.append(255 - field.size(), '\0');
        EXPECT_EQ(portraitPath(field), c.path) << c.mesh.constData();
    }
}

} // namespace
} // namespace cw
