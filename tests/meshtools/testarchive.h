#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace cw::test
{

// One entry of an archive made by a test.
struct ArchiveEntry {
    enum Kind { File, Folder, Symlink, Hardlink };
    QString path;    // stored as given, "../" and "/x" included
    QByteArray data; // file contents
    Kind kind = File;
    QString linkTarget; // for links
};

enum class ArchiveFormat { Zip, SevenZip, Tar };

// Writes an archive with the entries in the given order; false on failure.
bool writeArchive(const QString &path, ArchiveFormat format, const QList<ArchiveEntry> &entries);

// Shorthand: files only.
inline ArchiveEntry file(const QString &path, const QByteArray &data)
{
    return ArchiveEntry{path, data, ArchiveEntry::File, QString()};
}

// Reads a whole file, or "<missing>" when it cannot be read.
QByteArray readAll(const QString &path);
bool writeFile(const QString &path, const QByteArray &data);

} // namespace cw::test
