#include "storescenarios.h"

#include "dbtestutil.h"
#include "hash.h"

namespace cw::db::test
{
namespace
{

// Builds a database through one writer handle, remembering every record.
class Builder
{
public:
    Builder() : db(openMem(files, "c.db", 3)) {}
    Builder(const Builder &) = delete;

    void store(const std::string &key, const std::string &value)
    {
        ASSERT_EQ(put(*db, key + '\0', value + '\0'), 0) << key;
        records[key] = value;
    }
    const std::vector<uint8_t> &file() { return files.files["c.db"]; }
    int32_t header(int offset) { return field(file(), size_t(offset)); }
    StoreScenario scenario(const char *name, const std::string &key, const std::string &value)
    {
        return {name, file(), records, key, value};
    }

    MemoryOpener files;
    std::unique_ptr<Database> db;
    std::map<std::string, std::string> records;
};

std::string numbered(const char *prefix, int i)
{
    return prefix + std::to_string(i);
}

StoreScenario split()
{
    Builder b;
    for (int i = 0; i < 48; ++i)
        b.store(numbered("k", i), "v" + std::to_string(i));
    return b.scenario("split", "k48", "v48");
}

// Keys sharing their first eight hash bits fill one bucket of bucket bits
// 8; the next one doubles the directory.
StoreScenario doubling()
{
    Builder b;
    int32_t prefix = -1;
    for (int i = 0;; ++i) {
        const std::string k = numbered("k", i);
        const std::string stored = k + '\0';
        const int32_t top = hashKey(stored.data(), stored.size()) >> 23;
        if (prefix < 0)
            prefix = top;
        if (top != prefix)
            continue;
        MemoryOpener probe;
        probe.files["c.db"] = b.file();
        EXPECT_EQ(put(*openMem(probe, "c.db", 1), stored, std::string("v") + '\0'), 0);
        if (field(probe.files["c.db"], hdr::kDirBits) > b.header(hdr::kDirBits))
            return b.scenario("doubling", k, "v");
        b.store(k, "v");
    }
}

// Replacing values back and forth fills the header's table; the next
// freed chunk of a block or more pushes half of it to the file.
void fillHeaderTable(Builder &b)
{
    for (int i = 0; i < 400 && b.header(hdr::kAvailCount) < b.header(hdr::kAvailSize); ++i) {
        b.store(numbered("k", 1000 + i), std::string(1500, 'a'));
        b.store(numbered("k", 1000 + i), std::string(2500, 'b'));
    }
}

StoreScenario push()
{
    Builder b;
    fillHeaderTable(b);
    return b.scenario("push", "k1000", std::string(3000, 'c'));
}

// After a push, new keys that fit their bucket's chunks or the header's
// smallest chunk exactly drain the header's table; the next store that
// needs the header pops the pushed block.
StoreScenario pop()
{
    Builder b;
    fillHeaderTable(b);
    b.store("k1000", std::string(3000, 'c'));
    for (int serial = 0; b.header(hdr::kAvailCount) > 0 && serial < 100000; ++serial) {
        const std::string k = numbered("~", serial);
        const std::string stored = k + '\0';
        const int32_t hash = hashKey(stored.data(), stored.size());
        const std::vector<uint8_t> &f = b.file();
        const int32_t bucket = field(f, size_t(b.header(hdr::kDirAddress)) +
                                            4 * size_t(dirIndexFor(hash, b.header(hdr::kDirBits))));
        const int32_t count = field(f, size_t(bucket) + bkt::kAvailCount);
        const int32_t smallest = b.header(hdr::kAvailTable);
        // Exactly the bucket's largest chunk, or (the bucket having none)
        // nearly the header's smallest: no remainder is freed.
        const int32_t want =
            count > 0 ? field(f, size_t(bucket) + bkt::kAvailTable + 8 * size_t(count - 1))
                      : std::max<int32_t>(smallest - 4, int32_t(stored.size()) + 1);
        if (want < int32_t(stored.size()) + 1 || (count == 0 && want > smallest))
            continue;
        b.store(k, std::string(size_t(want) - stored.size() - 1, 'd'));
    }
    EXPECT_EQ(b.header(hdr::kAvailCount), 0);
    EXPECT_NE(b.header(hdr::kAvailNext), 0);
    return b.scenario("pop", "big", std::string(5000, 'e'));
}

void addHundredKeys(Builder &b)
{
    for (int i = 0; i < 100; ++i)
        b.store(numbered("k", i), "value " + std::to_string(i) + std::string(size_t(i), '.'));
}

StoreScenario replaceInPlace()
{
    Builder b;
    addHundredKeys(b);
    const std::string old = b.records["k30"];
    return b.scenario("replace_in_place", "k30", std::string(old.size(), 'R'));
}

StoreScenario replaceElsewhere()
{
    Builder b;
    addHundredKeys(b);
    return b.scenario("replace_elsewhere", "k30", std::string(2000, 'R'));
}

StoreScenario newFile()
{
    StoreScenario s;
    s.name = "new_file";
    s.key = "first";
    s.value = "value";
    return s;
}

} // namespace

std::vector<StoreScenario> storeScenarios()
{
    return {split(), doubling(), push(), pop(), replaceInPlace(), replaceElsewhere(), newFile()};
}

} // namespace cw::db::test
