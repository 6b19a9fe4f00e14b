/*
 * Splits Windows-style or native paths at whichever separator, "\" or "/", comes last, after
 * trimming spaces with trimSpaces.
 */
#include "pathutil.h"

#include "textcodec.h"

namespace cw
{

namespace
{

qsizetype lastSeparator(const QString &path)
{
    // Each lastIndexOf gives -1 when its character is absent, so the maximum is -1 only when
    // neither separator occurs.
    return qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}

} // namespace

QString fileBaseName(const QString &path)
{
    const QString trimmed = trimSpaces(path);
    const QString last = trimmed.mid(lastSeparator(trimmed) + 1);
    // section() keeps the text before the first ".", so ".hero" gives "".
    return last.section(QLatin1Char('.'), 0, 0);
}

QString parentFolder(const QString &path)
{
    const QString trimmed = trimSpaces(path);
    const qsizetype slash = lastSeparator(trimmed);
    if (slash < 0)
        return QString();
    return trimmed.left(slash);
}

QString trimAtNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

} // namespace cw
