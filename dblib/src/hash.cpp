/*
 * Hashes a key by adding each sign-extended byte, shifted left by (i*5)%24 bits, into a 31-bit sum
 * seeded from the size, then scrambling the sum once.
 */
#include "hash.h"

namespace cw::db
{

int32_t hashKey(const void *key, size_t size)
{
    const auto *bytes = static_cast<const signed char *>(key);
    uint32_t value = static_cast<uint32_t>(size) * 0x238F13AFu;
    for (size_t i = 0; i < size; ++i) {
        const uint32_t byte = static_cast<uint32_t>(static_cast<int32_t>(bytes[i]));
        value = (value + (byte << ((i * 5) % 24))) & 0x7FFFFFFFu;
    }
    value = (value * 1103515243u + 12345u) & 0x7FFFFFFFu;
    return static_cast<int32_t>(value);
}

} // namespace cw::db
