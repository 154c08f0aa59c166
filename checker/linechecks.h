// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checker/problem.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace checker
{

// What is wrong with a topic line whose entry, with a two-digit score and a
// three-digit time, would not show whole in the trainer's topic list; empty
// when it fits. Needs a QGuiApplication.
QString topicListOverflow(const QString &topicLine);

// How many more letters the title of a topic line has room for in the
// trainer's topic list (with a two-digit score and a three-digit time);
// negative: how many too many. Needs a QGuiApplication.
int titleRoom(const QString &topicLine);

// A character as a message names it: "'ō' (U+014D)", a control character by its number alone.
QString characterName(char32_t c);

// True when the bytes hold more than ASCII and all of it is valid UTF-8.
bool looksLikeUtf8(const QByteArray &bytes);

// What is wrong with a word's letters, leaving the gap aside; empty when nothing.
QString letterProblem(const QString &text, const QString &shown);

bool isBlankLine(const QByteArray &bytes);

// Hands one file's problems, in line order, to the report, and counts its
// records: a record fails when a problem sits on its line.
void tally(Report &report, QList<Problem> problems, int records);

struct Line
{
    int number = 0;
    QByteArray bytes; // without its line end
};

// Splits a file into lines the way the record reader ends them (CR LF, lone
// CR, lone LF), and notes every line end and byte the content must not have.
class FileCheck
{
public:
    FileCheck(const QString &name, Report &report)
        : m_name(name)
        , m_report(report)
    {}

    void problem(int line, const QString &what) { m_problems.append({m_name, line, what}); }
    // Says of the last problem what would settle it.
    void advise(const QString &advice) { m_problems.last().advice = advice; }
    void doubt(Doubt doubt, const QStringList &entries, const QString &advice, const QString &allowList)
    {
        m_problems.last().doubt = doubt;
        m_problems.last().entries = entries;
        m_problems.last().allowList = allowList;
        advise(advice);
    }

    QList<Line> split(const QByteArray &bytes);

    void finish(int lineCount) { tally(m_report, m_problems, lineCount); }

    bool hasProblemOn(int line) const
    {
        return std::any_of(m_problems.cbegin(), m_problems.cend(), [line](const Problem &p) { return p.line == line; });
    }
    bool hasProblems() const { return !m_problems.isEmpty(); }
    bool hasBadBytes(int line) const { return m_badBytes.contains(line); }
    const QList<Problem> &problems() const { return m_problems; }

private:
    void checkBytes(const Line &line);

    QString m_name;
    Report &m_report;
    QList<Problem> m_problems;
    QSet<int> m_badBytes;
};

} // namespace checker
