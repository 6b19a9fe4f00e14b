#pragma once

// The rollback journal of a database file: the bytes a store is about to
// overwrite, saved in "<database>-journal" before the store touches the
// database, so that a store cut short can be undone by the next call.
//
// The file is a sequence of records, each a 32-bit payload length, the
// CRC-32 of the payload and the payload. The first record holds the marker,
// the version and the database's length before the store; every other
// record holds one before-image: an offset and the bytes that were there.

#include "randomfile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cw::db
{

struct BeforeImage {
    int64_t offset = 0;
    std::vector<uint8_t> bytes;
};

class Journal
{
public:
    static std::string pathFor(const std::string &database) { return database + "-journal"; }

    // The whole journal of one store. originalLength < 0: the store does not
    // lengthen the file and nothing is cut on recovery.
    static std::vector<uint8_t> encode(int64_t originalLength,
                                       const std::vector<BeforeImage> &images);

    // Reads the complete records of a journal. False when there is no valid
    // first record: the database was never written under this journal.
    static bool decode(const std::vector<uint8_t> &journal, int64_t *originalLength,
                       std::vector<BeforeImage> *images);

    // Puts the before-images back, cuts the database to its former length,
    // makes it durable and deletes the journal. db is the database, open for
    // writing under the exclusive lock. Returns a result code (0: done or
    // nothing to do).
    static int32_t recover(FileOpener &opener, const std::string &database, RandomFile &db);

    // Opens database for writing, takes its lock alone (waiting as any open
    // does) and recovers it. Returns a result code (kInUse: the lock was busy).
    static int32_t recoverDatabase(FileOpener &opener, const std::string &database);

    // True when the journal beside database holds a valid first record, that
    // is, the database may hold a half-done store.
    static bool hasRecords(FileOpener &opener, const std::string &database);

    // Writes the before-images back and cuts the file (originalLength >= 0).
    static IoStatus restore(RandomFile &db, int64_t originalLength,
                            const std::vector<BeforeImage> &images);

private:
    static bool readAll(FileOpener &opener, const std::string &path, std::vector<uint8_t> *bytes);
};

} // namespace cw::db
