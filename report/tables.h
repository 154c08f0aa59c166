// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/classtable.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace report
{

// The mark of a cell whose record is damaged. A topic past the end of a
// score file came after the learner's last save: it is not yet taken.
inline constexpr char16_t DamagedMark[] = u"ошибка";
inline constexpr char16_t LearnerHeading[] = u"Ученик";
inline constexpr char16_t TotalHeading[] = u"Итого";
inline constexpr char16_t NoteHeading[] = u"Замечания";

// A text from the data files that is safe to show: control characters, which
// a terminal would obey, become U+FFFD.
QString printable(const QString &text);
// Columns a text takes in a terminal: one per character, Cyrillic included.
int displayWidth(const QString &text);

// "3б." and "40с.", as the topic window writes them.
QString scoreText(qint64 score);
QString timeText(qint64 seconds);

// The table for a terminal: a row per learner, a column per topic headed by
// its code, aligned by display width; the titles follow as a legend.
QString textTable(const ClassTable &table);

// The table's cells as the CSV holds them, the column headings first: a score
// and a time column per topic, blank where nothing was taken.
QList<QStringList> tableRows(const ClassTable &table);

// The table as UTF-8 CSV with a byte-order mark and CR LF, two columns
// (score, time) per topic. A text that a spreadsheet would take for a formula
// gets a quote mark in front.
QByteArray csvTable(const ClassTable &table);

} // namespace report
