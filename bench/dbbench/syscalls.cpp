/*
 * Measures system calls per ReadGDBM or WriteGDBM call by running this program in --calls mode
 * under strace twice, once with n calls and once with none. prepare resets the file before each
 * run. The difference is divided by n, so process start-up cancels out.
 */
#include "syscalls.h"

#include "benchkeys.h"
#include "zelgdbm.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace dbbench
{
namespace
{

// Total system calls of `self --calls kind n file` as strace -c counts them.
long straceCalls(const std::string &self, const std::string &kind, int n, int first,
                 const std::string &file)
{
    const std::string out = file + ".strace";
    const std::string cmd = "strace -f -c -o " + out + " " + self + " --calls " + kind + " " +
                            std::to_string(n) + " " + file + " " + std::to_string(first) +
                            " >/dev/null 2>&1";
    // Non-zero when strace cannot run or the child returns 1 after a failed call.
    if (std::system(cmd.c_str()) != 0)
        return -1;
    std::ifstream in(out);
    std::string line;
    long total = -1;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string w; fields >> w;)
            f.push_back(w);
        // Keeps the last total row, whose calls count is field 3.
        if (!f.empty() && f.back() == "total" && f.size() >= 4)
            total = std::stol(f[3]);
    }
    std::remove(out.c_str());
    return total;
}

} // namespace

int callsChild(const std::string &kind, int n, const char *path, int first)
{
    std::string out(64 * 1024, '\0');
    for (int i = first; i < first + n; ++i) {
        const std::string k = keyOf(i);
        const int32_t code = kind == "read" ? ReadGDBM(path, k.c_str(), out.data())
                                            : WriteGDBM(path, k.c_str(), valueOf(i).c_str());
        if (code != 0)
            return 1;
    }
    return 0;
}

double syscallsPerCall(const std::string &self, const std::string &kind, int n, int first,
                       const std::string &file, const std::function<void()> &prepare)
{
    prepare();
    const long with = straceCalls(self, kind, n, first, file);
    prepare();
    const long without = straceCalls(self, kind, 0, first, file);
    if (with < 0 || without < 0 || n <= 0)
        return -1;
    // For example, 52000 calls with and 2000 without, over 5000 calls, gives 10 per call.
    return double(with - without) / n;
}

} // namespace dbbench
