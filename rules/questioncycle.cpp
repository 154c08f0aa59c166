// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/questioncycle.h"

#include <cmath>
#include <limits>

namespace rules
{

qint32 wholePart(double value)
{
    const double whole = std::floor(value);
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    if (!(whole >= lowest))
        return std::numeric_limits<qint32>::min();
    if (whole > highest)
        return std::numeric_limits<qint32>::max();
    return static_cast<qint32>(whole);
}

qint32 nearestSecond(double reading)
{
    // Spelled out rather than left to the rounding mode of the moment.
    const double whole = std::floor(reading);
    const double fraction = reading - whole;
    const bool odd = std::fmod(whole, 2.0) != 0.0;
    return wholePart(fraction > 0.5 || (fraction == 0.5 && odd) ? whole + 1.0 : whole);
}

bool hasTimedOut(float reading, qint32 questionTime)
{
    return wholePart(double(reading) - 2.0) >= questionTime;
}

qint32 elapsedSeconds(float reading, qint32 startTime)
{
    return wholePart(double(reading) - double(startTime));
}

qint16 pickIndex(double r, qint16 wordsLeft)
{
    if (wordsLeft <= 0)
        return 0;
    // r just below 1 times a large pool can round up to the pool size itself.
    const qint32 index = wholePart(r * wordsLeft);
    return qint16(qBound(0, index, wordsLeft - 1));
}

} // namespace rules
