#pragma once

// Verifies every invariant of a database file held in memory and describes
// each violation in a line of text. Independent of the engine's own reading.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cw::db
{

class Checker
{
public:
    explicit Checker(const std::vector<uint8_t> &file) : mFile(file) {}

    // Empty when the file is well formed.
    std::vector<std::string> check();
    // Harmless findings of the last check (bytes beyond the last block in use).
    const std::vector<std::string> &notes() const { return mNotes; }

private:
    struct Chunk {
        int64_t start;
        int64_t size;
        std::string what;
    };

    bool inside(int64_t start, int64_t size) const;
    int32_t at(int64_t offset) const;
    void problem(std::string text);
    void checkHeader();
    void checkDirectory();
    void checkBucket(int32_t address, size_t firstIndex, size_t run);
    void checkAvailTable(int64_t countAt, int64_t tableAt, int32_t capacity,
                         const std::string &where, bool free);
    void checkAvailChain();
    void checkOverlaps();

    const std::vector<uint8_t> &mFile;
    std::vector<std::string> mProblems;
    std::vector<std::string> mNotes;
    std::vector<Chunk> mChunks;
    int32_t mBlockSize = 0;
    int32_t mDirBits = 0;
    int32_t mBucketSize = 0;
    int32_t mElements = 0;
    int32_t mNextBlock = 0;
    int32_t mAvailSize = 0;
    std::vector<int32_t> mDir;
};

} // namespace cw::db
