#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace cw
{

// Names reach keys and lines of the language file. A character below 0x20
// (a line break, a tab, a NUL) would break a line or a key in two there, so
// it becomes a space; `changed` is set when any did.
QByteArray spaceControls(QByteArray name, bool *changed);
QString spaceControls(QString name, bool *changed);

// The note added to the send's message for the names that had such characters.
QString controlCharactersNote(const QStringList &names);

// "" when `text` fits Windows-1252; else the message refusing it, naming
// `what` ("hero name") and the characters the game's files cannot hold.
QString windows1252Refusal(const QString &what, const QString &text);

} // namespace cw
