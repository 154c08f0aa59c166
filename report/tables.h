// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/classtable.h"

#include <QByteArray>
#include <QDate>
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
inline constexpr char16_t DoneHeading[] = u"Тем";
inline constexpr char16_t DoneRow[] = u"Прошли тему";
inline constexpr char16_t MeanRow[] = u"Средний балл";

// A text from the data files that is safe to show: control characters, which
// a terminal would obey, become U+FFFD.
QString printable(const QString &text);
// Columns a text takes in a terminal: one per character, Cyrillic included.
int displayWidth(const QString &text);

// "3б." and "40с.", as the topic window writes them.
QString scoreText(qint64 score);
QString timeText(qint64 seconds);

// A topic's title cut short at a word to head a narrow column, "…" where cut.
QString shortTitle(const QString &title, int length = 24);
// The class's mean score of a topic, as a Russian reader writes it ("3,5"); empty when no one took it.
QString meanScoreText(const TopicTotal &total);

// The table for a terminal: a row per learner, a column per topic headed by
// its code, the topics each took and his total, then how many took each topic
// and their mean score; aligned by display width; the titles follow as a legend.
QString textTable(const ClassTable &table);

// The table's cells as the CSV holds them, the column headings first: a score
// and a time column per topic, blank where nothing was taken, the learner's
// topics done and totals; then a row of how many took each topic and a row of
// their mean score.
QList<QStringList> tableRows(const ClassTable &table);
// Rows of tableRows that are totals of a topic, not a learner's: the last two.
inline constexpr int TopicTotalRows = 2;

// The table as UTF-8 CSV for a Russian spreadsheet: a byte-order mark, ";"
// between fields (the comma is the decimal mark there), CR LF; first the class
// and the day, then tableRows. A text that a spreadsheet would take for a
// formula gets a quote mark in front.
QByteArray csvTable(const ClassTable &table, const QString &className, const QDate &date);

} // namespace report
