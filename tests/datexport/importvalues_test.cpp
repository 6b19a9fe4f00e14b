/*
 * Checks the conversions that turn stored bytes back into the values a send was given: masses into
 * weight codes, and four-byte numbers into number text and whole masses. massOf follows the send's
 * path from weight code to mass, so the first test can require that every mass a send writes has a
 * weight code giving that mass back.
 */
#include "importvalues.h"
#include "material.h"
#include "valueencodings.h"

#include <gtest/gtest.h>

namespace cw
{
namespace
{

// A code decoding to 0 pounds counts as 77 lb; e.g. 160 lb of Stone with factor 2.5 gives 160 /
// 2.20462262 / 2.5 = 29.03, rounded half-even to 29.
long long massOf(quint16 code, const QString &material)
{
    int pounds = decodeWeight(code, material);
    if (pounds == 0)
        pounds = 77;
    return roundHalfEven(pounds / 2.20462262 / double(exportFactor(material)));
}

TEST(ImportValues, EveryMassTheSendWritesHasAWeightCodeThatGivesItBack)
{
    for (const QString &material : materialNames()) {
        // Pounds 1, 8, 15 and so on up to 596, for every material.
        for (int pounds = 1; pounds <= 600; pounds += 7) {
            const quint16 code = encodeWeight(QString::number(pounds), material);
            const long long mass = massOf(code, material);
            const WeightMatch match = weightCodeForMass(mass, material);
            ASSERT_TRUE(match.exact) << qPrintable(material) << ' ' << pounds;
            EXPECT_EQ(massOf(match.code, material), mass);
            // A whole-pound code, which the weight box keeps as it is.
            EXPECT_EQ(encodeWeight(QString::number(decodeWeight(match.code, material)), material),
                      match.code);
            // The code found may decode to a weight other than the one sent, but by at most one
            // mass step in pounds plus 2.
            EXPECT_LE(std::abs(decodeWeight(match.code, material) - pounds),
                      int(2.20462262 * exportFactor(material)) + 2);
        }
    }
    // 77 lb is what a weight code of 0 sends.
    EXPECT_EQ(decodeWeight(weightCodeForMass(massOf(0, "Flesh"), "Flesh").code, "Flesh"), 77);
    // A mass no weight gives: the nearest.
    const WeightMatch huge = weightCodeForMass(1000000000000LL, "Flesh");
    EXPECT_FALSE(huge.exact);
    // The largest code is given as the nearest.
    EXPECT_EQ(huge.code, 0xFFFF);
}

TEST(ImportValues, NumberTextsAndMassesFromTheirBytes)
{
    for (const char *text : {"2.9", "0.1", "35", "1.25", "12345.67", "99999", "0.05", "50"}) {
        const QByteArray bytes = encodeSingle(QString::fromLatin1(text));
        const std::optional<QString> back = numberTextForSingle(bytes);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(encodeSingle(*back), bytes) << text;
    }
    EXPECT_EQ(numberTextForSingle(encodeSingle(QStringLiteral("2.90"))).value_or(""), "2.9");
    EXPECT_EQ(numberTextForSingle(QByteArray(4, '\0')).value_or(""), "0");
    EXPECT_FALSE(numberTextForSingle(QByteArray("\x7F\xC0\x00\x00", 4))); // not a number
    EXPECT_FALSE(numberTextForSingle(QByteArray("\x3F\x80\x00\x01", 4))); // no short decimal

    EXPECT_EQ(massOfSingle(encodeSingle(QStringLiteral("73"))).value_or(-1), 73);
    EXPECT_EQ(massOfSingle(QByteArray(4, '\0')).value_or(-1), 0);
    // Only whole masses are given; 2.5 gives none.
    EXPECT_FALSE(massOfSingle(encodeSingle(QStringLiteral("2.5"))));
}

} // namespace
} // namespace cw
