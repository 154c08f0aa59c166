// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/datafiles.h"

#include <QString>
#include <QtGlobal>

#include <array>

// The rules of the timed question cycle that need no window: clock
// conversions, the timeout, the statistics text and the answer log lines.
namespace quiz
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

// The six lines of the statistics panel, each heading followed by its number.
inline constexpr std::array<const char16_t *, 6> StatisticsHeadings{
    u"  Статистика", u"Общее:", u"Баллов:", u"Правильно:", u"Неправильно:", u"Неотвечено:",
};

// What the panel shows before the first tick; the label's width wraps it into
// a column of the six headings.
inline constexpr char16_t StatisticsDesignCaption[]
    = u"    Статистика   Общее:          Баллов:          Правильно:      Неправильно:    Неотвечено:";

struct Statistics
{
    qint32 elapsedSeconds = 0;
    qint16 score = 0;
    qint16 rightCount = 0;
    qint16 wrongCount = 0;
    qint16 missedCount = 0;
};

// Six lines joined by CR LF, no line break after the last.
QString statisticsText(const Statistics &statistics);

// What one answer appends to the answer log: the line break comes first.
QString rightAnswerLine(const QString &word, const QString &chosenLetter);
QString wrongAnswerLine(const QString &word, const QString &chosenLetter);

// Why a word file cannot start a test, in a sentence for the learner that
// names the file; empty when it can.
QString wordFileRefusal(const QString &fileName, const storage::WordFile &file);
// The same for a topic code that does not name a plain file.
QString wordFileNameRefusal(const QString &fileName);

} // namespace quiz
