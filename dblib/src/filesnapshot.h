#pragma once

// The whole of a database file read at one moment: under the shared lock,
// after a store that was cut short has been undone. For the checker and the
// dump, which work on the bytes rather than through the engine.

#include "randomfile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cw::db
{

class FileSnapshot
{
public:
    // Returns a result code; *recovered tells whether a store was undone first.
    static int32_t take(FileOpener &opener, const std::string &path, std::vector<uint8_t> *bytes,
                        bool *recovered);
};

} // namespace cw::db
