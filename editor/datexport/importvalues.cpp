#include "importvalues.h"

#include "material.h"
#include "valueencodings.h"

#include <QList>
#include <QtEndian>

#include <algorithm>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace cw
{

namespace
{

// Mass is pounds divided by this and by the material's export factor, and weightCodeForMass
// multiplies back the same way.
constexpr double kPoundsPerKilogram = 2.20462262;

float floatOf(const QByteArray &mostSignificantFirst)
{
    // Callers pass exactly four bytes, and both public readers check the size first; the bits are
    // copied, not cast, into the float.
    const quint32 bits = qFromBigEndian<quint32>(mostSignificantFirst.constData());
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The mass the object record holds for a weight code (77 pounds for a 0).
long long massOfCode(quint16 code, const QString &material)
{
    int pounds = decodeWeight(code, material);
    if (pounds == 0)
        pounds = 77;
    // With a factor of 1, a code of 220 pounds gives 220 / 2.20462262 ≈ 99.79, which rounds to
    // 100; roundHalfEven settles exact .5 cases toward the even mass.
    return roundHalfEven(pounds / kPoundsPerKilogram / double(exportFactor(material)));
}

} // namespace

std::optional<long long> massOfSingle(const QByteArray &mostSignificantFirst)
{
    if (mostSignificantFirst.size() != 4)
        return std::nullopt;
    const float value = floatOf(mostSignificantFirst);
    // Rejects NaN, infinity, negatives and fractions; the 1e15 cap also keeps the cast below
    // within long long range.
    if (!std::isfinite(value) || value < 0 || value > 1e15f || std::floor(value) != value)
        return std::nullopt;
    const long long mass = static_cast<long long>(value);
    // A float that is whole but was not written from the decimal text of that number (its bytes
    // differ from a fresh encode) is not a mass the send wrote.
    if (encodeSingle(QString::number(mass)) != mostSignificantFirst)
        return std::nullopt;
    return mass;
}

WeightMatch weightCodeForMass(long long mass, const QString &material)
{
    // Codes of less than half a pound count as 77 pounds, whose own code
    // gives that mass too; from the first whole pound on, the mass grows with
    // the code, so the codes that give it form one run: find its start.
    int low = 1;
    // First search: the lowest code whose decoded weight is at least one pound, where masses start
    // to grow with the code.
    int high = 0xFFFF;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (decodeWeight(quint16(middle), material) < 1)
            low = middle + 1;
        else
            high = middle;
    }
    // first bounds the neighbours taken below when no code matches exactly.
    const int first = low;
    // One past the last code, so low reaches 0x10000 when every mass is smaller than the one asked
    // for.
    high = 0xFFFF + 1;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (massOfCode(quint16(middle), material) < mass)
            low = middle + 1;
        else
            high = middle;
    }
    QList<int> candidates;
    // Collects the whole run of consecutive codes that give the mass; it is empty when the mass
    // falls between two codes.
    for (int code = low; code <= 0xFFFF && massOfCode(quint16(code), material) == mass; ++code)
        candidates << code;
    const bool exact = !candidates.isEmpty();
    if (!exact) {
        // None gives it: the nearest masses lie on either side.
        for (const int code : {low - 1, low}) {
            // low - 1 is dropped when it lies before the whole-pound codes, and low is dropped
            // when it is 0x10000; at least one of them always remains.
            if (code >= first && code <= 0xFFFF)
                candidates << code;
        }
        const auto off = [&](int code) {
            return std::llabs(massOfCode(quint16(code), material) - mass);
        };
        // Only the two ends can differ; both stay when they are equally far off.
        const long long nearest = std::min(off(candidates.first()), off(candidates.last()));
        candidates.removeIf([&](int code) { return off(code) != nearest; });
    }
    // The weight in pounds the mass stands for, used to pick among codes with the same mass.
    const double wanted = double(mass) * kPoundsPerKilogram * double(exportFactor(material));
    WeightMatch best;
    bool bestKept = false;
    double bestDistance = std::numeric_limits<double>::max();
    for (const int code : candidates) {
        const int pounds = decodeWeight(quint16(code), material);
        const bool kept = encodeWeight(QString::number(pounds), material) == code;
        const double distance = std::abs(pounds - wanted);
        // A code that re-encodes from its own pound number wins over one that does not; among
        // equals the smaller distance wins, and ties keep the lower code.
        if ((kept && !bestKept) || (kept == bestKept && distance < bestDistance)) {
            best = {quint16(code), massOfCode(quint16(code), material), exact};
            bestKept = kept;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<QString> numberTextForSingle(const QByteArray &mostSignificantFirst)
{
    if (mostSignificantFirst.size() != 4)
        return std::nullopt;
    // Four zero bytes are answered as "0" before any float checks.
    if (mostSignificantFirst == QByteArray(4, '\0'))
        return QStringLiteral("0");
    const double value = floatOf(mostSignificantFirst);
    if (!std::isfinite(value) || value < 0 || value >= 100000)
        return std::nullopt;
    // Tries 0, 1 and 2 fraction digits, each also one unit above and below the printed value,
    // since the printed float can sit one step off the text that made it; the first text that
    // re-encodes to these bytes is returned.
    for (int digits = 0; digits <= 2; ++digits) {
        const double step = std::pow(10.0, -digits);
        for (const double delta : {0.0, step, -step}) {
            if (value + delta < 0)
                continue;
            QString text = QString::number(value + delta, 'f', digits);
            if (encodeSingle(text) == mostSignificantFirst)
                return text;
        }
    }
    // Below 1 the encoder takes its exponent from decimal thresholds: try them all.
    for (int hundredths = 1; hundredths < 100; ++hundredths) {
        const QString text = QStringLiteral("0.%1").arg(hundredths, 2, 10, QLatin1Char('0'));
        if (encodeSingle(text) == mostSignificantFirst) {
            QString shortest = text;
            // "0.50" is returned as "0.5".
            if (shortest.endsWith(QLatin1Char('0')))
                shortest.chop(1);
            return shortest;
        }
    }
    return std::nullopt;
}

} // namespace cw
