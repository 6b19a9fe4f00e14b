/*
 * Prints the layout of a bucketed hash database file held in memory. The output covers the header
 * fields, the header's free table, and the directory grouped into runs that point to the same
 * bucket. It then prints each bucket's free table and occupied slots with their keys, and finally
 * the chain of further free-list blocks. dump drives the whole walk and sets mElements from the
 * header before dumpBucket reads slots. Each step tests offsets with inside before reading, and
 * dump returns false when the header, the directory or a free block does not fit.
 */
#include "dumper.h"

#include "format.h"

#include <cstdio>
#include <string>

namespace cw::db
{

std::string printable(const uint8_t *bytes, size_t size)
{
    std::string s;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t c = bytes[i];
        // Printable ASCII passes through except the backslash, which is escaped so that every \x
        // sequence in the output stands for one byte; for example, byte 0x0A becomes \x0a.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            s.push_back(char(c));
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            s += hex;
        }
    }
    return s;
}

int32_t Dumper::at(int64_t offset) const
{
    // Reads 4 bytes with no bounds check, so the range must be tested with inside beforehand.
    return get32(mFile.data() + offset);
}

bool Dumper::inside(int64_t start, int64_t size) const
{
    // The test is done in 64 bits so that start + size cannot overflow for 32-bit inputs; a
    // negative start or size counts as outside.
    return start >= 0 && size >= 0 && start + size <= int64_t(mFile.size());
}

void Dumper::dumpAvail(int64_t countAt, int64_t tableAt, int32_t capacity)
{
    const int32_t count = at(countAt);
    mOut << "  avail " << count << "/" << capacity << ":";
    // Each entry is 8 bytes, printed as its two 4-byte words. The loop stops at the stored count,
    // the capacity or the end of the file, whichever comes first.
    for (int32_t i = 0; i < count && i < capacity && inside(tableAt + 8 * i, 8); ++i)
        mOut << " {" << at(tableAt + 8 * i) << " @" << at(tableAt + 8 * i + 4) << "}";
    mOut << "\n";
}

void Dumper::dumpBucket(int32_t address)
{
    const int32_t bucketSize = at(hdr::kBucketSize);
    // A bucket that runs past the file is named and skipped instead of failing the dump.
    if (!inside(address, bucketSize)) {
        mOut << "bucket @" << address << ": outside the file\n";
        return;
    }
    mOut << "bucket @" << address << " bits " << at(address + bkt::kBits) << " count "
         << at(address + bkt::kCount) << "\n";
    dumpAvail(address + bkt::kAvailCount, address + bkt::kAvailTable, bkt::kAvailSlots);
    for (int32_t s = 0; s < mElements; ++s) {
        const int64_t el = address + bkt::kElements + int64_t(s) * bkt::kElementSize;
        const int32_t hash = at(el);
        // A hash of -1 marks an empty slot.
        if (hash == -1)
            continue;
        const int32_t entry = at(el + bkt::kEntryAddress);
        const int32_t keySize = at(el + bkt::kKeySize);
        const int32_t dataSize = at(el + bkt::kDataSize);
        mOut << "  slot " << s << " hash " << hash << " entry @" << entry << " key " << keySize
             << " data " << dataSize;
        // The key is shown only when it lies wholly inside the file.
        if (inside(entry, keySize))
            mOut << " \"" << printable(mFile.data() + entry, size_t(keySize)) << "\"";
        mOut << "\n";
    }
}

bool Dumper::dump()
{
    // The fixed header must fit and start with the magic before anything is printed.
    if (!inside(0, hdr::kFixedPart) || at(hdr::kMagic) != kMagic)
        return false;
    const char *names[] = {"magic",          "block size",  "directory address", "directory size",
                           "directory bits", "bucket size", "bucket elements",   "next block",
                           "avail size",     "avail count", "avail next"};
    char magic[16];
    std::snprintf(magic, sizeof magic, "0x%08x", uint32_t(at(0)));
    mOut << names[0] << ": " << magic << "\n";
    // The header fields after the magic are consecutive 4-byte words, with field i at offset 4*i.
    for (int i = 1; i < 11; ++i)
        mOut << names[i] << ": " << at(4 * i) << "\n";
    const int32_t b = at(hdr::kBlockSize);
    const int32_t availSize = at(hdr::kAvailSize);
    mElements = at(hdr::kBucketElements);
    // These checks keep the header's free table inside the first block and every bucket slot
    // inside the bucket size, so later reads stay in range.
    if (!inside(0, b) || availSize < 0 || hdr::kAvailTable + int64_t(availSize) * 8 > b ||
        mElements < 0 ||
        int64_t(mElements) * bkt::kElementSize + bkt::kElements > at(hdr::kBucketSize))
        return false;
    mOut << "header";
    dumpAvail(hdr::kAvailCount, hdr::kAvailTable, availSize);

    const int32_t dirAddress = at(hdr::kDirAddress);
    const int32_t dirSize = at(hdr::kDirSize);
    if (!inside(dirAddress, dirSize) || dirSize < 4)
        return false;
    // For example, a 64-byte directory has 16 entries.
    const int32_t entries = dirSize / 4;
    mOut << "directory @" << dirAddress << ", " << entries << " entries\n";
    std::vector<int32_t> buckets;
    // Adjacent entries pointing to the same bucket are printed as one range. Each run adds its
    // bucket once, so a bucket reached by two separate runs is dumped twice.
    for (int32_t i = 0; i < entries;) {
        int32_t j = i;
        const int32_t bucket = at(dirAddress + 4 * int64_t(i));
        while (j < entries && at(dirAddress + 4 * int64_t(j)) == bucket)
            ++j;
        mOut << "  [" << i << ".." << j - 1 << "] -> @" << bucket << "\n";
        buckets.push_back(bucket);
        i = j;
    }
    for (int32_t bucket : buckets)
        dumpBucket(bucket);

    int32_t capacity = availSize;
    // The chain ends at a next of 0, and at most 100000 blocks are followed, so a cycle cannot
    // loop forever.
    for (int32_t next = at(hdr::kAvailNext), n = 0; next != 0 && n < 100000; ++n) {
        if (capacity < 1 || capacity > kMaxBlockSize / 8)
            return false;
        const int32_t length = availBlockLength(capacity);
        if (!inside(next, length))
            return false;
        mOut << "avail block @" << next << " size " << at(next + avb::kSize) << " next "
             << at(next + avb::kNext) << "\n";
        dumpAvail(next + avb::kCount, next + avb::kEntries, (length - avb::kEntries) / 8);
        // Each block's size field becomes the capacity used to measure the next block in the
        // chain.
        capacity = at(next + avb::kSize);
        next = at(next + avb::kNext);
    }
    return true;
}

} // namespace cw::db
