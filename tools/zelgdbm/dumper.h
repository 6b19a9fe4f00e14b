#pragma once

// Prints the structures of a database file: header, directory runs,
// buckets with their elements, and the free-space tables.

#include <cstdint>
#include <ostream>
#include <vector>

namespace cw::db
{

class Dumper
{
public:
    Dumper(const std::vector<uint8_t> &file, std::ostream &out) : mFile(file), mOut(out) {}

    // False when the file is too damaged to walk (the checker says why).
    bool dump();

private:
    int32_t at(int64_t offset) const;
    bool inside(int64_t start, int64_t size) const;
    void dumpAvail(int64_t countAt, int64_t tableAt, int32_t capacity);
    void dumpBucket(int32_t address);

    const std::vector<uint8_t> &mFile;
    std::ostream &mOut;
    int32_t mElements = 0;
};

// A key or value as text, with bytes outside printable ASCII as \xNN.
std::string printable(const uint8_t *bytes, size_t size);

} // namespace cw::db
