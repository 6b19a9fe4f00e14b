#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace cw
{

class GameDatabase;

// Reads the game's databases for the import and the Game Data window, without
// ever writing to them. Keys come through the database library's listing (the
// same library Send to DAT writes with); values are fetched with the
// program's own copy of the database engine, opened as a reader, because the
// library's read call gives a value back only up to its first NUL byte and
// every record the editor writes is full of them. Results are the library's
// codes: 0 success, 3 the file can't be opened, 6 a damaged file, 7 not a
// database, 8 an empty file, 15 no such key, ...
class GameDataReader
{
public:
    static constexpr int kNotFound = 15;

    explicit GameDataReader(GameDatabase &library);

    // False with the reason when the library cannot be loaded.
    bool ensureAvailable(QString *reason);

    // Every key of the database file `path`, without the NUL it is stored with.
    int keys(const QString &path, QList<QByteArray> *keys);

    // The stored bytes of `key` (given without its NUL) in the file `path`.
    int value(const QString &path, const QByteArray &key, QByteArray *value);

    // The values of several keys of one file with one open; an absent key
    // gives an empty optional. The result is that of the open, or of a read
    // that failed.
    int values(const QString &path, const QList<QByteArray> &keys,
               QList<std::optional<QByteArray>> *values);

    // A sentence for a result code ("the file does not exist or can't be opened", ...).
    static QString codeText(int code);

private:
    GameDatabase &mLibrary;
};

} // namespace cw
