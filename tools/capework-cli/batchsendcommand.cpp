// capework-cli batch-send HEROFOLDER DATFOLDER [options]: the batch send of
// the editor without its window.
#include "clicommand.h"
#include "datcliopts.h"

#include "batchsend.h"
#include "numberfilter.h"
#include "zelgdbmlibrary.h"

#include <QDir>

namespace cw::cli
{

// The three number options are listed separately so that checkOverrideNumbers can validate their
// values after the basic usage checks pass.
int runBatchSend(const QStringList &args, CliIo &io)
{
    const QStringList numbers{QStringLiteral("--pickup"), QStringLiteral("--health"),
                              QStringLiteral("--scary")};
    const DatCliArgs parsed = parseDatArgs(
        args,
        {QStringLiteral("--ai"), QStringLiteral("--template"), QStringLiteral("--prefix-count"),
         QStringLiteral("--pickup"), QStringLiteral("--health"), QStringLiteral("--scary")},
        {QStringLiteral("--no-portrait")});
    BatchSendRequest request;
    // The template is read before validation so that an unknown class can be named in the error.
    // Every option left out keeps the request's default.
    request.templateClass =
        parsed.values.value(QStringLiteral("--template"), request.templateClass);
    if (!parsed.error.isEmpty() || parsed.positional.size() != 2 ||
        !templateClasses().contains(request.templateClass)) {
        // Only when both folders were given can the template class be the cause, so only then is
        // it named; otherwise the usage alone is printed.
        if (!parsed.error.isEmpty())
            io.err << "capework-cli: " << parsed.error << '\n';
        else if (parsed.positional.size() == 2)
            io.err << "capework-cli: unknown template class \"" << request.templateClass << "\" ("
                   << templateClasses().join(QStringLiteral(", ")) << ")\n";
        printCommandUsage(findCommand("batch-send"), io.err);
        return ExitUsage;
    }
    if (!checkOverrideNumbers(parsed, numbers, io.err))
        return ExitUsage;

    request.heroFolder = parsed.positional.at(0);
    request.datFolder = parsed.positional.at(1);
    // The DAT folder is checked before the hero folder, so when both are missing only the DAT
    // folder is reported.
    if (!QDir(request.datFolder).exists()) {
        io.err << "capework-cli: DAT Files Folder does not exist: " << request.datFolder << '\n';
        return ExitRefused;
    }
    if (!QDir(request.heroFolder).exists()) {
        io.err << "capework-cli: HERO Files Folder does not exist: " << request.heroFolder << '\n';
        return ExitRefused;
    }
    request.aiClass = parsed.values.value(QStringLiteral("--ai"), request.aiClass);
    request.prefixCount =
        parsed.values.value(QStringLiteral("--prefix-count"), request.prefixCount);
    request.pickup = parsed.values.value(QStringLiteral("--pickup"), request.pickup);
    request.health = parsed.values.value(QStringLiteral("--health"), request.health);
    request.scary = parsed.values.value(QStringLiteral("--scary"), request.scary);
    request.portrait = !parsed.flags.contains(QStringLiteral("--no-portrait"));

    BatchSendObserver observer;
    // Each error the batch reports is printed as a single line with the command's prefix.
    observer.error = [&io](const QString &message) {
        io.err << "capework-cli: " << oneLine(message) << '\n';
    };
    const BatchSendResult result = batchSendToDat(ZelgdbmLibrary::shared(), request, observer);
    // A setup error is reported on its own and exits with ExitRefused before any outcome or count
    // is printed.
    if (!result.setupError.isEmpty()) {
        io.err << "capework-cli: " << oneLine(result.setupError) << '\n';
        return ExitRefused;
    }
    printExportOutcome(result, io);
    io.out << result.sent << " hero Files have been imported to DAT files\n";
    // The count is printed even when some heroes failed; the exit code comes from
    // result.succeeded().
    return result.succeeded() ? ExitOk : ExitRefused;
}

} // namespace cw::cli
