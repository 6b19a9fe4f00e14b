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

// Replaces the file at `path` with `bytes` only once they are completely on
// disk: written to a temporary file beside it, flushed, synced and checked,
// then renamed over it. A failure leaves the old file and says what failed.
SafeWriteResult writeFileSafely(const QString &path, const QByteArray &bytes);

} // namespace cw
