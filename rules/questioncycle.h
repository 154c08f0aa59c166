// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// The rules of the timed question cycle that need no window: clock
// conversions, the timeout, the pick of the next word and the tallies.
namespace rules
{

// Whole part of a number: its floor (7.9 gives 7, -0.5 gives -1), held to 32 bits.
qint32 wholePart(double value);
// Nearest whole second of a reading; an exact half goes to the even second.
qint32 nearestSecond(double reading);

// The second a test starts at: the whole part of the reading.
inline qint32 startSecond(float reading)
{
    return wholePart(reading);
}

// A word shown at second questionTime has stood long enough once the whole
// part of T - 2 reaches that second. A late tick, past that second, still counts.
bool hasTimedOut(float reading, qint32 questionTime);

// Whole seconds since the start, the difference taken in double precision.
qint32 elapsedSeconds(float reading, qint32 startTime);

// Position of the word to show: the whole part of r x wordsLeft, always a
// valid position of a non-empty pool, 0 for an empty one.
qint16 pickIndex(double r, qint16 wordsLeft);

struct Statistics
{
    qint32 elapsedSeconds = 0;
    qint16 score = 0;
    qint16 rightCount = 0;
    qint16 wrongCount = 0;
    qint16 missedCount = 0;
};

} // namespace rules
