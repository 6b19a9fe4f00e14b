#pragma once

// A GameDatabase that passes every call to a real one, except writes under
// chosen keys, which fail with a chosen code without touching the file, and
// listings, which answer with `listCode` when it is set.
#include "gamedatabase.h"

#include <QSet>

namespace cw::testing
{

class FaultyDatabase : public GameDatabase
{
public:
    explicit FaultyDatabase(GameDatabase &real) : mReal(real) {}

    QSet<QByteArray> failingKeys;
    int failCode = 4;
    int listCode = 0;

    bool ensureAvailable(QString *reason) override { return mReal.ensureAvailable(reason); }
    int write(const QString &path, const QByteArray &key, const QByteArray &value) override
    {
        return failingKeys.contains(key) ? failCode : mReal.write(path, key, value);
    }
    int list(const QString &path, QList<QByteArray> *keys) override
    {
        return listCode ? listCode : mReal.list(path, keys);
    }

private:
    GameDatabase &mReal;
};

} // namespace cw::testing
