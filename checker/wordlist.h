// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checker/problem.h"
#include "storage/wordfile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace checker
{

// A record of a word list, with the number of the line it stands on.
struct NumberedRecord
{
    int line = 0;
    storage::WordRecord record;
};

// A line of the list as the pupil will see it.
struct ImportLine
{
    int line = 0;
    QString word; // with its gap ".."
    qint16 group = 0;
    qint16 button = 0;
    QList<qint16> groups; // the groups a bracket line's letters leave to choose from, when more than one
};

// A word list written in any editor, as read: "к(о)рова" or "word,group,button"
// per line, UTF-8 or Windows-1251, any line ends.
struct WordList
{
    QList<NumberedRecord> records;
    QList<ImportLine> lines;
    QList<Problem> lineRefusals; // of lines the record reader refused
    QList<Problem> refusals;     // of the file as a whole, or of the line its reading stopped at
    bool read = false;           // false: reading stopped, and the records are not to be checked
};

// ruleGroups: the groups of the topic's rule, empty without one. chosen:
// line -> the group the teacher chose where the letters leave a choice.
WordList readWordList(const QString &file, const QList<qint16> &ruleGroups, const QHash<int, qint16> &chosen);

// Lines split at CR LF, a lone CR or a lone LF; a last line end adds no line.
QList<QByteArray> splitLines(const QByteArray &bytes);

// The first character Windows-1251 has no code for, named whole even beyond
// 16 bits; empty when it has a code for every one.
QString firstUnencodable(const QString &text);

} // namespace checker
