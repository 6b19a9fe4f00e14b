// capework-cli dat-list DATFOLDER: the characters of the game's databases as
// JSON, with their names and powers as the import reads them.
#include "clicommand.h"
#include "datimportsupport.h"

#include "datfolder.h"
#include "gamedatareader.h"
#include "heroimport.h"
#include "languagelines.h"
#include "textcodec.h"
#include "zelgdbmlibrary.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace cw::cli
{

int runDatList(const QStringList &args, CliIo &io)
{
    // Exactly one argument, the folder, is accepted; an argument starting with a dash is taken as
    // an option and refused.
    if (args.size() != 1 || args.first().startsWith(QLatin1Char('-'))) {
        printCommandUsage(findCommand("dat-list"), io.err);
        return ExitUsage;
    }
    const QString datFolder = args.first();
    GameDataReader reader(ZelgdbmLibrary::shared());
    if (!readyToRead(datFolder, reader, io))
        return ExitRefused;
    QList<QByteArray> keys;
    const QString characters = datFilePath(datFolder, DatFile::Characters);
    const int code = reader.keys(characters, &keys);
    // A nonzero code means the character database could not be listed, and nothing is printed to
    // standard output.
    if (code != 0) {
        io.err << "capework-cli: " << QDir::toNativeSeparators(characters)
               << " could not be read: " << GameDataReader::codeText(code) << '\n';
        return ExitRefused;
    }
    // Sorting the raw keys gives a stable output order, by bytes rather than by any name order.
    std::sort(keys.begin(), keys.end());

    QString reason;
    LanguageLines lines;
    // A failed language load only warns, and the listing goes on.
    if (!lines.load(datFolder, &reason))
        io.err << "capework-cli: warning: " << reason << '\n';
    QList<QByteArray> powerKeys;
    // The return code is ignored, so an unreadable power database leaves powerKeys empty and the
    // listing continues.
    reader.keys(datFilePath(datFolder, DatFile::Powers), &powerKeys);
    HeroImportContext context;
    context.lines = &lines;
    context.powerKeys = &powerKeys;
    context.prefixHints = voicePrefixHints;
    context.objectAndPortrait = false; // names and powers are all the list shows

    QJsonArray list;
    for (const QByteArray &key : keys) {
        const HeroImport imported = importHeroFromDat(reader, datFolder, key, context);
        QJsonObject character;
        character.insert(QStringLiteral("key"), fromAnsi(key));
        // A character that fails to import still appears, with its key and error but no name, game
        // or powers, so one bad record does not stop the list.
        if (!imported.ok) {
            character.insert(QStringLiteral("error"), imported.error);
            list.append(character);
            continue;
        }
        character.insert(QStringLiteral("name"), imported.name);
        character.insert(QStringLiteral("game"), heroTypeText(imported.type));
        QJsonArray powers;
        // Slots are numbered from 1, and only slots in use are listed, in slot order.
        for (int n = 1; n <= PowerSlotCount; ++n) {
            if (imported.hero.slotInUse(n))
                powers.append(imported.hero.powerSlot(n).powerName());
        }
        character.insert(QStringLiteral("powers"), powers);
        list.append(character);
    }
    QJsonObject json;
    json.insert(QStringLiteral("characters"), list);
    io.out << QJsonDocument(json).toJson(QJsonDocument::Indented);
    return ExitOk;
}

} // namespace cw::cli
