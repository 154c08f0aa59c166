// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace checker
{

// Why a record is refused when a teacher's word may settle it: the dictionary
// lacks the word, or espeak-ng's stress may not be the one meant. A plain
// fault (a second choice that makes a word, a gap off the rule) is no doubt.
enum class Doubt
{
    None,
    Dictionary,
    Stress,
};

// One thing wrong with the content. Line 0 stands for the file as a whole.
struct Problem
{
    Problem() = default;
    Problem(const QString &file, int line, const QString &what, const QString &word = QString())
        : file(file)
        , line(line)
        , what(what)
        , word(word)
    {}

    QString file; // name inside the checked folder
    int line = 0;
    QString what;
    QString word;   // the record's word as written, when the problem is a record's
    QString advice; // what to do about it, when more can be said than the problem itself
    Doubt doubt = Doubt::None;
    QStringList entries; // allow-list entries any one of which settles a doubt
    QString allowList;   // the path of the allow-list an entry settling it goes into
};

// Every line of the topic list and of the word files is one record; a record
// fails when any problem sits on its line.
struct Report
{
    QList<Problem> problems;
    int passed = 0;
    int failed = 0;
    bool ok() const { return problems.isEmpty(); }
};

} // namespace checker
