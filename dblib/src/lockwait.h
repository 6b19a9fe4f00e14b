#pragma once

// How the engine waits for and keeps other programs out of a database file.

namespace cw::db
{

// How long an open waits for the file's lock before it reports the database
// in use: ZELGDBM_LOCK_TIMEOUT_MS from the environment (read once), else 5 s.
int lockTimeoutMs();
// Overrides the wait for this process (tests); a negative value restores it.
void setLockTimeoutMs(int ms);

// True when ZELGDBM_SYNC=1: every store is made durable before it returns
// (two syncs per store), so that it survives a power cut too.
bool durableStores();

} // namespace cw::db
