/*
 * Replaces control characters in export names with spaces and builds the messages about such names
 * and about text outside Windows-1252.
 */
#include "exportnames.h"

#include "textcodec.h"

namespace cw
{

QByteArray spaceControls(QByteArray name, bool *changed)
{
    for (char &c : name) {
        // The byte is compared as unsigned, so bytes 0x80 and above stay; `changed` is only ever
        // set, never cleared, so callers start it false and may share it across names.
        if (quint8(c) < 0x20) {
            c = ' ';
            *changed = true;
        }
    }
    return name;
}

QString spaceControls(QString name, bool *changed)
{
    for (QChar &c : name) {
        if (c.unicode() < 0x20) {
            c = u' ';
            *changed = true;
        }
    }
    return name;
}

QString controlCharactersNote(const QStringList &names)
{
    return QStringLiteral("Line breaks or other control characters in %1 were written as "
                          "spaces.")
        .arg(names.join(QStringLiteral(", ")));
}

QString windows1252Refusal(const QString &what, const QString &text)
{
    const QString outside = charactersOutsideAnsi(text);
    // No characters outside the code page means no refusal, returned as a null string.
    if (outside.isEmpty())
        return QString();
    return QStringLiteral("The %1 \"%2\" holds characters the game's files cannot hold "
                          "(Windows-1252): %3\r\nChange them and send again; nothing was "
                          "written.")
        .arg(what, text, outside);
}

} // namespace cw
