#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace cw
{

// Where the export stores its records: one whole-record write per call, with
// the database library's result codes (0 success, 3 file can't be opened,
// 4 store failed, 7 not a database, ...).
class GameDatabase
{
public:
    virtual ~GameDatabase() = default;

    // Makes the database calls available; false with a reason when they are
    // not (the library is missing or lacks an entry point).
    virtual bool ensureAvailable(QString *reason) = 0;

    // Stores `value` (UDT text form) under `key` in the database file `path`.
    virtual int write(const QString &path, const QByteArray &key, const QByteArray &value) = 0;

    // Every key of the database file `path` in the library's iteration order,
    // without the NUL each key is stored with; walking them all reads every
    // bucket, so a damaged file answers with its code. An empty (0-byte) file
    // holds no keys yet: the library lays it out at the first write.
    virtual int list(const QString &path, QList<QByteArray> *keys) = 0;
};

} // namespace cw
