/*
 * Checks UdTemplate, a fixed-size byte record filled with a fill byte and closed by a suffix,
 * against worked cases. store positions are 1-based, so position 10 lands at index 9. Positions
 * past the record change nothing, and a lone digit given to store becomes its byte value, while
 * storeRaw keeps the text as given.
 */
#include "udtemplate.h"

#include <gtest/gtest.h>

namespace cw
{
namespace
{

TEST(UdTemplate, FreshRecordIsAllFillAndSuffix)
{
    UdTemplate udt;
    udt.init(1020, "~", "UDT~");
    EXPECT_EQ(udt.value(), QByteArray(1020, '~') + "UDT~");
}

TEST(UdTemplate, StoreRules)
{
    QByteArray flight("Flight");
    flight.append(24, '\0');
    const struct {
        QByteArray text;
        QByteArray expectedAt10; // the five positions from 10 on
    } cases[] = {
        {"5", QByteArray("\x05~~~~", 5)},
        {"55", "55~~~"},
        {"0", "~~~~~"},
        {QByteArray("\0abc", 4), "~~~~~"},
        {QByteArray("a\0", 2), "a~~~~"},
        {flight, "Fligh"},
        {QByteArray(1, '\x07'), "\x07~~~~"},
        {"a~b", "a~b~~"},
        {"", "~~~~~"},
    };
    for (const auto &c : cases) {
        UdTemplate udt;
        udt.init(20);
        udt.store(c.text, 10);
        // mid(9, 5) reads positions 10 to 14; the hex of the input names the failing case.
        EXPECT_EQ(udt.value().mid(9, 5), c.expectedAt10) << c.text.toHex().constData();
    }
}

TEST(UdTemplate, LongFieldRunsOnAndLaterStoresOverwrite)
{
    UdTemplate udt;
    udt.init(12);
    udt.store("ABCDEFGH", 1);
    udt.store("xy", 5);
    udt.store("zz", 5000);
    udt.store("qq", 5001);
    // The 12 record bytes are ABCD from the first store, xy over E and F, then GH, then four fill
    // bytes before the suffix.
    EXPECT_EQ(udt.value(), QByteArray("ABCDxyGH~~~~UDT~"));
}

TEST(UdTemplate, RawBytesSkipTheDigitRule)
{
    UdTemplate udt;
    udt.init(4);
    udt.storeRaw("9", 1);
    udt.storeRaw(QByteArray(1, '\0'), 2);
    udt.storeByte('9', 3);
    EXPECT_EQ(udt.value(), QByteArray("9~\x09~UDT~"));
}

} // namespace
} // namespace cw
