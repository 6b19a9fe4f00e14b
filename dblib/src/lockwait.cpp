/*
 * Reads the lock wait and the sync flag from the environment once per process and caches each. A
 * non-negative override from setLockTimeoutMs takes precedence over the cached wait.
 */
#include "lockwait.h"

#include <cstdlib>
#include <cstring>

namespace cw::db
{
namespace
{

constexpr int kDefaultLockTimeoutMs = 5000;

int fromEnvironment()
{
    const char *text = std::getenv("ZELGDBM_LOCK_TIMEOUT_MS");
    if (!text || !*text)
        return kDefaultLockTimeoutMs;
    char *end = nullptr;
    const long ms = std::strtol(text, &end, 10);
    // Trailing text such as "250ms", negative values and values above one day all fall back to the
    // default.
    if (*end != '\0' || ms < 0 || ms > 24L * 3600 * 1000)
        return kDefaultLockTimeoutMs;
    return static_cast<int>(ms);
}

int gOverride = -1;

} // namespace

int lockTimeoutMs()
{
    static const int configured = fromEnvironment();
    return gOverride >= 0 ? gOverride : configured;
}

void setLockTimeoutMs(int ms)
{
    gOverride = ms;
}

bool durableStores()
{
    static const bool durable = [] {
        const char *text = std::getenv("ZELGDBM_SYNC");
        return text && std::strcmp(text, "1") == 0;
    }();
    return durable;
}

} // namespace cw::db
