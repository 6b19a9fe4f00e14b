/*
 * Holds the steps of the hero import. Each step reads from the databases or the language lines
 * into one HeroImport and adds a note for everything that cannot come back exactly. importPowers
 * sets the slot names, the batch flag and the line prefix, and importNameAndLines later uses them
 * to build line ids and to check send keys. importObject merges the mesh and related fields into
 * the hero, and importPortrait checks the portrait path against that mesh. Records are decoded
 * with readDatRecord and their layouts, with the hero key given as a known input.
 */
#include "heroimportparts.h"

#include "datfolder.h"
#include "datlayout.h"
#include "datrecords.h"
#include "importvalues.h"
#include "languagelines.h"
#include "material.h"
#include "numberfilter.h"
#include "textcodec.h"
#include "valueencodings.h"

namespace cw
{

namespace
{

QString quoted(const QByteArray &bytes)
{
    return QLatin1Char('"') + fromAnsi(bytes) + QLatin1Char('"');
}

// Trims through the decoded text, so spaces follow trimSpaces' rules, then encodes the result
// back.
QByteArray trimmedSpaces(const QByteArray &text)
{
    return toAnsi(trimSpaces(fromAnsi(text)));
}

// The prefix the keys begin with when no language line tells it: a prefix the
// send may have used, the hero key (Send to DAT with an empty prefix box), the
// batch's first letters of the hero key; else what the keys share up to a
// space or "_"; else the first word.
QByteArray guessedPrefix(const QList<QByteArray> &keys, const QByteArray &heroKey,
                         const QStringList &hints)
{
    // The keys must not be empty, because the fallback below starts from the first key.
    QList<QByteArray> candidates;
    for (const QString &hint : hints) {
        if (!trimSpaces(hint).isEmpty())
            candidates << toAnsi(trimSpaces(hint)) + ' ';
    }
    candidates << heroKey + ' ';
    // Counts run from the whole hero key down to 0, so the longest batch prefix is tried first and
    // "_" alone last.
    for (qsizetype count = heroKey.size(); count >= 0; --count)
        candidates << heroKey.left(count) + '_';
    for (const QByteArray &candidate : candidates) {
        // A candidate fits only if every key starts with it and is longer than it, so no name is
        // left empty. Example: hero key "Hero" with the keys "Her_Blast" and "Her_Beam" fails
        // "Hero " and "Hero_" and takes "Her_".
        bool all = true;
        for (const QByteArray &key : keys)
            all = all && key.size() > candidate.size() && key.startsWith(candidate);
        if (all)
            return candidate;
    }
    // With no fitting candidate, the shared start of all keys is cut back to its last space or
    // "_". Example: "Zap Blast" and "Zap Beam" share "Zap B", which becomes "Zap ".
    QByteArray shared = keys.first();
    for (const QByteArray &key : keys) {
        qsizetype i = 0;
        while (i < shared.size() && i < key.size() && shared.at(i) == key.at(i))
            ++i;
        shared.truncate(i);
    }
    // A single key shares all of itself, so its first word with the space is taken instead; a key
    // with no space gives an empty prefix.
    if (keys.size() == 1)
        shared = keys.first().left(keys.first().indexOf(' ') + 1);
    while (!shared.isEmpty() && !shared.endsWith(' ') && !shared.endsWith('_'))
        shared.chop(1);
    return shared;
}

} // namespace

void mergeFields(HeroRecord &hero, const DatLayout &layout, const QByteArray &source)
{
    // Each field goes to the same offset it has in the source; fields of other kinds keep what the
    // hero holds.
    for (const DatField &field : layout.fields) {
        if (field.kind == DatFieldKind::Text || field.kind == DatFieldKind::Raw)
            hero.setRaw(field.source, source.mid(field.source, field.width));
        else if (field.kind == DatFieldKind::Byte)
            hero.setByte(field.source, quint8(source.at(field.source)));
    }
}

void noteUncertain(HeroImport &in, const char *what, const QStringList &fields)
{
    for (const QString &field : fields)
        in.notes << QStringLiteral("The %1 of the %2 record ends where an earlier field ran on "
                                   "into it; it was read as the shortest text that fits.")
                        .arg(field, QLatin1String(what));
}

void importPowers(HeroImport &in, ValueCache &powers, const LanguageLines &lines,
                  const QStringList &hints)
{
    std::array<QByteArray, PowerSlotCount> prefixes;
    QList<QByteArray> unsplit;
    QByteArray linePrefix;
    bool lineSplit = false;
    for (int n = 0; n < PowerSlotCount; ++n) {
        const QByteArray &key = in.powerKeys[n];
        if (key.isEmpty())
            continue;
        // The first slot the lines split decides the line prefix; later splits give only their own
        // key prefixes.
        if (const auto split = lines.splitPowerKey(key, in.heroKey)) {
            prefixes[n] = split->keyPrefix;
            if (!lineSplit)
                linePrefix = split->linePrefix;
            lineSplit = true;
        } else {
            unsplit << key;
        }
    }
    if (!unsplit.isEmpty()) {
        // All unsplit keys share one guess, which fills only the slots still without a prefix.
        const QByteArray guess = guessedPrefix(unsplit, in.heroKey, hints);
        for (int n = 0; n < PowerSlotCount; ++n) {
            if (!in.powerKeys[n].isEmpty() && prefixes[n].isNull())
                prefixes[n] = guess;
        }
        if (!lineSplit)
            linePrefix = guess.endsWith(' ') ? guess.chopped(1) : guess;
        in.notes << QStringLiteral("No language line tells where the power name begins in "
                                   "%1 power key(s); the prefix %2 was assumed.")
                        .arg(unsplit.size())
                        .arg(quoted(guess));
    }

    bool anyPower = false;
    for (int n = 0; n < PowerSlotCount; ++n) {
        const QByteArray &key = in.powerKeys[n];
        if (key.isEmpty())
            continue;
        int code = 0;
        // The record usually comes from the cache filled while the keys were resolved; a miss
        // leaves the slot empty.
        const std::optional<QByteArray> stored = powers.get(key, &code);
        if (!stored) {
            in.notes << QStringLiteral("Power slot %1: powers.dat holds no record for the key "
                                       "%2%3; the slot stays empty.")
                            .arg(n + 1)
                            .arg(quoted(key), code ? QStringLiteral(" (") +
                                                         GameDataReader::codeText(code) +
                                                         QLatin1Char(')')
                                                   : QString());
            continue;
        }
        in.powers[n] = *stored;
        // A length other than PowerRecord::Size is only noted; the record is still read with the
        // layout.
        if (stored->size() != PowerRecord::Size)
            in.notes << QStringLiteral("Power slot %1: the power record is %2 bytes long, not %3.")
                            .arg(n + 1)
                            .arg(stored->size())
                            .arg(PowerRecord::Size);
        DatInputs known;
        known[DatInput::Key] = key;
        const DatRecordRead read = readDatRecord(powerLayout(), *stored, PowerRecord::Size, known);
        noteUncertain(in, "power", read.uncertain);

        // The name is the key after its prefix, e.g. "Blast" from "Zap Blast" with the prefix "Zap
        // ".
        QByteArray name = key.mid(prefixes[n].size());
        if (name.size() >= PowerRecord::TextWidth) {
            in.notes << QStringLiteral("Power slot %1: the name %2 is longer than the 29 "
                                       "characters a power name holds; it was cut.")
                            .arg(n + 1)
                            .arg(quoted(name));
            // Cutting to one less than TextWidth leaves at least one NUL at the end of the name
            // field.
            name.truncate(PowerRecord::TextWidth - 1);
        }
        QByteArray slot = read.source;
        // The name, padded with NULs, replaces all of the first TextWidth bytes, so none of the
        // bytes read there remains after it.
        slot.replace(0, PowerRecord::TextWidth, name.leftJustified(PowerRecord::TextWidth, '\0'));
        in.hero.setPowerSlot(n + 1, PowerRecord::fromBytes(slot));
        in.hero.setPowerLevel(n + 1, 1);
        anyPower = true;
    }
    if (anyPower)
        in.notes << QStringLiteral("Power levels are not stored in the databases: every power "
                                   "came back at level 1.");

    // The keys of a batch end their prefix with "_" and take the hero key's
    // first letters; Send to DAT ends it with a space.
    for (const QByteArray &prefix : prefixes) {
        // A prefix that ends in "_" and whose rest begins the hero key marks batch keys, e.g.
        // "Her_" for "Hero"; one such slot sets the flag for the whole hero.
        if (prefix.endsWith('_') && in.heroKey.startsWith(prefix.chopped(1)))
            in.batchKeys = true;
    }
    in.linePrefix = linePrefix;
    // Batch keys do not come from the send's prefix box, so the resend prefix stays empty for
    // them.
    in.resend.prefix = in.batchKeys ? QString() : fromAnsi(linePrefix);
    if (in.batchKeys)
        in.notes << QStringLiteral("The power keys have the batch send's form (the hero key's "
                                   "first letters and \"_\"); Send to DAT puts a prefix and a "
                                   "space before the name instead.");
}

void importObject(HeroImport &in, GameDataReader &reader, const QString &datFolder)
{
    // Defaults are set before the read, so a missing object record still leaves usable send
    // options; health "0" means no override.
    in.resend.templateClass = templateClasses().first();
    in.resend.pickup = QStringLiteral("2.9");
    in.resend.health = QStringLiteral("0");
    const QString path = datFilePath(datFolder, DatFile::Objects);
    const int code = reader.value(path, in.heroKey, &in.object);
    if (code != 0) {
        // Emptied so that the rebuild check in importHeroFromDat skips the object.
        in.object.clear();
        in.notes << QStringLiteral("objects.dat gives no object record for %1 (%2): the mesh, "
                                   "skin, material and weight could not come back.")
                        .arg(quoted(in.heroKey), GameDataReader::codeText(code));
        return;
    }
    const bool v3r = in.type == HeroType::FFv3R;
    // The "health" and "scary" entries at these fixed offsets tell which optional entries the
    // record has, and so which object layout applies.
    const bool health = in.object.mid(388, 7) == QByteArray("health\0", 7);
    const bool scary = in.object.mid(460, 6) == QByteArray("scary\0", 6);
    const DatLayout &layout = objectLayout(v3r, health, scary);
    DatInputs known;
    known[DatInput::Key] = in.heroKey;
    const DatRecordRead read = readDatRecord(layout, in.object, HeroRecord::Size, known);
    mergeFields(in.hero, layout, read.source);
    noteUncertain(in, "object", read.uncertain);

    const QByteArray templateClass = read.inputs[DatInput::TemplateClass].value_or(QByteArray());
    in.resend.templateClass = fromAnsi(templateClass);
    if (!templateClasses().contains(in.resend.templateClass))
        in.notes << QStringLiteral("The template class %1 is not one of the send's classes.")
                        .arg(quoted(templateClass));
    else if (in.resend.templateClass != templateClasses().first())
        in.notes << QStringLiteral("The template class %1 is a send option; a hero file does "
                                   "not hold it.")
                        .arg(in.resend.templateClass);

    const MaterialCode code2 = in.hero.materialCode(in.type);
    const QString material = materialNameFromCode(code2.first, code2.second);
    // A code is one of the known materials only if it survives the round trip through its index;
    // any other code is kept but reads as Flesh.
    if (materialCodeFromIndex(materialIndexFromCode(code2.first, code2.second)) != code2)
        in.notes << QStringLiteral("The material code %1 %2 is none of the eleven materials; "
                                   "it is kept, and reads as Flesh.")
                        .arg(code2.first, 2, 16, QLatin1Char('0'))
                        .arg(code2.second, 2, 16, QLatin1Char('0'));

    // Without a usable mass, the weight falls back to 170 lb of the record's material.
    const std::optional<long long> mass = massOfSingle(read.singles[DatInput::Mass]);
    if (!mass) {
        in.hero.setWeightCode(encodeWeight(QStringLiteral("170"), material));
        in.notes << QStringLiteral("The mass entry is no whole number the send writes; the "
                                   "weight was set to 170 lb.");
    } else {
        // The weight whose mass comes nearest is taken; exact or not, a note tells how the weight
        // was derived.
        const WeightMatch match = weightCodeForMass(*mass, material);
        in.hero.setWeightCode(match.code);
        const int pounds = decodeWeight(match.code, material);
        if (!match.exact)
            in.notes << QStringLiteral("No weight gives the stored mass of %1 kg; the nearest, "
                                       "%2 lb, gives %3 kg.")
                            .arg(*mass)
                            .arg(pounds)
                            .arg(match.mass);
        else
            in.notes << QStringLiteral("The object record holds a mass of %1 kg, not a weight; "
                                       "the weight came back as %2 lb of %3, the whole-pound "
                                       "weight nearest that mass.")
                            .arg(*mass)
                            .arg(pounds)
                            .arg(material);
    }

    const auto number = [&](int input, const char *what, QString *text) {
        const std::optional<QString> found = numberTextForSingle(read.singles[input]);
        if (!found)
            in.notes << QStringLiteral("The %1 value is no number the send writes.")
                            .arg(QLatin1String(what));
        *text = found.value_or(QString());
    };
    QString pickup;
    number(DatInput::Pickup, "pickup distance", &pickup);
    // An empty pickup keeps the default "2.9". Any text other than "2.9", the empty one included,
    // is noted as a send option.
    if (!pickup.isEmpty())
        in.resend.pickup = pickup;
    if (pickup != QLatin1String("2.9"))
        in.notes << QStringLiteral("The pickup distance %1 is a send option; a hero file does "
                                   "not hold it.")
                        .arg(pickup);
    if (health) {
        // Read only when the health marker was found; otherwise the default "0" stays.
        number(DatInput::Health, "health", &in.resend.health);
        in.notes << QStringLiteral("The health override %1 is a send option; a hero file does "
                                   "not hold it.")
                        .arg(in.resend.health);
    }
    if (scary) {
        number(DatInput::Scary, "scary", &in.scary);
        in.notes << QStringLiteral("The scary override %1 is an option of the batch send only; "
                                   "a hero file does not hold it.")
                        .arg(in.scary);
    }
}

void importPortrait(HeroImport &in, GameDataReader &reader, const QString &datFolder)
{
    const QString path = datFilePath(datFolder, DatFile::Res);
    // The portrait sits in res.dat under "animportrait_" followed by the hero key.
    const int code = reader.value(path, "animportrait_" + in.heroKey, &in.portrait);
    in.resend.portrait = code == 0;
    if (code != 0) {
        in.portrait.clear();
        // A missing portrait adds no note; only other read failures do.
        if (code != GameDataReader::kNotFound)
            in.notes << QStringLiteral("res.dat could not be read (%1); no portrait record was "
                                       "looked for.")
                            .arg(GameDataReader::codeText(code));
        return;
    }
    DatInputs known;
    known[DatInput::Key] = in.heroKey;
    const DatRecordRead read = readDatRecord(portraitLayout(), in.portrait, 296, known);
    const QByteArray stored = read.inputs[DatInput::PortraitPath].value_or(QByteArray());
    // Compares with the mesh the hero holds at this point, which importObject's merge set when it
    // ran, because that is the path a new send writes.
    const QByteArray expected = portraitPath(in.hero.raw(HeroOffset::mesh, HeroWidth::mesh));
    if (stored != expected)
        in.notes << QStringLiteral("The portrait record names the head model %1; the mesh "
                                   "gives %2, which a new send writes.")
                        .arg(quoted(stored), quoted(expected));
}

void importNameAndLines(HeroImport &in, const LanguageLines &lines)
{
    const std::optional<QByteArray> typed = lines.heroName(in.heroKey);
    const QByteArray name = typed.value_or(in.heroKey);
    if (!typed)
        in.notes << QStringLiteral("No language line names the hero; its name is its key %1.")
                        .arg(quoted(in.heroKey));
    // Length is judged after trimming spaces. A name of exactly 15 characters taken from a line is
    // noted because the send dialog cuts there.
    if (trimmedSpaces(name).size() > HeroWidth::text)
        in.notes << QStringLiteral("The name %1 is longer than the 30 characters of a hero "
                                   "file; it was cut.")
                        .arg(quoted(name));
    else if (typed && name.size() == 15)
        in.notes << QStringLiteral("The name has the 15 characters the send dialog takes; a "
                                   "longer name would have been cut there.");
    in.hero.setName(fromAnsi(name));
    // Read back from the hero, so it is the name as the hero file holds it; the dialog name keeps
    // the full text.
    in.name = in.hero.name();
    in.resend.dialogHeroName = fromAnsi(name);
    in.resend.mainHeroName = in.name;

    // The ids are the name's three lines, then for each used slot the prefix, a space, the power
    // name and "_01" or "_desc_01". Example: prefix "Zap" with power "Blast" gives "Zap Blast_01"
    // and "Zap Blast_desc_01".
    QList<QByteArray> ids{name + "_01", name + "_desc_01", name + "_desc_02"};
    // Batch lines use the hero key as their prefix, while send lines use the prefix found through
    // the lines or the guess.
    const QByteArray prefix = in.batchKeys ? in.heroKey : in.linePrefix;
    for (int n = 1; n <= PowerSlotCount; ++n) {
        if (!in.hero.slotInUse(n))
            continue;
        const QByteArray power = trimControl(slotName(in.hero.powerSlot(n)));
        ids << prefix + ' ' + power + "_01" << prefix + ' ' + power + "_desc_01";
    }
    in.languageLines = lines.linesWithIds(ids);

    // Whether Send to DAT with these options uses the same keys.
    if (sendHeroKey(in.resend.dialogHeroName, in.resend.mainHeroName) != in.heroKey)
        in.notes << QStringLiteral("Send to DAT would store this hero under the key %1, not %2.")
                        .arg(quoted(sendHeroKey(in.resend.dialogHeroName, in.resend.mainHeroName)),
                             quoted(in.heroKey));
    // Only keys of the send's form are checked, because batch keys are built another way and
    // already have their own note.
    if (!in.batchKeys) {
        const QByteArray sendPrefix = sendPowerPrefix(in.resend.prefix, in.heroKey);
        for (int n = 1; n <= PowerSlotCount; ++n) {
            if (in.hero.slotInUse(n) &&
                sendPrefix + slotName(in.hero.powerSlot(n)) != in.powerKeys[n - 1])
                in.notes << QStringLiteral("Power slot %1: Send to DAT would store it under "
                                           "another key than %2.")
                                .arg(n)
                                .arg(quoted(in.powerKeys[n - 1]));
        }
    }
}

} // namespace cw
