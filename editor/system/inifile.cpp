/*
 * Reads and writes single keys of CR LF INI files by scanning the whole text. Matching is
 * case-insensitive and works on a lowered copy whose positions equal the original's. iniRead walks
 * the text line by line. iniWrite edits it as one string and saves it through writeFileSafely.
 * Both run prepareFile first, so even a read creates a missing file.
 */
#include "inifile.h"

#include "safefile.h"
#include "textcodec.h"

#include <QFile>

namespace cw
{

namespace
{

// Lower case one character at a time, so positions found in the lowered text
// stay valid in the original.
QString lowered(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = c.toLower();
    return out;
}

// Creates a missing file (empty) and makes it a plain file writable by its owner.
bool prepareFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.exists()) {
        if (!file.open(QIODevice::WriteOnly)) {
            if (error)
                *error = QStringLiteral("Cannot create \"%1\": %2").arg(path, file.errorString());
            return false;
        }
        file.close();
    }
    // Adds owner read and write to the existing permissions; a failure to change them is not
    // reported.
    file.setPermissions(file.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

bool readText(const QString &path, QString *text, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    *text = fromAnsi(file.readAll());
    return true;
}

bool isControl(QChar c)
{
    // Code units 0 to 13, which include NUL, tab, LF and CR; iniWrite trims these from both ends
    // of the file.
    return c.unicode() <= 13;
}

} // namespace

QString iniRead(const QString &path, const QString &section, const QString &key)
{
    const QString header = QLatin1Char('[') + lowered(section) + QLatin1Char(']');
    const QString keyPrefix = lowered(key) + QLatin1Char('=');
    QString text;
    if (!prepareFile(path, nullptr) || !readText(path, &text, nullptr))
        return QString();

    bool inSection = false;
    qsizetype pos = 0;
    while (pos < text.size()) {
        // A line ends at CR LF or at a lone CR.
        qsizetype end = text.indexOf(QLatin1Char('\r'), pos);
        if (end < 0)
            end = text.size();
        const QString line = text.mid(pos, end - pos);
        pos = end + 1;
        // An LF is skipped only right after a CR, so a lone LF stays inside the line.
        if (end < text.size() && pos < text.size() && text.at(pos) == QLatin1Char('\n'))
            ++pos;

        const QString lower = lowered(line);
        // A line with "[" anywhere ends the current section even when it is not a header. Only a
        // line equal to the lowered header opens the section, and neither kind of line is searched
        // for the key.
        const bool hasBracket = lower.contains(QLatin1Char('['));
        if (hasBracket)
            inSection = false;
        if (lower == header)
            inSection = true;
        if (hasBracket)
            continue;
        // The first matching line in any block of the section wins. The value is cut from the
        // original line, so its case is kept.
        if (inSection && lower.startsWith(keyPrefix))
            return line.mid(keyPrefix.size());
    }
    return QString();
}

bool iniWrite(const QString &path, const QString &section, const QString &key, const QString &value,
              QString *error)
{
    const QString crlf = QStringLiteral("\r\n");
    // The header must stand on a line of its own, preceded by CR LF and followed by CR.
    const QString sectionNeedle =
        crlf + QLatin1Char('[') + lowered(section) + QStringLiteral("]\r");
    // The key must start a line, so it is searched as LF followed by "key=".
    const QString keyNeedle = QLatin1Char('\n') + lowered(key) + QLatin1Char('=');
    const QString keyLine = key + QLatin1Char('=') + value;

    QString text;
    if (!prepareFile(path, error) || !readText(path, &text, error))
        return false;

    // The leading line break lets the first line match like any other; the
    // trailing "[]" puts a "[" after every section.
    QString work = crlf + text + QStringLiteral("[]");
    const QString lower = lowered(work);
    const qsizetype sectionPos = lower.indexOf(sectionNeedle);
    if (sectionPos < 0) {
        // For example, "a=1\r\n" without section S ends up as "a=1\r\n\r\n[S]\r\nk=v\r\n" after
        // normalising.
        work = crlf + text + crlf + crlf + QLatin1Char('[') + section + QLatin1Char(']') + crlf +
               keyLine;
    } else {
        const qsizetype headerEnd = sectionPos + sectionNeedle.size(); // the LF ending the header
        // The appended "[]" ensures a "[" is always found, so nextSection marks the end of the
        // section even when it is the last one.
        const qsizetype nextSection = work.indexOf(QLatin1Char('['), headerEnd);
        const qsizetype keyPos = lower.indexOf(keyNeedle, sectionPos);
        work.chop(2); // the trailing "[]"
        // A key found only past nextSection belongs to a later section, so the key line is
        // inserted right after the header's LF.
        if (keyPos < 0 || keyPos > nextSection) {
            // When the header's CR ends the text, headerEnd + 1 lies past the end after the chop,
            // so qMin clamps it.
            work.insert(qMin(headerEnd + 1, work.size()), keyLine + crlf);
        } else {
            const qsizetype lineStart = keyPos + 1;
            qsizetype lineEnd = work.indexOf(QLatin1Char('\r'), lineStart);
            if (lineEnd < 0)
                lineEnd = work.size();
            // Replaces from the key's first character up to its line's CR, so the line break
            // stays.
            work.replace(lineStart, lineEnd - lineStart, keyLine);
        }
    }

    // Normalise.
    work.remove(0, 1);
    const QString threeBreaks = crlf + crlf + crlf;
    const QString twoBreaks = crlf + crlf;
    while (work.contains(threeBreaks))
        work.replace(threeBreaks, twoBreaks);
    qsizetype end = work.size();
    while (end > 0 && isControl(work.at(end - 1)))
        --end;
    qsizetype start = 0;
    while (start < end && isControl(work.at(start)))
        ++start;
    work = work.mid(start, end - start) + crlf;

    const SafeWriteResult written = writeFileSafely(path, toAnsi(work));
    if (!written.ok && error)
        *error = QStringLiteral("Cannot write ") + written.error;
    return written.ok;
}

} // namespace cw
