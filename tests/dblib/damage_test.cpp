// Damaged files: each damage is reported as a code, never read, written or
// allocated out of bounds, and a file found damaged is never written to.

#include "dbtestutil.h"
#include "session.h"

#include <functional>

namespace cw::db::test
{
namespace
{

// A small database: one bucket at 2048, directory at 1024, five keys.
std::vector<uint8_t> smallFile()
{
    // Keys and values are stored with a trailing zero byte counted in their length.
    MemoryOpener files;
    auto db = openMem(files, "d.db", 3);
    for (const char *k : {"alpha", "beta", "gamma", "delta", "epsilon"})
        EXPECT_EQ(put(*db, std::string(k) + '\0', std::string(k) + " value" + '\0'), 0);
    return files.files["d.db"];
}

// Scans the 48 element slots of the bucket at 2048 and returns the file offset of the first slot
// whose hash field is not -1, or -1 when every slot is empty. The element damages below edit the
// slot at this offset.
int32_t firstUsedSlot(const std::vector<uint8_t> &f)
{
    for (int32_t s = 0; s < 48; ++s) {
        if (field(f, 2048 + bkt::kElements + size_t(s) * bkt::kElementSize) != -1)
            return 2048 + bkt::kElements + s * bkt::kElementSize;
    }
    return -1;
}

// A named edit of the file, and the code each call must report once it meets that edit.
struct Damage {
    const char *name;
    std::function<void(std::vector<uint8_t> &)> apply;
    int32_t code;
};

void set(std::vector<uint8_t> &f, size_t offset, int32_t value)
{
    put32(f.data() + offset, value);
}

// Offsets 1024 + 4*i are directory entries and offsets from 2048 are fields of the only bucket.
// Every edit reports kFileReadError except a negative directory address, which reports
// kFileSeekError.
const Damage kDamages[] = {
    {"block size zero", [](auto &f) { set(f, hdr::kBlockSize, 0); }, kFileReadError},
    {"block size huge", [](auto &f) { set(f, hdr::kBlockSize, 1 << 30); }, kFileReadError},
    {"block size beyond the file", [](auto &f) { set(f, hdr::kBlockSize, 1 << 20); },
     kFileReadError},
    {"directory bits 30", [](auto &f) { set(f, hdr::kDirBits, 30); }, kFileReadError},
    {"directory size mismatch", [](auto &f) { set(f, hdr::kDirSize, 2048); }, kFileReadError},
    {"directory beyond the file", [](auto &f) { set(f, hdr::kDirAddress, 1 << 20); },
     kFileReadError},
    {"directory address negative", [](auto &f) { set(f, hdr::kDirAddress, -4096); },
     kFileSeekError},
    {"bucket elements mismatch", [](auto &f) { set(f, hdr::kBucketElements, 49); }, kFileReadError},
    {"bucket size tiny", [](auto &f) { set(f, hdr::kBucketSize, 20); }, kFileReadError},
    {"avail count above avail size", [](auto &f) { set(f, hdr::kAvailCount, 500); },
     kFileReadError},
    {"avail size beyond the block", [](auto &f) { set(f, hdr::kAvailSize, 4000); }, kFileReadError},
    {"avail next outside", [](auto &f) { set(f, hdr::kAvailNext, 100); }, kFileReadError},
    {"directory entry zero", [](auto &f) { set(f, 1024, 0); }, kFileReadError},
    {"directory entry beyond next block", [](auto &f) { set(f, 1024 + 4, 1 << 28); },
     kFileReadError},
    {"bucket run split in two", [](auto &f) { set(f, 1024 + 400, 3072); }, kFileReadError},
    {"bucket count too large", [](auto &f) { set(f, 2048 + bkt::kCount, 60); }, kFileReadError},
    {"bucket count wrong", [](auto &f) { set(f, 2048 + bkt::kCount, 3); }, kFileReadError},
    {"bucket bits above directory bits", [](auto &f) { set(f, 2048 + bkt::kBits, 9); },
     kFileReadError},
    {"bucket bits not matching its run", [](auto &f) { set(f, 2048 + bkt::kBits, 2); },
     kFileReadError},
    {"bucket avail count 7", [](auto &f) { set(f, 2048 + bkt::kAvailCount, 7); }, kFileReadError},
    {"bucket avail chunk in the header", [](auto &f) { set(f, 2048 + bkt::kAvailTable + 4, 16); },
     kFileReadError},
    {"element hash negative", [](auto &f) { set(f, size_t(firstUsedSlot(f)), -5); },
     kFileReadError},
    {"element key size huge",
     [](auto &f) { set(f, size_t(firstUsedSlot(f)) + bkt::kKeySize, 0x7FFFFFF0); }, kFileReadError},
    {"element data size negative",
     [](auto &f) { set(f, size_t(firstUsedSlot(f)) + bkt::kDataSize, -1); }, kFileReadError},
    {"entry inside the header",
     [](auto &f) { set(f, size_t(firstUsedSlot(f)) + bkt::kEntryAddress, 8); }, kFileReadError},
    {"file cut inside the bucket", [](auto &f) { f.resize(2500); }, kFileReadError},
    {"file cut inside the directory", [](auto &f) { f.resize(1500); }, kFileReadError},
    {"file cut inside the header", [](auto &f) { f.resize(40); }, kFileReadError},
};

class Damaged : public ::testing::TestWithParam<Damage>
{
};

TEST_P(Damaged, IsReportedAndNeverWritten)
{
    const Damage &damage = GetParam();
    // The damage is applied to this copy. The copy is then both the disk's content and the
    // reference that later writes must leave unchanged.
    std::vector<uint8_t> file = smallFile();
    damage.apply(file);
    MemoryOpener files;
    files.files["d.db"] = file;
    Session session(files);
    // The buffer starts with a marker, so the test can see that a failed list wrote nothing into
    // it.
    char out[4096] = "untouched";

    EXPECT_EQ(session.list("d.db", out), damage.code);
    EXPECT_STREQ(out, "untouched");
    // A read whose lookup never touches the damaged field may succeed, but it may report no code
    // other than the damage's.
    for (const char *key : {"alpha", "beta", "gamma", "delta", "epsilon"}) {
        const int32_t code = session.read("d.db", key, out);
        EXPECT_TRUE(code == damage.code || code == 0) << key << " " << code;
    }
    // At least one of the five reads must fail, so that every edit in the table is met by some
    // read.
    EXPECT_EQ(session.read("d.db", "gamma", out) == 0 && session.read("d.db", "alpha", out) == 0 &&
                  session.read("d.db", "beta", out) == 0 &&
                  session.read("d.db", "delta", out) == 0 &&
                  session.read("d.db", "epsilon", out) == 0,
              false)
        << "no read met the damage";
    EXPECT_FALSE(session.hasCurrent());

    // Replacing an existing key and adding a new one must both fail with the damage's code. Both
    // must leave the bytes equal to the damaged copy.
    for (const char *key : {"alpha", "zeta"}) {
        EXPECT_EQ(session.write("d.db", key, "new value"), damage.code) << key;
        EXPECT_EQ(files.files["d.db"], file) << "a damaged file was written to";
    }
    // The checker works on the same damaged bytes and must find at least one problem.
    EXPECT_FALSE(Checker(file).check().empty()) << "the checker missed the damage";
}

// Test names take only letters, digits and underscores, so every other character becomes '_'
// ("block size zero" becomes "block_size_zero").
INSTANTIATE_TEST_SUITE_P(Table, Damaged, ::testing::ValuesIn(kDamages), [](const auto &info) {
    std::string n = info.param.name;
    for (char &c : n)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return n;
});

// With a foreign magic number, the read and the write report kBadMagicNumber and the open reports
// kFileOpenError. Each of the three calls prints the magic in lowercase hex, and the file stays as
// it was.
TEST(Damaged, ForeignMagicKeepsItsLineAndCode)
{
    std::vector<uint8_t> file = smallFile();
    set(file, 0, 0x13579ACE);
    MemoryOpener files;
    files.files["d.db"] = file;
    Session session(files);
    char out[64];
    testing::internal::CaptureStdout();
    EXPECT_EQ(session.read("d.db", "alpha", out), kBadMagicNumber);
    EXPECT_EQ(session.write("d.db", "alpha", "x"), kBadMagicNumber);
    EXPECT_EQ(session.open("d.db", 0, 1), kFileOpenError);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Magic Number = 13579ace\nMagic Number = 13579ace\nMagic Number = 13579ace\n");
    EXPECT_EQ(files.files["d.db"], file);
}

TEST(Damaged, DuplicatedKeyCannotMakeTheListEndless)
{
    // Two slots holding the same key (a probe cycle in a damaged bucket).
    std::vector<uint8_t> file = smallFile();
    const int32_t first = firstUsedSlot(file);
    int32_t second = -1;
    // Searches from slot 47 downward for the last empty slot, the one whose hash field is -1.
    for (int32_t s = 47; s >= 0 && second < 0; --s) {
        const size_t el = 2048 + bkt::kElements + size_t(s) * bkt::kElementSize;
        if (field(file, el) == -1)
            second = int32_t(el);
    }
    // Copies the first used 20-byte element into that empty slot. The count is raised by one so
    // that it still matches the used slots, and two slots then hold the same key.
    std::copy(file.begin() + first, file.begin() + first + 20, file.begin() + second);
    set(file, 2048 + bkt::kCount, field(file, 2048 + bkt::kCount) + 1);
    MemoryOpener files;
    files.files["d.db"] = file;
    Session session(files);
    char out[4096];
    const int32_t code = session.list("d.db", out);
    // Either the listing completes or the damage is reported. Both outcomes require that the
    // listing ends.
    EXPECT_TRUE(code == 0 || code == kFileReadError) << code;
}

} // namespace
} // namespace cw::db::test
