#include "journalfile.h"

#include <algorithm>
#include <cstring>

namespace cw::db
{
namespace
{

constexpr int64_t kPage = 4096;

// Changed runs closer than this are saved as one (each saved run costs a
// record head in the journal).
constexpr size_t kJoin = 32;

bool sameWord(const uint8_t *a, const uint8_t *b)
{
    uint64_t x;
    uint64_t y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    return x == y;
}

// Appends the runs of [0, n) where before and after differ, as the old
// bytes at offset + the run's start: a store's bucket write changes a few
// dozen of its bytes, and only those need saving. Compared a word at a time,
// a run may take in a few unchanged bytes around its ends.
void addChangedRuns(int64_t offset, const uint8_t *before, const uint8_t *after, size_t n,
                    std::vector<BeforeImage> *images)
{
    auto same = [&](size_t i) {
        return i + 8 <= n ? sameWord(before + i, after + i)
                          : std::memcmp(before + i, after + i, n - i) == 0;
    };
    size_t i = 0;
    while (i < n) {
        while (i < n && same(i))
            i += 8;
        if (i >= n)
            break;
        const size_t start = i;
        size_t end = std::min(n, i + 8);
        for (i = end; i < n && i - end < kJoin; i += 8) {
            if (!same(i))
                end = std::min(n, i + 8);
        }
        BeforeImage image;
        image.offset = offset + int64_t(start);
        image.bytes.assign(before + start, before + end);
        images->push_back(std::move(image));
        i = end;
    }
}

} // namespace

JournalFile::JournalFile(std::unique_ptr<RandomFile> inner, FileOpener &opener,
                         std::string journalPath, std::unique_ptr<RandomFile> journal,
                         int permissions)
    : mInner(std::move(inner)), mOpener(opener), mJournalPath(std::move(journalPath)),
      mJournal(std::move(journal)), mPermissions(permissions)
{
}

// A journal still open here holds no record (every commit closes its own):
// nothing can need it.
JournalFile::~JournalFile()
{
    if (mJournal)
        dropJournal();
}

IoStatus JournalFile::readAt(int64_t offset, void *buffer, size_t n, size_t *got)
{
    *got = 0;
    if (offset < 0)
        return IoStatus::SeekFailed;
    if (mLength >= 0 || n == 0) {
        const IoStatus s = mInner->readAt(offset, buffer, n, got);
        if (s != IoStatus::Ok)
            return s;
    } else {
        // Whole pages (what the page cache reads anyway): the file's length
        // shows up as soon as a read reaches its last page.
        const int64_t start = offset - offset % kPage;
        const int64_t end = (offset + int64_t(n) + kPage - 1) / kPage * kPage;
        const size_t size = size_t(end - start);
        uint8_t *pages = mScratch.take(size);
        size_t read = 0;
        const IoStatus s = mInner->readAt(start, pages, size, &read);
        if (s != IoStatus::Ok)
            return s;
        // Held writes leave the file on disk as it was, so a short read tells its length.
        if (read < size && (read > 0 || start == 0))
            mLength = start + int64_t(read);
        else if (read == size)
            mPresent = std::max(mPresent, end);
        const int64_t have = start + int64_t(read);
        if (have > offset) {
            *got = size_t(std::min<int64_t>(int64_t(n), have - offset));
            std::memcpy(buffer, pages + (offset - start), *got);
        }
    }
    if (mPending.empty() || n == 0)
        return IoStatus::Ok;
    auto *out = static_cast<uint8_t *>(buffer);
    int64_t pendingEnd = 0;
    for (const Pending &p : mPending)
        pendingEnd = std::max(pendingEnd, p.end());
    if (*got < n && pendingEnd > offset + int64_t(*got)) {
        // A held write lengthens the file: the gap before it reads as zeros.
        const size_t longer = size_t(std::min<int64_t>(int64_t(n), pendingEnd - offset));
        std::memset(out + *got, 0, longer - *got);
        *got = longer;
    }
    const int64_t readEnd = offset + int64_t(*got);
    for (const Pending &p : mPending) {
        const int64_t from = std::max(offset, p.offset);
        const int64_t to = std::min(readEnd, p.end());
        if (from < to)
            std::memcpy(out + (from - offset), p.bytes.data() + (from - p.offset),
                        size_t(to - from));
    }
    return IoStatus::Ok;
}

IoStatus JournalFile::writeAt(int64_t offset, const void *buffer, size_t n)
{
    if (offset < 0)
        return IoStatus::SeekFailed;
    const auto *in = static_cast<const uint8_t *>(buffer);
    mPending.push_back({offset, std::vector<uint8_t>(in, in + n)});
    return IoStatus::Ok;
}

IoStatus JournalFile::length(int64_t *length)
{
    const IoStatus s = mInner->length(length);
    if (s != IoStatus::Ok)
        return s;
    mLength = *length;
    for (const Pending &p : mPending)
        *length = std::max(*length, p.end());
    return IoStatus::Ok;
}

IoStatus JournalFile::resize(int64_t length)
{
    if (!mPending.empty())
        return IoStatus::Failed; // only ever asked for before a store
    const IoStatus s = mInner->resize(length);
    mLength = s == IoStatus::Ok ? length : -1;
    return s;
}

// The bytes below the file's present end that the held writes will change,
// read (mostly from the page cache) in ascending order. When the length is
// not known and every write falls within bytes found there, no write
// lengthens the file.
IoStatus JournalFile::collectBeforeImages(int64_t *originalLength, std::vector<BeforeImage> *images)
{
    std::vector<std::pair<int64_t, int64_t>> ranges;
    for (const Pending &p : mPending) {
        if (!p.bytes.empty())
            ranges.emplace_back(p.offset, p.end());
    }
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<int64_t, int64_t>> merged;
    for (const auto &r : ranges) {
        if (!merged.empty() && r.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, r.second);
        else
            merged.push_back(r);
    }
    int64_t length = mLength;
    for (const auto &[from, to] : merged) {
        if (length >= 0 && from >= length)
            break;
        // While the length is not known, a range beyond the bytes known to be
        // there is read from its page boundary (the page cache reads whole
        // pages anyway): a file ending in that page tells its length.
        const bool probe = length < 0 && to > mPresent;
        const int64_t start = probe ? from - from % kPage : from;
        const int64_t end = length >= 0 ? std::min(to, length) : to;
        const size_t size = size_t(end - start);
        uint8_t *bytes = mScratch.take(size);
        size_t got = 0;
        const IoStatus s = mInner->readAt(start, bytes, size, &got);
        if (s != IoStatus::Ok)
            return s;
        if (got < size) {
            if (!probe)
                return IoStatus::Failed; // shorter than it was: someone else changed it
            if (got > 0 || start == 0) {
                length = start + int64_t(got);
            } else { // the file ends before this page: ask where
                const IoStatus l = mInner->length(&length);
                if (l != IoStatus::Ok)
                    return l;
                if (length > start)
                    return IoStatus::Failed;
            }
        }
        const int64_t have = start + int64_t(got);
        if (have > from) {
            // The range as the held writes leave it, laid over its old bytes.
            const uint8_t *old = bytes + (from - start);
            const size_t n = size_t(have - from);
            mAfter.assign(old, old + n);
            for (const Pending &p : mPending) {
                const int64_t a = std::max(from, p.offset);
                const int64_t b = std::min(have, p.end());
                if (a < b)
                    std::memcpy(mAfter.data() + (a - from), p.bytes.data() + (a - p.offset),
                                size_t(b - a));
            }
            addChangedRuns(from, old, mAfter.data(), n, images);
        }
    }
    *originalLength = length;
    return IoStatus::Ok;
}

IoStatus JournalFile::dropJournal()
{
    mJournal.reset();
    return mOpener.remove(mJournalPath.c_str()) ? IoStatus::Ok : IoStatus::Failed;
}

// Puts the file back as it was before the store. If that fails too, the
// journal stays on disk and the next open finishes the job.
IoStatus JournalFile::undo(int64_t originalLength, const std::vector<BeforeImage> &images,
                           IoStatus cause)
{
    mPending.clear();
    if (Journal::restore(*mInner, originalLength, images) == IoStatus::Ok) {
        if (originalLength >= 0)
            mLength = originalLength;
        dropJournal();
    } else {
        mJournal.reset();
        mLength = -1;
    }
    return cause;
}

IoStatus JournalFile::commit()
{
    if (mPending.empty())
        return IoStatus::Ok;
    int64_t originalLength = -1;
    std::vector<BeforeImage> images;
    IoStatus s = collectBeforeImages(&originalLength, &images);
    if (s != IoStatus::Ok) {
        mPending.clear();
        return s;
    }
    const std::vector<uint8_t> record = Journal::encode(originalLength, images);
    if (!mJournal)
        mJournal = mOpener.create(mJournalPath.c_str(), mPermissions);
    if (!mJournal) {
        mPending.clear();
        return IoStatus::Failed;
    }
    s = mJournal->writeAt(0, record.data(), record.size());
    if (s == IoStatus::Ok && mDurable)
        s = mJournal->sync();
    if (s != IoStatus::Ok) {
        // The database has not been touched.
        mPending.clear();
        dropJournal();
        return s;
    }
    int64_t end = originalLength;
    for (const Pending &p : mPending) {
        s = mInner->writeAt(p.offset, p.bytes.data(), p.bytes.size());
        if (s != IoStatus::Ok)
            return undo(originalLength, images, s);
        end = std::max(end, p.end());
    }
    if (mDurable && mInner->sync() != IoStatus::Ok)
        return undo(originalLength, images, IoStatus::Failed);
    if (dropJournal() != IoStatus::Ok)
        return undo(originalLength, images, IoStatus::Failed);
    mPending.clear();
    mLength = originalLength >= 0 ? end : -1;
    mPresent = std::max(mPresent, end);
    return IoStatus::Ok;
}

} // namespace cw::db
