/*
 * Maps the four DAT databases to their file names and paths, and turns the library's result codes
 * into messages for the user.
 */
#include "datfolder.h"

#include "gamepath.h"
#include "valueencodings.h"
#include "zelgdbm.h"

namespace cw
{

QString datFilePath(const QString &datFolder, DatFile file)
{
    return resolveGamePath(datFolder, datFileName(file));
}

QString datFileName(DatFile file)
{
    // Indexed by the enum's integer value, so the array order must stay Characters, Powers,
    // Objects, Res, as in DatFile.
    static const char *const names[] = {"characters.dat", "powers.dat", "objects.dat", "res.dat"};
    return QLatin1String(names[int(file)]);
}

QString databaseResultText(int code)
{
    // A linear search over eight entries. Any code not listed gives an empty string.
    static const struct {
        int code;
        const char *text;
    } texts[] = {
        {ZELGDBM_ERR_MALLOC, "Out of memory"},
        {ZELGDBM_ERR_FILE_OPEN, "The file is missing or cannot be opened for writing"},
        {ZELGDBM_ERR_FILE_WRITE, "The record could not be stored"},
        {ZELGDBM_ERR_FILE_SEEK, "The file is damaged (a position in it is out of reach)"},
        {ZELGDBM_ERR_FILE_READ, "The file is damaged or shorter than it says"},
        {ZELGDBM_ERR_BAD_MAGIC, "The file is not a game database"},
        {ZELGDBM_ERR_EMPTY_DATABASE, "The file is empty"},
        {kDatabaseInUse, "Database is in use by another program"},
    };
    for (const auto &entry : texts) {
        if (entry.code == code)
            return QLatin1String(entry.text);
    }
    return QString();
}

QString datErrorMessage(int code, DatFile file)
{
    // Example: code 7 with DatFile::Powers gives "ERROR: 7", then CR LF, then "Accessing
    // POWERS.DAT".
    QString message =
        QStringLiteral("ERROR: %1\r\nAccessing %2").arg(code).arg(datFileName(file).toUpper());
    // Only the in-use code gets the worded third line; every other code shows just its number.
    if (code == kDatabaseInUse)
        message += QStringLiteral("\r\n") + databaseResultText(code) +
                   QStringLiteral(" (close the game or the other program and send again)");
    return message;
}

QString libraryErrorMessage(const QString &reason)
{
    return QStringLiteral("The database library zelgdbm could not be loaded: ") + reason;
}

QString pickupOrDefault(const QString &pickup)
{
    // A text whose leading number is 0, such as "0", becomes "2.9". Any other text is returned
    // exactly as typed, not reformatted.
    return leadingNumber(pickup) == 0 ? QStringLiteral("2.9") : pickup;
}

} // namespace cw
