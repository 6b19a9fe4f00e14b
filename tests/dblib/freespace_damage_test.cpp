// Free-space tables pointing where no free space can be: over the header,
// the directory, a bucket, or a live entry of the bucket that hands it out.
// The stores that would write there are refused as a damaged file and
// change nothing; no earlier record is ever overwritten.

#include "dbtestutil.h"
#include "hash.h"
#include "session.h"
#include "storescenarios.h"

namespace cw::db::test
{
namespace
{

const char kPath[] = "c.db";

// A file with free chunks in the header, in pushed blocks and in buckets.
struct Sample {
    std::vector<uint8_t> file;
    std::map<std::string, std::string> records;
};

const Sample &sample()
{
    static const Sample s = [] {
        for (const StoreScenario &scenario : storeScenarios()) {
            if (scenario.name != "push")
                continue;
            MemoryOpener files;
            files.files[kPath] = scenario.before;
            Session session(files);
            EXPECT_EQ(session.write(kPath, scenario.key.c_str(), scenario.value.c_str()), 0);
            Sample out{files.files[kPath], scenario.records};
            out.records[scenario.key] = scenario.value;
            return out;
        }
        return Sample{};
    }();
    return s;
}

struct Target {
    const char *name;
    int32_t (*address)(const std::vector<uint8_t> &f, int32_t bucket);
};

int32_t firstEntryOf(const std::vector<uint8_t> &f, int32_t bucket)
{
    for (int32_t s = 0; s < field(f, hdr::kBucketElements); ++s) {
        const size_t el = size_t(bucket) + bkt::kElements + size_t(s) * bkt::kElementSize;
        if (field(f, el) != -1)
            return field(f, el + bkt::kEntryAddress);
    }
    return 0;
}

int32_t otherBucket(const std::vector<uint8_t> &f, int32_t bucket)
{
    const size_t dir = size_t(field(f, hdr::kDirAddress));
    for (int32_t i = 0; i < field(f, hdr::kDirSize) / 4; ++i) {
        if (field(f, dir + 4 * size_t(i)) != bucket)
            return field(f, dir + 4 * size_t(i));
    }
    return 0;
}

const Target kTargets[] = {
    {"header", [](const auto &, int32_t) { return int32_t(16); }},
    {"directory", [](const auto &f, int32_t) { return field(f, hdr::kDirAddress) + 8; }},
    {"own_bucket", [](const auto &, int32_t bucket) { return bucket + 100; }},
    {"other_bucket", [](const auto &f, int32_t bucket) { return otherBucket(f, bucket); }},
    {"own_entry", [](const auto &f, int32_t bucket) { return firstEntryOf(f, bucket); }},
};

// Where the damaged chunk sits: {offset of its {size, address} pair, bucket}.
enum class Table { Header, Bucket, PushedBlock };

class DamagedFreeSpace : public ::testing::TestWithParam<std::tuple<Table, size_t>>
{
};

TEST_P(DamagedFreeSpace, IsNeverWrittenInto)
{
    const auto [table, targetIndex] = GetParam();
    const Target &target = kTargets[targetIndex];
    std::vector<uint8_t> file = sample().file;
    const size_t dir = size_t(field(file, hdr::kDirAddress));
    // Every store below goes to the bucket of directory entry 0.
    const int32_t bucket = field(file, dir);
    size_t pair = 0;
    switch (table) {
    case Table::Header:
        ASSERT_GT(field(file, hdr::kAvailCount), 0);
        pair = hdr::kAvailTable + 8 * size_t(field(file, hdr::kAvailCount) - 1); // the largest
        break;
    case Table::Bucket:
        ASSERT_GT(field(file, size_t(bucket)), 0);
        pair = size_t(bucket) + bkt::kAvailTable;
        break;
    case Table::PushedBlock:
        pair = size_t(field(file, hdr::kAvailNext)) + avb::kEntries;
        put32(file.data() + hdr::kAvailCount, 0); // the next allocation from the header pops
        break;
    }
    put32(file.data() + pair + 4, target.address(file, bucket));

    MemoryOpener files;
    files.files[kPath] = file;
    Session session(files);
    const int32_t bits = field(file, hdr::kDirBits);
    int refused = 0;
    for (int i = 0, stored = 0; stored < 40 && i < 200000; ++i) {
        const std::string key = "m" + std::to_string(i);
        const std::string k = key + '\0';
        if (dirIndexFor(hashKey(k.data(), k.size()), bits) != 0)
            continue;
        const std::string value(size_t(20 + stored * 97 % 2900), 'n');
        const std::vector<uint8_t> before = files.files[kPath];
        const int32_t code = session.write(kPath, key.c_str(), value.c_str());
        ++stored;
        if (code != 0) {
            ++refused;
            EXPECT_EQ(code, kFileReadError) << key;
            EXPECT_EQ(files.files[kPath], before) << "a refused store changed the file";
        }
    }
    EXPECT_GT(refused, 0) << "no store met the damaged chunk";
    if (files.files[kPath] == file)
        return; // damage met at once (readers see it too): never written
    char out[8192];
    for (const auto &[key, value] : sample().records) {
        ASSERT_EQ(session.read(kPath, key.c_str(), out), 0) << key;
        EXPECT_EQ(value, out) << key << " overwritten";
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Table, size_t>> &info)
{
    static const char *const tables[] = {"header", "bucket", "pushed_block"};
    return std::string(tables[int(std::get<0>(info.param))]) + "_over_" +
           kTargets[std::get<1>(info.param)].name;
}

INSTANTIATE_TEST_SUITE_P(Tables, DamagedFreeSpace,
                         ::testing::Combine(::testing::Values(Table::Header, Table::Bucket,
                                                              Table::PushedBlock),
                                            ::testing::Range<size_t>(0, std::size(kTargets))),
                         caseName);

} // namespace
} // namespace cw::db::test
