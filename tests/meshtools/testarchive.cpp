/*
 * Builds test fixtures on disk: writeArchive drives the libarchive write API to produce zip, 7z or
 * tar files from a list of ArchiveEntry values, and readAll and writeFile give whole-file reads
 * and writes. The archive writer opens the output, writes one header per entry, adds data only
 * after a file's header, then closes and frees the handle whatever happened before.
 */
#include "testarchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

namespace cw::test
{

bool writeArchive(const QString &path, ArchiveFormat format, const QList<ArchiveEntry> &entries)
{
    archive *a = archive_write_new();
    switch (format) {
    case ArchiveFormat::Zip:
        archive_write_set_format_zip(a);
        break;
    case ArchiveFormat::SevenZip:
        archive_write_set_format_7zip(a);
        break;
    case ArchiveFormat::Tar:
        archive_write_set_format_pax_restricted(a);
        break;
    }
    // Once ok turns false the loop stops adding entries, but the close and free below still run.
    bool ok = archive_write_open_filename(a, QFile::encodeName(path).constData()) == ARCHIVE_OK;
    for (const ArchiveEntry &e : entries) {
        if (!ok)
            break;
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.path.toUtf8().constData());
        switch (e.kind) {
        case ArchiveEntry::File:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            archive_entry_set_size(entry, e.data.size());
            break;
        case ArchiveEntry::Folder:
            archive_entry_set_filetype(entry, AE_IFDIR);
            archive_entry_set_perm(entry, 0755);
            break;
        case ArchiveEntry::Symlink:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_perm(entry, 0777);
            archive_entry_set_symlink(entry, e.linkTarget.toUtf8().constData());
            break;
        // A hard link is a regular-file header with a link target and no size, so no data is
        // written for it.
        case ArchiveEntry::Hardlink:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            archive_entry_set_hardlink(entry, e.linkTarget.toUtf8().constData());
            break;
        }
        ok = archive_write_header(a, entry) == ARCHIVE_OK;
        if (ok && e.kind == ArchiveEntry::File && !e.data.isEmpty())
            ok = archive_write_data(a, e.data.constData(), e.data.size()) == e.data.size();
        archive_entry_free(entry);
    }
    // The close is evaluated before ok so it runs even after an earlier failure; the result is
    // true only if every step and the close succeeded.
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

bool writeFile(const QString &path, const QByteArray &data)
{
    // Parent folders are made first, so a deep path such as
    // Art/custom_characters/ace/character.nif can be written into an empty folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

} // namespace cw::test
