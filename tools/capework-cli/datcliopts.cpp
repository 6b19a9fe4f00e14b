/*
 * Helpers shared by the commands that parse options: a small parser that sorts arguments into
 * positional values, value options and flags; a check of numeric override options; and formatting
 * for one-line errors and database write failures. It also offers a hero file read that reports
 * its own error. Commands call parseDatArgs first and run checkOverrideNumbers on the values it
 * gathered before reading a hero.
 */
#include "datcliopts.h"

#include "datfolder.h"

#include <QDir>
#include <QRegularExpression>
#include <QTextStream>

namespace cw::cli
{

DatCliArgs parseDatArgs(const QStringList &args, const QStringList &valueOptions,
                        const QStringList &flagOptions)
{
    DatCliArgs parsed;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // Any argument not starting with a dash is positional, and so is a lone "-".
        if (!arg.startsWith(QLatin1String("-")) || arg == QLatin1String("-")) {
            parsed.positional << arg;
            continue;
        }
        const qsizetype equals = arg.indexOf(u'=');
        const QString name = equals < 0 ? arg : arg.left(equals);
        // A flag written with "=value" does not match as a flag; it falls through to the
        // value-option test and is reported as unknown unless it is also a value option.
        if (flagOptions.contains(name) && equals < 0) {
            parsed.flags.insert(name);
        } else if (valueOptions.contains(name)) {
            if (equals >= 0) {
                // Everything after the first "=" is the value, so "--prefix=a=b" gives "a=b"; a
                // repeated option overwrites the earlier value.
                parsed.values.insert(name, arg.mid(equals + 1));
            } else if (i + 1 < args.size()) {
                // The next argument is taken as the value even when it starts with a dash.
                parsed.values.insert(name, args.at(++i));
            } else {
                parsed.error = QStringLiteral("the option %1 needs a value").arg(name);
                return parsed;
            }
        } else {
            parsed.error = QStringLiteral("unknown option %1").arg(arg);
            return parsed;
        }
    }
    return parsed;
}

bool isOverrideNumber(const QString &text)
{
    // Both parts may be empty, so the isEmpty test is what rejects "". For example "2.9" and
    // "12345.67" pass, while "123456" and "1.234" fail.
    static const QRegularExpression number(QStringLiteral("^[0-9]{0,5}(\\.[0-9]{0,2})?$"));
    return !text.isEmpty() && number.match(text).hasMatch();
}

bool checkOverrideNumbers(const DatCliArgs &parsed, const QStringList &options, QTextStream &err)
{
    for (const QString &option : options) {
        // Only options actually given are checked, and the first bad one stops the loop.
        if (parsed.values.contains(option) && !isOverrideNumber(parsed.values.value(option))) {
            err << "capework-cli: " << option << " takes a number of at most five integer and "
                << "two fraction digits, not \"" << parsed.values.value(option) << "\"\n";
            return false;
        }
    }
    return true;
}

QString oneLine(const QString &message)
{
    // CR LF is replaced first so that it becomes one space rather than two.
    return QString(message)
        .replace(QStringLiteral("\r\n"), QStringLiteral(" "))
        .replace(u'\n', u' ')
        .replace(u'\r', u' ');
}

QString writeErrorText(int code, const QString &path)
{
    const QString words = databaseResultText(code);
    // With no words for the code the suffix is empty, giving "error 5 writing PATH"; otherwise ":
    // " and the words follow.
    return QStringLiteral("error %1 writing %2%3")
        .arg(code)
        .arg(QDir::toNativeSeparators(path),
             words.isEmpty() ? QString() : QStringLiteral(": ") + words);
}

bool readHeroForCommand(const QString &path, HeroRecord &hero, HeroType *type, QTextStream &err)
{
    // The FFv3R tail is read into a throwaway buffer, since callers here need only the record and
    // its type.
    QByteArray tail(HeroRecord::TailSize, '\0');
    const HeroReadResult read = readHeroFile(path, hero, tail);
    if (!read.ok) {
        err << "capework-cli: " << read.error << '\n';
        return false;
    }
    *type = read.type;
    return true;
}

} // namespace cw::cli
