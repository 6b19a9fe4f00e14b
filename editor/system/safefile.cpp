#include "safefile.h"

#include "regularfile.h"
#include "safefilewriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace cw
{

SafeWriteResult writeFileSafely(const QString &path, const QByteArray &bytes)
{
    SafeFileWriter writer(path);
    if (writer.open())
        writer.write(bytes);
    return writer.commit();
}

SafeWriteResult replaceFileHead(const QString &path, const QByteArray &head)
{
    SafeFileWriter writer(path);
    if (!writer.open() || !writer.write(head))
        return writer.commit();
    if (fileKind(path) == FileKind::Regular) {
        QFile old;
        QString error;
        if (!openRegularFile(path, old, &error))
            writer.cancel(QStringLiteral("its old bytes cannot be read: ") + error);
        else if (old.size() > head.size() && old.seek(head.size()))
            writer.copyFrom(old);
    }
    return writer.commit();
}

SafeWriteResult copyFileSafely(const QString &source, const QString &path)
{
    SafeFileWriter writer(path);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        writer.cancel(QStringLiteral("%1 cannot be read (%2)")
                          .arg(QDir::toNativeSeparators(source), in.errorString()));
        return writer.result();
    }
    if (writer.open())
        writer.copyFrom(in);
    return writer.commit();
}

QString directWriteNote(const QString &path)
{
    return QStringLiteral("%1 was written in place, because its folder does not allow new files "
                          "beside it.")
        .arg(QDir::toNativeSeparators(path));
}

bool isSafeWriteTemporary(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^\\..*\\.[0-9a-z]{8}\\.capework-tmp$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(fileName).hasMatch();
}

int removeStrayTemporaries(const QString &folder, int minimumAgeSeconds)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return 0;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    int removed = 0;
    const QFileInfoList entries =
        dir.entryInfoList({QStringLiteral("*.capework-tmp")},
                          QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        if (!isSafeWriteTemporary(entry.fileName()) ||
            entry.lastModified().toUTC().secsTo(now) < minimumAgeSeconds)
            continue;
        if (QFile::remove(entry.filePath()))
            ++removed;
    }
    return removed;
}

} // namespace cw
