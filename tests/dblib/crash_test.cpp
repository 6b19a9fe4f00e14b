// A store cut short at every change it makes to the disk (a write landing
// whole or half, a resize, the journal's creation or deletion), then the
// next call of the library: the file is as before the store or as after it,
// byte for byte, every earlier record reads back unchanged and the checker
// finds nothing. A full disk at any size: the store fails, the file stays.

#include "crashopener.h"
#include "dbtestutil.h"
#include "filesnapshot.h"
#include "journal.h"
#include "session.h"
#include "storescenarios.h"

#include <cstdio>

namespace cw::db::test
{
namespace
{

const char kPath[] = "c.db";
const char kJournal[] = "c.db-journal";

const std::vector<StoreScenario> &scenarios()
{
    static const std::vector<StoreScenario> all = storeScenarios();
    return all;
}

// The file after an undisturbed store, and how many changes the store made.
std::vector<uint8_t> afterStore(const StoreScenario &s, long *changes)
{
    CrashOpener disk;
    disk.memory.files[kPath] = s.before;
    Session session(disk);
    EXPECT_EQ(session.write(kPath, s.key.c_str(), s.value.c_str()), 0);
    *changes = disk.changes;
    EXPECT_EQ(disk.memory.files.count(kJournal), 0u);
    return disk.memory.files[kPath];
}

// What the next program sees: every earlier record, the new one if the
// store took effect, no journal, a clean file equal to before or after.
// Returns a description of what is wrong ("" when nothing).
std::string judge(const StoreScenario &s, const std::vector<uint8_t> &after, MemoryOpener &disk)
{
    Session session(disk);
    std::vector<char> out(16384);
    std::string wrong;
    for (const auto &[key, value] : s.records) {
        if (key == s.key)
            continue;
        const int32_t code = session.read(kPath, key.c_str(), out.data());
        if (code != 0 || value != out.data())
            wrong += " record " + key + " lost (" + std::to_string(code) + ")";
    }
    const int32_t code = session.read(kPath, s.key.c_str(), out.data());
    const std::vector<uint8_t> &now = disk.files[kPath];
    if (disk.files.count(kJournal))
        wrong += " journal left";
    if (now == after) {
        if (code != 0 || s.value != out.data())
            wrong += " stored record unreadable";
    } else if (now == s.before) {
        const auto old = s.records.find(s.key);
        const int32_t absent = s.before.empty() ? kEmptyDatabase : kFileReadError;
        if (old != s.records.end() ? code != 0 || old->second != out.data() : code != absent)
            wrong += " old record of the key changed";
    } else {
        wrong += " file neither before nor after (" + std::to_string(now.size()) +
                 " bytes; before " + std::to_string(s.before.size()) + ", after " +
                 std::to_string(after.size()) + ")";
    }
    if (!now.empty()) {
        for (const std::string &p : Checker(now).check())
            wrong += " check: " + p;
    }
    return wrong;
}

class CrashPoints : public ::testing::TestWithParam<size_t>
{
};

TEST_P(CrashPoints, NextCallFindsTheFileBeforeOrAfter)
{
    const StoreScenario &s = scenarios()[GetParam()];
    long changes = 0;
    const std::vector<uint8_t> after = afterStore(s, &changes);
    ASSERT_NE(after, s.before);
    ASSERT_GE(changes, 3); // journal created, database written, journal deleted

    int points = 0;
    int damaged = 0;
    for (long at = 0; at < changes; ++at) {
        for (bool half : {false, true}) {
            CrashOpener disk;
            disk.memory.files[kPath] = s.before;
            disk.crashAt = at;
            disk.halfWrite = half;
            {
                Session dying(disk);
                EXPECT_NE(dying.write(kPath, s.key.c_str(), s.value.c_str()), 0);
            }
            ASSERT_TRUE(disk.crashed);
            MemoryOpener next;
            next.files = disk.memory.files; // the disk as the process left it
            const std::string wrong = judge(s, after, next);
            ++points;
            if (!wrong.empty()) {
                ++damaged;
                ADD_FAILURE() << s.name << ": crash at change " << at << (half ? " (half)" : "")
                              << ":" << wrong;
            }
        }
    }
    RecordProperty("crash_points", points);
    RecordProperty("damaged", damaged);
    std::printf("%s: %d crash points (%ld changes, whole and half), %d damaged\n", s.name.c_str(),
                points, changes, damaged);
}

TEST_P(CrashPoints, FullDiskFailsTheStoreAndKeepsTheFile)
{
    const StoreScenario &s = scenarios()[GetParam()];
    long changes = 0;
    const std::vector<uint8_t> after = afterStore(s, &changes);
    // Every free space from none up to what the store needs at its peak
    // (the journal and the grown file at once), byte by byte.
    const int64_t before = int64_t(s.before.size());
    const int64_t peak = int64_t(std::max(after.size(), s.before.size())) + 32768;
    int failed = 0;
    int64_t firstSuccess = -1;
    for (int64_t capacity = before; capacity <= peak && firstSuccess < 0; ++capacity) {
        CrashOpener disk;
        disk.memory.files[kPath] = s.before;
        disk.capacity = capacity;
        Session session(disk);
        const int32_t code = session.write(kPath, s.key.c_str(), s.value.c_str());
        ASSERT_EQ(disk.memory.files.count(kJournal), 0u) << capacity;
        if (code == 0) {
            ASSERT_EQ(disk.memory.files[kPath], after) << capacity;
            firstSuccess = capacity;
            continue;
        }
        ++failed;
        ASSERT_EQ(code, kFileWriteError) << capacity;
        ASSERT_EQ(disk.memory.files[kPath], s.before) << "changed by a failed store, " << capacity;
    }
    EXPECT_GT(failed, 0);
    EXPECT_GE(firstSuccess, 0);
    std::printf("%s: %d full-disk runs failed cleanly, the store fits %lld bytes beyond the file\n",
                s.name.c_str(), failed, static_cast<long long>(firstSuccess - before));
}

INSTANTIATE_TEST_SUITE_P(Stores, CrashPoints, ::testing::Range<size_t>(0, 7),
                         [](const auto &info) { return scenarios()[info.param].name; });

// Each scenario does what its name says.
TEST(CrashScenarios, ExerciseWhatTheyName)
{
    for (const StoreScenario &s : scenarios()) {
        long changes = 0;
        const std::vector<uint8_t> after = afterStore(s, &changes);
        if (s.before.empty())
            continue;
        auto h = [&](const std::vector<uint8_t> &f, int offset) {
            return field(f, size_t(offset));
        };
        if (s.name == "doubling") {
            EXPECT_EQ(h(after, hdr::kDirBits), h(s.before, hdr::kDirBits) + 1);
        } else if (s.name == "push") {
            EXPECT_EQ(h(s.before, hdr::kAvailCount), h(s.before, hdr::kAvailSize));
            EXPECT_NE(h(after, hdr::kAvailNext), h(s.before, hdr::kAvailNext));
        } else if (s.name == "pop") {
            EXPECT_EQ(h(s.before, hdr::kAvailCount), 0);
            EXPECT_NE(h(after, hdr::kAvailNext), h(s.before, hdr::kAvailNext));
        } else if (s.name == "split") {
            EXPECT_GT(h(after, hdr::kNextBlock), h(s.before, hdr::kNextBlock));
        } else if (s.name == "replace_in_place") {
            EXPECT_EQ(after.size(), s.before.size());
        }
    }
}

// A journal left by a dead writer is undone by a reader, by the checker's
// snapshot, and by a writer, whichever comes first.
TEST(CrashRecovery, EveryKindOfCallUndoesALeftJournal)
{
    const StoreScenario &s = scenarios()[0];
    long changes = 0;
    afterStore(s, &changes);
    CrashOpener disk;
    disk.memory.files[kPath] = s.before;
    disk.crashAt = changes - 2; // the last database write, half done
    disk.halfWrite = true;
    Session(disk).write(kPath, s.key.c_str(), s.value.c_str());
    ASSERT_EQ(disk.memory.files.count(kJournal), 1u);
    ASSERT_NE(disk.memory.files[kPath], s.before);

    for (int kind = 0; kind < 4; ++kind) {
        MemoryOpener next;
        next.files = disk.memory.files;
        Session session(next);
        char out[256];
        bool recovered = false;
        std::vector<uint8_t> bytes;
        switch (kind) {
        case 0:
            EXPECT_EQ(session.read(kPath, "k1", out), 0);
            break;
        case 1:
            EXPECT_EQ(session.list(kPath, out), 0);
            break;
        case 2:
            EXPECT_EQ(FileSnapshot::take(next, kPath, &bytes, &recovered), 0);
            EXPECT_TRUE(recovered);
            EXPECT_EQ(bytes, s.before);
            break;
        default:
            EXPECT_EQ(session.open(kPath, 0, 1), 0);
            EXPECT_EQ(session.close(), 0);
        }
        EXPECT_EQ(next.files.count(kJournal), 0u) << kind;
        EXPECT_EQ(next.files[kPath], s.before) << kind;
    }
}

// A journal whose first record is incomplete was cut before the database
// was touched: it is dropped and the file left as it is.
TEST(CrashRecovery, JournalWithoutAValidRecordChangesNothing)
{
    const StoreScenario &s = scenarios()[0];
    for (const std::vector<uint8_t> &journal :
         {std::vector<uint8_t>{}, std::vector<uint8_t>{1, 2, 3},
          Journal::encode(0, {}) /* then corrupted below */}) {
        std::vector<uint8_t> j = journal;
        if (j.size() > 12)
            j[12] ^= 1; // checksum mismatch
        MemoryOpener next;
        next.files[kPath] = s.before;
        next.files[kJournal] = j;
        Session session(next);
        char out[256];
        EXPECT_EQ(session.read(kPath, "k1", out), 0);
        EXPECT_EQ(session.write(kPath, "k1", "new"), 0);
        EXPECT_EQ(next.files.count(kJournal), 0u);
        EXPECT_EQ(session.read(kPath, "k1", out), 0);
        EXPECT_STREQ(out, "new");
    }
}

} // namespace
} // namespace cw::db::test

namespace cw::db::test
{
namespace
{

// An existing empty file opened as a writer is laid out when the handle
// closes if no store came; a full disk then fails the close, not silently.
TEST(CrashRecovery, EmptyFileLaidOutOnCloseOrNotAtAll)
{
    for (int64_t capacity : {int64_t(-1), int64_t(100)}) {
        CrashOpener disk;
        disk.memory.files[kPath] = {};
        disk.capacity = capacity;
        Session session(disk);
        ASSERT_EQ(session.open(kPath, 0, 1), 0);
        EXPECT_EQ(disk.memory.files[kPath].size(), 0u);
        EXPECT_EQ(session.close(), capacity < 0 ? kNoError : kFileWriteError);
        EXPECT_EQ(disk.memory.files[kPath].size(), capacity < 0 ? 3072u : 0u);
        EXPECT_EQ(disk.memory.files.count(kJournal), 0u);
    }
}

} // namespace
} // namespace cw::db::test
