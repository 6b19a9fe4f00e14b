/*
 * Pins hashKey to fixed results for a key with and without its NUL, a high byte and the empty key,
 * and checks dirIndexFor and homeSlot for one hash.
 */
#include "hash.h"

#include <gtest/gtest.h>

#include "format.h"

namespace cw::db
{
namespace
{

TEST(HashKey, WorkedValues)
{
    EXPECT_EQ(hashKey("abc", 4), 1598831128);
    EXPECT_EQ(hashKey("abc", 3), 1109765619);
    const char high = char(0xE9);
    EXPECT_EQ(hashKey(&high, 1), 878031041);
    EXPECT_EQ(hashKey("", 0), 12345);
}

TEST(HashKey, DirectoryIndexAndHomeSlot)
{
    const int32_t h = hashKey("abc", 4);
    EXPECT_EQ(dirIndexFor(h, 8), 190);
    EXPECT_EQ(homeSlot(h, 48), 40);
}

} // namespace
} // namespace cw::db
