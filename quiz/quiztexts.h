// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/questioncycle.h"
#include "storage/wordfile.h"

#include <QString>

#include <array>

// What the test window writes: the statistics panel, the answer log lines and
// why a word file cannot start a test.
namespace quiz
{

// The six lines of the statistics panel, each heading followed by its number.
inline constexpr std::array<const char16_t *, 6> StatisticsHeadings{
    u"  Статистика", u"Общее:", u"Баллов:", u"Правильно:", u"Неправильно:", u"Неотвечено:",
};

// What the panel shows before the first tick; the label's width wraps it into
// a column of the six headings.
inline constexpr char16_t StatisticsDesignCaption[]
    = u"    Статистика   Общее:          Баллов:          Правильно:      Неправильно:    Неотвечено:";

// Six lines joined by CR LF, no line break after the last.
QString statisticsText(const rules::Statistics &statistics);

// What one answer appends to the answer log: the line break comes first.
QString rightAnswerLine(const QString &word, const QString &chosenLetter);
QString wrongAnswerLine(const QString &word, const QString &chosenLetter);

// Why a word file cannot start a test, in a sentence for the learner that
// names the file; empty when it can.
QString wordFileRefusal(const QString &fileName, const storage::WordFile &file);
// The same for a topic code that does not name a plain file.
QString wordFileNameRefusal(const QString &fileName);

} // namespace quiz
