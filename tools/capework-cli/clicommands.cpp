/*
 * Defines the table of sub-commands and the helpers that look a command up by name, print its
 * usage line and detect a help request. Each entry ties a name, its argument text and its summary
 * to the run function that handles it.
 */
#include "clicommand.h"

namespace cw::cli
{

const QList<CliCommand> &cliCommands()
{
    // The function-local static is built on first call and returned by reference, so the
    // references that findCommand hands out stay valid.
    static const QList<CliCommand> commands{
        {"info", "FILE.hero", "print a hero file as JSON", runInfo},
        {"convert", "--to FF|FFv3R SRC.hero DST.hero", "convert a hero file for the other game",
         runConvert},
        {"report", "FILE.hero [-o OUT.txt] [--attrib ATTRIB.INI]",
         "write the hero text report (stdout without -o)", runReport},
        {"send-to-dat",
         "FILE.hero DATFOLDER [--name N] [--prefix P] [--template CLASS] [--pickup X] "
         "[--health Y] [--no-portrait]",
         "send a hero into the game's databases and language file", runSendToDat},
        {"batch-send",
         "HEROFOLDER DATFOLDER [--ai CLASS] [--template CLASS] [--prefix-count N] "
         "[--pickup X] [--health Y] [--scary Z] [--no-portrait]",
         "send every hero file of a folder into the game's databases", runBatchSend},
        {"backups", "DATFOLDER", "list the game data backups of a DAT folder", runBackups},
        {"restore", "DATFOLDER BACKUP",
         "put a game data backup back (the current state is backed up first)", runRestore},
        {"dat-list", "DATFOLDER", "list the characters of the game's databases as JSON",
         runDatList},
        {"import", "DATFOLDER KEY OUT.hero",
         "write a character of the game's databases into a hero file", runImport},
        {"example-game", "DIR [--game FF|FFv3R] [--settings-folder FOLDER]",
         "make example FF and FFv3R game folders in a new or empty DIR", runExampleGame},
    };
    return commands;
}

const CliCommand &findCommand(const char *name)
{
    for (const CliCommand &command : cliCommands()) {
        // Names are compared as C strings with qstrcmp.
        if (qstrcmp(command.name, name) == 0)
            return command;
    }
    // An unknown name is a programming error; the return after Q_UNREACHABLE only gives the
    // function a value to return.
    Q_UNREACHABLE();
    return cliCommands().first();
}

void printCommandUsage(const CliCommand &command, QTextStream &stream)
{
    stream << "usage: capework-cli " << command.name << ' ' << command.usage << '\n';
}

bool wantsHelp(const QStringList &args)
{
    // Either flag counts anywhere in args, not only as the first argument.
    return args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
}

} // namespace cw::cli
