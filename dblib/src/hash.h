#pragma once

#include <cstddef>
#include <cstdint>

namespace cw::db
{

// The 31-bit hash value of a key of size bytes (its terminating NUL included
// when the key has one).
int32_t hashKey(const void *key, size_t size);

} // namespace cw::db
