// capework-cli: hero files from the command line, for modders' scripts.
#include "clicommand.h"

#include <QCoreApplication>

#include <cstdio>

using namespace cw::cli;

namespace
{

// Each command gets two lines: its name padded to 14 columns followed by the summary, then its
// full usage indented to the same column.
void printHelp(QTextStream &stream)
{
    stream << "usage: capework-cli COMMAND [ARGS...]\n"
              "       capework-cli COMMAND --help\n"
              "       capework-cli --version\n\n"
              "Commands:\n";
    for (const CliCommand &command : cliCommands()) {
        stream << "  " << QString::fromLatin1(command.name).leftJustified(14) << command.summary
               << '\n'
               << "  " << QString(14, QLatin1Char(' ')) << "capework-cli " << command.name << ' '
               << command.usage << '\n';
    }
    stream << "\nExit status: 0 success, 1 a file was refused, 2 bad usage.\n";
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    CliIo io{out, err};

    // The program name is dropped, and the first remaining argument picks the command.
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        // With no arguments, the help goes to standard error with a usage exit. A requested help
        // goes to standard output with success.
        printHelp(err);
        return ExitUsage;
    }
    const QString name = args.takeFirst();
    if (name == QLatin1String("--version")) {
        out << "capework-cli " << CW_VERSION << '\n';
        return ExitOk;
    }
    if (name == QLatin1String("--help") || name == QLatin1String("-h") ||
        name == QLatin1String("help")) {
        printHelp(out);
        return ExitOk;
    }
    for (const CliCommand &command : cliCommands()) {
        // Command names must match the table exactly.
        if (name == QLatin1String(command.name)) {
            // A help request is answered here, before the command's own argument handling runs.
            if (wantsHelp(args)) {
                out << command.summary << '\n';
                printCommandUsage(command, out);
                return ExitOk;
            }
            return command.run(args, io);
        }
    }
    err << "capework-cli: unknown command \"" << name << "\"\n\n";
    printHelp(err);
    return ExitUsage;
}
