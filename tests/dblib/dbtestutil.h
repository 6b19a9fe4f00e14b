/*
 * Runs databases over MemoryOpener so that tests can reach the raw bytes. openMem, put, get and
 * keysInOrder go through the engine. field, iterationOrderOf and freeChunksOf decode the file
 * directly, so a test can set the engine's view beside the bytes. expectWellFormed turns each
 * checker problem into its own test failure.
 */
#pragma once

// Shared helpers of the database tests: in-memory files, string stores and
// the invariant check every produced file must pass.

#include "checker.h"
#include "database.h"
#include "memoryfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace cw::db::test
{

inline std::unique_ptr<Database> openMem(MemoryOpener &files, const char *name, int32_t flags,
                                         int32_t blockSize = 0, int32_t *error = nullptr)
{
    int32_t code = 0;
    // The file mode is fixed at 0600. The open code reaches *error only when a pointer is given. A
    // null database is returned as it came, so callers must check it before use.
    auto db = Database::open(files, name, blockSize, flags, 0600, &code);
    if (error)
        *error = code;
    if (db) {
        EXPECT_EQ(db->setOption(1, kDefaultCacheSize), 0);
    }
    return db;
}

inline int32_t put(Database &db, const std::string &key, const std::string &value)
{
    // Sizes come from the strings, so a trailing zero byte from keyName is part of the key. The
    // final true allows replacing, since a store with false on an existing key reports
    // kCannotReplace.
    return db.store(key.data(), int32_t(key.size()), value.data(), int32_t(value.size()), true);
}

inline std::string get(Database &db, const std::string &key, int32_t *code = nullptr)
{
    Bytes data;
    const int32_t c = db.fetch(key.data(), int32_t(key.size()), &data);
    if (code)
        *code = c;
    // When the fetch fails, this returns what data holds then. Pass code to tell a missing key
    // from an empty value.
    return std::string(data.begin(), data.end());
}

inline std::vector<std::string> keysInOrder(Database &db)
{
    std::vector<std::string> keys;
    Bytes key;
    bool found = false;
    EXPECT_EQ(db.firstKey(&key, &found), 0);
    while (found) {
        keys.emplace_back(key.begin(), key.end());
        Bytes next;
        // Each step hands the previous key to nextKey, so the loop follows the engine's own order
        // until found turns false.
        EXPECT_EQ(db.nextKey(key.data(), int32_t(key.size()), &next, &found), 0);
        key.swap(next);
    }
    return keys;
}

inline void expectWellFormed(const std::vector<uint8_t> &file)
{
    const std::vector<std::string> problems = Checker(file).check();
    for (const std::string &p : problems)
        ADD_FAILURE() << p;
}

inline std::string keyName(int i)
{
    // "key7" becomes five bytes, the last of them '\0'.
    return "key" + std::to_string(i) + std::string(1, '\0');
}

// A new database of block size 1024 in memory, open as a writer.
class NewDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override { db = openMem(files, "t.db", 2); }
    const std::vector<uint8_t> &file() { return files.files["t.db"]; }
    MemoryOpener files;
    std::unique_ptr<Database> db;
};

inline int32_t field(const std::vector<uint8_t> &file, size_t offset)
{
    // Reads the 32-bit value at offset through get32. The four bytes from offset must lie inside
    // the file.
    return get32(file.data() + offset);
}

} // namespace cw::db::test

namespace cw::db::test
{

// The iteration rule read straight from the file: directory order, each
// distinct bucket once, its used slots in order.
inline std::vector<std::string> iterationOrderOf(const std::vector<uint8_t> &f)
{
    std::vector<std::string> keys;
    const int32_t dirAddress = field(f, hdr::kDirAddress);
    const int32_t entries = field(f, hdr::kDirSize) / 4;
    const int32_t elements = field(f, hdr::kBucketElements);
    int32_t previous = 0;
    for (int32_t i = 0; i < entries; ++i) {
        const int32_t bucket = field(f, size_t(dirAddress) + 4 * size_t(i));
        // Neighbouring entries that name the same bucket form one run, so comparing with the
        // previous entry visits each run once. A start of 0 matches no valid entry, since a zero
        // entry is reported as damage.
        if (bucket == previous)
            continue;
        previous = bucket;
        for (int32_t s = 0; s < elements; ++s) {
            const size_t el = size_t(bucket) + bkt::kElements + size_t(s) * bkt::kElementSize;
            // A hash of -1 marks an empty slot.
            if (field(f, el) == -1)
                continue;
            const int32_t address = field(f, el + bkt::kEntryAddress);
            // The key is read from its entry address for its stored key size.
            keys.emplace_back(f.begin() + address,
                              f.begin() + address + field(f, el + bkt::kKeySize));
        }
    }
    return keys;
}

// Every free chunk recorded in the header, the pushed blocks and the buckets.
inline std::vector<AvailElement> freeChunksOf(const std::vector<uint8_t> &f)
{
    std::vector<AvailElement> chunks;
    auto collect = [&](size_t countAt, size_t tableAt) {
        // Reads count records of 8 bytes from tableAt. Each record's two 32-bit fields initialise
        // an AvailElement in declaration order.
        for (int32_t i = 0; i < field(f, countAt); ++i)
            chunks.push_back(
                {field(f, tableAt + 8 * size_t(i)), field(f, tableAt + 8 * size_t(i) + 4)});
    };
    collect(hdr::kAvailCount, hdr::kAvailTable);
    // Follows the chain of pushed blocks from the header's next field; an address of 0 ends it.
    for (int32_t next = field(f, hdr::kAvailNext); next != 0;
         next = field(f, size_t(next) + avb::kNext))
        collect(size_t(next) + avb::kCount, size_t(next) + avb::kEntries);
    const int32_t dirAddress = field(f, hdr::kDirAddress);
    int32_t previous = 0;
    for (int32_t i = 0; i < field(f, hdr::kDirSize) / 4; ++i) {
        const int32_t bucket = field(f, size_t(dirAddress) + 4 * size_t(i));
        // Each run of directory entries adds its bucket's table once.
        if (bucket != previous)
            collect(size_t(bucket) + bkt::kAvailCount, size_t(bucket) + bkt::kAvailTable);
        previous = bucket;
    }
    return chunks;
}

inline bool hasFreeChunk(const std::vector<uint8_t> &f, int32_t size, int32_t address)
{
    for (const AvailElement &e : freeChunksOf(f)) {
        // A chunk counts only when both its size and its address match.
        if (e.size == size && e.address == address)
            return true;
    }
    return false;
}

} // namespace cw::db::test
