// Stores into a mutated database file: the first bytes of the input choose
// the keys and value sizes, the rest is the file. Stores must report damage
// as codes and never touch memory or file space out of bounds.

#include "memoryfile.h"
#include "session.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace cw::db;
    if (size < 4)
        return 0;
    const unsigned stores = 1 + data[0] % 8;
    const unsigned keySeed = data[1];
    const size_t valueSize = size_t(data[2]) * 16 + data[3];
    MemoryOpener files;
    files.maxFileSize = 64u << 20; // keep growing files within reason
    files.files["f"] = std::vector<uint8_t>(data + 4, data + size);
    Session session(files);
    std::string out(1 << 16, '\0');
    for (unsigned i = 0; i < stores; ++i) {
        const std::string key = "k" + std::to_string(keySeed * 31 + i * 7);
        const std::string value(valueSize + i, char('a' + i));
        if (session.write("f", key.c_str(), value.c_str()) != 0)
            break;
        if (session.read("f", key.c_str(), out.data()) != 0)
            break;
    }
    return 0;
}
