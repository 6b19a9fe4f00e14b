#pragma once

#include <QStringList>
#include <QTextStream>

namespace cw::cli
{

// Exit codes of every command.
constexpr int ExitOk = 0;
constexpr int ExitRefused = 1; // a file was refused; the reason went to stderr
constexpr int ExitUsage = 2;   // bad usage; the usage went to stderr

struct CliIo {
    QTextStream &out;
    QTextStream &err;
};

// One sub-command: `capework-cli NAME ARGS...`. A new command is one source file
// with its run function and one entry in the table of clicommands.cpp.
struct CliCommand {
    const char *name;
    const char *usage;   // the arguments after the name, e.g. "FILE.hero"
    const char *summary; // one line for --help
    int (*run)(const QStringList &args, CliIo &io);
};

const QList<CliCommand> &cliCommands();
// The command called `name` (it must exist).
const CliCommand &findCommand(const char *name);

// Prints "usage: capework-cli NAME USAGE" to `stream`.
void printCommandUsage(const CliCommand &command, QTextStream &stream);

// True when `args` asks for help ("--help" or "-h").
bool wantsHelp(const QStringList &args);

int runInfo(const QStringList &args, CliIo &io);
int runConvert(const QStringList &args, CliIo &io);
int runReport(const QStringList &args, CliIo &io);
int runSendToDat(const QStringList &args, CliIo &io);
int runBatchSend(const QStringList &args, CliIo &io);
int runBackups(const QStringList &args, CliIo &io);
int runRestore(const QStringList &args, CliIo &io);
int runDatList(const QStringList &args, CliIo &io);
int runImport(const QStringList &args, CliIo &io);
int runExampleGame(const QStringList &args, CliIo &io);

} // namespace cw::cli
