/*
 * Finds, checks and appends to the English language file under the DAT folder. checkWritable
 * probes without creating anything, and open creates the folder and opens the file unbuffered for
 * appending. append needs that open to have succeeded: it completes a torn last line, writes the
 * block once and cuts the file back to its old size on failure, and close ends the session.
 * heroLines and powerLines build the CR LF blocks that append takes.
 */
#include "languagefile.h"

#include "gamepath.h"

#include <QDir>
#include <QFileInfo>

namespace cw
{

namespace
{

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString cannotWrite(const QString &path, const QString &reason)
{
    return QStringLiteral("The language file %1 cannot be written: %2").arg(native(path), reason);
}

} // namespace

QString LanguageFile::pathIn(const QString &datFolder)
{
    // The relative path uses backslashes and is resolved by resolveGamePath against the DAT
    // folder.
    return resolveGamePath(datFolder, QStringLiteral("Lang\\English\\strings.txt"));
}

bool LanguageFile::checkWritable(const QString &datFolder, QString *error)
{
    const QString path = pathIn(datFolder);
    const QFileInfo info(path);
    if (info.exists()) {
        // Only a regular file: a pipe or device would be waited on or never hold the lines.
        QFile file(path);
        // Append mode does not truncate; the probe handle is closed when file leaves scope, and
        // the reason text comes from the failed open only when the path is a regular file.
        if (!info.isFile() || !file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            *error = cannotWrite(path, info.isFile() ? file.errorString()
                                                     : QStringLiteral("it is not a regular file"));
            return false;
        }
        return true;
    }
    // The nearest existing folder on the way must be a writable folder.
    QFileInfo ancestor(info.absolutePath());
    // Walks up until an existing entry is found or the root is reached, where the path and its
    // parent are the same.
    while (!ancestor.exists() && ancestor.absoluteFilePath() != ancestor.absolutePath())
        ancestor = QFileInfo(ancestor.absolutePath());
    // A file standing where a folder is needed blocks creating the language file.
    if (!ancestor.isDir()) {
        *error = cannotWrite(
            path, QStringLiteral("%1 is not a folder").arg(native(ancestor.absoluteFilePath())));
        return false;
    }
    if (!ancestor.isWritable()) {
        *error = cannotWrite(path, QStringLiteral("the folder %1 cannot be written")
                                       .arg(native(ancestor.absoluteFilePath())));
        return false;
    }
    return true;
}

bool LanguageFile::open(const QString &datFolder, QString *error)
{
    const QString path = pathIn(datFolder);
    mFile.setFileName(path);
    // Refused before mkpath so nothing is created for a path that could never be opened.
    if (QFileInfo::exists(path) && !QFileInfo(path).isFile()) {
        *error = cannotWrite(path, QStringLiteral("it is not a regular file"));
        return false;
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = cannotWrite(path, QStringLiteral("the folder could not be created"));
        return false;
    }
    // Read and write: the end of the file is looked at before each append.
    if (!mFile.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered)) {
        *error = cannotWrite(path, mFile.errorString());
        return false;
    }
    return true;
}

bool LanguageFile::append(const QByteArray &lines, QString *error)
{
    if (!mFile.isOpen()) {
        *error = cannotWrite(mFile.fileName(), QStringLiteral("the file is not open"));
        return false;
    }
    if (lines.isEmpty())
        return true;
    // The size before the write is what a failed write is cut back to.
    const qint64 before = mFile.size();
    QByteArray block;
    if (before > 0) {
        // Only the last byte tells whether the last line is whole; a lone CR
        // (a line end torn in two) needs only its LF.
        char last = '\n';
        // The read position moves, but Append mode still sends the write to the end.
        if (!mFile.seek(before - 1) || mFile.read(&last, 1) != 1) {
            *error = cannotWrite(mFile.fileName(), mFile.errorString());
            return false;
        }
        // For example, a file ending in "abc\r" gets only "\n" first, and one ending in "abc" gets
        // "\r\n" first.
        if (last == '\r')
            block = "\n";
        else if (last != '\n')
            block = "\r\n";
    }
    block += lines;
    // A short write or a failed flush counts as a failure.
    if (mFile.write(block) == block.size() && mFile.flush())
        return true;
    const QString reason = mFile.errorString();
    // Cutting back also removes the line end that was added to complete the old last line.
    if (!mFile.resize(before)) {
        *error = cannotWrite(mFile.fileName(),
                             QStringLiteral("%1; the part written could not be removed again (%2)")
                                 .arg(reason, mFile.errorString()));
        return false;
    }
    *error = cannotWrite(mFile.fileName(), reason);
    return false;
}

void LanguageFile::close()
{
    mFile.close();
}

QByteArray heroLines(const QByteArray &name)
{
    // For "Bob": "Bob_01, Bob", "Bob_desc_01, Bob short description" and "Bob_desc_02, Bob bio",
    // each ending in CR LF.
    return name + "_01, " + name + "\r\n" + name + "_desc_01, " + name + " short description\r\n" +
           name + "_desc_02, " + name + " bio\r\n";
}

QByteArray powerLines(const QByteArray &prefix, const QByteArray &name)
{
    // For prefix "P" and name "fire": "P fire_01, fire" and "P fire_desc_01, fire description",
    // each ending in CR LF.
    return prefix + ' ' + name + "_01, " + name + "\r\n" + prefix + ' ' + name + "_desc_01, " +
           name + " description\r\n";
}

} // namespace cw
