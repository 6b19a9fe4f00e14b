#pragma once

// Per-call mode: every record is its own open, operation and close, the way
// the editor calls zelgdbm (the exported ReadGDBM and WriteGDBM through the
// shared library), with SQLite 3 (open, select or insert, close; journal and
// sync off) and Berkeley DB's hash method (open, get or put, close) doing
// the same in the same run, at 1 k, 10 k and 100 k keys; then the system
// calls per ReadGDBM and per WriteGDBM.

#include <db.h>

#include <string>

namespace dbbench
{

// base: path prefix of the files made (removed again). Returns the exit status.
int runPerCall(const std::string &base, const std::string &self);

// Stores record i (keyOf, valueOf) through an open Berkeley DB handle.
void putBerkeley(DB *db, int i);

} // namespace dbbench
