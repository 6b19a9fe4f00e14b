/*
 * Maps an engine result code to its fixed message text by its position in a table, whose order has
 * to match the Code enumeration.
 */
#include "errors.h"

namespace cw::db
{

const char *errorText(int32_t code)
{
    static const char *const texts[] = {
        "No error",           "Malloc error",
        "Block size error",   "File open error",
        "File write error",   "File seek error",
        "File read error",    "Bad magic number",
        "Empty database",     "Can't be reader",
        "Can't be writer",    "Reader can't delete",
        "Reader can't store", "Reader can't reorganize",
        "Unknown update",     "Item not found",
        "Reorganize failed",  "Cannot replace",
        "Illegal data",       "Option already set",
        "Illegal option",     "Database is in use by another program",
    };
    // Negative codes and any code past the last entry, such as 22, get the catch-all text and
    // never index outside the table.
    if (code < 0 || code >= static_cast<int32_t>(sizeof texts / sizeof texts[0]))
        return "Unknown error";
    return texts[code];
}

} // namespace cw::db
