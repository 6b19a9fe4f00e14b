#pragma once

// System calls per exported call, counted by running this program again
// under `strace -f -c` with and without the calls and taking the difference.

#include <functional>
#include <string>

namespace dbbench
{

// The child's side: n ReadGDBM ("read") or WriteGDBM ("write") calls of
// keys first to first + n - 1 on path. Returns the process's exit status.
int callsChild(const std::string &kind, int n, const char *path, int first);

// System calls per call of kind over n calls (keys from first on) on file;
// prepare() makes the file ready before each of the two runs. Negative when
// strace is missing.
double syscallsPerCall(const std::string &self, const std::string &kind, int n, int first,
                       const std::string &file, const std::function<void()> &prepare);

} // namespace dbbench
