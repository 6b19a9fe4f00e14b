// Writes the seed corpus of the fuzz targets: database files made by the
// engine in the states worth mutating (new, a few keys, after splits and a
// doubled directory, with a pushed free-space block, small blocks).

#include "database.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

using namespace cw::db;

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_seeds OPEN_DIR STORE_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    struct Seed {
        const char *name;
        int32_t blockSize;
        int keys;
        size_t valueSize;
        bool replaceLarger;
    };
    const Seed seeds[] = {
        {"new", 1024, 0, 0, false},        {"few", 1024, 5, 20, false},
        {"split", 1024, 60, 30, false},    {"doubled", 512, 400, 10, false},
        {"pushed", 1024, 140, 1500, true}, {"large", 1024, 8, 3000, false},
    };
    for (const Seed &s : seeds) {
        const std::string path = dir + "/" + s.name + ".db";
        std::remove(path.c_str());
        int32_t error = 0;
        auto db = Database::open(systemFileOpener(), path.c_str(), s.blockSize, 3, 0600, &error);
        if (!db) {
            std::fprintf(stderr, "%s: error %d\n", path.c_str(), error);
            return 1;
        }
        for (int i = 0; i < s.keys; ++i) {
            const std::string key = "key" + std::to_string(i) + '\0';
            const std::string value(s.valueSize, char('a' + i % 26));
            db->store(key.data(), int32_t(key.size()), value.data(), int32_t(value.size()), true);
            if (s.replaceLarger) {
                const std::string larger(s.valueSize + 1000, 'z');
                db->store(key.data(), int32_t(key.size()), larger.data(), int32_t(larger.size()),
                          true);
            }
        }
        db.reset();
        // The store target reads four control bytes before the file.
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        std::ofstream(std::string(argv[2]) + "/" + s.name + ".db", std::ios::binary)
            << char(s.keys % 8) << char(s.keys) << char(s.valueSize / 16) << char(s.valueSize % 16)
            << bytes;
    }
    return 0;
}
