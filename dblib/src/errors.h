#pragma once

// Result codes shared by the engine and the library, and the engine's texts.

#include <cstdint>

namespace cw::db
{

enum Code : int32_t {
    kNoError = 0,
    kMallocError = 1,
    kBlockSizeError = 2,
    kFileOpenError = 3,
    kFileWriteError = 4,
    kFileSeekError = 5,
    kFileReadError = 6,
    kBadMagicNumber = 7,
    kEmptyDatabase = 8,
    kCantBeReader = 9,
    kCantBeWriter = 10,
    kReaderCantDelete = 11,
    kReaderCantStore = 12,
    kReaderCantReorganize = 13,
    kUnknownUpdate = 14,
    kItemNotFound = 15,
    kReorganizeFailed = 16,
    kCannotReplace = 17,
    kIllegalData = 18,
    kOptionAlreadySet = 19,
    kIllegalOption = 20,
    kInUse = 21, // another program holds the database's lock past the wait
};

// The engine's message text for a code ("Unknown error" outside the table).
const char *errorText(int32_t code);

// Thrown inside the engine only; every public engine call catches it and
// turns it into its code.
struct Failure {
    int32_t code;
};

} // namespace cw::db
