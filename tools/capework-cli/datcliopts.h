#pragma once

#include "herorecord.h"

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

// Reads a hero file for a command; false with the reason on `err`.
bool readHeroForCommand(const QString &path, HeroRecord &hero, HeroType *type, QTextStream &err);

} // namespace cw::cli
