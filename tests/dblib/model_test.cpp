// Random stores and replaces against a std::map, reopening now and then;
// afterwards the file is checked, every key fetched and the key order
// compared with the iteration rule.
//
// ZELGDBM_MODEL_OPS sets the number of operations (default 100000, about 1 s
// in a release build and 35 s under AddressSanitizer).

#include "dbtestutil.h"

#include <cstdlib>
#include <map>
#include <random>

namespace cw::db::test
{
namespace
{

constexpr long kDefaultOps = 100000;

long operationCount()
{
    const char *env = std::getenv("ZELGDBM_MODEL_OPS");
    return env ? std::strtol(env, nullptr, 10) : kDefaultOps;
}

std::string randomBytes(std::mt19937 &rng, size_t n)
{
    std::string s(n, '\0');
    for (char &c : s)
        c = char(rng() & 0xFF);
    return s;
}

class Model : public ::testing::TestWithParam<int32_t>
{
};

TEST_P(Model, RandomStoresMatchAMap)
{
    const int32_t blockSize = GetParam();
    std::mt19937 rng(12345u + unsigned(blockSize));
    MemoryOpener files;
    std::map<std::string, std::string> model;
    auto db = openMem(files, "m.db", 3, blockSize);
    ASSERT_TRUE(db);
    // The smaller block size splits far more often; a fifth of the operations suffices.
    const long ops = blockSize == 1024 ? operationCount() : operationCount() / 5;
    std::vector<std::string> known;
    for (long op = 0; op < ops; ++op) {
        std::string key;
        if (!known.empty() && rng() % 3 == 0) {
            key = known[rng() % known.size()]; // replace
        } else {
            key = randomBytes(rng, 1 + rng() % 24);
            known.push_back(key);
        }
        // Mostly short values, sometimes several kilobytes (entries beyond a block).
        const size_t size = rng() % 10 == 0 ? rng() % 5000 : rng() % 200;
        const std::string value = randomBytes(rng, size);
        ASSERT_EQ(put(*db, key, value), 0) << "operation " << op;
        model[key] = value;
        if (op % 101 == 0) { // read back through the same handle and its caches
            const std::string &probe = known[rng() % known.size()];
            ASSERT_EQ(get(*db, probe), model[probe]) << "operation " << op;
        }
        if (op % 397 == 396) {
            db.reset();
            db = openMem(files, "m.db", 1);
            ASSERT_TRUE(db);
        }
    }
    db.reset();
    expectWellFormed(files.files["m.db"]);
    db = openMem(files, "m.db", 0);
    ASSERT_TRUE(db);
    for (const auto &[key, value] : model) {
        int32_t code = -1;
        ASSERT_EQ(get(*db, key, &code), value);
        ASSERT_EQ(code, 0);
    }
    const std::vector<std::string> keys = keysInOrder(*db);
    EXPECT_EQ(keys.size(), model.size());
    EXPECT_EQ(keys, iterationOrderOf(files.files["m.db"]));
}

INSTANTIATE_TEST_SUITE_P(BlockSizes, Model, ::testing::Values(1024, 512));

} // namespace
} // namespace cw::db::test
