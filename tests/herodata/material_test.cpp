/*
 * Tests the material table and the weight codes built from it. Each material's two-byte code is
 * the upper half of its float value with the first byte lower, and the unknown codes tried here
 * map to Flesh, while unknown names give factor 1. Weights in pounds are encoded with the
 * material's factor and must decode exactly up to 195; text that is not a positive number counts
 * as 170, and results outside the code's range clamp.
 */
#include "material.h"

#include <cstring>

#include <gtest/gtest.h>

using namespace cw;

TEST(Material, TableRowsAndCodes)
{
    const struct {
        const char *name;
        quint8 first, second;
        double weight;
        float exportFactor;
    } rows[] = {
        {"Air", 0xC0, 0x40, 1, 0.1f},       {"Cloth", 0x20, 0x41, 2, 1},
        {"Concrete", 0x00, 0x41, 4, 2.5f},  {"Energy", 0xA0, 0x40, 2, 1},
        {"Fire", 0x80, 0x40, 1.5, 0.75f},   {"Flesh", 0x00, 0x00, 2, 1},
        {"Frozen", 0x10, 0x41, 3, 1.5f},    {"Metal", 0x80, 0x3F, 6, 3},
        {"Rubber", 0x40, 0x40, 2.5, 1.25f}, {"Stone", 0x00, 0x40, 5, 2.5f},
        {"Wood", 0xE0, 0x40, 3, 1.5f},
    };
    // Index i is compared with row i, so the rows must stay in table order.
    ASSERT_EQ(materialNames().size(), 11);
    for (int i = 0; i < 11; ++i) {
        const auto &row = rows[i];
        EXPECT_EQ(materialNames().at(i), QLatin1String(row.name));
        EXPECT_EQ(materialCodeFromIndex(i), (MaterialCode{row.first, row.second})) << row.name;
        EXPECT_EQ(materialIndexFromCode(row.first, row.second), i);
        EXPECT_EQ(materialNameFromCode(row.first, row.second), QLatin1String(row.name));
        EXPECT_EQ(weightFactor(QLatin1String(row.name)), row.weight);
        EXPECT_EQ(exportFactor(QLatin1String(row.name)), row.exportFactor);

        // The code is the upper half of the single-precision value.
        const float value = MaterialTable[i].value;
        quint32 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        // bits >> 16 is compared with first | second << 8, so first is the lower byte: Concrete's
        // 0x00, 0x41 gives 0x4100.
        EXPECT_EQ(bits >> 16, static_cast<quint32>(row.first | row.second << 8)) << row.name;
    }
    // Indexes outside 0 to 10 give a default code.
    EXPECT_EQ(materialCodeFromIndex(-1), MaterialCode{});
    EXPECT_EQ(materialCodeFromIndex(11), MaterialCode{});
    EXPECT_EQ(materialNameFromCode(0x00, 0x41), QStringLiteral("Concrete"));
    // A code missing from the table maps to Flesh, and Concrete's bytes swapped give Flesh's index
    // 5.
    EXPECT_EQ(materialNameFromCode(0x00, 0x42), QStringLiteral("Flesh"));
    EXPECT_EQ(materialIndexFromCode(0x41, 0x00), 5);
    EXPECT_EQ(weightFactor(QStringLiteral("flesh")), 1.0); // names are case-sensitive
    EXPECT_EQ(exportFactor(QStringLiteral("Plastic")), 1.0f);
}

TEST(Material, WeightExamples)
{
    EXPECT_EQ(encodeWeight(QStringLiteral("160"), QStringLiteral("Flesh")), 0x4297);
    EXPECT_EQ(decodeWeight(0x4297, QStringLiteral("Flesh")), 160);
    EXPECT_EQ(encodeWeight(QStringLiteral("170"), QStringLiteral("Flesh")), 0x42A2);
    EXPECT_EQ(decodeWeight(0x42A2, QStringLiteral("Flesh")), 170);
    EXPECT_EQ(decodeWeight(0x4205, QStringLiteral("Flesh")), 72);
    // 199 comes back as 198, so the code loses precision above the 195 pounds checked below.
    EXPECT_EQ(decodeWeight(encodeWeight(QStringLiteral("199"), QStringLiteral("Flesh")),
                           QStringLiteral("Flesh")),
              198);
    EXPECT_EQ(encodeWeight(QStringLiteral(" 160 "), QStringLiteral("Flesh")), 0x4297);
    EXPECT_EQ(encodeWeight(QStringLiteral("160.0"), QStringLiteral("Flesh")), 0x4297);
}

TEST(Material, WeightRoundTripUpTo195Pounds)
{
    QStringList names = materialNames();
    // A name missing from the table uses factor 1, which must round-trip too.
    names.append(QStringLiteral("Unknown")); // factor 1
    for (const QString &name : names) {
        for (int pounds = 1; pounds <= 195; ++pounds) {
            const quint16 code = encodeWeight(QString::number(pounds), name);
            ASSERT_EQ(decodeWeight(code, name), pounds) << name.toStdString() << " " << pounds;
        }
    }
}

TEST(Material, WeightsThatAreNotPositiveNumbersCountAs170)
{
    const quint16 code170 = encodeWeight(QStringLiteral("170"), QStringLiteral("Metal"));
    for (const char *text : {"", "0", "0.0", "-5", "abc", "nan", "inf", "12abc"})
        EXPECT_EQ(encodeWeight(QString::fromLatin1(text), QStringLiteral("Metal")), code170)
            << text;
}

TEST(Material, WeightCodesAreClamped)
{
    // A weight too large for 16 bits gives 0xFFFF and one too small gives 0, and decoding 0xFFFF
    // for Metal gives over a million.
    EXPECT_EQ(encodeWeight(QStringLiteral("1e300"), QStringLiteral("Flesh")), 0xFFFF);
    EXPECT_EQ(encodeWeight(QStringLiteral("1e-300"), QStringLiteral("Flesh")), 0);
    EXPECT_GT(decodeWeight(0xFFFF, QStringLiteral("Metal")), 1000000);
    EXPECT_EQ(decodeWeight(0, QStringLiteral("Flesh")), 0);
}
