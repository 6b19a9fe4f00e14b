#pragma once

#include <QString>

namespace cw
{

// The system's own INI reader and writer. Files are Windows-1252 text with CR LF
// line ends. Section and key names match without regard to case; values keep
// their case and are not trimmed. Any line holding a "[" ends the section it
// stands in. Both functions create a missing file (empty) and make it writable
// by its owner before they use it.

// Returns the value of `key` in `section`, or "" when the section, the key or the
// file (it cannot be created or read) is missing.
QString iniRead(const QString &path, const QString &section, const QString &key);

// Replaces the value of `key` in `section`, or adds the key as the first line of
// the section, or appends the section with the key. The file is left normalised:
// no line breaks at its start, at most one empty line in a row, exactly one CR LF
// at its end. Returns false (and sets `error` when given) when the file cannot be
// created, read or written; the file is then left as it was.
bool iniWrite(const QString &path, const QString &section, const QString &key, const QString &value,
              QString *error = nullptr);

} // namespace cw
