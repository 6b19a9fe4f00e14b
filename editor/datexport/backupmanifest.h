#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace cw
{

// The list of what a game data backup holds, kept as manifest.txt in the
// backup's folder: a title line, "made" and the UTC time, then one line per
// game file, "file", size, SHA-256 and path, or "absent" and path, the fields
// parted by tabs. Paths are relative to the DAT folder, with "/".
struct BackupManifest {
    struct File {
        QString relative;
        qint64 size = 0;
        QByteArray sha256; // hex
    };

    QDateTime made;
    QList<File> files;
    QStringList absent;

    static QString fileName() { return QStringLiteral("manifest.txt"); }

    // The manifest in the folder; nothing when it is missing or not one of
    // ours, or names a path outside the DAT folder.
    static std::optional<BackupManifest> read(const QString &folder);

    QByteArray text() const;

    // The hex SHA-256 of bytes, as the manifest gives it.
    static QByteArray hash(const QByteArray &bytes);
};

} // namespace cw
