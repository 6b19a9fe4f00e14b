#pragma once

#include "gamedatabase.h"

namespace cw
{

// The game databases reached through the database engine linked into the
// program, with the same calls and result codes as the shared library (the
// library forwards to the same engine code). Used where the files are our
// own and the program must not depend on finding the library at run time:
// the example game folders.
class EngineDatabase : public GameDatabase
{
public:
    bool ensureAvailable(QString *reason) override;
    int write(const QString &path, const QByteArray &key, const QByteArray &value) override;
    int list(const QString &path, QList<QByteArray> *keys) override;

    // Lays out a new, empty database at `path` (an existing file is replaced).
    // Returns 0 or the engine's result code.
    int create(const QString &path);
};

} // namespace cw
