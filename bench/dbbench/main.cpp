// Stores then fetches 100 k keys with 184-byte values in our engine, in
// SQLite 3 and in Berkeley DB's hash access method, prints each throughput
// and the ratios, then counts the system calls of 10 k WriteGDBM calls with
// strace.
//
// With --per-call it measures instead the way the editor calls the library:
// open, one operation, close, per record (see percall.h).
//
// Usage: dbbench [DIR]                      (DIR: where the files go, default /tmp)
//        dbbench --per-call [DIR]
//        dbbench --calls read|write N FILE FIRST  (internal: N calls, for strace)

#include "benchkeys.h"
#include "database.h"
#include "percall.h"
#include "syscalls.h"
#include "zelgdbm.h"

#include <db.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using namespace dbbench;

// Each store and fetch loop runs this many operations, and rate divides by the same number.
constexpr int kKeys = 100000;
constexpr int kWrites = 10000;

using Clock = std::chrono::steady_clock;

struct Rates {
    double store = 0;
    double fetch = 0;
};

// Operations per second of a loop of kKeys operations that began at start. For example, 100000
// keys in 0.5 s gives 200000.
double rate(Clock::time_point start)
{
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    return kKeys / s;
}

// One open handle serves all stores and fetches. Keys and values are passed with their NUL, so a
// fetched value must be 183 characters plus the NUL, which is kValueSize.
Rates benchOurs(const std::string &path)
{
    using namespace cw::db;
    // Removes any file left by an earlier run so the store loop begins on an empty store.
    std::remove(path.c_str());
    int32_t error = 0;
    auto db = Database::open(systemFileOpener(), path.c_str(), 0, 3, 0600, &error);
    if (!db)
        die("our engine: open failed");
    db->setOption(1, kDefaultCacheSize);
    Rates r;
    auto t = Clock::now();
    for (int i = 0; i < kKeys; ++i) {
        const std::string k = keyOf(i);
        const std::string v = valueOf(i);
        // A non-zero return from store counts as failure.
        if (db->store(k.c_str(), int32_t(k.size() + 1), v.c_str(), int32_t(v.size() + 1), true))
            die("our engine: store failed");
    }
    r.store = rate(t);
    t = Clock::now();
    Bytes data;
    for (int i = 0; i < kKeys; ++i) {
        const std::string k = keyOf(i);
        if (db->fetch(k.c_str(), int32_t(k.size() + 1), &data) || data.size() != kValueSize)
            die("our engine: fetch failed");
    }
    r.fetch = rate(t);
    return r;
}

Rates benchSqlite(const std::string &path)
{
    std::remove(path.c_str());
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        die("sqlite: open failed");
    // With the journal and sync off, SQLite does not wait for the disk, so both engines are timed
    // on the same kind of work.
    sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE kv(key BLOB PRIMARY KEY, value BLOB) WITHOUT ROWID;", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt *put = nullptr;
    sqlite3_stmt *get = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES(?, ?)", -1, &put, nullptr);
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?", -1, &get, nullptr);
    Rates r;
    auto t = Clock::now();
    for (int i = 0; i < kKeys; ++i) { // each statement its own transaction
        const std::string k = keyOf(i);
        const std::string v = valueOf(i);
        // SQLITE_STATIC is enough because k and v live until after the step and reset in the same
        // iteration.
        sqlite3_bind_blob(put, 1, k.c_str(), int(k.size() + 1), SQLITE_STATIC);
        sqlite3_bind_blob(put, 2, v.c_str(), int(v.size() + 1), SQLITE_STATIC);
        if (sqlite3_step(put) != SQLITE_DONE)
            die("sqlite: insert failed");
        // Reset lets the same prepared statement be bound and stepped again for the next key.
        sqlite3_reset(put);
    }
    r.store = rate(t);
    t = Clock::now();
    for (int i = 0; i < kKeys; ++i) {
        const std::string k = keyOf(i);
        sqlite3_bind_blob(get, 1, k.c_str(), int(k.size() + 1), SQLITE_STATIC);
        // The stored blob includes the NUL, so its length must equal kValueSize.
        if (sqlite3_step(get) != SQLITE_ROW || sqlite3_column_bytes(get, 0) != int(kValueSize))
            die("sqlite: select failed");
        sqlite3_reset(get);
    }
    r.fetch = rate(t);
    sqlite3_finalize(put);
    sqlite3_finalize(get);
    sqlite3_close(db);
    return r;
}

Rates benchBerkeley(const std::string &path)
{
    std::remove(path.c_str());
    DB *db = nullptr;
    if (db_create(&db, nullptr, 0) != 0 ||
        db->open(db, nullptr, path.c_str(), nullptr, DB_HASH, DB_CREATE, 0600) != 0)
        die("berkeley db: open failed");
    Rates r;
    auto t = Clock::now();
    for (int i = 0; i < kKeys; ++i)
        putBerkeley(db, i);
    // The sync is inside the timed part, so the store rate includes writing the pages to the file.
    db->sync(db, 0);
    r.store = rate(t);
    t = Clock::now();
    for (int i = 0; i < kKeys; ++i) {
        std::string k = keyOf(i);
        DBT key{};
        // The zeroed DBT leaves the memory for the result to Berkeley DB, and only its size is
        // checked.
        DBT data{};
        key.data = k.data();
        key.size = u_int32_t(k.size() + 1);
        if (db->get(db, nullptr, &key, &data, 0) != 0 || data.size != kValueSize)
            die("berkeley db: get failed");
    }
    r.fetch = rate(t);
    db->close(db, 0);
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    // Child mode used by the strace runs, with arguments kind, N, FILE and FIRST.
    if (argc == 6 && std::strcmp(argv[1], "--calls") == 0)
        return callsChild(argv[2], std::atoi(argv[3]), argv[4], std::atoi(argv[5]));
    char self[4096];
    // The path of this executable lets the traced children run the same binary. readlink does not
    // add a NUL, hence the explicit terminator. On failure n is -1 and self becomes empty.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    self[n > 0 ? n : 0] = '\0';
    const bool perCall = argc > 1 && std::strcmp(argv[1], "--per-call") == 0;
    const int dirArg = perCall ? 2 : 1;
    const std::string dir = argc > dirArg ? argv[dirArg] : "/tmp";
    std::error_code made;
    // The error-code form does not throw, and an existing folder is not an error.
    std::filesystem::create_directories(dir, made); // a folder that is not there yet
    // The process id in the name keeps files of concurrent runs apart.
    const std::string base = dir + "/dbbench." + std::to_string(getpid());
    if (perCall)
        return runPerCall(base, self);

    const Rates ours = benchOurs(base + ".ours");
    const Rates lite = benchSqlite(base + ".sqlite");
    const Rates bdb = benchBerkeley(base + ".bdb");
    std::printf("%d keys, %zu-byte values (operations per second)\n", kKeys, kValueSize);
    std::printf("%-22s %12s %12s\n", "", "store", "fetch");
    std::printf("%-22s %12.0f %12.0f\n", "ours", ours.store, ours.fetch);
    std::printf("%-22s %12.0f %12.0f\n", "SQLite 3", lite.store, lite.fetch);
    std::printf("%-22s %12.0f %12.0f\n", "Berkeley DB hash", bdb.store, bdb.fetch);
    std::printf("ratio ours/SQLite       store %.2f (target >= 1.5)   fetch %.2f\n",
                ours.store / lite.store, ours.fetch / lite.fetch);
    std::printf("ratio ours/Berkeley DB  store %.2f   fetch %.2f (target >= 1.0)\n",
                ours.store / bdb.store, ours.fetch / bdb.fetch);

    const std::string file = base + ".writes";
    // Before each of the two traced runs, the file is recreated empty; the calls use keys from 0.
    const double calls = syscallsPerCall(self, "write", kWrites, 0, file, [&] {
        std::remove(file.c_str());
        std::ofstream(file).flush();
    });
    if (calls < 0)
        std::printf("system calls per WriteGDBM: strace not available\n");
    else
        std::printf("system calls per WriteGDBM over %d calls: %.2f (target <= 12, with the lock and the journal)\n", kWrites,
                    calls);
    // Removes every file this run made.
    for (const char *ext : {".ours", ".sqlite", ".bdb", ".writes"})
        std::remove((base + ext).c_str());
    return 0;
}
