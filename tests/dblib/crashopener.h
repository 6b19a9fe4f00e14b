#pragma once

// Memory files on a "disk" that stops at a chosen change, as when the
// process dies: the first crashAt changes (writes, resizes, file creations
// and deletions) land, change crashAt lands half (a write) or not at all,
// and nothing after it reaches the disk. With a capacity the disk is full
// once its files hold that many bytes: a write stops there, half done.

#include "memoryfile.h"

namespace cw::db::test
{

class CrashOpener : public FileOpener
{
public:
    std::unique_ptr<RandomFile> open(const char *path, OpenMode mode, int permissions) override;
    bool exists(const char *path) override { return memory.exists(path); }
    bool remove(const char *path) override;

    // The next change is allowed (true), or the disk has stopped (false).
    // *half: this is the change that is cut in the middle.
    bool change(bool *half = nullptr);

    MemoryOpener memory;
    long changes = 0;
    long crashAt = -1; // -1: never
    bool halfWrite = false;
    bool crashed = false;
    int64_t capacity = -1; // bytes in all files together; -1: no limit

    // Bytes held by all files.
    int64_t used() const;
};

} // namespace cw::db::test
