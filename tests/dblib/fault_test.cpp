// Every I/O call of a store made to fail in each way: the call returns an
// error code, the process lives, and the file afterwards opens or is refused
// cleanly (and, when it opens, can be walked without crashing).

#include "dbtestutil.h"
#include "faultyopener.h"
#include "hash.h"
#include "session.h"

namespace cw::db::test
{
namespace
{

// A file in which the next store of `key` splits a bucket, doubles the
// directory or pushes a free-space block, depending on the scenario.
std::vector<uint8_t> scenarioFile(int scenario, std::string *key, std::string *value)
{
    MemoryOpener files;
    auto db = openMem(files, "f.db", 3);
    int i = 0;
    if (scenario == 0) { // the 49th key splits the only bucket
        for (; i < 48; ++i)
            EXPECT_EQ(put(*db, "k" + std::to_string(i) + '\0', "v"), 0);
    } else if (scenario == 1) { // the next key doubles the directory
        int32_t prefix = -1;
        for (;; ++i) {
            const std::string k = "k" + std::to_string(i) + '\0';
            const int32_t top = hashKey(k.data(), k.size()) >> 23;
            if (prefix < 0)
                prefix = top;
            if (top != prefix)
                continue;
            const std::vector<uint8_t> before = files.files["f.db"];
            EXPECT_EQ(put(*db, k, "v"), 0);
            if (field(files.files["f.db"], hdr::kDirBits) == 9) {
                *key = "k" + std::to_string(i);
                *value = std::string(3000, 'w');
                return before;
            }
        }
    } else { // the header's free-space table is full
        for (; i < 400 && field(files.files["f.db"], hdr::kAvailCount) <
                              field(files.files["f.db"], hdr::kAvailSize);
             ++i) {
            const std::string k = "k" + std::to_string(i) + '\0';
            EXPECT_EQ(put(*db, k, std::string(1500, 'a')), 0);
            EXPECT_EQ(put(*db, k, std::string(2500, 'b')), 0);
        }
        *key = "k0";
        *value = std::string(3000, 'c');
        return files.files["f.db"];
    }
    *key = "k" + std::to_string(i);
    *value = std::string(3000, 'w');
    return files.files["f.db"];
}

bool isIoCode(int32_t code)
{
    return code == kFileWriteError || code == kFileSeekError || code == kFileReadError ||
           code == kFileOpenError;
}

void expectOpensOrRefusedCleanly(MemoryOpener &files)
{
    int32_t error = 0;
    auto db = Database::open(files, "f.db", 0, 0, 0400, &error);
    if (!db) {
        EXPECT_TRUE(error == kFileReadError || error == kFileSeekError || error == kEmptyDatabase)
            << error;
        return;
    }
    Bytes key;
    bool found = false;
    int32_t code = db->firstKey(&key, &found);
    for (int n = 0; code == 0 && found && n < 100000; ++n) {
        Bytes next;
        Bytes data;
        db->fetch(key.data(), int32_t(key.size()), &data);
        code = db->nextKey(key.data(), int32_t(key.size()), &next, &found);
        key.swap(next);
    }
}

class FaultInjection : public ::testing::TestWithParam<int>
{
};

TEST_P(FaultInjection, EveryIoCallOfAStoreFailsCleanly)
{
    std::string key;
    std::string value;
    const std::vector<uint8_t> original = scenarioFile(GetParam(), &key, &value);

    // Count the I/O calls of an undisturbed store.
    FaultyOpener clean;
    clean.memory.files["f.db"] = original;
    Session cleanSession(clean);
    ASSERT_EQ(cleanSession.write("f.db", key.c_str(), value.c_str()), 0);
    const long calls = clean.calls;
    ASSERT_GE(calls, 4);
    RecordProperty("io_calls", int(calls));
    expectWellFormed(clean.memory.files["f.db"]);
    const std::vector<uint8_t> after = clean.memory.files["f.db"];

    for (Fault fault : {Fault::Seek, Fault::Fail, Fault::Short}) {
        for (long at = 0; at < calls; ++at) {
            SCOPED_TRACE("fault " + std::to_string(int(fault)) + " at call " + std::to_string(at));
            FaultyOpener opener;
            opener.memory.files["f.db"] = original;
            opener.failAt = at;
            opener.fault = fault;
            Session session(opener);
            const int32_t code = session.write("f.db", key.c_str(), value.c_str());
            EXPECT_FALSE(session.hasCurrent());
            if (fault == Fault::Short) {
                // A short read looks like the end of the file; it fails the
                // store only when the bytes it lacks were needed (reads go
                // through whole cached pages).
                EXPECT_TRUE(code == 0 || isIoCode(code)) << code;
                EXPECT_EQ(opener.memory.files["f.db"], code == 0 ? after : original);
                expectOpensOrRefusedCleanly(opener.memory);
                continue;
            }
            EXPECT_TRUE(isIoCode(code)) << code;
            // A failed store is undone at once: the file is as it was.
            EXPECT_EQ(opener.memory.files["f.db"], original);
            EXPECT_EQ(opener.memory.files.count("f.db-journal"), 0u);
            expectOpensOrRefusedCleanly(opener.memory);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, FaultInjection, ::testing::Values(0, 1, 2));

TEST(FaultInjection, FailedReadsAndListsReturnCodes)
{
    MemoryOpener files;
    {
        auto db = openMem(files, "f.db", 3);
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(put(*db, "k" + std::to_string(i) + '\0', "value"), 0);
    }
    for (long at = 0; at < 6; ++at) {
        for (Fault fault : {Fault::Seek, Fault::Fail, Fault::Short}) {
            FaultyOpener opener;
            opener.memory.files["f.db"] = files.files["f.db"];
            opener.failAt = at;
            opener.fault = fault;
            Session session(opener);
            char out[4096] = "untouched";
            const int32_t read = session.read("f.db", "k7", out);
            opener.calls = 0;
            const int32_t list = session.list("f.db", out);
            EXPECT_TRUE(read == 0 || isIoCode(read)) << read;
            EXPECT_TRUE(list == 0 || isIoCode(list)) << list;
            EXPECT_FALSE(session.hasCurrent());
        }
    }
}

} // namespace
} // namespace cw::db::test
