/*
 * Builds, parses and applies the rollback journal. encode lays out a length-and-CRC-framed record
 * for the header and one for each before-image. decode walks the records back and keeps only the
 * prefix whose checksums hold. restore writes the images back and cuts the file. recover ties
 * these together for a database that is already open and locked, and recoverDatabase opens and
 * exclusively locks the file first, so a reader such as the snapshot can call it on its own.
 */
#include "journal.h"

#include "errors.h"
#include "format.h"
#include "lockwait.h"

#include <array>
#include <cstring>

namespace cw::db
{
namespace
{

constexpr uint32_t kMarker = 0x4E524A5A; // "ZJRN"
constexpr uint32_t kVersion = 1;
constexpr size_t kRecordHead = 8;    // payload length, CRC-32
constexpr size_t kFirstPayload = 24; // marker, version, original length, image count, 0
constexpr size_t kImageHead = 8;     // offset

// CRC-32 (IEEE), eight bytes per step.
uint32_t crc32(const uint8_t *p, size_t n)
{
    using Tables = std::array<std::array<uint32_t, 256>, 8>;
    // Built once on first use: row 0 is the byte-at-a-time table, and row k gives the CRC
    // contribution of a byte followed by k zero bytes, which lets the main loop fold in eight
    // input bytes per step.
    static const Tables t = [] {
        Tables tables{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            tables[0][i] = c;
        }
        for (size_t k = 1; k < 8; ++k) {
            for (uint32_t i = 0; i < 256; ++i)
                tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFF];
        }
        return tables;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (; n >= 8; p += 8, n -= 8) {
        uint32_t lo;
        uint32_t hi;
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + 4, 4);
        // The running CRC covers only four bytes, so it is folded into the low word; the bytes of
        // the high word are looked up unchanged.
        lo ^= c;
        c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
            t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
    }
    for (; n > 0; ++p, --n)
        c = t[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Uses native byte order, which format.h asserts is little-endian, like the 32-bit fields.
void put64(uint8_t *p, int64_t v)
{
    std::memcpy(p, &v, 8);
}

int64_t get64(const uint8_t *p)
{
    int64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// Appends a record head for the payload of n bytes that follows at `at`.
void sealRecord(std::vector<uint8_t> &out, size_t at, size_t n)
{
    // The length goes first and the CRC covers only the payload, so decode can check a record
    // without knowing what kind it is.
    put32(out.data() + at, static_cast<int32_t>(n));
    put32(out.data() + at + 4, static_cast<int32_t>(crc32(out.data() + at + kRecordHead, n)));
}

} // namespace

std::vector<uint8_t> Journal::encode(int64_t originalLength, const std::vector<BeforeImage> &images)
{
    // Example: images of 100 and 3 bytes give 8+24, then 8+8+100, then 8+8+3, 167 bytes in all,
    // with the image records starting at 32 and 148.
    size_t total = kRecordHead + kFirstPayload;
    for (const BeforeImage &image : images)
        total += kRecordHead + kImageHead + image.bytes.size();
    std::vector<uint8_t> out(total, 0);
    uint8_t *first = out.data() + kRecordHead;
    put32(first, static_cast<int32_t>(kMarker));
    put32(first + 4, static_cast<int32_t>(kVersion));
    put64(first + 8, originalLength);
    put32(first + 16, static_cast<int32_t>(images.size()));
    sealRecord(out, 0, kFirstPayload);
    size_t at = kRecordHead + kFirstPayload;
    for (const BeforeImage &image : images) {
        uint8_t *payload = out.data() + at + kRecordHead;
        put64(payload, image.offset);
        if (!image.bytes.empty())
            std::memcpy(payload + kImageHead, image.bytes.data(), image.bytes.size());
        const size_t n = kImageHead + image.bytes.size();
        sealRecord(out, at, n);
        at += kRecordHead + n;
    }
    return out;
}

bool Journal::decode(const std::vector<uint8_t> &journal, int64_t *originalLength,
                     std::vector<BeforeImage> *images)
{
    images->clear();
    size_t at = 0;
    // The payload of the next complete record with a matching checksum, or null.
    auto next = [&](size_t *n) -> const uint8_t * {
        if (journal.size() - at < kRecordHead)
            return nullptr;
        const uint32_t length = static_cast<uint32_t>(get32(journal.data() + at));
        const uint32_t sum = static_cast<uint32_t>(get32(journal.data() + at + 4));
        // A length larger than the bytes that are left marks a record that was not fully written.
        if (length > journal.size() - at - kRecordHead)
            return nullptr;
        const uint8_t *payload = journal.data() + at + kRecordHead;
        if (crc32(payload, length) != sum)
            return nullptr;
        // The cursor moves only past a good record, so once a bad one is met, every later call
        // stops at it as well.
        at += kRecordHead + length;
        *n = length;
        return payload;
    };
    size_t n = 0;
    const uint8_t *first = next(&n);
    // A wrong size, marker or version means the file is not a journal in this format, and nothing
    // gets restored.
    if (!first || n != kFirstPayload || static_cast<uint32_t>(get32(first)) != kMarker ||
        get32(first + 4) != static_cast<int32_t>(kVersion))
        return false;
    *originalLength = get64(first + 8);
    const int32_t count = get32(first + 16);
    // An incomplete last record was being written when the process stopped:
    // the database writes of that store had not begun.
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t *payload = next(&n);
        if (!payload || n < kImageHead)
            break;
        BeforeImage image;
        image.offset = get64(payload);
        image.bytes.assign(payload + kImageHead, payload + n);
        images->push_back(std::move(image));
    }
    return true;
}

IoStatus Journal::restore(RandomFile &db, int64_t originalLength,
                          const std::vector<BeforeImage> &images)
{
    IoStatus result = IoStatus::Ok;
    // A failed write does not stop the rest: every image is tried, and the last failure is the one
    // returned.
    for (const BeforeImage &image : images) {
        const IoStatus s = db.writeAt(image.offset, image.bytes.data(), image.bytes.size());
        if (s != IoStatus::Ok)
            result = s;
    }
    if (originalLength >= 0) {
        const IoStatus s = db.resize(originalLength);
        if (s != IoStatus::Ok)
            result = s;
    }
    return result;
}

bool Journal::readAll(FileOpener &opener, const std::string &path, std::vector<uint8_t> *bytes)
{
    std::unique_ptr<RandomFile> file = opener.open(path.c_str(), OpenMode::ReadOnly, 0);
    if (!file)
        return false;
    int64_t length = 0;
    if (file->length(&length) != IoStatus::Ok || length < 0)
        return false;
    bytes->assign(static_cast<size_t>(length), 0);
    size_t got = 0;
    if (file->readAt(0, bytes->data(), bytes->size(), &got) != IoStatus::Ok)
        return false;
    bytes->resize(got);
    return true;
}

bool Journal::hasRecords(FileOpener &opener, const std::string &database)
{
    // The decoded length and images are thrown away; only whether decode succeeds matters.
    std::vector<uint8_t> bytes;
    int64_t length = 0;
    std::vector<BeforeImage> images;
    // A journal that cannot be read may hold records.
    return !readAll(opener, pathFor(database), &bytes) || decode(bytes, &length, &images);
}

int32_t Journal::recover(FileOpener &opener, const std::string &database, RandomFile &db)
{
    const std::string path = pathFor(database);
    std::vector<uint8_t> bytes;
    if (!readAll(opener, path, &bytes))
        return opener.exists(path.c_str()) ? kFileReadError : kNoError;
    int64_t originalLength = -1;
    std::vector<BeforeImage> images;
    // When decode fails, the database is left alone and the journal is simply deleted below, since
    // no store under it had begun.
    if (decode(bytes, &originalLength, &images)) {
        for (const BeforeImage &image : images) {
            const int64_t end = image.offset + int64_t(image.bytes.size());
            // Example: with an original length of 4096, an image of 20 bytes at 4090 ends at 4110
            // and is refused. Without a length, only negative offsets are refused.
            if (image.offset < 0 || (originalLength >= 0 && end > originalLength))
                return kFileReadError; // not a journal of this file: touch nothing
        }
        if (restore(db, originalLength, images) != IoStatus::Ok)
            return kFileWriteError;
        // The journal goes only once the restored bytes are durable.
        if (db.sync() != IoStatus::Ok)
            return kFileWriteError;
    }
    // Removing the journal is the last step; if the removal fails, an open error is reported and
    // the journal stays for the next recovery.
    return opener.remove(path.c_str()) ? kNoError : kFileOpenError;
}

} // namespace cw::db

namespace cw::db
{

int32_t Journal::recoverDatabase(FileOpener &opener, const std::string &database)
{
    std::unique_ptr<RandomFile> file = opener.open(database.c_str(), OpenMode::ReadWrite, 0);
    if (!file)
        return kFileOpenError;
    const IoStatus s = file->lock(LockKind::Exclusive, lockTimeoutMs());
    if (s != IoStatus::Ok)
        return s == IoStatus::Busy ? kInUse : kFileOpenError;
    return recover(opener, database, *file);
}

} // namespace cw::db
