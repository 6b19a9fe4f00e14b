// Opens a mutated database file, walks its keys, fetches each one and runs
// the checker over it. Any crash, sanitizer report or endless walk is a bug.

#include "checker.h"
#include "database.h"
#include "memoryfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace cw::db;
    std::vector<uint8_t> file(data, data + size);
    Checker(file).check();

    MemoryOpener files;
    files.files["f"] = file;
    int32_t error = 0;
    auto db = Database::open(files, "f", 0, 0, 0400, &error);
    if (!db)
        return 0;
    db->setOption(1, 50);
    db->forEachKey([&](const Bytes &key) {
        Bytes value;
        db->fetch(key.data(), int32_t(key.size()), &value);
    });
    return 0;
}
