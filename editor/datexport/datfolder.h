#pragma once

#include "zelgdbm.h"

#include <QString>

namespace cw
{

// The library's result code "Database is in use by another program".
constexpr int kDatabaseInUse = ZELGDBM_ERR_IN_USE;

// The four databases of a DAT folder, in the order their failures are told.
enum class DatFile { Characters, Powers, Objects, Res };

// The path of a database inside the DAT folder, found without regard to the
// case of its name (game folders under Wine mix case).
QString datFilePath(const QString &datFolder, DatFile file);

// The database's file name as the messages give it ("characters.dat").
QString datFileName(DatFile file);

// The database library's result code in words ("" for codes without words).
QString databaseResultText(int code);

// "ERROR: " + code + CR LF + "Accessing CHARACTERS.DAT" (POWERS, OBJECTS, RES);
// a database in use by another program is said so on a third line.
QString datErrorMessage(int code, DatFile file);

// "The database library zelgdbm could not be loaded: " + reason.
QString libraryErrorMessage(const QString &reason);

// The pickup distance text, "2.9" when its number value is 0.
QString pickupOrDefault(const QString &pickup);

} // namespace cw
