/*
 * Reaches game databases through the linked engine: each call encodes the path, opens its own
 * session or database, and returns the engine's result code.
 */
#include "enginedatabase.h"

#include "session.h"
#include "zelgdbm.h"

#include <QFile>

namespace cw
{

namespace
{

// The engine's path buffer holds 254 bytes and a NUL.
constexpr qsizetype kMaxPathBytes = 254;

bool encodePath(const QString &path, QByteArray *encoded)
{
    *encoded = QFile::encodeName(path);
    // An empty encoding, or one over 254 bytes, is refused with the file-open error before the
    // engine sees it.
    return !encoded->isEmpty() && encoded->size() <= kMaxPathBytes;
}

} // namespace

bool EngineDatabase::ensureAvailable(QString *)
{
    // The engine is linked in, so there is nothing to find.
    return true;
}

int EngineDatabase::write(const QString &path, const QByteArray &key, const QByteArray &value)
{
    QByteArray file;
    if (!encodePath(path, &file))
        return ZELGDBM_ERR_FILE_OPEN;
    db::Session session(db::systemFileOpener());
    return session.write(file.constData(), key.constData(), value.constData());
}

int EngineDatabase::create(const QString &path)
{
    QByteArray file;
    if (!encodePath(path, &file))
        return ZELGDBM_ERR_FILE_OPEN;
    db::Session session(db::systemFileOpener());
    const int opened = session.open(file.constData(), 1024, ZELGDBM_NEWDB);
    if (opened != ZELGDBM_OK)
        return opened;
    // The new file is laid out by opening and closing it, so close's code is the result.
    return session.close();
}

int EngineDatabase::list(const QString &path, QList<QByteArray> *keys)
{
    QByteArray file;
    if (!encodePath(path, &file))
        return ZELGDBM_ERR_FILE_OPEN;
    int32_t error = 0;
    auto database = db::Database::open(db::systemFileOpener(), file.constData(), 0, ZELGDBM_READER,
                                       0400, &error);
    // A failed open leaves its code in error.
    if (!database)
        return error;
    keys->clear();
    return database->forEachKey([keys](const db::Bytes &key) {
        // Keys are stored with their NUL.
        qsizetype size = qsizetype(key.size());
        // Only one trailing NUL is dropped; a key without one is kept whole.
        if (size > 0 && key.back() == 0)
            --size;
        keys->append(QByteArray(reinterpret_cast<const char *>(key.data()), size));
    });
}

} // namespace cw
