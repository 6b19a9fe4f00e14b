/*
 * Writes and reads the backup manifest as tab-separated lines. text() emits the title, the "made"
 * line, then the file and absent lines. read() accepts only that shape and rejects the whole
 * manifest on an unknown non-empty line, a bad size, or a missing or invalid time. hash gives the
 * hex digest that file lines carry.
 */
#include "backupmanifest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace cw
{

namespace
{

const char kTitle[] = "Capework game data backup";

// A path the manifest may name: relative, inside the DAT folder.
bool insideFolder(const QString &relative)
{
    // Rejects absolute paths, any ".." segment and backslashes, so "maps/a.dat" passes but
    // "../a.dat" and "maps\a.dat" do not.
    return !relative.isEmpty() && QDir::isRelativePath(relative) &&
           !relative.split(u'/').contains(QStringLiteral("..")) && !relative.contains(u'\\');
}

} // namespace

std::optional<BackupManifest> BackupManifest::read(const QString &folder)
{
    QFile file(QDir(folder).filePath(fileName()));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.first() != kTitle)
        return std::nullopt;
    BackupManifest manifest;
    for (const QByteArray &line : lines.mid(1)) {
        const QList<QByteArray> fields = line.split('\t');
        // The path is always the last field, whatever kind of line it is.
        const QString path = QString::fromUtf8(fields.last());
        if (fields.size() == 2 && fields[0] == "made") {
            manifest.made = QDateTime::fromString(path, Qt::ISODateWithMs);
        } else if (fields.size() == 4 && fields[0] == "file" && insideFolder(path)) {
            bool ok = false;
            const qint64 size = fields[1].toLongLong(&ok);
            if (!ok)
                return std::nullopt;
            manifest.files.append({path, size, fields[2]});
        } else if (fields.size() == 2 && fields[0] == "absent" && insideFolder(path)) {
            manifest.absent << path;
        } else if (!line.isEmpty()) {
            // Blank lines pass, including the empty piece after the final newline.
            return std::nullopt;
        }
    }
    // A manifest without a valid "made" line is treated as not one of ours.
    if (!manifest.made.isValid())
        return std::nullopt;
    return manifest;
}

QByteArray BackupManifest::text() const
{
    QByteArray text =
        QByteArray(kTitle) + "\nmade\t" + made.toUTC().toString(Qt::ISODateWithMs).toUtf8() + '\n';
    for (const File &file : files)
        text += "file\t" + QByteArray::number(file.size) + '\t' + file.sha256 + '\t' +
                file.relative.toUtf8() + '\n';
    for (const QString &path : absent)
        text += "absent\t" + path.toUtf8() + '\n';
    return text;
}

QByteArray BackupManifest::hash(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

} // namespace cw
