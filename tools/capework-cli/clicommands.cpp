#include "clicommand.h"

namespace cw::cli
{

const QList<CliCommand> &cliCommands()
{
    static const QList<CliCommand> commands{
        {"info", "FILE.hero", "print a hero file as JSON", runInfo},
        {"convert", "--to FF|FFv3R SRC.hero DST.hero", "convert a hero file for the other game",
         runConvert},
    };
    return commands;
}

const CliCommand &findCommand(const char *name)
{
    for (const CliCommand &command : cliCommands()) {
        if (qstrcmp(command.name, name) == 0)
            return command;
    }
    Q_UNREACHABLE();
    return cliCommands().first();
}

void printCommandUsage(const CliCommand &command, QTextStream &stream)
{
    stream << "usage: capework-cli " << command.name << ' ' << command.usage << '\n';
}

bool wantsHelp(const QStringList &args)
{
    return args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
}

} // namespace cw::cli
