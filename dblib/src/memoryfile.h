#pragma once

// Database files held in memory, for tests and fuzzing: a path names a byte
// vector owned by the opener.

#include "randomfile.h"

#include <map>
#include <string>
#include <vector>

namespace cw::db
{

class MemoryOpener : public FileOpener
{
public:
    std::unique_ptr<RandomFile> open(const char *path, OpenMode mode, int permissions) override;
    bool exists(const char *path) override;
    bool remove(const char *path) override;

    std::map<std::string, std::vector<uint8_t>> files;
    // Files may not grow beyond this size (writes past it fail).
    size_t maxFileSize = size_t(1) << 31;
};

} // namespace cw::db
