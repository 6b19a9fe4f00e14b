/*
 * Reads game databases. Availability and key listing go through the GameDatabase library, while
 * values are fetched by opening the file directly with the db reader. value() is the one-key form
 * of values(), and codeText() turns result codes into words for messages.
 */
#include "gamedatareader.h"

#include "database.h"
#include "gamedatabase.h"

#include <QFile>

namespace cw
{

GameDataReader::GameDataReader(GameDatabase &library) : mLibrary(library) {}

bool GameDataReader::ensureAvailable(QString *reason)
{
    return mLibrary.ensureAvailable(reason);
}

int GameDataReader::keys(const QString &path, QList<QByteArray> *keys)
{
    return mLibrary.list(path, keys);
}

int GameDataReader::value(const QString &path, const QByteArray &key, QByteArray *value)
{
    QList<std::optional<QByteArray>> found;
    // A single key goes through values(), sharing its NUL handling and codes; a missing key
    // becomes kNotFound rather than a library code.
    const int code = values(path, {key}, &found);
    if (code != 0)
        return code;
    if (!found.first())
        return kNotFound;
    *value = *found.first();
    return 0;
}

int GameDataReader::values(const QString &path, const QList<QByteArray> &keys,
                           QList<std::optional<QByteArray>> *values)
{
    values->clear();
    std::int32_t error = 0;
    // Reader, no creation: the permissions are never used.
    const auto database = db::Database::open(
        db::systemFileOpener(), QFile::encodeName(path).constData(), 0, 0, 0400, &error);
    // An open that fails without setting an error still returns a nonzero code, so 0 always means
    // success.
    if (!database)
        return error != 0 ? error : db::kFileOpenError;
    for (const QByteArray &key : keys) {
        // Keys are stored with their terminating NUL.
        const QByteArray stored = key + '\0';
        db::Bytes data;
        const std::int32_t code =
            database->fetch(stored.constData(), std::int32_t(stored.size()), &data);
        // A missing key leaves an empty optional in its place, so the results stay aligned with
        // `keys`.
        if (code == db::kItemNotFound) {
            values->append(std::nullopt);
        } else if (code != 0) {
            // Any other error discards the values found so far, leaving the list empty.
            values->clear();
            return code;
        } else {
            values->append(
                QByteArray(reinterpret_cast<const char *>(data.data()), qsizetype(data.size())));
        }
    }
    return 0;
}

QString GameDataReader::codeText(int code)
{
    // Seek and read errors share one text; a code not listed here is shown by its number.
    switch (code) {
    case 0:
        return QStringLiteral("no error");
    case db::kMallocError:
        return QStringLiteral("out of memory");
    case db::kFileOpenError:
        return QStringLiteral("the file does not exist or can't be opened");
    case db::kFileSeekError:
    case db::kFileReadError:
        return QStringLiteral("the file is damaged or can't be read");
    case db::kBadMagicNumber:
        return QStringLiteral("the file is not a game database");
    case db::kEmptyDatabase:
        return QStringLiteral("the file is empty");
    case kNotFound:
        return QStringLiteral("no record has that key");
    default:
        return QStringLiteral("error %1").arg(code);
    }
}

} // namespace cw
