// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checker/problem.h"
#include "storage/rulesfile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace checker
{

// The most stressed words a rule about an unstressed vowel may keep beside
// the others, so that the pupil hears the contrast.
inline constexpr int ContrastLimit = 3;

// What of a topic's rule a machine can check. Empty lists check nothing.
struct Rule
{
    QString name;
    int line = 0;
    QList<qint16> groups;
    bool unstressed = false; // the gap's vowel is not the stressed one
    bool stressed = false;   // the gap's vowel is the stressed one
    QStringList before;      // the letter just before the gap
    QStringList after;       // the letter just after the gap
    QStringList prefixes;    // the letters before the gap with the right choice end one of these
    QStringList follows;     // the letters before the gap end one of these prefixes
    QStringList roots;       // the filled-in word holds one of these around the gap
    QStringList endings;     // the letters after the gap are one of these; "" when the gap ends the word
    QStringList contrast;    // with unstressed: filled-in words whose gap is stressed on purpose, at most ContrastLimit
    bool byLetterBefore = false; // the school rule itself goes by the letter before the gap (чк, a prefix)
};

struct TopicRule
{
    QString code; // as written
    QString rule;
    int line = 0;
};

// The declarations of rules.txt. Topic codes are keyed in lower case, as the
// topic list compares them.
struct RuleSet
{
    bool present = false;
    QHash<QString, Rule> rules;
    QHash<QString, TopicRule> topics;
    QList<Problem> problems; // of the file itself, and of topics naming no rule
    int records = 0;         // lines that are neither blank nor comments

    const Rule *ruleOfTopic(const QString &code) const;
    const Rule *rule(const QString &name) const;
};

// A missing file gives a RuleSet that is not present.
RuleSet readRules(const QString &path);

// The shipped topics with their rules: installed beside the running
// program's prefix or, run from a build, the source tree's; empty when neither.
QString shippedContent();

// Each rule's name for a teacher: the title of the first topic of folder's
// test.dat that drills it, in the order of the file; a rule no topic drills
// is named by itself.
struct RuleChoice
{
    QString rule;
    QString title;
};
QList<RuleChoice> ruleChoices(const QString &folder);

// "без, воз, из" for messages.
QString listed(const QStringList &items);

} // namespace checker
