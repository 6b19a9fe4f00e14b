// capework-cli send-to-dat FILE.hero DATFOLDER [options]: the Send to DAT of
// the editor without its window.
#include "clicommand.h"
#include "datcliopts.h"

#include "heroops.h"
#include "numberfilter.h"
#include "powerlist.h"
#include "sendtodat.h"
#include "textcodec.h"
#include "valuelists.h"
#include "zelgdbmlibrary.h"

#include <QDir>

namespace cw::cli
{

int runSendToDat(const QStringList &args, CliIo &io)
{
    // These options' values must pass the override number check.
    const QStringList numbers{QStringLiteral("--pickup"), QStringLiteral("--health")};
    const DatCliArgs parsed = parseDatArgs(args,
                                           {QStringLiteral("--name"), QStringLiteral("--prefix"),
                                            QStringLiteral("--template"),
                                            QStringLiteral("--pickup"), QStringLiteral("--health")},
                                           {QStringLiteral("--no-portrait")});
    const QString templateClass = parsed.values.value(QStringLiteral("--template"));
    // A given template class must be in the known list. An empty one means the class is chosen
    // from the hero further down.
    if (!parsed.error.isEmpty() || parsed.positional.size() != 2 ||
        (!templateClass.isEmpty() && !templateClasses().contains(templateClass))) {
        if (!parsed.error.isEmpty())
            io.err << "capework-cli: " << parsed.error << '\n';
        else if (parsed.positional.size() == 2)
            io.err << "capework-cli: unknown template class \"" << templateClass << "\" ("
                   << templateClasses().join(QStringLiteral(", ")) << ")\n";
        printCommandUsage(findCommand("send-to-dat"), io.err);
        return ExitUsage;
    }
    // A bad number is a usage error, reported before any file is read.
    if (!checkOverrideNumbers(parsed, numbers, io.err))
        return ExitUsage;

    HeroRecord hero;
    HeroType type = HeroType::FF;
    if (!readHeroForCommand(parsed.positional.at(0), hero, &type, io.err))
        return ExitRefused;
    SendToDatRequest request;
    request.datFolder = parsed.positional.at(1);
    // The folder is checked after the hero is read, so a bad hero file is reported first.
    if (!QDir(request.datFolder).exists()) {
        io.err << "capework-cli: DAT Files Folder does not exist: " << request.datFolder << '\n';
        return ExitRefused;
    }
    // As a save before the send does, the melee powers get their game's values
    // (in memory only: the hero file is not written).
    adjustPowersForGame(hero, type);

    const QStringList voices = voiceItems();
    request.mainHeroName = hero.name();
    // Defaults follow the dialog. The name is the hero name cut to 15 characters. The prefix is
    // the voice item, or the trimmed voice text when the voice is not in the list, also cut to 15.
    request.dialogHeroName = parsed.values.value(QStringLiteral("--name"), hero.name().left(15));
    const int voice = voiceIndex(voices, hero.voice());
    const QString voiceText = voice < 0 ? trimSpaces(hero.voice()) : voices.at(voice);
    request.prefix = parsed.values.value(QStringLiteral("--prefix"), voiceText.left(15));
    request.templateClass = templateClass.isEmpty()
                                ? templateClasses().at(templateClassIndexFor(
                                      fromAnsi(hero.raw(HeroOffset::objectType, HeroWidth::text))))
                                : templateClass;
    // Pickup defaults to 2.9 and health to 0; these defaults skip the number check, which ran only
    // on given values.
    request.pickup = parsed.values.value(QStringLiteral("--pickup"), QStringLiteral("2.9"));
    request.health = parsed.values.value(QStringLiteral("--health"), QStringLiteral("0"));
    request.portrait = !parsed.flags.contains(QStringLiteral("--no-portrait"));
    request.v3r = type == HeroType::FFv3R;

    // The prefix is built the same way the send builds it, so the length warning matches the
    // records written.
    const QByteArray prefix =
        sendPowerPrefix(request.prefix, sendHeroKey(request.dialogHeroName, request.mainHeroName));
    // Names that are too long only warn; the send still goes on.
    if (powerNamesTooLong(powerlist::rowsFromRecord(hero).entries, prefix))
        io.err << "capework-cli: warning: Power Prefix + <space> + Power Name cannot be longer "
                  "than 29 characters; some power names may be truncated in the DAT file\n";

    const SendToDatResult result = sendHeroToDat(ZelgdbmLibrary::shared(), hero, request);
    // When nothing was written, the setup error explains why and no per-file codes are printed.
    if (result.wroteNothing()) {
        io.err << "capework-cli: " << oneLine(result.setupError) << '\n';
        return ExitRefused;
    }
    const std::pair<int, DatFile> codes[] = {{result.characters, DatFile::Characters},
                                             {result.powers, DatFile::Powers},
                                             {result.objects, DatFile::Objects},
                                             {result.res, DatFile::Res}};
    for (const auto &[code, file] : codes) {
        // Only positive codes are reported, one line per database with its path.
        if (code > 0)
            io.err << "capework-cli: " << writeErrorText(code, datFilePath(request.datFolder, file))
                   << '\n';
    }
    if (result.failedWrites > 0)
        io.err << "capework-cli: " << result.failedWrites << " record(s) could not be written\n";
    printExportOutcome(result, io);
    // Success is judged only after all messages are printed, so partial writes are still reported
    // in full.
    if (!result.succeeded())
        return ExitRefused;
    io.out << "Hero info has being sent to DAT files\n";
    return ExitOk;
}

} // namespace cw::cli
