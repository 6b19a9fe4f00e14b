// capework-cli import DATFOLDER KEY OUT.hero: a hero back from the game's
// databases into a hero file, with what could not come back exactly.
#include "clicommand.h"
#include "datimportsupport.h"

#include "datfolder.h"
#include "gamedatareader.h"
#include "heroimport.h"
#include "textcodec.h"
#include "zelgdbmlibrary.h"

#include <QDir>

namespace cw::cli
{

namespace
{

// The send-to-dat options that write the same records again.
QString resendOptions(const HeroImport &imported)
{
    const SendToDatRequest &r = imported.resend;
    auto quote = [](const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); };
    QString text =
        QStringLiteral("--name %1 --prefix %2 --template %3 --pickup %4 --health %5")
            .arg(quote(r.dialogHeroName), quote(r.prefix), r.templateClass, r.pickup, r.health);
    if (!r.portrait)
        text += QStringLiteral(" --no-portrait");
    return text;
}

} // namespace

int runImport(const QStringList &args, CliIo &io)
{
    if (args.size() != 3 || args.first().startsWith(QLatin1Char('-'))) {
        printCommandUsage(findCommand("import"), io.err);
        return ExitUsage;
    }
    const QString datFolder = args.at(0);
    const QString out = args.at(2);
    GameDataReader reader(ZelgdbmLibrary::shared());
    if (!readyToRead(datFolder, reader, io))
        return ExitRefused;
    HeroImportContext context;
    context.prefixHints = voicePrefixHints;
    const HeroImport imported = importHeroFromDat(reader, datFolder, toAnsi(args.at(1)), context);
    if (!imported.ok) {
        io.err << "capework-cli: " << imported.error << '\n';
        return ExitRefused;
    }
    // The databases hold no FFv3R tail: a new hero's 256 zero bytes.
    QString error;
    if (!writeHeroFile(out, imported.hero, imported.type, QByteArray(HeroRecord::TailSize, '\0'),
                       &error, HeroWriteMode::Replace)) {
        io.err << "capework-cli: " << error << '\n';
        return ExitRefused;
    }
    io.out << "Imported \"" << imported.name << "\" (" << heroTypeText(imported.type) << ") into "
           << QDir::toNativeSeparators(out) << '\n';
    if (!imported.notes.isEmpty()) {
        io.out << "Not exactly as sent:\n";
        for (const QString &note : imported.notes)
            io.out << "  - " << note << '\n';
    }
    io.out << "To send it the same way again: capework-cli send-to-dat "
           << QDir::toNativeSeparators(out) << ' ' << QDir::toNativeSeparators(datFolder) << ' '
           << resendOptions(imported) << '\n';
    return ExitOk;
}

} // namespace cw::cli
