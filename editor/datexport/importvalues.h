#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace cw
{

// The number values of an object record read back into what the send took.

// The whole number a mass entry holds (4 bytes, most significant first), or
// nothing when the bytes are no whole number the send could write.
std::optional<long long> massOfSingle(const QByteArray &mostSignificantFirst);

struct WeightMatch {
    quint16 code = 0;
    long long mass = 0; // the mass the code gives
    bool exact = false; // mass equals the one asked for
};

// The weight code whose mass (the object record's rule, for the material)
// equals `mass`: of those, one that the weight box keeps as it is (the code of
// a whole-pound weight), nearest to the mass's weight. When no code gives the
// mass exactly, the code whose mass is nearest.
WeightMatch weightCodeForMass(long long mass, const QString &material);

// The shortest number text (at most two fraction digits) that the send's
// encoder turns into these four bytes (most significant first).
std::optional<QString> numberTextForSingle(const QByteArray &mostSignificantFirst);

} // namespace cw
