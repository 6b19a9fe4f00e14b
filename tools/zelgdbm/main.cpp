// zelgdbm: list, read, write, dump and check game database files.

#include "checker.h"
#include "database.h"
#include "dumper.h"
#include "errors.h"
#include "filesnapshot.h"
#include "session.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

using namespace cw::db;

namespace
{

// Help text printed to standard output for --help and to standard error on bad usage; the exit
// codes it lists match the returns of usage, refused and the command functions.
const char kUsage[] =
    "usage: zelgdbm COMMAND FILE [ARGS]\n"
    "\n"
    "  list FILE               keys in iteration order, one per line\n"
    "  get FILE KEY [--hex]    the value of KEY (--hex: every byte in hexadecimal)\n"
    "  put FILE KEY VALUE [--udt]\n"
    "                          store VALUE as text; --udt: VALUE is a raw record in its\n"
    "                          text form (\"~\" for each NUL byte, ending in \"UDT~\")\n"
    "  dump FILE               header, directory runs, buckets and free-space tables\n"
    "  check FILE              verify every invariant of the format; print each violation\n"
    "  --help                  this text\n"
    "\n"
    "Keys are stored with their terminating NUL, as the games do. A missing FILE is\n"
    "created by put. Exit status: 0 success, 1 refused or damaged file, 2 bad usage.\n";

int usage()
{
    std::cerr << kUsage;
    return 2;
}

// Reports a library error code by its text and number, adding a hint when the file is locked by
// another process, and yields exit status 1.
int refused(const std::string &file, int32_t code)
{
    std::cerr << "zelgdbm: " << file << ": " << errorText(code) << " (" << code << ")\n";
    if (code == kInUse)
        std::cerr
            << "zelgdbm: another program is reading or writing it; try again when it is done\n";
    return 1;
}

// Appends one NUL so command-line keys match the stored form, e.g. "hero" becomes 5 bytes.
std::string keyBytes(const std::string &key)
{
    return key + '\0';
}

int list(const std::string &file)
{
    int32_t error = 0;
    // Opens read-only with owner-read mode 0400; on failure db is empty and error holds the
    // reason.
    auto db = Database::open(systemFileOpener(), file.c_str(), 0, 0, 0400, &error);
    if (!db)
        return refused(file, error);
    // Strips one trailing NUL before printing, so a stored "hero\0" lists as hero while keys
    // without a NUL print whole.
    const int32_t code = db->forEachKey([](const Bytes &key) {
        size_t n = key.size();
        if (n > 0 && key[n - 1] == 0)
            --n;
        std::cout << printable(key.data(), n) << "\n";
    });
    // An error partway through iteration still returns 1 after the keys already printed.
    return code == kNoError ? 0 : refused(file, code);
}

int get(const std::string &file, const std::string &key, bool hex)
{
    int32_t error = 0;
    auto db = Database::open(systemFileOpener(), file.c_str(), 0, 0, 0400, &error);
    if (!db)
        return refused(file, error);
    const std::string k = keyBytes(key);
    Bytes data;
    const int32_t code = db->fetch(k.data(), int32_t(k.size()), &data);
    // A missing key is not a damaged file, so it gets its own message instead of refused, though
    // the status is still 1.
    if (code == kItemNotFound) {
        std::cerr << "zelgdbm: " << file << ": key not found: " << key << "\n";
        return 1;
    }
    if (code != kNoError)
        return refused(file, code);
    // Sixteen bytes per line, space-separated; with 20 bytes, byte 16 ends the first line and byte
    // 20 ends the second.
    if (hex) {
        for (size_t i = 0; i < data.size(); ++i) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%02x", data[i]);
            std::cout << buf << ((i + 1) % 16 == 0 || i + 1 == data.size() ? "\n" : " ");
        }
        return 0;
    }
    // As with keys, only a single trailing NUL is dropped from text output.
    size_t n = data.size();
    if (n > 0 && data[n - 1] == 0)
        --n;
    std::cout << printable(data.data(), n) << "\n";
    return 0;
}

int put(const std::string &file, const std::string &key, std::string value, bool udt)
{
    std::string data;
    // The raw-record form must end in "UDT~", so it is appended when absent; Session::storedValue
    // then turns the text form into the stored bytes.
    if (udt) {
        if (value.size() < 4 || value.compare(value.size() - 4, 4, "UDT~") != 0)
            value += "UDT~";
        data = Session::storedValue(value.c_str());
    } else {
        // Copies size()+1 bytes from c_str() so the terminating NUL is stored, as with keys.
        data = std::string(value.c_str(), value.size() + 1);
    }
    int32_t error = 0;
    // Mode 0644 applies when put creates a missing file; the final true passed to store lets an
    // existing key be overwritten.
    auto db = Database::open(systemFileOpener(), file.c_str(), 0, 2, 0644, &error);
    if (!db)
        return refused(file, error);
    const std::string k = keyBytes(key);
    const int32_t code =
        db->store(k.data(), int32_t(k.size()), data.data(), int32_t(data.size()), true);
    return code == kNoError ? 0 : refused(file, code);
}

int dumpOrCheck(const std::string &file, bool check)
{
    std::vector<uint8_t> bytes;
    bool recovered = false;
    // Works on an in-memory copy of the file; recovered reports that a cut-short store was rolled
    // back from the journal first.
    const int32_t code = FileSnapshot::take(systemFileOpener(), file, &bytes, &recovered);
    if (code != kNoError)
        return refused(file, code);
    if (recovered)
        std::cerr << "zelgdbm: " << file << ": undid a store that was cut short (from " << file
                  << "-journal)\n";
    // The checker always runs, even for dump, so its notes and problems are reported either way.
    Checker checker(bytes);
    const std::vector<std::string> problems = checker.check();
    for (const std::string &n : checker.notes())
        std::cerr << "zelgdbm: " << file << ": note: " << n << "\n";
    if (!check) {
        // When the dump gives up, the checker's problems are not printed, only the damage message.
        if (!Dumper(bytes, std::cout).dump()) {
            std::cerr << "zelgdbm: " << file << ": too damaged to dump further\n";
            return 1;
        }
        for (const std::string &p : problems)
            std::cerr << "zelgdbm: " << file << ": " << p << "\n";
        return problems.empty() ? 0 : 1;
    }
    // In check mode problems go to standard output as the command's result, not to standard error.
    for (const std::string &p : problems)
        std::cout << p << "\n";
    if (problems.empty())
        std::cout << file << ": OK\n";
    return problems.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> args;
    bool hex = false;
    bool udt = false;
    // Options may appear anywhere; "-" and "--" alone count as positional arguments because only
    // longer "--" words are rejected.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (a == "--hex")
            hex = true;
        else if (a == "--udt")
            udt = true;
        else if (a.size() > 2 && a.compare(0, 2, "--") == 0)
            return usage();
        else
            args.push_back(a);
    }
    if (args.empty())
        return usage();
    const std::string &cmd = args[0];
    const size_t n = args.size();
    // --hex and --udt are accepted only with the command that uses them; otherwise the whole line
    // is bad usage.
    if ((hex && cmd != "get") || (udt && cmd != "put"))
        return usage();
    if (cmd == "list" && n == 2)
        return list(args[1]);
    if (cmd == "get" && n == 3)
        return get(args[1], args[2], hex);
    if (cmd == "put" && n == 4)
        return put(args[1], args[2], args[3], udt);
    if (cmd == "dump" && n == 2)
        return dumpOrCheck(args[1], false);
    if (cmd == "check" && n == 2)
        return dumpOrCheck(args[1], true);
    return usage();
}
