/*
 * Parses the language file into id and text pairs plus two indexes: hero names from lines "H_01,
 * H", keyed by the hero key, and power prefixes from lines "P n_01, n", grouped by n in file
 * order. load reads the file and hands it to setContent, which rebuilds the pairs and both
 * indexes. heroName, splitPowerKey and linesWithIds answer only from what setContent built.
 */
#include "languagelines.h"

#include "gamepath.h"

#include <QFile>

namespace cw
{

namespace
{

// Only spaces are trimmed; tabs and other whitespace stay.
QByteArray trimmedSpaces(const QByteArray &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == ' ')
        ++start;
    while (end > start && text.at(end - 1) == ' ')
        --end;
    return text.mid(start, end - start);
}

QByteArray keyOfName(const QByteArray &name)
{
    QByteArray key = trimmedSpaces(name);
    key.replace(' ', '_');
    return key;
}

} // namespace

bool LanguageLines::load(const QString &datFolder, QString *error)
{
    // Cleared first so a missing or unreadable file leaves no lines from an earlier load.
    setContent(QByteArray());
    QFile file(resolveGamePath(datFolder, QStringLiteral("Lang\\English\\strings.txt")));
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("The language file %1 could not be read: %2")
                         .arg(file.fileName(), file.errorString());
        return false;
    }
    setContent(file.readAll());
    return true;
}

void LanguageLines::setContent(const QByteArray &content)
{
    mLines.clear();
    mHeroNames.clear();
    mPowerPrefixes.clear();
    for (QByteArray line : content.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // The split is at the first ", ", so the text may hold more commas; lines without one are
        // skipped.
        const qsizetype comma = line.indexOf(", ");
        if (comma < 0)
            continue;
        Line entry{line.left(comma), line.mid(comma + 2)};
        mLines.append(entry);
        if (!entry.id.endsWith("_01"))
            continue;
        const QByteArray head = entry.id.chopped(3);
        // "Bob Smith_01, Bob Smith" is stored under "Bob_Smith"; a later line with the same key
        // replaces it.
        if (head == entry.text)
            mHeroNames.insert(keyOfName(head), head);
        const QByteArray tail = ' ' + entry.text;
        // "P fire_01, fire" gives head "P fire" and tail " fire", so "P" is added under "fire".
        if (!entry.text.isEmpty() && head.endsWith(tail))
            mPowerPrefixes[entry.text].append(head.chopped(tail.size()));
    }
}

std::optional<QByteArray> LanguageLines::heroName(const QByteArray &heroKey) const
{
    const auto found = mHeroNames.constFind(heroKey);
    if (found == mHeroNames.cend())
        return std::nullopt;
    return *found;
}

std::optional<LanguageLines::PowerSplit>
LanguageLines::splitPowerKey(const QByteArray &key, const QByteArray &heroKey) const
{
    // The longest name first: the prefix always ends with " " or "_".
    for (qsizetype i = 1; i < key.size(); ++i) {
        const char last = key.at(i - 1);
        if (last != ' ' && last != '_')
            continue;
        const QByteArray name = key.mid(i);
        const auto found = mPowerPrefixes.constFind(name);
        if (found == mPowerPrefixes.cend())
            continue;
        const QByteArray keyPrefix = key.left(i);
        // Prefixes are tried last line first.
        for (auto p = found->crbegin(); p != found->crend(); ++p) {
            const QByteArray typed = trimmedSpaces(*p);
            const bool send = (typed.isEmpty() ? heroKey : typed) + ' ' == keyPrefix;
            // With hero key "Bob", the key "Bob_fire" and the line "Bob fire_01, fire", the send
            // test fails ("Bob " differs from "Bob_"), but this test matches with prefix "Bob_".
            const bool batch =
                last == '_' && *p == heroKey && heroKey.left(i - 1) + '_' == keyPrefix;
            if (send || batch)
                return PowerSplit{keyPrefix, name, *p};
        }
    }
    return std::nullopt;
}

QList<QByteArray> LanguageLines::linesWithIds(const QList<QByteArray> &ids) const
{
    QList<QByteArray> lines;
    for (const Line &line : mLines) {
        // Duplicate ids all come back, in file order.
        if (ids.contains(line.id))
            lines.append(line.id + ", " + line.text);
    }
    return lines;
}

} // namespace cw
