#include "percall.h"

#include "benchkeys.h"
#include "database.h"
#include "syscalls.h"
#include "zelgdbm.h"

#include <db.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <random>
#include <time.h>
#include <vector>

namespace dbbench
{
namespace
{

// Processor time of this process (user and system), so that other programs
// busy on the machine do not count; no peer here waits for the disk except
// Berkeley DB's put, whose close syncs the file.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

constexpr int kSizes[] = {1000, 10000, 100000};
constexpr int kReads = 100000;       // per-call reads timed at each size
constexpr int kWrites = 5000;        // per-call writes of new keys timed at each size
constexpr int kBerkeleyWrites = 500; // its close syncs the file: slow
constexpr int kSyscallCalls = 5000;
constexpr size_t kChunk = 1000;

// One timed column of the table: a per-call operation and the keys it is
// given, and the calls per second of its fastest chunk of kChunk calls.
struct Column {
    std::function<void(int)> op;
    std::vector<int> keys;
    double best = 0;
};

// Times chunk c of every column in turn, for c = 0, 1, ..., so that all
// columns (all stores, all sizes) meet the machine's changing load alike.
// The machine's other work can only slow a chunk down, so the fastest chunk
// shows the cost of the calls themselves.
void timeInterleaved(std::vector<Column> &columns)
{
    size_t chunks = 0;
    for (const Column &c : columns)
        chunks = std::max(chunks, (c.keys.size() + kChunk - 1) / kChunk);
    for (size_t chunk = 0; chunk < chunks; ++chunk) {
        for (Column &c : columns) {
            const size_t from = chunk * kChunk;
            if (from >= c.keys.size())
                continue;
            const size_t to = std::min(c.keys.size(), from + kChunk);
            const double start = cpuSeconds();
            for (size_t i = from; i < to; ++i)
                c.op(c.keys[i]);
            c.best = std::max(c.best, double(to - from) / (cpuSeconds() - start));
        }
    }
}

std::vector<int> shuffled(int from, int count, unsigned seed)
{
    std::vector<int> keys(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        keys[size_t(i)] = from + i;
    std::shuffle(keys.begin(), keys.end(), std::mt19937(seed));
    return keys;
}

// Random existing keys (with repeats) for the reads.
std::vector<int> readKeys(int keys)
{
    std::mt19937 random(7);
    std::vector<int> picks(kReads);
    for (int &k : picks)
        k = int(random() % unsigned(keys));
    return picks;
}

// The three stores, each filled with keys 0 to n - 1 by one open handle.
void fillOurs(const std::string &path, int n)
{
    using namespace cw::db;
    std::remove(path.c_str());
    int32_t error = 0;
    auto db = Database::open(systemFileOpener(), path.c_str(), 0, 3, 0600, &error);
    if (!db || db->setOption(1, kDefaultCacheSize) != 0)
        die("zelgdbm: create failed");
    for (int i = 0; i < n; ++i) {
        const std::string k = keyOf(i);
        const std::string v = valueOf(i);
        if (db->store(k.c_str(), int32_t(k.size() + 1), v.c_str(), int32_t(v.size() + 1), true))
            die("zelgdbm: store failed");
    }
}

void fillSqlite(const std::string &path, int n)
{
    std::remove(path.c_str());
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        die("sqlite: open failed");
    sqlite3_exec(db,
                 "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
                 "CREATE TABLE kv(key BLOB PRIMARY KEY, value BLOB) WITHOUT ROWID; BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *put = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO kv VALUES(?, ?)", -1, &put, nullptr);
    for (int i = 0; i < n; ++i) {
        const std::string k = keyOf(i);
        const std::string v = valueOf(i);
        sqlite3_bind_blob(put, 1, k.c_str(), int(k.size() + 1), SQLITE_TRANSIENT);
        sqlite3_bind_blob(put, 2, v.c_str(), int(v.size() + 1), SQLITE_TRANSIENT);
        if (sqlite3_step(put) != SQLITE_DONE)
            die("sqlite: insert failed");
        sqlite3_reset(put);
    }
    sqlite3_finalize(put);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

DB *openBerkeley(const std::string &path, u_int32_t flags)
{
    DB *db = nullptr;
    if (db_create(&db, nullptr, 0) != 0)
        die("berkeley db: create failed");
    if (db->open(db, nullptr, path.c_str(), nullptr, DB_HASH, flags, 0600) != 0)
        die("berkeley db: open failed");
    return db;
}

void fillBerkeley(const std::string &path, int n)
{
    std::remove(path.c_str());
    DB *db = openBerkeley(path, DB_CREATE);
    for (int i = 0; i < n; ++i)
        putBerkeley(db, i);
    db->close(db, 0);
}

// One record per call, as the editor and other programs call each store.
void readOurs(const std::string &path, int i, std::string &out)
{
    if (ReadGDBM(path.c_str(), keyOf(i).c_str(), out.data()) != 0 ||
        std::strlen(out.c_str()) != kValueSize - 1)
        die("ReadGDBM failed");
}

void writeOurs(const std::string &path, int i)
{
    if (WriteGDBM(path.c_str(), keyOf(i).c_str(), valueOf(i).c_str()) != 0)
        die("WriteGDBM failed");
}

void selectSqlite(const std::string &path, int i)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        die("sqlite: open failed");
    sqlite3_stmt *get = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?", -1, &get, nullptr);
    const std::string k = keyOf(i);
    sqlite3_bind_blob(get, 1, k.c_str(), int(k.size() + 1), SQLITE_STATIC);
    if (sqlite3_step(get) != SQLITE_ROW || sqlite3_column_bytes(get, 0) != int(kValueSize))
        die("sqlite: select failed");
    sqlite3_finalize(get);
    sqlite3_close(db);
}

void insertSqlite(const std::string &path, int i)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        die("sqlite: open failed");
    sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr);
    sqlite3_stmt *put = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES(?, ?)", -1, &put, nullptr);
    const std::string k = keyOf(i);
    const std::string v = valueOf(i);
    sqlite3_bind_blob(put, 1, k.c_str(), int(k.size() + 1), SQLITE_STATIC);
    sqlite3_bind_blob(put, 2, v.c_str(), int(v.size() + 1), SQLITE_STATIC);
    if (sqlite3_step(put) != SQLITE_DONE)
        die("sqlite: insert failed");
    sqlite3_finalize(put);
    sqlite3_close(db);
}

void getBerkeley(const std::string &path, int i)
{
    DB *db = openBerkeley(path, DB_RDONLY);
    std::string k = keyOf(i);
    DBT key{};
    DBT data{};
    key.data = k.data();
    key.size = u_int32_t(k.size() + 1);
    if (db->get(db, nullptr, &key, &data, 0) != 0 || data.size != kValueSize)
        die("berkeley db: get failed");
    db->close(db, 0);
}

void putBerkeleyOnce(const std::string &path, int i)
{
    DB *db = openBerkeley(path, 0);
    putBerkeley(db, i);
    db->close(db, 0); // writes its changed pages back
}

} // namespace

void putBerkeley(DB *db, int i)
{
    std::string k = keyOf(i);
    std::string v = valueOf(i);
    DBT key{};
    DBT data{};
    key.data = k.data();
    key.size = u_int32_t(k.size() + 1);
    data.data = v.data();
    data.size = u_int32_t(v.size() + 1);
    if (db->put(db, nullptr, &key, &data, 0) != 0)
        die("berkeley db: put failed");
}

int runPerCall(const std::string &base, const std::string &self)
{
    std::printf("Per call: open, one record, close (%zu-byte values; calls per second of\n"
                "processor time, fastest chunk of %zu, all columns interleaved; %d random\n"
                "reads of existing keys, %d writes of new keys, %d for Berkeley DB, whose\n"
                "close syncs)\n",
                kValueSize, kChunk, kReads, kWrites, kBerkeleyWrites);
    // Every store at every size first, then all timings interleaved.
    enum { Read, Select, Get, Write, Insert, Put, Kinds };
    std::vector<Column> columns;
    std::vector<std::string> files;
    std::string out(64 * 1024, '\0');
    for (int n : kSizes) {
        const std::string ours = base + ".ours." + std::to_string(n);
        const std::string lite = base + ".sqlite." + std::to_string(n);
        const std::string bdb = base + ".bdb." + std::to_string(n);
        fillOurs(ours, n);
        fillSqlite(lite, n);
        fillBerkeley(bdb, n);
        files.insert(files.end(), {ours, lite, bdb});
        const std::vector<int> reads = readKeys(n);
        const std::vector<int> writes = shuffled(n, kWrites, 11);
        const std::vector<int> few(writes.begin(), writes.begin() + kBerkeleyWrites);
        columns.push_back({[&out, ours](int i) { readOurs(ours, i, out); }, reads});
        columns.push_back({[lite](int i) { selectSqlite(lite, i); }, reads});
        columns.push_back({[bdb](int i) { getBerkeley(bdb, i); }, reads});
        columns.push_back({[ours](int i) { writeOurs(ours, i); }, writes});
        columns.push_back({[lite](int i) { insertSqlite(lite, i); }, writes});
        columns.push_back({[bdb](int i) { putBerkeleyOnce(bdb, i); }, few});
    }
    timeInterleaved(columns);
    // The growth of ReadGDBM's cost with the file's size, timed again with
    // only its own three columns interleaved: between the chunks above, the
    // other stores' work pushes the kernel's records of our pages out of the
    // processor's caches, which costs the large file more than the small one
    // and is not a cost of the call itself.
    std::vector<Column> alone;
    for (size_t s = 0; s < std::size(kSizes); ++s)
        alone.push_back({columns[s * Kinds + Read].op, columns[s * Kinds + Read].keys});
    timeInterleaved(alone);
    for (const std::string &f : files)
        std::remove(f.c_str());

    std::printf("%8s %10s %10s %10s   %10s %10s %10s\n", "keys", "ReadGDBM", "SQLite", "BDB get",
                "WriteGDBM", "SQLite", "BDB put");
    for (size_t s = 0; s < std::size(kSizes); ++s) {
        std::printf("%8d", kSizes[s]);
        for (int k = 0; k < Kinds; ++k)
            std::printf(k == Write ? "   %10.0f" : " %10.0f", columns[s * Kinds + size_t(k)].best);
        std::printf("\n");
    }
    auto rate = [&](size_t s, int kind) { return columns[s * Kinds + size_t(kind)].best; };
    const size_t big = std::size(kSizes) - 1;
    std::printf("ReadGDBM alone (its three sizes interleaved):");
    for (const Column &c : alone)
        std::printf(" %.0f", c.best);
    std::printf("\nReadGDBM at %d keys is %.2fx slower than at %d (goal <= 1.5); with the other "
                "stores interleaved %.2fx\n",
                kSizes[big], alone[0].best / alone[big].best, kSizes[0],
                rate(0, Read) / rate(big, Read));
    std::printf("ReadGDBM / Berkeley DB get: %.2f at %d keys, %.2f at %d (goal >= 1.5)\n",
                rate(0, Read) / rate(0, Get), kSizes[0], rate(big, Read) / rate(big, Get),
                kSizes[big]);
    std::printf("WriteGDBM / SQLite insert: %.2f at %d keys, %.2f at %d (goal >= 3)\n",
                rate(0, Write) / rate(0, Insert), kSizes[0], rate(big, Write) / rate(big, Insert),
                kSizes[big]);
    std::fflush(stdout);

    const std::string file = base + ".calls";
    const int keys = kSizes[std::size(kSizes) - 1];
    const double reads =
        syscallsPerCall(self, "read", kSyscallCalls, 0, file, [&] { fillOurs(file, keys); });
    const double writes =
        syscallsPerCall(self, "write", kSyscallCalls, keys, file, [&] { fillOurs(file, keys); });
    if (reads < 0 || writes < 0)
        std::printf("system calls per call: strace not available\n");
    else
        std::printf("system calls per ReadGDBM (%d keys): %.2f, per WriteGDBM: %.2f\n", keys, reads,
                    writes);
    std::remove(file.c_str());
    return 0;
}

} // namespace dbbench
