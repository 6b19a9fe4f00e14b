/*
 * Writes mesh packages as zip archives through libarchive and builds the file list of the example
 * package. exampleMeshPackage makes the files in memory: text placeholders for the models and a
 * drawn portrait. writeZipPackage then streams any such list into one archive, entry by entry. A
 * failure at any step frees the archive handle and reports which step or file failed.
 */
#include "examplepackage.h"

#include "examplepictures.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>

namespace cw
{

bool writeZipPackage(const QString &zipPath, const QList<PackageFile> &files, QString *error)
{
    archive *zip = archive_write_new();
    // Reads libarchive's message before freeing the handle and returns false, so each error path
    // is one return; `error` may be null.
    auto fail = [&](const QString &what) {
        if (error)
            *error = QStringLiteral("Cannot write the mesh package %1: %2 (%3)")
                         .arg(zipPath, what, QString::fromLocal8Bit(archive_error_string(zip)));
        archive_write_free(zip);
        return false;
    };
    if (archive_write_set_format_zip(zip) != ARCHIVE_OK)
        return fail(QStringLiteral("zip format"));
    if (archive_write_open_filename(zip, QFile::encodeName(zipPath).constData()) != ARCHIVE_OK)
        return fail(QStringLiteral("open"));
    // Only regular-file entries are written, each with 0644 permissions and its exact size; the
    // folders exist only through the entry paths.
    for (const PackageFile &file : files) {
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, file.path.toUtf8().constData());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, file.data.size());
        // Empty files skip archive_write_data, and a data write counts only when every byte is
        // taken.
        const bool written = archive_write_header(zip, entry) == ARCHIVE_OK &&
                             (file.data.isEmpty() ||
                              archive_write_data(zip, file.data.constData(),
                                                 size_t(file.data.size())) == file.data.size());
        archive_entry_free(entry);
        if (!written)
            return fail(file.path);
    }
    // Closing writes the rest of the archive, so its result is checked like the writes.
    if (archive_write_close(zip) != ARCHIVE_OK)
        return fail(QStringLiteral("close"));
    archive_write_free(zip);
    return true;
}

QList<PackageFile> exampleMeshPackage(const QString &meshName)
{
    // Each placeholder is one short text line naming what it stands in for, ending in CRLF.
    auto placeholder = [&](const char *what) {
        return QByteArray("Capework example mesh package: placeholder for ") + what +
               " (not a model; it shows how Mesh Install keeps the files of one game).\r\n";
    };
    // Every path sits under one meshName/ folder, and the FF files carry the ff_ prefix.
    const QString folder = meshName + QLatin1Char('/');
    return {
        {folder + QStringLiteral("character.nif"), placeholder("the FFv3R model")},
        {folder + QStringLiteral("ff_character.nif"), placeholder("the FF model")},
        {folder + QStringLiteral("keyframes.kf"), placeholder("the FFv3R animations")},
        {folder + QStringLiteral("ff_keyframes.kf"), placeholder("the FF animations")},
        {folder + QStringLiteral("head.nif"), placeholder("the FFv3R portrait head")},
        {folder + QStringLiteral("ff_head.nif"), placeholder("the FF portrait head")},
        {folder + QStringLiteral("skins/standard/portrait.tga"),
         targaBytes(drawPortrait(0xff14213d, 0xfffca311, 0xff000000))},
    };
}

} // namespace cw
