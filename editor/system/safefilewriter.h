#pragma once

#include "fileops.h"
#include "safefile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

class QIODevice;

namespace cw
{

// Writes a file by the safe rule of writeFileSafely: open(), any number of
// write() and copyFrom(), then commit(). Until commit() succeeds the old file
// keeps its bytes; a writer destroyed without commit() removes its temporary
// file (or, after a direct write, puts the old bytes back).
class SafeFileWriter
{
public:
    explicit SafeFileWriter(const QString &path, FileOps &ops = FileOps::current());
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter &) = delete;
    SafeFileWriter &operator=(const SafeFileWriter &) = delete;

    bool open();
    bool write(const QByteArray &bytes) { return write(bytes.constData(), bytes.size()); }
    bool write(const char *data, qint64 size);
    // Copies `source` from its current position to its end, a block at a time.
    bool copyFrom(QIODevice &source);
    SafeWriteResult commit();
    // Gives up with `reason` (named after the path): the old file stays. False.
    bool cancel(const QString &reason);

    // The outcome so far: the error of the first failed step.
    const SafeWriteResult &result() const { return mResult; }

private:
    bool fail(const QString &reason);
    bool failWith(const char *step, int code);
    bool openDirect();
    bool saveUndo(qint64 size);
    void abandon();

    QString mPath;   // as the caller named it
    QString mTarget; // the file replaced: mPath with symbolic links followed
    QString mTemporary;
    FileOps &mOps;
    FileOps::Handle mHandle = -1;
    bool mOpen = false;
    bool mDone = false;
    qint64 mOffset = 0;
    // Direct writes: the old file's length and the old bytes written over.
    qint64 mOldSize = 0;
    QFile mOld;
    QByteArray mUndo;
    SafeWriteResult mResult;
};

} // namespace cw
