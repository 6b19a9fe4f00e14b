/*
 * Rebuilds a hero from the game's databases. The character record is read first and must carry a
 * game byte of 3 or 4. Its power keys are then resolved through a cache of powers.dat, and the
 * same cache serves the power import. The steps in heroimportparts.cpp fill the hero, the send
 * options and the notes of one HeroImport, and a failed character read ends the import with ok
 * still false. Last, each record that was read is rebuilt from the imported hero and compared byte
 * for byte, and every difference becomes a note with its offsets.
 */
#include "heroimport.h"

#include "heroimportparts.h"

#include "datfolder.h"
#include "datlayout.h"
#include "datrecords.h"
#include "gamedatareader.h"
#include "languagelines.h"
#include "slotkeys.h"
#include "textcodec.h"
#include "udtemplate.h"

namespace cw
{

namespace
{

// Records shorter than this are rejected as damaged; a length that only differs from the layout's
// size is noted.
constexpr int kLastCharacterField = 822; // the end of the character record's constants

QString quoted(const QByteArray &bytes)
{
    return QLatin1Char('"') + fromAnsi(bytes) + QLatin1Char('"');
}

// Where `rebuilt` differs from `stored`, as "a..b" ranges (the first eight).
QString rangesText(const QByteArray &rebuilt, const QByteArray &stored)
{
    QStringList ranges;
    const qsizetype size = qMax(rebuilt.size(), stored.size());
    // A position matches only when both arrays have a byte there and the bytes are equal, so a
    // tail past the shorter array always differs. Runs of differing positions become one inclusive
    // range. Example: rebuilt "abcd" against stored "abXYZ" gives "2..4".
    for (qsizetype i = 0; i < size;) {
        auto at = [](const QByteArray &b, qsizetype k) { return k < b.size() ? b.at(k) : '\0'; };
        if (at(rebuilt, i) == at(stored, i) && i < rebuilt.size() && i < stored.size()) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < size && (at(rebuilt, end) != at(stored, end) || end >= rebuilt.size() ||
                              end >= stored.size()))
            ++end;
        // The test runs before a ninth range is added, so "..." appears only when a ninth
        // differing run exists.
        if (ranges.size() == 8) {
            ranges << QStringLiteral("...");
            break;
        }
        ranges << (end - i == 1 ? QString::number(i)
                                : QStringLiteral("%1..%2").arg(i).arg(end - 1));
        i = end;
    }
    return ranges.join(QStringLiteral(", "));
}

void compareRebuilt(HeroImport &in, const char *what, const QByteArray &udtText,
                    const QByteArray &stored)
{
    // udtStoredBytes turns the template text into the bytes a send stores, so like bytes are
    // compared; equal bytes add no note.
    const QByteArray rebuilt = udtStoredBytes(udtText);
    if (rebuilt != stored)
        in.notes << QStringLiteral("The %1 record holds bytes the imported hero does not write "
                                   "again (offsets %2).")
                        .arg(QLatin1String(what), rangesText(rebuilt, stored));
}

bool readCharacter(HeroImport &in, GameDataReader &reader, const QString &datFolder,
                   const QByteArray *character)
{
    const QString path = datFilePath(datFolder, DatFile::Characters);
    // A record handed in through the context skips the database read and counts as read.
    if (character) {
        in.character = *character;
        in.code = 0;
    } else {
        in.code = reader.value(path, in.heroKey, &in.character);
    }
    if (in.code == GameDataReader::kNotFound) {
        in.error = QStringLiteral("characters.dat holds no character with the key %1.")
                       .arg(quoted(in.heroKey));
        return false;
    }
    if (in.code != 0) {
        in.error = QStringLiteral("%1 could not be read: %2.")
                       .arg(path, GameDataReader::codeText(in.code));
        return false;
    }
    // The size test guards at(18); a record too short to have that byte gets -1 and fails the
    // check below as damaged.
    const int game = in.character.size() > 18 ? quint8(in.character.at(18)) : -1;
    if ((game != 3 && game != 4) || in.character.size() < kLastCharacterField) {
        in.code = 6;
        in.error = QStringLiteral("The character record of %1 is damaged: it is %2 bytes long "
                                  "and its byte 18 is %3, not 3 (FF) or 4 (FFv3R).")
                       .arg(quoted(in.heroKey))
                       .arg(in.character.size())
                       .arg(game);
        return false;
    }
    in.type = game == 4 ? HeroType::FFv3R : HeroType::FF;
    const int size = characterLayout(game == 4).size;
    if (in.character.size() != size)
        in.notes << QStringLiteral("The character record is %1 bytes long, not %2.")
                        .arg(in.character.size())
                        .arg(size);
    return true;
}

void readPowerKeys(HeroImport &in, GameDataReader &reader, const QString &datFolder,
                   const HeroImportContext &context, ValueCache &powers)
{
    QList<QByteArray> listed;
    bool listedOnce = false;
    PowerKeyLookup lookup;
    lookup.exists = [&](const QByteArray &key) { return powers.get(key).has_value(); };
    lookup.longKeys = [&](const QByteArray &first30) {
        // The keys are listed at most once, even after a failed listing, and only when the context
        // gave no list.
        if (!context.powerKeys && !listedOnce) {
            listedOnce = true;
            const int code = reader.keys(datFilePath(datFolder, DatFile::Powers), &listed);
            if (code != 0)
                in.notes << QStringLiteral("The keys of powers.dat could not be listed: %1.")
                                .arg(GameDataReader::codeText(code));
        }
        QList<QByteArray> found;
        for (const QByteArray &key : context.powerKeys ? *context.powerKeys : listed) {
            // A key that ran on was cut to its 30-byte place, so its candidates are the keys of at
            // least 30 bytes that begin with those bytes.
            if (key.size() >= 30 && key.startsWith(first30))
                found << key;
        }
        return found;
    };
    // The keys that fit their places whole, fetched with one open.
    QList<QByteArray> visible;
    for (int n = 0; n < PowerSlotCount; ++n) {
        // Slot n's place starts at byte 462 + 30·n, e.g. slot index 2 at 522. A place without a
        // NUL yields all 30 bytes, which the size test leaves out, since that key may run on.
        const QByteArray place = in.character.mid(462 + 30 * n, 30);
        const QByteArray text = place.left(place.indexOf('\0'));
        if (!text.isEmpty() && text.size() < 30)
            visible << text;
    }
    powers.prefetch(visible);
    const SlotKeys found = resolveSlotKeys(in.character, lookup);
    in.powerKeys = found.keys;
    if (found.ambiguous)
        in.notes << QStringLiteral("More than one choice of power keys gives the character "
                                   "record's bytes; the one with the most powers was taken.");
    for (int n = 0; n < PowerSlotCount; ++n) {
        if (found.ranOn[n])
            in.notes << QStringLiteral("Power slot %1: its key %2 is longer than the 30 bytes "
                                       "of its place in the character record; the whole key "
                                       "was found in powers.dat.")
                            .arg(n + 1)
                            .arg(quoted(found.keys[n]));
    }
}

} // namespace

HeroImport importHeroFromDat(GameDataReader &reader, const QString &datFolder,
                             const QByteArray &heroKey, const HeroImportContext &context)
{
    HeroImport in;
    in.heroKey = heroKey;
    if (!readCharacter(in, reader, datFolder, context.character))
        return in;
    const bool v3r = in.type == HeroType::FFv3R;

    LanguageLines ownLines;
    // Lines that fail to load cost only a note.
    if (!context.lines) {
        QString error;
        if (!ownLines.load(datFolder, &error))
            in.notes << error;
    }
    const LanguageLines &lines = context.lines ? *context.lines : ownLines;

    // Created here so the records fetched while the keys are resolved also serve importPowers.
    ValueCache powers(reader, datFilePath(datFolder, DatFile::Powers));
    readPowerKeys(in, reader, datFolder, context, powers);

    DatInputs known;
    known[DatInput::Key] = heroKey;
    for (int n = 0; n < PowerSlotCount; ++n)
        known[DatInput::PowerKey1 + n] = in.powerKeys[n];
    const DatRecordRead character =
        readDatRecord(characterLayout(v3r), in.character, HeroRecord::Size, known);
    in.hero = HeroRecord::fromBytes(character.source);
    noteUncertain(in, "character", character.uncertain);
    // The type markers a hero file tells its game by (the stamps of a save).
    in.hero.setByte(HeroOffset::defBlock, '[');
    in.hero.setByte(HeroOffset::gameMarker2, v3r ? 20 : 19);
    in.resend.v3r = v3r;

    // importPowers must come before importNameAndLines, which uses the batch flag, line prefix and
    // slots it sets; importObject must come before importPortrait, whose path check uses the
    // merged mesh.
    importPowers(in, powers, lines,
                 context.prefixHints ? context.prefixHints(in.hero) : QStringList());
    // Without these steps the object and portrait stay empty and their comparisons below are
    // skipped.
    if (context.objectAndPortrait) {
        importObject(in, reader, datFolder);
        importPortrait(in, reader, datFolder);
    }
    importNameAndLines(in, lines);

    if (!v3r && in.hero.aiClass() != QLatin1String("CGenericHero"))
        in.notes << QStringLiteral("The AI class %1 is kept, but an FF hero file always holds "
                                   "CGenericHero.")
                        .arg(in.hero.aiClass());

    // The proof: the imported hero, sent with these keys, writes the same records.
    UdTemplate udt;
    CharacterRecordInput characterInput;
    characterInput.heroKey = heroKey;
    characterInput.powerKeys = in.powerKeys;
    characterInput.v3r = v3r;
    compareRebuilt(in, "character", characterRecord(udt, in.hero, characterInput), in.character);
    // Slots without a power record are not compared.
    for (int n = 0; n < PowerSlotCount; ++n) {
        if (!in.powers[n].isEmpty())
            compareRebuilt(in, "power", powerRecord(udt, in.hero.powerSlot(n + 1), in.powerKeys[n]),
                           in.powers[n]);
    }
    if (!in.object.isEmpty()) {
        ObjectRecordInput object;
        object.heroKey = heroKey;
        object.templateClass = toAnsi(in.resend.templateClass);
        object.v3r = v3r;
        object.pickup = in.resend.pickup;
        // The default health "0" stands for no override, which the object input takes as empty
        // text.
        object.health = in.resend.health == QLatin1String("0") ? QString() : in.resend.health;
        object.scary = in.scary;
        compareRebuilt(in, "object", objectRecord(udt, in.hero, object), in.object);
    }
    if (!in.portrait.isEmpty())
        compareRebuilt(in, "portrait", portraitRecord(udt, in.hero, heroKey), in.portrait);

    // Notes do not affect success: once the character record is read, the hero comes back with ok
    // true.
    in.ok = true;
    in.code = 0;
    return in;
}

} // namespace cw
