/*
 * Builds the attribute combo items as fixed-width display text followed by the internal name. It
 * parses attribute file text into those items and finds the item for a name read from a hero.
 * Because of the fixed width, internalName can recover the name by position alone.
 */
#include "attributelist.h"

#include "textcodec.h"

#include <QFile>

namespace cw::attributes
{

QString makeItem(const QString &displayName, const QString &internalName)
{
    // Example: "Strong" is padded with 39 spaces to 45 characters; a 50-character display name
    // loses its last 5.
    return displayName.left(kDisplayWidth).leftJustified(kDisplayWidth, QLatin1Char(' ')) +
           internalName;
}

QString internalName(const QString &item)
{
    return item.mid(kDisplayWidth);
}

QStringList itemsFromText(const QString &text)
{
    QStringList items{QString()};
    QString normalised = text;
    // CRLF is replaced before lone CR, so each Windows line ending becomes one newline rather than
    // two.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normalised.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const int comma = line.indexOf(QLatin1Char(','));
        if (comma < 0)
            continue;
        // Only the first comma splits, so any later comma stays in the internal name; neither part
        // is trimmed.
        items << makeItem(line.left(comma), line.mid(comma + 1));
    }
    return items;
}

QStringList loadItems(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QString()};
    return itemsFromText(fromAnsi(file.readAll()));
}

int indexOf(const QStringList &items, const QString &stored)
{
    QString wanted = stored;
    // Stored names arrive NUL-padded, so all NULs are removed. An all-NUL name becomes empty,
    // which equals the internal name of the empty first item.
    wanted.remove(QChar(0));
    for (int i = 0; i < items.size(); ++i) {
        if (internalName(items.at(i)).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace cw::attributes
