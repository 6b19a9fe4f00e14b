// The cost of the journal and the lock per WriteGDBM, and what they buy.
//
//   journalcost [DIR]              time per WriteGDBM (new keys, replaces) and
//                                  per SQLite open-insert-close (journal and
//                                  sync off), system calls per WriteGDBM
//                                  (min/mean/max, with strace), 100 runs of
//                                  two writer processes at once, and 200 writers
//                                  killed at a random moment (then checked)
//   journalcost --calls N FILE     (internal: N WriteGDBM calls, each after a
//                                  getpid() that marks it in strace's log)
//
// Run it against another build of the library (LD_LIBRARY_PATH) to compare.

#include "checker.h"
#include "filesnapshot.h"
#include "randomfile.h"
#include "zelgdbm.h"

#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

// kPreloaded records are written before each timing, and kCalls calls are then timed. kValueSize
// is the stored length of a value: 183 characters plus the NUL.
constexpr int kPreloaded = 2000;
constexpr int kCalls = 4000;
constexpr size_t kValueSize = 184;

std::string keyOf(int i)
{
    // 7919 is coprime to 1000003, so every i below 1000003 gives a distinct key. For example, i =
    // 1 gives "hero7919" and i = 200 gives "hero583797".
    return "hero" + std::to_string(i * 7919 % 1000003);
}

std::string valueOf(int i, int round = 0)
{
    // The first character is 'v' and the other 182 are one letter chosen by (i + round) % 26, so a
    // new round changes the content. For example, i = 3 with round 1 gives 'v' followed by 'e's.
    // The value never ends in "UDT", so the library stores it as text.
    std::string v(kValueSize - 1, char('a' + (i + round) % 26));
    v[0] = 'v';
    return v;
}

void die(const char *what)
{
    std::fprintf(stderr, "journalcost: %s\n", what);
    std::exit(1);
}

void emptyFile(const std::string &path)
{
    // The old journal is removed as well, so that a leftover from a killed writer is not applied
    // to the new file. The 0-byte file that remains is turned into a new database by the first
    // WriteGDBM.
    std::remove(path.c_str());
    std::remove((path + "-journal").c_str());
    std::ofstream(path).flush();
}

// A database of kPreloaded keys.
void preload(const std::string &path)
{
    emptyFile(path);
    for (int i = 0; i < kPreloaded; ++i) {
        // Each preload record is a separate, complete WriteGDBM call: open, store, close.
        if (WriteGDBM(path.c_str(), keyOf(i).c_str(), valueOf(i).c_str()) != 0)
            die("preload failed");
    }
}

// CPU time of this process (user and system): steadier than the wall clock
// on a busy machine, and the journal's cost is all CPU time (no syncs).
double cpuMicros()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

double microsPer(double startCpu, int n)
{
    return (cpuMicros() - startCpu) / n;
}

// new keys (kPreloaded.. ) or replaces of preloaded ones.
double writeGdbm(const std::string &path, bool replace)
{
    preload(path);
    const double start = cpuMicros();
    for (int i = 0; i < kCalls; ++i) {
        // New keys start at kPreloaded so that none matches a preloaded one. Replaces cycle
        // through keys 0 to 1999 twice over the 4000 calls.
        const int k = replace ? i % kPreloaded : kPreloaded + i;
        if (WriteGDBM(path.c_str(), keyOf(k).c_str(), valueOf(k, 1).c_str()) != 0)
            die("WriteGDBM failed");
    }
    return microsPer(start, kCalls);
}

void exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        die(error ? error : "sqlite");
}

// Per call: open, journal off, synchronous off, one insert-or-replace, close.
double sqliteOpenInsertClose(const std::string &path, bool replace)
{
    // The SQLite file is rebuilt for each measurement, and its preload runs in a single
    // transaction so that only the timed loop pays an open per call.
    std::remove(path.c_str());
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        die("sqlite open");
    exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
             "CREATE TABLE t(k TEXT PRIMARY KEY, v BLOB); BEGIN;");
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO t VALUES(?, ?)", -1, &insert, nullptr);
    for (int i = 0; i < kPreloaded; ++i) {
        const std::string k = keyOf(i), v = valueOf(i);
        sqlite3_bind_text(insert, 1, k.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 2, v.data(), int(v.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT;");
    sqlite3_close(db);

    const double start = cpuMicros();
    for (int i = 0; i < kCalls; ++i) {
        const int n = replace ? i % kPreloaded : kPreloaded + i;
        const std::string k = keyOf(n), v = valueOf(n, 1);
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
            die("sqlite open");
        exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO t VALUES(?, ?)", -1, &insert, nullptr);
        sqlite3_bind_text(insert, 1, k.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 2, v.data(), int(v.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE)
            die("sqlite insert");
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    return microsPer(start, kCalls);
}

// The internal mode: a preloaded file, then n calls each marked by getpid().
int calls(int n, const std::string &path, bool replace)
{
    // preload runs before the first getpid mark, so its system calls fall outside every counted
    // interval.
    preload(path);
    for (int i = 0; i < n; ++i) {
        const int k = replace ? i % kPreloaded : kPreloaded + i;
        (void)getpid();
        if (WriteGDBM(path.c_str(), keyOf(k).c_str(), valueOf(k, 1).c_str()) != 0)
            return 1;
    }
    (void)getpid();
    return 0;
}

struct Spread {
    // min stays -1 until the first interval is recorded.
    long min = -1, max = 0, total = 0, calls = 0;
};

// System calls between consecutive getpid() marks in strace's log.
Spread syscallsPerCall(const std::string &self, const std::string &path, bool replace)
{
    const std::string log = path + ".strace";
    // The trace covers the internal --calls mode. Its output is discarded, and the word "replace"
    // adds the fifth argument that main turns into replace.
    const std::string cmd = "strace -f -o " + log + " " + self + " --calls 500 " + path +
                            (replace ? " replace" : "") + " >/dev/null 2>&1";
    Spread s;
    // If strace is missing or the traced run fails, system returns nonzero and an empty Spread
    // comes back; main reports that as strace being unavailable.
    if (std::system(cmd.c_str()) != 0)
        return s;
    std::ifstream in(log);
    std::string line;
    // since stays -1 until the first mark, so the startup and preload lines before it are ignored.
    long since = -1;
    while (std::getline(in, line)) {
        if (line.find("getpid()") != std::string::npos) {
            if (since >= 0) {
                s.min = s.min < 0 ? since : std::min(s.min, since);
                s.max = std::max(s.max, since);
                s.total += since;
                ++s.calls;
            }
            since = 0;
        } else if (since >= 0 && line.find("resumed>") == std::string::npos &&
                   line.find("+++") == std::string::npos && line.find("---") == std::string::npos) {
            // Lines with "resumed>" are the second half of a call that strace split in two, and
            // "+++" and "---" lines are exit and signal notices. Skipping them counts each system
            // call once.
            ++since;
        }
    }
    std::remove(log.c_str());
    return s;
}

// Two processes writing 50 records each at once, 100 times; records lost
// (absent or wrong afterwards) and calls that failed.
void concurrentRuns(const std::string &path)
{
    constexpr int kRuns = 100;
    constexpr int kEach = 50;
    long lost = 0, failed = 0;
    for (int run = 0; run < kRuns; ++run) {
        // Each run starts from a fresh file holding 20 "old" records that neither writer touches;
        // reading them back afterwards shows whether the concurrent stores harmed existing data.
        emptyFile(path);
        for (int i = 0; i < 20; ++i)
            WriteGDBM(path.c_str(), ("old" + std::to_string(i)).c_str(), valueOf(i).c_str());
        int start[2];
        // The pipe is a starting gate. Both children block in read until the parent closes the
        // write end, then both get end-of-file and start writing together.
        if (pipe(start) != 0)
            die("pipe");
        pid_t pids[2];
        for (int w = 0; w < 2; ++w) {
            pids[w] = fork();
            if (pids[w] == 0) {
                // The child must close its own copy of the write end; otherwise end-of-file could
                // never arrive.
                close(start[1]);
                char go;
                (void)!read(start[0], &go, 1);
                int bad = 0;
                for (int i = 0; i < kEach; ++i) {
                    const std::string k = "w" + std::to_string(w) + "-" + std::to_string(i);
                    bad += WriteGDBM(path.c_str(), k.c_str(), valueOf(i, w).c_str()) != 0;
                }
                // The exit status is the number of failed calls, at most 50.
                _exit(bad);
            }
        }
        close(start[0]);
        close(start[1]);
        for (pid_t pid : pids) {
            int status = 0;
            waitpid(pid, &status, 0);
            // A child that ended by a signal has all 50 of its calls counted as failed.
            failed += WIFEXITED(status) ? WEXITSTATUS(status) : kEach;
        }
        std::vector<char> out(4096);
        // A record counts as lost when it cannot be read or its value differs. Comparing the
        // string with out stops at out's first NUL, which is where ReadGDBM ends the value.
        for (int i = 0; i < 20; ++i)
            lost += ReadGDBM(path.c_str(), ("old" + std::to_string(i)).c_str(), out.data()) != 0 ||
                    valueOf(i) != out.data();
        for (int w = 0; w < 2; ++w) {
            for (int i = 0; i < kEach; ++i) {
                const std::string k = "w" + std::to_string(w) + "-" + std::to_string(i);
                lost += ReadGDBM(path.c_str(), k.c_str(), out.data()) != 0 ||
                        valueOf(i, w) != out.data();
            }
        }
    }
    std::printf("concurrent: %d runs of 2 writers x %d records: %ld records lost, %ld calls "
                "failed\n",
                kRuns, kEach, lost, failed);
}

// A writer killed (SIGKILL) at a random moment, 200 times: afterwards every
// store it had finished reads back, the file passes the checker, and no
// journal is left once a reader has opened it.
void killedWriters(const std::string &path)
{
    constexpr int kRuns = 200;
    std::mt19937 random(7);
    int damaged = 0, lost = 0, undone = 0;
    long acknowledged = 0;
    for (int run = 0; run < kRuns; ++run) {
        // The file is reset every 20 runs so that it does not keep growing with the keys of every
        // run.
        if (run % 20 == 0)
            preload(path);
        int done[2];
        if (pipe(done) != 0)
            die("pipe");
        const pid_t pid = fork();
        if (pid == 0) {
            close(done[0]);
            for (int i = 0;; ++i) {
                // Key indexes start at run × 1000, so run 3 writes 3000, 3001 and so on.
                const int k = run * 1000 + i;
                if (WriteGDBM(path.c_str(), keyOf(k).c_str(), valueOf(k, run).c_str()) != 0)
                    _exit(1);
                (void)!write(done[1], &k, sizeof k);
            }
        }
        close(done[1]);
        // The kill comes after 200 to 3199 microseconds, since random() % 3000 lies in 0 to 2999.
        usleep(200 + random() % 3000);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        std::vector<int> stored;
        // Once the child is dead and the parent has closed its write end, reading until
        // end-of-file collects every acknowledged key.
        for (int k; read(done[0], &k, sizeof k) == ssize_t(sizeof k);)
            stored.push_back(k);
        close(done[0]);
        acknowledged += long(stored.size());
        // A journal is counted here, before any reader has opened the file; the ReadGDBM calls
        // below are the next opens, which finish the cut store or undo it.
        undone += access((path + "-journal").c_str(), F_OK) == 0;
        std::vector<char> out(4096);
        for (int k : stored)
            lost += ReadGDBM(path.c_str(), keyOf(k).c_str(), out.data()) != 0 ||
                    valueOf(k, run) != out.data();
        std::vector<uint8_t> bytes;
        bool recovered = false;
        // A run counts as damaged if the snapshot fails, the checker reports any problem, or a
        // journal still exists after the reads.
        if (cw::db::FileSnapshot::take(cw::db::systemFileOpener(), path, &bytes, &recovered) != 0 ||
            !cw::db::Checker(bytes).check().empty() ||
            access((path + "-journal").c_str(), F_OK) == 0)
            ++damaged;
    }
    std::printf("killed writers: %d runs (%ld stores acknowledged, %d killed with a journal "
                "left): %d damaged files, %d acknowledged records lost\n",
                kRuns, acknowledged, undone, damaged, lost);
}

} // namespace

int main(int argc, char **argv)
{
    // This is the internal mode run by syscallsPerCall under strace; any fifth argument selects
    // replaces.
    if (argc >= 4 && std::strcmp(argv[1], "--calls") == 0)
        return calls(std::atoi(argv[2]), argv[3], argc >= 5);
    const std::string dir = argc >= 2 ? argv[1] : "/tmp";
    const std::string dat = dir + "/journalcost.dat";
    const std::string sql = dir + "/journalcost.sqlite";

    // Each writeGdbm call preloads the file again, so the replace measurement does not see the new
    // keys added just before it.
    const double newKeys = writeGdbm(dat, false);
    const double replaces = writeGdbm(dat, true);
    const double sqlNew = sqliteOpenInsertClose(sql, false);
    const double sqlReplace = sqliteOpenInsertClose(sql, true);
    std::printf("CPU time per call (user + system)\n");
    std::printf("WriteGDBM, %d calls on %d records: new keys %.2f us/call, replaces %.2f us/call\n",
                kCalls, kPreloaded, newKeys, replaces);
    std::printf("SQLite open-insert-close (journal off, synchronous off): new %.2f us, replace "
                "%.2f us\n",
                sqlNew, sqlReplace);
    // A ratio above 1 means WriteGDBM uses less CPU time per call than SQLite.
    std::printf("WriteGDBM is %.1fx (new) and %.1fx (replace) as fast\n", sqlNew / newKeys,
                sqlReplace / replaces);

    // The loop stops after the first empty result, because a missing strace would fail the same
    // way for replaces.
    for (bool replace : {false, true}) {
        const Spread s = syscallsPerCall(argv[0], dat, replace);
        if (s.calls == 0) {
            std::printf("system calls: strace not available\n");
            break;
        }
        std::printf("system calls per WriteGDBM (%s, %ld calls): min %ld, mean %.2f, max %ld\n",
                    replace ? "replaces" : "new keys", s.calls, s.min,
                    double(s.total) / double(s.calls), s.max);
    }
    concurrentRuns(dat);
    killedWriters(dat);
    std::remove(dat.c_str());
    std::remove(sql.c_str());
    return 0;
}
