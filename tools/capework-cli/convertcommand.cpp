// capework-cli convert --to FF|FFv3R SRC.hero DST.hero: one file of the batch
// conversion.
#include "clicommand.h"

#include "heroops.h"

namespace cw::cli
{

// The target comes from "--to X" or "--to=X". A "--to" with nothing after it, or any other
// argument starting with "-", is a bad option, and all other arguments are files. Only two files
// with target FF or FFv3R pass the check, and a non-empty unknown target is named before the
// usage.
int runConvert(const QStringList &args, CliIo &io)
{
    QString target;
    QStringList files;
    bool badOption = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--to") && i + 1 < args.size())
            target = args.at(++i);
        else if (arg.startsWith(QLatin1String("--to=")))
            target = arg.mid(5);
        else if (arg.startsWith(QLatin1Char('-')))
            badOption = true;
        else
            files.append(arg);
    }
    const bool knownTarget = target == QLatin1String("FF") || target == QLatin1String("FFv3R");
    if (badOption || !knownTarget || files.size() != 2) {
        if (!target.isEmpty() && !knownTarget)
            io.err << "capework-cli: unknown game \"" << target << "\" (FF or FFv3R)\n";
        printCommandUsage(findCommand("convert"), io.err);
        return ExitUsage;
    }
    QString error;
    // A failed conversion prints its error and exits with ExitRefused.
    if (!convertHeroFile(files.at(0), files.at(1), heroTypeFromText(target), &error)) {
        io.err << "capework-cli: " << error << '\n';
        return ExitRefused;
    }
    return ExitOk;
}

} // namespace cw::cli
