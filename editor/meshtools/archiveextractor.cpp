/*
 * Unpacks an archive with libarchive into an existing folder, one entry at a time. extract clears
 * the results, finds the folder's canonical path and opens a reader for every format and filter
 * plus a disk writer. For each header it uses safeRelativePath and linkStaysInside to decide
 * whether the entry may be written. Refused entries are skipped and listed; accepted ones are
 * rewritten to an absolute path below the root, given fixed permissions and streamed block by
 * block. The progress callback is checked after each skipped entry, written block and finished
 * entry, and a false return stops extraction with mCancelled set.
 */
#include "archiveextractor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace cw
{

namespace
{

// Deleters for std::unique_ptr: archive_read_free and archive_write_free release the handles, so
// every early return in extract frees both.
struct ReadCloser {
    void operator()(archive *a) const { archive_read_free(a); }
};
struct WriteCloser {
    void operator()(archive *a) const { archive_write_free(a); }
};

// Gives an empty string when libarchive holds no message for the handle.
QString archiveError(archive *a)
{
    const char *text = archive_error_string(a);
    return text ? QString::fromLocal8Bit(text) : QString();
}

// Prefers the UTF-8 form of the name and falls back to the raw bytes in the local 8-bit encoding.
// An entry with neither gives an empty string, which safeRelativePath turns into a refusal.
QString entryPath(archive_entry *entry)
{
    if (const char *utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    if (const char *raw = archive_entry_pathname(entry))
        return QString::fromLocal8Bit(raw);
    return QString();
}

// Makes the same UTF-8-first choice as entryPath, for a link target given in its UTF-8 and raw
// forms.
QString entryLink(const char *utf8, const char *raw)
{
    if (utf8)
        return QString::fromUtf8(utf8);
    return raw ? QString::fromLocal8Bit(raw) : QString();
}

} // namespace

QString ArchiveExtractor::safeRelativePath(const QString &entryPath)
{
    QString path = entryPath;
    // Backslashes become slashes first, so "a\..\b" splits into parts and its ".." is caught
    // below.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.startsWith(QLatin1Char('/')))
        return QString();
    // "C:..." names a drive, even without a separator after the colon.
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter())
        return QString();
    // Empty parts from "a//b" or a trailing slash are dropped by the split, and "." parts are
    // skipped, so "./a//b/" gives "a/b". A single ".." anywhere refuses the whole path, even
    // "a/../b", and "." alone cleans to an empty string.
    QStringList parts;
    for (const QString &part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return QString();
        if (part != QLatin1String("."))
            parts.append(part);
    }
    return parts.join(QLatin1Char('/'));
}

bool ArchiveExtractor::linkStaysInside(const QString &target)
{
    // A link may only lead down from its own folder. Checking ".." against
    // the link's place is not enough: an earlier link in the same package can
    // stand for any folder inside, and climbing from there leads out. With no
    // link ever climbing, every chain of links stays below the folder.
    QString t = target;
    t.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Empty targets, absolute targets and any target whose second character is ':' are refused,
    // whatever its first character.
    if (t.isEmpty() || t.startsWith(QLatin1Char('/')) ||
        (t.size() >= 2 && t.at(1) == QLatin1Char(':')))
        return false;
    const QStringList parts = t.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // For example, "sub/tex.dds" passes, while "../x" and "a/../a" both fail, because any ".."
    // part is refused.
    return !parts.isEmpty() && !parts.contains(QStringLiteral(".."));
}

bool ArchiveExtractor::extract(const QString &archivePath, const QString &targetFolder)
{
    // Each call starts from cleared results, so the getters always describe the last extract.
    mError.clear();
    mRefused.clear();
    mExtracted = 0;
    mCancelled = false;

    // Entries are written below the folder's real path: the paths handed to
    // the disk writer hold no link and no "..", so its own checks for links
    // and ".." apply to the part that comes from the archive.
    const QString root = QFileInfo(targetFolder).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist, so that case also ends here.
    if (root.isEmpty() || !QFileInfo(root).isDir()) {
        mError = QStringLiteral("The folder %1 does not exist.")
                     .arg(QDir::toNativeSeparators(targetFolder));
        return false;
    }
    const QFileInfo archiveInfo(archivePath);
    if (!archiveInfo.isFile()) {
        mError = QStringLiteral("The file %1 does not exist.")
                     .arg(QDir::toNativeSeparators(archivePath));
        return false;
    }
    // The archive's size on disk is the total passed to the progress callback.
    const qint64 total = archiveInfo.size();

    std::unique_ptr<archive, ReadCloser> in(archive_read_new());
    // Every format and compression filter that libarchive knows is enabled; 64 * 1024 is the read
    // block size in bytes.
    archive_read_support_format_all(in.get());
    archive_read_support_filter_all(in.get());
    if (archive_read_open_filename(in.get(), QFile::encodeName(archivePath).constData(),
                                   64 * 1024) != ARCHIVE_OK) {
        mError = archiveError(in.get());
        return false;
    }

    std::unique_ptr<archive, WriteCloser> out(archive_write_disk_new());
    // The writer restores modification times and, through the secure flags, refuses paths that
    // pass through an existing symbolic link or hold "..".
    archive_write_disk_set_options(out.get(), ARCHIVE_EXTRACT_TIME |
                                                  ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                  ARCHIVE_EXTRACT_SECURE_NODOTDOT);

    auto reportProgress = [&]() {
        if (!mProgress)
            return true;
        // Progress counts the raw bytes read from the file (filter -1) and is clamped so that done
        // never exceeds total.
        const qint64 done = qMin<qint64>(archive_filter_bytes(in.get(), -1), total);
        if (mProgress(done, total))
            return true;
        mCancelled = true;
        mError = QStringLiteral("The extraction was cancelled.");
        return false;
    };

    archive_entry *entry = nullptr;
    for (;;) {
        int r = archive_read_next_header(in.get(), &entry);
        if (r == ARCHIVE_EOF)
            break;
        // ARCHIVE_WARN still gives a usable header; only the lower codes, ARCHIVE_FAILED and
        // ARCHIVE_FATAL, end the extraction.
        if (r < ARCHIVE_WARN) {
            mError = archiveError(in.get());
            return false;
        }
        const QString name = entryPath(entry);
        const QString relative = safeRelativePath(name);
        const mode_t type = archive_entry_filetype(entry);
        // Only regular files, folders and symbolic links are written. Devices, FIFOs, sockets and
        // entries whose path cleans to nothing are refused.
        bool refuse =
            relative.isEmpty() || (type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK);
        const char *hardlinkRaw = archive_entry_hardlink(entry);
        // A hard link's target must also clean to a relative path. It is then rewritten to an
        // absolute path under root, the same way the entry's own path is rewritten below.
        if (!refuse && hardlinkRaw) {
            const QString link =
                safeRelativePath(entryLink(archive_entry_hardlink_utf8(entry), hardlinkRaw));
            refuse = link.isEmpty();
            if (!refuse)
                archive_entry_copy_hardlink(
                    entry, QFile::encodeName(root + QLatin1Char('/') + link).constData());
        }
        // A symbolic link keeps its target as written, so the target is judged by linkStaysInside
        // instead of being made absolute.
        if (!refuse && type == AE_IFLNK) {
            refuse = !linkStaysInside(
                entryLink(archive_entry_symlink_utf8(entry), archive_entry_symlink(entry)));
        }
        if (refuse) {
            mRefused.append(name);
            // Skipping the data leaves the reader at the next header. The listed name is the
            // archive's own, not the cleaned one.
            archive_read_data_skip(in.get());
            if (!reportProgress())
                return false;
            continue;
        }

        // The entry now names root plus its cleaned path: root "/tmp/x" and entry "a\b.nif" give
        // "/tmp/x/a/b.nif".
        archive_entry_copy_pathname(
            entry, QFile::encodeName(root + QLatin1Char('/') + relative).constData());
        // Packages made on other systems carry odd modes; the files only
        // need to be readable and writable by the user who installs them.
        archive_entry_set_perm(entry, type == AE_IFDIR ? 0755 : 0644);

        // A warning from the header write is tolerated. A failure stops the whole extraction, and
        // the message carries the archive's entry name.
        r = archive_write_header(out.get(), entry);
        if (r < ARCHIVE_WARN) {
            mError = QStringLiteral("%1: %2").arg(name, archiveError(out.get()));
            return false;
        }
        // Only regular files with data are streamed; folders, links and empty files get just the
        // header. Each block is written at its own offset.
        if (archive_entry_size(entry) > 0 && type == AE_IFREG) {
            const void *buffer = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            while ((r = archive_read_data_block(in.get(), &buffer, &size, &offset)) == ARCHIVE_OK) {
                if (archive_write_data_block(out.get(), buffer, size, offset) < ARCHIVE_OK) {
                    mError = QStringLiteral("%1: %2").arg(name, archiveError(out.get()));
                    return false;
                }
                if (!reportProgress())
                    return false;
            }
            // The block loop ends normally on ARCHIVE_EOF; any other code means reading this entry
            // failed.
            if (r != ARCHIVE_EOF) {
                mError = QStringLiteral("%1: %2").arg(name, archiveError(in.get()));
                return false;
            }
        }
        if (archive_write_finish_entry(out.get()) < ARCHIVE_WARN) {
            mError = QStringLiteral("%1: %2").arg(name, archiveError(out.get()));
            return false;
        }
        // Counts every written entry, folders and links included.
        ++mExtracted;
        if (!reportProgress())
            return false;
    }
    // Closing the writer can still fail, and that failure also makes the result false.
    if (archive_write_close(out.get()) < ARCHIVE_WARN) {
        mError = archiveError(out.get());
        return false;
    }
    return true;
}

} // namespace cw
