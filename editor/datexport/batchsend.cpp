/*
 * Sends every hero file of a folder into the game databases in one export session. Each file is
 * read whole and its powers are adjusted for its game. Its character, power, object and optional
 * portrait records are stored under keys built from the hero's name. Its language lines are
 * appended, and the adjusted record is written back over the file's head. Errors on single files
 * are reported through the observer and counted without ending the run; only a setup failure, a
 * cancel or a failed language append end it early.
 */
#include "batchsend.h"

#include "datfolder.h"
#include "datrecords.h"
#include "exportnames.h"
#include "exportsession.h"
#include "gamedatabase.h"
#include "heroops.h"
#include "languagefile.h"
#include "safefile.h"
#include "sendtodat.h"
#include "textcodec.h"
#include "valueencodings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace cw
{

namespace
{

struct HeroFile {
    HeroRecord hero;
    QByteArray original; // the whole file as read
    QString error;
};

HeroFile readForBatch(const QString &path)
{
    HeroFile file;
    // Checking writability first skips a file before any of its records are stored, since it must
    // be written back afterwards.
    if (!QFileInfo(path).isWritable()) {
        file.error =
            QStringLiteral("The hero file %1 cannot be opened for writing; it was skipped.")
                .arg(QDir::toNativeSeparators(path));
        return file;
    }
    // Only regular files with the marks of a hero file, and never more than
    // record and tail in memory.
    if (!readHeroBytes(path, &file.original, &file.error)) {
        file.error += QStringLiteral(" It was skipped.");
        return file;
    }
    file.hero = HeroRecord::fromBytes(file.original);
    return file;
}

// The adjusted record replaces the first 4976 bytes; the rest of the file,
// an FFv3R tail included, stays. Written by the safe rule, the rest streamed.
bool writeBack(const QString &path, const HeroFile &file, QString *error)
{
    // A record the adjustment left unchanged is not rewritten, so untouched files are not written
    // at all.
    if (file.original.left(HeroRecord::Size) == file.hero.bytes())
        return true;
    const SafeWriteResult written = replaceFileHead(path, file.hero.bytes());
    if (!written.ok) {
        *error = QStringLiteral("The hero file could not be written back: %1").arg(written.error);
        return false;
    }
    return true;
}

} // namespace

bool BatchSendResult::succeeded() const
{
    // Any counted failure or error text makes the run fail even when heroes were sent; a cancel
    // alone does not.
    return setupError.isEmpty() && failedWrites == 0 && skippedFiles == 0 &&
           languageError.isEmpty() && syncError.isEmpty();
}

QString BatchSendResult::message() const
{
    QStringList paragraphs{
        QStringLiteral("%1 hero Files have been imported to DAT files").arg(sent)};
    for (const QString &error : {languageError, syncError}) {
        if (!error.isEmpty())
            paragraphs << error;
    }
    paragraphs << notes;
    if (!backupFolder.isEmpty())
        paragraphs << QStringLiteral("The game data as it was before was backed up in %1")
                          .arg(QDir::toNativeSeparators(backupFolder));
    return paragraphs.join(QStringLiteral("\r\n\r\n"));
}

QByteArray batchHeroKey(const HeroRecord &hero)
{
    bool changed = false;
    const QByteArray name =
        spaceControls(hero.raw(HeroOffset::heroName, HeroWidth::text), &changed);
    qsizetype first = 0;
    qsizetype last = name.size();
    while (first < last && name[first] == ' ')
        ++first;
    while (last > first && name[last - 1] == ' ')
        --last;
    // E.g. a name field "  Big Red Man  " gives "Big_Red_Man".
    return name.mid(first, last - first).replace(' ', '_');
}

namespace
{

// True when the name field holds a control character other than NUL.
bool nameHasControls(const HeroRecord &hero)
{
    for (char c : hero.raw(HeroOffset::heroName, HeroWidth::text)) {
        // NUL is left out, so a name merely padded with NULs is not reported.
        if (c != '\0' && quint8(c) < 0x20)
            return true;
    }
    return false;
}

} // namespace

QByteArray batchPrefix(const QByteArray &heroKey, const QString &countText)
{
    // E.g. count text "8" and key "Captain_Atom" give "Captain_"; "2.5" rounds to 2, giving "Ca_";
    // a count past the key's length takes the whole key, so "Bob" with 8 gives "Bob_".
    const long long count = qMax(0LL, roundHalfEven(leadingNumber(countText)));
    return heroKey.left(qsizetype(qMin<long long>(count, heroKey.size()))) + '_';
}

QStringList heroFilesIn(const QString &folder)
{
    QStringList files;
    // In the order Windows lists them: by name, without regard to case.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden,
                                                             QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName().endsWith(QLatin1String(".hero"), Qt::CaseInsensitive))
            files << entry.filePath();
    }
    return files;
}

BatchSendResult batchSendToDat(GameDatabase &database, const BatchSendRequest &request,
                               const BatchSendObserver &observer, GameDataBackups &backups)
{
    BatchSendResult result;
    // Set before start so that a setup failure still returns the pickup as requested; it is
    // refilled only once the session has begun.
    result.pickup = request.pickup;
    auto report = [&](const QString &message) {
        if (observer.error)
            observer.error(message);
    };

    QList<DatFile> databases{DatFile::Characters, DatFile::Powers, DatFile::Objects};
    if (request.portrait)
        databases << DatFile::Res;
    ExportSession session(database, backups, request.datFolder);
    if (!session.start(databases, &result.setupError))
        return result;
    result.backupFolder = session.backupFolder();
    QStringList spaced;

    result.pickup = pickupOrDefault(result.pickup);
    ObjectRecordInput object;
    object.templateClass = toAnsi(trimSpaces(request.templateClass));
    object.pickup = result.pickup;
    // A health or scary text whose leading number is zero leaves that field unset in the object
    // input.
    if (leadingNumber(request.health) != 0)
        object.health = request.health;
    if (leadingNumber(request.scary) != 0)
        object.scary = request.scary;
    const QByteArray aiClass = toAnsi(trimSpaces(request.aiClass));

    auto store = [&](DatFile file, const QByteArray &key, const QByteArray &record) {
        const int code = session.store(file, key, record);
        // Only positive codes count as failed writes; each is reported at once and the batch goes
        // on.
        if (code > 0) {
            ++result.failedWrites;
            report(datErrorMessage(code, file));
        }
    };

    const QStringList files = heroFilesIn(request.heroFolder);
    UdTemplate udt;
    for (int i = 0; i < files.size(); ++i) {
        const QString &path = files.at(i);
        if (observer.progress && !observer.progress(i, int(files.size()), path)) {
            result.cancelled = true;
            break;
        }
        HeroFile file = readForBatch(path);
        if (!file.error.isEmpty()) {
            ++result.skippedFiles;
            report(file.error);
            continue;
        }
        // The game is read from the file's second marker byte; anything other than FFv3R is
        // handled as FF.
        const bool v3r =
            heroTypeOfMarker(file.hero.byte(HeroOffset::gameMarker2)) == HeroType::FFv3R;
        adjustPowersForGame(file.hero, v3r ? HeroType::FFv3R : HeroType::FF);

        const QByteArray heroKey = batchHeroKey(file.hero);
        const QByteArray prefix = batchPrefix(heroKey, request.prefixCount);
        QByteArray lines = heroLines(heroKey);
        // changed starts from the name's control characters, and spaceControls adds those of each
        // slot name, so one note line covers the whole file.
        bool changed = nameHasControls(file.hero);
        std::array<QByteArray, PowerSlotCount> names;
        for (int n = 1; n <= PowerSlotCount; ++n) {
            if (file.hero.slotInUse(n))
                names[n - 1] = spaceControls(slotName(file.hero.powerSlot(n)), &changed);
        }
        if (changed)
            spaced << QStringLiteral("the hero file %1").arg(QFileInfo(path).fileName());

        CharacterRecordInput character;
        character.heroKey = heroKey;
        character.v3r = v3r;
        character.overrideAi = true;
        character.aiClass = aiClass;
        for (int n = 1; n <= PowerSlotCount; ++n) {
            if (file.hero.slotInUse(n))
                character.powerKeys[n - 1] = prefix + names[n - 1];
        }
        // The character record goes first, then one power record per used slot, then the object
        // and portrait, and only then the language lines.
        store(DatFile::Characters, heroKey, characterRecord(udt, file.hero, character));

        for (int n = 1; n <= PowerSlotCount; ++n) {
            if (!file.hero.slotInUse(n))
                continue;
            // Language lines use the slot name passed through trimControl, while the record keys
            // keep the spaced form.
            lines += powerLines(heroKey, trimControl(names[n - 1]));
            const QByteArray &key = character.powerKeys[n - 1];
            store(DatFile::Powers, key, powerRecord(udt, file.hero.powerSlot(n), key));
        }

        object.heroKey = heroKey;
        object.v3r = v3r;
        store(DatFile::Objects, heroKey, objectRecord(udt, file.hero, object));
        if (request.portrait)
            store(DatFile::Res, "animportrait_" + heroKey, portraitRecord(udt, file.hero, heroKey));
        const bool linesWritten = session.appendLines(lines, &result.languageError);

        QString error;
        // Writing back comes after all of the hero's records. A failed write-back counts as
        // skipped, yet the hero still counts as sent because its records are already stored.
        if (!writeBack(path, file, &error)) {
            ++result.skippedFiles;
            report(error);
        }
        ++result.sent;
        if (!linesWritten)
            break; // every further hero would be nameless in the game
    }

    if (!spaced.isEmpty())
        result.notes << controlCharactersNote(spaced);
    // finish runs on every path that got past start, including a cancel and the early stop.
    session.finish(&result.syncError);
    return result;
}

} // namespace cw
