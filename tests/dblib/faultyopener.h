#pragma once

// Memory files whose n-th I/O call fails in a chosen way, to prove that
// every failure comes back as a code and leaves a file that opens or is
// refused cleanly.

#include "memoryfile.h"

namespace cw::db::test
{

enum class Fault { None, Seek, Fail, Short };

class FaultyOpener : public FileOpener
{
public:
    std::unique_ptr<RandomFile> open(const char *path, OpenMode mode, int permissions) override;
    bool exists(const char *path) override;
    bool remove(const char *path) override;

    MemoryOpener memory;
    long calls = 0;   // I/O calls so far (reads, writes, lengths, resizes, syncs)
    long failAt = -1; // index of the call that fails
    Fault fault = Fault::None;
};

} // namespace cw::db::test
