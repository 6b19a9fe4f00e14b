#pragma once

// Databases on the brink of each kind of store: one that splits a bucket,
// doubles the directory, pushes or pops part of the free-space table,
// replaces a value in place or elsewhere, or lays out a new file.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace cw::db::test
{

struct StoreScenario {
    std::string name;
    std::vector<uint8_t> before;                // the file before the store ("c.db")
    std::map<std::string, std::string> records; // every key in it and its value (text)
    std::string key;                            // the store, as WriteGDBM takes it
    std::string value;
};

std::vector<StoreScenario> storeScenarios();

} // namespace cw::db::test
