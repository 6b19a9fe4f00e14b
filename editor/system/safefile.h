#pragma once

#include <QByteArray>
#include <QString>

namespace cw
{

struct SafeWriteResult {
    bool ok = false;
    bool direct = false; // written in place: the folder does not allow a temporary file beside it
    QString error;       // "<path>: <reason>" when !ok
};

// Replaces the file at path with bytes: writes a temporary file in the same folder, flushes it,
// checks every result and the size on disk, syncs, then renames it over path (keeping an existing
// file's permissions). When the folder cannot take a new file but the file itself is writable,
// writes in place (direct = true). On any failure the old file keeps its bytes and no temporary
// file is left. A read-only file, a folder or a special file at path is refused.
SafeWriteResult writeFileSafely(const QString &path, const QByteArray &bytes);

// The same rule for a new file made of `head` followed by what the old file at
// `path` holds beyond head.size(); the old bytes are streamed, never held whole.
// A missing file gets `head` alone.
SafeWriteResult replaceFileHead(const QString &path, const QByteArray &head);

// The same rule for a copy of `source` (a file or a Qt resource), streamed.
SafeWriteResult copyFileSafely(const QString &source, const QString &path);

// The text a message adds after a success with `direct` set: the file was
// written in place, without the protection of a temporary file.
QString directWriteNote(const QString &path);

// True for the names of the temporary files the safe writes make.
bool isSafeWriteTemporary(const QString &fileName);

// Removes the temporary files of earlier safe writes in `folder` that are older
// than `minimumAgeSeconds` (left by a program that was killed); files of other
// names are never touched. Returns how many were removed. Safe writes call it
// for their folder, and reading a hero calls it for the hero's folder.
int removeStrayTemporaries(const QString &folder, int minimumAgeSeconds = 60);

} // namespace cw
