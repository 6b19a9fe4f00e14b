/*
 * Checks hero import through a round trip: a hero is sent into a fresh folder, imported back by
 * its key, and the imported hero is sent again with the same request into a second fresh folder.
 * Every record of the four databases and the language file must then match byte for byte. The
 * fixture hands out numbered folders under one temporary directory, so each send gets a folder of
 * its own and no send overwrites another. Fixed cases cover both game types and the request
 * options, a hand-built hero covers power keys that run on into the next place, and a seeded
 * generator covers random heroes. Further tests cover imports without language lines, refused
 * imports, and the language-line parsing on its own.
 */
#include "datfixture.h"
#include "gamedatareader.h"
#include "heroimport.h"
#include "languagelines.h"
#include "sendtodat.h"
#include "textcodec.h"
#include "zelgdbmlibrary.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <random>

namespace cw
{
namespace
{

using namespace testing;

// The databases compared after each round trip; the language file is compared separately, as whole
// text.
const char *const kDatabases[] = {"characters.dat", "powers.dat", "objects.dat", "res.dat"};

// Sends a hero into a fresh DAT folder, imports it back, sends the imported
// hero with the same options into a second fresh folder, and compares.
class HeroImportTest : public ::testing::Test
{
protected:
    // Without a temporary directory every folder path would be invalid, so the test stops here
    // instead of failing later inside the sends.
    void SetUp() override { ASSERT_TRUE(mTemp.isValid()); }

    QString freshFolder()
    {
        // The counter is bumped before use, so folders are Data1, Data2 and so on, and a round
        // trip's second send never lands in its first send's folder.
        const QString folder = mTemp.filePath(QStringLiteral("Data%1").arg(++mFolders));
        makeDatFolder(folder);
        return folder;
    }

    static QString in(const QString &folder, const char *name)
    {
        return QDir(folder).filePath(QLatin1String(name));
    }

    // The same name goes into both name fields, so the hero key is derived from it; the template
    // class defaults to GAME_OBJ_HERO, and tests override it afterwards.
    SendToDatRequest options(const QString &name, const QString &prefix, bool v3r) const
    {
        SendToDatRequest r;
        r.dialogHeroName = name;
        r.mainHeroName = name;
        r.prefix = prefix;
        r.templateClass = QStringLiteral("GAME_OBJ_HERO");
        r.v3r = v3r;
        return r;
    }

    // The request is taken by value so its datFolder can point at a fresh folder without changing
    // the caller's copy. A failed send is reported with its message, but the folder is still
    // returned so the comparison can run.
    QString send(const HeroRecord &hero, SendToDatRequest request)
    {
        request.datFolder = freshFolder();
        const SendToDatResult result = sendHeroToDat(mLibrary, hero, request);
        EXPECT_TRUE(result.succeeded()) << qPrintable(result.message());
        return request.datFolder;
    }

    HeroImport import(const QString &folder, const QByteArray &key)
    {
        return importHeroFromDat(mReader, folder, key);
    }

    // Every record of folder `a` is in `b` byte for byte, `b` holds no more,
    // and the language files are the same.
    void expectSameDatabases(const QString &a, const QString &b, const std::string &what)
    {
        // Keys are listed from `a` only. The count check on `b` catches extra records in `b`, and
        // the per-key fetch catches missing or differing ones, because a record missing only from
        // `b` reads as the text "missing".
        for (const char *name : kDatabases) {
            QList<QByteArray> keys;
            const int code = mLibrary.list(in(a, name), &keys);
            ASSERT_EQ(code, 0) << what << ' ' << name;
            // Sizes are compared here because there are no keys to compare, so a second send that
            // wrote records where the first wrote none still fails.
            if (keys.isEmpty()) { // never written: both still empty files
                EXPECT_EQ(QFileInfo(in(b, name)).size(), QFileInfo(in(a, name)).size()) << what;
                continue;
            }
            // An equal count plus every key of `a` found equal in `b` means `b` holds exactly the
            // records of `a`.
            EXPECT_EQ(keyCount(in(b, name)), keys.size()) << what << ' ' << name;
            for (const QByteArray &key : keys)
                EXPECT_EQ(fetchRaw(in(b, name), key).value_or("missing").toHex(),
                          fetchRaw(in(a, name), key).value_or("missing").toHex())
                    << what << ' ' << name << " key " << key.constData();
        }
        // The file is compared whole, so line order and the CR LF endings must match as well.
        EXPECT_EQ(readAll(in(b, "Lang/English/strings.txt")),
                  readAll(in(a, "Lang/English/strings.txt")))
            << what;
    }

    // The property: h sent, imported, sent again with the same options.
    HeroImport roundTrip(const HeroRecord &hero, const SendToDatRequest &request,
                         const std::string &what)
    {
        const QString first = send(hero, request);
        // The key is rebuilt from the request's names the same way the send builds it (e.g.
        // "Minute Man" gives "Minute_Man"), so the import looks up the record the first send
        // wrote.
        const QByteArray key = sendHeroKey(request.dialogHeroName, request.mainHeroName);
        HeroImport imported = import(first, key);
        EXPECT_TRUE(imported.ok) << what << ": " << qPrintable(imported.error);
        // Sending the imported hero, not the original, is what makes the comparison test the
        // import: any field it loses or changes shows up as a differing byte in the second folder.
        const QString second = send(imported.hero, request);
        expectSameDatabases(first, second, what);
        // The import is returned so the callers can also check fields and notes that the record
        // comparison cannot see.
        return imported;
    }

    // Notes are matched by substring, so tests name only a distinctive part of each note.
    static bool hasNote(const HeroImport &imported, const char *part)
    {
        for (const QString &note : imported.notes) {
            if (note.contains(QLatin1String(part)))
                return true;
        }
        return false;
    }

    QTemporaryDir mTemp;
    int mFolders = 0;
    // ZELGDBM_DIR is a build-time define giving the folder where the database library is looked
    // for.
    ZelgdbmLibrary mLibrary{QStringList{QStringLiteral(ZELGDBM_DIR)}};
    // Members are initialized in declaration order, so mLibrary exists before the reader is built
    // on it; both sends and imports go through this one library object.
    GameDataReader mReader{mLibrary};
};

// Gives eighteen fields of each power distinct nonzero values, so a field that the import drops or
// swaps with another shows up in the comparison. Each byte is (seed*7 + i*3) % 12 + 1, which
// always lies between 1 and 12; for example, seed 2 and i 1 give (14 + 3) % 12 + 1 = 6.
PowerRecord filledPower(const char *name, quint8 kind, quint8 subKind, int seed)
{
    PowerRecord power = makePower(name, kind, subKind);
    power.setAnimationName(QStringLiteral("anim_%1").arg(seed));
    // Odd seeds get an effect name and even seeds none, so both a filled and an empty name are
    // carried through.
    power.setAttachedFxName(seed % 2 ? QStringLiteral("fx_glow") : QString());
    const int bytes[] = {
        PowerOffset::epCost,        PowerOffset::swiftness,      PowerOffset::accuracy,
        PowerOffset::stun,          PowerOffset::knockback,      PowerOffset::range,
        PowerOffset::arcRadius,     PowerOffset::magnitude,      PowerOffset::damageCode,
        PowerOffset::maxInstances,  PowerOffset::powerFlags1,    PowerOffset::powerFlags2,
        PowerOffset::specialCode,   PowerOffset::attacksBlocked, PowerOffset::damageBlockedLow,
        PowerOffset::successRating, PowerOffset::duration,       PowerOffset::blockType};
    for (int i = 0; i < int(std::size(bytes)); ++i)
        power.setByte(bytes[i], quint8((seed * 7 + i * 3) % 12 + 1));
    return power;
}

// One power of each of the nine kinds, over the ten slots.
HeroRecord allKindsHero(HeroType type)
{
    HeroRecord hero = makeHero(QStringLiteral("Minute Man"), type);
    const struct {
        int slot;
        const char *name;
        quint8 kind, subKind;
    } powers[] = {
        {1, "Punch", PowerKind::Melee, 0},
        {2, "Eye Beam", PowerKind::Ranged, RangedSubKind::Beam},
        {3, "Star Shot", PowerKind::Ranged, RangedSubKind::Projectile},
        {5, "Bomb", PowerKind::Ranged, RangedSubKind::ExplosiveProjectile},
        {6, "Shock Wave", PowerKind::Area, 0},
        {7, "Mind Grip", PowerKind::Direct, 0},
        {8, "Deflect", PowerKind::ActiveDefense, 0},
        {9, "Tough Skin", PowerKind::PassiveDefense, 0},
        {10, "Fly", PowerKind::Special, 0},
    };
    for (const auto &p : powers)
        hero.setPowerSlot(p.slot, filledPower(p.name, p.kind, p.subKind, p.slot));
    // Slot 4 is filled only for FFv3R, with the cone subkind. An FF hero therefore has nine slots
    // in use and an FFv3R hero ten, which the language-line count in the first test relies on.
    if (type == HeroType::FFv3R)
        hero.setPowerSlot(4, filledPower("Frost Cone", PowerKind::Ranged, RangedSubKind::Cone, 4));
    return hero;
}

// Each case varies the game type, prefix, health text, portrait and template class. After the
// round trip, the import must recover these request options as well as the hero's own fields.
TEST_F(HeroImportTest, HeroesOfBothGamesComeBackAndSendTheSameRecords)
{
    struct Case {
        const char *what;
        HeroType type;
        const char *name, *prefix;
        const char *health;
        bool portrait;
        const char *templateClass;
    } cases[] = {
        {"FF, prefix", HeroType::FF, "Minute Man", "MM", "0", true, "GAME_OBJ_HERO"},
        {"FFv3R, health", HeroType::FFv3R, "Iron Lady", "IL", "50", true, "GAME_OBJ_VILLIAN"},
        {"FF, empty prefix", HeroType::FF, "Minute Man", "", "0", false, "GAME_OBJ_HERO"},
        {"FFv3R, prefix with spaces", HeroType::FFv3R, "  Bolt ", " AL - alchemiss", "12.5", false,
         "GAME_OBJ_MINION"},
    };
    for (const Case &c : cases) {
        HeroRecord hero = allKindsHero(c.type);
        hero.setName(QLatin1String(c.name));
        // Index 9 is the material the send tests call Stone.
        hero.setMaterialCode(c.type, materialCodeFromIndex(9));
        hero.setAiClass(QStringLiteral("CZeroCost"));
        SendToDatRequest request =
            options(QLatin1String(c.name), QLatin1String(c.prefix), c.type == HeroType::FFv3R);
        request.health = QLatin1String(c.health);
        request.portrait = c.portrait;
        request.templateClass = QLatin1String(c.templateClass);
        const HeroImport imported = roundTrip(hero, request, c.what);
        ASSERT_TRUE(imported.ok);

        EXPECT_EQ(imported.type, c.type) << c.what;
        // The import trims surrounding spaces from the name, so the "  Bolt " case expects "Bolt".
        EXPECT_EQ(imported.name, trimSpaces(QLatin1String(c.name))) << c.what;
        // The prefix comes back exactly as typed, spaces included, so the second send writes the
        // same power keys.
        EXPECT_EQ(imported.resend.prefix, QLatin1String(c.prefix)) << c.what;
        EXPECT_EQ(imported.resend.templateClass, QLatin1String(c.templateClass)) << c.what;
        EXPECT_EQ(imported.resend.health, QLatin1String(c.health)) << c.what;
        EXPECT_EQ(imported.resend.portrait, c.portrait) << c.what;
        for (HeroStat stat : {HeroStat::Strength, HeroStat::Speed, HeroStat::Endurance,
                              HeroStat::Energy, HeroStat::Agility})
            EXPECT_EQ(imported.hero.stat(stat), hero.stat(stat)) << c.what;
        for (int n = 1; n <= HeroAttributeCount; ++n)
            EXPECT_EQ(imported.hero.attribute(n), hero.attribute(n)) << c.what;
        EXPECT_EQ(imported.hero.voice(), hero.voice());
        EXPECT_EQ(imported.hero.aiClass(), hero.aiClass());
        EXPECT_EQ(imported.hero.mesh(), hero.mesh());
        EXPECT_EQ(imported.hero.skin(), hero.skin());
        EXPECT_EQ(imported.hero.materialCode(c.type), hero.materialCode(c.type));
        for (int n = 1; n <= PowerSlotCount; ++n) {
            EXPECT_EQ(imported.hero.powerSlot(n), hero.powerSlot(n)) << c.what << " slot " << n;
            // Whatever the original levels were, each used slot comes back at level 1 and each
            // empty slot at 0; a note mentioning "level 1" is expected as well.
            EXPECT_EQ(imported.hero.powerLevel(n), hero.slotInUse(n) ? 1 : 0) << c.what;
        }
        EXPECT_TRUE(hasNote(imported, "level 1")) << c.what;
        EXPECT_TRUE(hasNote(imported, "mass of")) << c.what;
        // A health note is expected only when the health text is not "0", as with "50" and "12.5".
        EXPECT_EQ(hasNote(imported, "health override"), QLatin1String(c.health) != "0") << c.what;
        EXPECT_EQ(hasNote(imported, "always holds CGenericHero"), c.type == HeroType::FF);
        // Three hero lines plus two lines, name and description, for each used power: 3 + 18 = 21
        // for FF and 3 + 20 = 23 for FFv3R.
        EXPECT_EQ(imported.languageLines.size(), 3 + 2 * (c.type == HeroType::FFv3R ? 10 : 9))
            << c.what;
    }
}

TEST_F(HeroImportTest, KeysThatRunOnAreFoundAndSaid)
{
    // Slot 3's key runs into slot 4's empty place, slot 9's into slot 10's
    // place, which slot 10 then overwrites; slot 10's key runs on over the
    // voice's third byte.
    HeroRecord hero = makeHero(QStringLiteral("Runner"), HeroType::FF);
    // The name has 29 characters, so with the 15-character prefix and a space the key is 45 bytes,
    // beyond a 30-byte place; slot 9's name gives a 41-byte key and slot 10's a 45-byte one.
    hero.setPowerSlot(3, filledPower("ABCDEFGHIJKLMNOPQRSTUVWXYZabc", PowerKind::Area, 0, 3));
    hero.setPowerSlot(9, filledPower("Long Distance Runner Kick", PowerKind::Melee, 0, 9));
    hero.setPowerSlot(10, filledPower("Very Long Name Of Some Powers", PowerKind::Direct, 0, 10));
    hero.setVoice(QStringLiteral("B"));
    const SendToDatRequest request =
        options(QStringLiteral("Runner"), QStringLiteral("Prefix15Chars.."), false);
    const HeroImport imported = roundTrip(hero, request, "run-on");
    ASSERT_TRUE(imported.ok);
    for (int n : {3, 9, 10})
        EXPECT_EQ(imported.hero.powerSlot(n), hero.powerSlot(n)) << n;
    // Slot 4 was never set, so the run-on bytes of slot 3's key in its place must not be read as a
    // power.
    EXPECT_FALSE(imported.hero.slotInUse(4));
    EXPECT_EQ(imported.hero.voice(), QStringLiteral("B")); // read past the key's run-on
    EXPECT_TRUE(hasNote(imported, "Power slot 3: its key"));
    EXPECT_TRUE(hasNote(imported, "Power slot 10: its key"));
    // The run-on is explained by the slot notes, not reported as bytes left unexplained.
    EXPECT_FALSE(hasNote(imported, "holds bytes the imported hero does not write"));
}

// Names and bytes a generator makes; '~' never (a record cannot carry it).
QString randomText(std::mt19937 &random, int minLength, int maxLength, bool spaces)
{
    // A value of pick beyond the letters, one of three when spaces are allowed, gives a space, so
    // a space comes out three times as often as any single letter. sizeof counts the terminating
    // NUL, hence the -2 for the last letter's index.
    static const char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.";
    std::uniform_int_distribution<int> length(minLength, maxLength);
    std::uniform_int_distribution<int> pick(0, int(sizeof letters) - 2 + (spaces ? 3 : 0));
    QString text;
    for (int i = length(random); i > 0; --i) {
        const int c = pick(random);
        text += c >= int(sizeof letters) - 1 ? QLatin1Char(' ') : QLatin1Char(letters[c]);
    }
    return text;
}

TEST_F(HeroImportTest, GeneratedHeroesSendTheSameRecordsAgain)
{
    // A fixed seed makes every run generate the same heroes, so a failing round can be reproduced.
    std::mt19937 random(20261212);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const QStringList classes{QStringLiteral("GAME_OBJ_HERO"), QStringLiteral("GAME_OBJ_VILLIAN"),
                              QStringLiteral("GAME_OBJ_POWERUP")};
    const QStringList numbers{QStringLiteral("2.9"), QStringLiteral("0"), QStringLiteral("35"),
                              QStringLiteral("0.1"), QStringLiteral("12345.67")};
    for (int round = 0; round < 24; ++round) {
        const HeroType type = below(2) ? HeroType::FFv3R : HeroType::FF;
        // Trimming can leave an empty name, which makeHero then gets as "x".
        const QString name = randomText(random, 1, 15, true).trimmed();
        HeroRecord hero = makeHero(name.isEmpty() ? QStringLiteral("x") : name, type);
        for (HeroStat stat : {HeroStat::Strength, HeroStat::Speed, HeroStat::Endurance,
                              HeroStat::Energy, HeroStat::Agility})
            hero.setStat(stat, below(256)); // any byte, digits and '~' included
        for (int n = 1; n <= HeroAttributeCount; ++n)
            hero.setAttribute(n, below(3) ? randomText(random, 0, 30, false) : QString());
        hero.setVoice(randomText(random, 1, 2, false));
        hero.setAiClass(randomText(random, 0, 30, false));
        hero.setMesh(randomText(random, 0, 80, true));
        hero.setSkin(randomText(random, 0, 30, false));
        hero.setMaterialCode(type, materialCodeFromIndex(below(11)));
        // Any 16-bit weight code, including 0.
        hero.setWeightCode(quint16(below(0x10000)));
        for (int n = 1; n <= PowerSlotCount; ++n) {
            // About one slot in three stays empty.
            if (below(3) == 0)
                continue;
            PowerRecord power;
            // Every byte of the power is random first; the three names then overwrite their own
            // fields.
            for (int i = 0; i < PowerRecord::Size; ++i)
                power.setByte(i, quint8(below(256)));
            power.setPowerName(randomText(random, 1, 29, true));
            power.setAnimationName(randomText(random, 0, 30, false));
            power.setAttachedFxName(randomText(random, 0, 30, false));
            hero.setPowerSlot(n, power);
        }
        SendToDatRequest request =
            options(hero.name().left(15), randomText(random, 0, 15, true), type == HeroType::FFv3R);
        request.templateClass = classes.at(below(classes.size()));
        request.pickup = numbers.at(below(numbers.size()));
        request.health = below(2) ? numbers.at(below(numbers.size())) : QStringLiteral("0");
        request.portrait = below(2);
        roundTrip(hero, request, "generated hero " + std::to_string(round));
        // Stopping at the first failing round keeps one defect from repeating its mismatches
        // across all 24 rounds.
        if (HasFailure())
            break;
    }
}

TEST_F(HeroImportTest, WithoutLanguageLinesTheKeySplitIsGuessedAndSaid)
{
    HeroRecord hero = allKindsHero(HeroType::FF);
    // With an empty prefix the send uses the hero key and a space, "Minute_Man ", as the power
    // prefix.
    const QString folder = send(hero, options(QStringLiteral("Minute Man"), QString(), false));
    // Without the language file the import has no line giving the display name or the power-name
    // splits.
    QFile::remove(in(folder, "Lang/English/strings.txt"));
    const HeroImport imported = import(folder, "Minute_Man");
    ASSERT_TRUE(imported.ok) << qPrintable(imported.error);
    // The name can only be the key, so the underscore stays.
    EXPECT_EQ(imported.name, QStringLiteral("Minute_Man"));
    EXPECT_TRUE(hasNote(imported, "its name is its key"));
    EXPECT_TRUE(hasNote(imported, "the prefix \"Minute_Man \" was assumed"));
    EXPECT_EQ(imported.hero.powerSlot(2).powerName(), QStringLiteral("Eye Beam"));
}

TEST_F(HeroImportTest, MissingKeysFilesAndDamagedRecordsAreRefusedWithTheirReason)
{
    const QString folder = send(allKindsHero(HeroType::FF),
                                options(QStringLiteral("Minute Man"), QStringLiteral("MM"), false));
    HeroImport missing = import(folder, "Nobody");
    EXPECT_FALSE(missing.ok);
    // A key not in characters.dat is refused with kNotFound, and the message quotes the key.
    EXPECT_EQ(missing.code, GameDataReader::kNotFound);
    EXPECT_TRUE(missing.error.contains(QLatin1String("\"Nobody\""))) << qPrintable(missing.error);

    // A record under "Broken" that is not a character record the import can read; it is refused
    // with code 6 and a message about damage.
    ASSERT_EQ(mLibrary.write(in(folder, "characters.dat"), "Broken", "abc~~~UDT~"), 0);
    const HeroImport broken = import(folder, "Broken");
    EXPECT_FALSE(broken.ok);
    EXPECT_EQ(broken.code, 6);
    EXPECT_TRUE(broken.error.contains(QLatin1String("damaged"))) << qPrintable(broken.error);

    // A missing object and power record lose their fields, and say so.
    QFile::remove(in(folder, "objects.dat"));
    // powers.dat is truncated to an empty file while objects.dat is removed altogether; the import
    // still succeeds in both cases and reports each loss in a note.
    QFile(in(folder, "powers.dat")).resize(0);
    const HeroImport partial = import(folder, "Minute_Man");
    EXPECT_TRUE(partial.ok);
    EXPECT_TRUE(hasNote(partial, "objects.dat gives no object record"));
    EXPECT_TRUE(hasNote(partial, "Power slot 1: powers.dat holds no record"));
    // Slot 1 comes back empty because its power record could not be found.
    EXPECT_FALSE(partial.hero.slotInUse(1));

    QFile::remove(in(folder, "characters.dat"));
    // Without characters.dat the import fails with code 3, the same code the library gives when
    // listing a missing file in the send tests.
    EXPECT_EQ(import(folder, "Minute_Man").code, 3);
}

TEST(LanguageLines, HeroNamesAndPowerSplitsOfBothSends)
{
    LanguageLines lines;
    lines.setContent("Minute Man_01, Minute Man\r\n"
                     "MM Punch_01, Punch\r\n"
                     " Kick_01, Kick\r\n"
                     "Minute_Man Super Punch_01, Super Punch\r\n"
                     "XX M Punch_01, M Punch\r\n"
                     "no comma here\r\n");
    // The key's underscore matches the space in the line's id "Minute Man_01".
    EXPECT_EQ(lines.heroName("Minute_Man").value_or("none"), "Minute Man");
    EXPECT_FALSE(lines.heroName("Nobody"));
    const struct {
        QByteArray key, keyPrefix, name;
    } cases[] = {
        {"MM Punch", "MM ", "Punch"},                         // Send to DAT, prefix MM
        {"Minute_Man Kick", "Minute_Man ", "Kick"},           // empty prefix box: the hero key
        {"Minute_M_Super Punch", "Minute_M_", "Super Punch"}, // the batch
        {"MM M Punch", "", ""}, // the line's prefix XX gives no such key
    };
    for (const auto &c : cases) {
        // Each key is split into a prefix and a power name held by the language lines; when there
        // is no split, the test expects empty bytes for both.
        const auto split = lines.splitPowerKey(c.key, "Minute_Man");
        EXPECT_EQ(split ? split->keyPrefix : QByteArray(), c.keyPrefix) << c.key.constData();
        EXPECT_EQ(split ? split->name : QByteArray(), c.name) << c.key.constData();
    }
    // Lines come back in file order, not in the order the ids were asked for.
    EXPECT_EQ(lines.linesWithIds({"MM Punch_01", "Minute Man_01"}),
              (QList<QByteArray>{"Minute Man_01, Minute Man", "MM Punch_01, Punch"}));
}

} // namespace
} // namespace cw
