// One call of the library on a large database reads only what it uses (the
// header, a piece of the directory, one bucket, one entry), and damage that
// only a whole-directory look can see still stops a store that would act on it.

#include "dbtestutil.h"
#include "hash.h"
#include "session.h"

#include <map>

namespace cw::db::test
{
namespace
{

// Memory files that log every read and write.
class CountingOpener : public FileOpener
{
public:
    struct Access {
        int64_t offset;
        size_t size;
    };

    std::unique_ptr<RandomFile> open(const char *path, OpenMode mode, int permissions) override
    {
        auto inner = memory.open(path, mode, permissions);
        return inner ? std::make_unique<Counting>(std::move(inner), this) : nullptr;
    }
    bool exists(const char *path) override { return memory.exists(path); }
    bool remove(const char *path) override { return memory.remove(path); }

    MemoryOpener memory;
    std::vector<Access> reads;
    std::vector<Access> writes;

private:
    class Counting : public RandomFile
    {
    public:
        Counting(std::unique_ptr<RandomFile> inner, CountingOpener *log)
            : mInner(std::move(inner)), mLog(log)
        {
        }
        IoStatus readAt(int64_t offset, void *buffer, size_t n, size_t *got) override
        {
            mLog->reads.push_back({offset, n});
            return mInner->readAt(offset, buffer, n, got);
        }
        IoStatus writeAt(int64_t offset, const void *buffer, size_t n) override
        {
            mLog->writes.push_back({offset, n});
            return mInner->writeAt(offset, buffer, n);
        }
        IoStatus length(int64_t *length) override { return mInner->length(length); }
        IoStatus resize(int64_t length) override { return mInner->resize(length); }
        IoStatus lock(LockKind kind, int timeoutMs) override
        {
            return mInner->lock(kind, timeoutMs);
        }
        IoStatus sync() override { return mInner->sync(); }

    private:
        std::unique_ptr<RandomFile> mInner;
        CountingOpener *mLog;
    };
};

std::string keyText(int i)
{
    return "hero" + std::to_string(i);
}

// A database of n keys written through one handle, as the tests' starting point.
std::vector<uint8_t> databaseOf(int n)
{
    MemoryOpener files;
    auto db = openMem(files, "big.db", 3);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(put(*db, keyText(i) + '\0', "value of " + keyText(i) + '\0'), 0);
    return files.files["big.db"];
}

// Bytes of all accesses that fall inside [start, start + size).
size_t bytesWithin(const std::vector<CountingOpener::Access> &accesses, int64_t start, int64_t size)
{
    size_t total = 0;
    for (const auto &a : accesses) {
        const int64_t from = std::max(a.offset, start);
        const int64_t to = std::min(a.offset + int64_t(a.size), start + size);
        if (to > from)
            total += size_t(to - from);
    }
    return total;
}

TEST(PerCall, ReadAndWriteTouchOnlyWhatTheyUse)
{
    static const std::vector<uint8_t> original = databaseOf(120000);
    const int64_t dirAddress = field(original, hdr::kDirAddress);
    const int64_t dirSize = field(original, hdr::kDirSize);
    ASSERT_GE(dirSize, 8 * 4096) << "the directory should be far larger than one read of it";

    CountingOpener files;
    files.memory.files["big.db"] = original;
    Session session(files);
    char out[256];
    for (int i = 0; i < 120000; i += 3989) {
        files.reads.clear();
        ASSERT_EQ(session.read("big.db", keyText(i).c_str(), out), 0);
        EXPECT_EQ(std::string(out), "value of " + keyText(i));
        // Header, a piece of the directory, the bucket, the entry.
        EXPECT_LE(files.reads.size(), 4u) << i;
        EXPECT_LE(bytesWithin(files.reads, dirAddress, dirSize), 264u) << i;
    }
    files.reads.clear();
    EXPECT_EQ(session.read("big.db", "absent", out), kFileReadError);
    EXPECT_LE(files.reads.size(), 4u);

    // New keys: the stores that do not split read as little and write the
    // entry, the bucket and at most the header. The rollback journal adds one
    // read: the old bytes under the new entry, from their page's start (a
    // page that, like the first page read, may overlap the directory), never
    // the directory as a whole.
    int plain = 0;
    for (int i = 120000; i < 120200; ++i) {
        files.reads.clear();
        files.writes.clear();
        ASSERT_EQ(session.write("big.db", keyText(i).c_str(), "new"), 0);
        if (files.writes.size() <= 3) {
            ++plain;
            EXPECT_LE(files.reads.size(), 4u) << i;
            EXPECT_LE(bytesWithin(files.reads, dirAddress, dirSize), 264u + 2 * 4096u) << i;
        }
    }
    EXPECT_GT(plain, 150);
    expectWellFormed(files.memory.files["big.db"]);
}

struct DirRun {
    int32_t address;
    int32_t first;
    int32_t size;
};

std::vector<DirRun> runsOf(const std::vector<int32_t> &dir)
{
    std::vector<DirRun> runs;
    for (int32_t i = 0; i < int32_t(dir.size());) {
        int32_t j = i;
        while (j < int32_t(dir.size()) && dir[size_t(j)] == dir[size_t(i)])
            ++j;
        runs.push_back({dir[size_t(i)], i, j - i});
        i = j;
    }
    return runs;
}

// Bucket x is also named by the run of a bucket y elsewhere in the directory
// (both runs look right on their own). Keys reached through x's own run still
// read, stores that fit x still work, but the store that would split x and
// free its space is refused and leaves the file as it was.
TEST(PerCall, BucketNamedByTwoRunsIsNeverSplit)
{
    MemoryOpener files;
    files.files["d.db"] = databaseOf(600);
    std::vector<int32_t> dir;
    {
        auto db = openMem(files, "d.db", 0);
        dir.assign(db->directory().begin(), db->directory().end());
    }
    const std::vector<DirRun> runs = runsOf(dir);
    const DirRun *x = nullptr;
    const DirRun *y = nullptr;
    for (size_t a = 0; a < runs.size() && !y; ++a) {
        for (size_t b = a + 2; b < runs.size() && !y; ++b) {
            if (runs[a].size == runs[b].size) {
                x = &runs[a];
                y = &runs[b];
            }
        }
    }
    ASSERT_TRUE(y) << "no two runs of one size apart";
    std::vector<uint8_t> &file = files.files["d.db"];
    const size_t dirAddress = size_t(field(file, hdr::kDirAddress));
    for (int32_t i = y->first; i < y->first + y->size; ++i)
        put32(file.data() + dirAddress + 4 * size_t(i), x->address);
    EXPECT_FALSE(Checker(file).check().empty());

    Session session(files);
    const int32_t dirBits = field(file, hdr::kDirBits);
    auto inX = [&](const std::string &key) {
        const int32_t index = dirIndexFor(hashKey(key.c_str(), key.size() + 1), dirBits);
        return index >= x->first && index < x->first + x->size;
    };
    char out[256];
    for (int i = 0; i < 600; ++i) {
        if (inX(keyText(i))) {
            EXPECT_EQ(session.read("d.db", keyText(i).c_str(), out), 0) << i;
        }
    }
    // A walk meets x twice and ends with the damage, writing nothing out.
    std::string list(1 << 16, 'u');
    EXPECT_EQ(session.list("d.db", list.data()), kFileReadError);
    EXPECT_EQ(list, std::string(1 << 16, 'u'));

    int32_t code = 0;
    int stored = 0;
    for (int i = 1000; code == 0 && i < 100000; ++i) {
        if (!inX(keyText(i)))
            continue;
        const std::vector<uint8_t> before = file;
        code = session.write("d.db", keyText(i).c_str(), "v");
        stored += code == 0;
        if (code != 0) {
            EXPECT_EQ(file, before) << "the refused store wrote to the file";
        }
    }
    EXPECT_EQ(code, kFileReadError);
    EXPECT_GT(stored, 0);
}

} // namespace
} // namespace cw::db::test
