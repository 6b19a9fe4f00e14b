#pragma once

#include "clicommand.h"
#include "herorecord.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTextStream>

namespace cw::cli
{

// The arguments of the export commands: options that take a value
// ("--name N" or "--name=N"), flags, and the positional arguments.
struct DatCliArgs {
    QStringList positional;
    QHash<QString, QString> values;
    QSet<QString> flags;
    QString error; // an unknown option or an option without its value
};

DatCliArgs parseDatArgs(const QStringList &args, const QStringList &valueOptions,
                        const QStringList &flagOptions);

// A number the override boxes would take: digits with at most one ".", at
// most five integer and two fraction digits.
bool isOverrideNumber(const QString &text);

// Checks the number options present in `parsed`; false with a message on `err`.
bool checkOverrideNumbers(const DatCliArgs &parsed, const QStringList &options, QTextStream &err);

// A message on one line: CR LF and LF become spaces.
QString oneLine(const QString &message);

// "error CODE writing PATH", with the code in words when it has them.
QString writeErrorText(int code, const QString &path);

// What a send or batch says besides its records: the language file's and the
// final sync's failures and the name notes on `err`, the backup's place on `out`.
template <typename Result> void printExportOutcome(const Result &result, CliIo &io)
{
    for (const QString &error : {result.languageError, result.syncError}) {
        if (!error.isEmpty())
            io.err << "capework-cli: " << oneLine(error) << '\n';
    }
    for (const QString &note : result.notes)
        io.err << "capework-cli: warning: " << note << '\n';
    if (!result.backupFolder.isEmpty())
        io.out << "Game data backed up in " << QDir::toNativeSeparators(result.backupFolder)
               << '\n';
}

// Reads a hero file for a command; false with the reason on `err`.
bool readHeroForCommand(const QString &path, HeroRecord &hero, HeroType *type, QTextStream &err);

} // namespace cw::cli
