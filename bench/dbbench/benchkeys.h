#pragma once

// The keys and values every dbbench run stores: 100 k distinct hero-like
// keys and 184-byte text values (with their NUL), and the way it gives up.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace dbbench
{

constexpr size_t kValueSize = 184;

inline std::string keyOf(int i)
{
    return "hero" + std::to_string(i * 7919 % 1000003);
}

inline std::string valueOf(int i)
{
    std::string v(kValueSize - 1, char('a' + i % 26));
    std::memcpy(v.data(), &i, sizeof i);
    v[0] = 'v';
    for (char &c : v) { // text: no NUL, no "~" inside
        if (c == '\0' || c == '~')
            c = 'x';
    }
    return v;
}

[[noreturn]] inline void die(const char *what)
{
    std::fprintf(stderr, "dbbench: %s\n", what);
    std::exit(1);
}

} // namespace dbbench
