// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/wordfile.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace checker
{

class Dictionary;

// The most records, in percent, that the letter just before the gap may give
// the answer of in a topic with a rule.
inline constexpr int CueShareLimit = 90;
// The most records, in percent, in which every wrong choice may make letters
// no Russian word has, so that the right one is the only one a pupil can say.
inline constexpr int UnsayableShareLimit = 50;

// What makes a topic with a rule no real decision, one text per reason: the
// letter just before the gap gives the answer (a pupil who has seen the other
// records and answers by that letter alone is right in more than
// CueShareLimit percent of them), or the wrong choices of most records are
// not pronounceable Russian. Records with no single gap or an unreadable
// group or button count for neither. Empty when the decision is real. The
// cue is no fault where the school rule itself goes by that letter.
QStringList decisionProblems(const QList<storage::WordRecord> &records, const Dictionary &dictionary,
                             bool byLetterBefore = false);

// The cue alone, for the tests: how many records the letter before the gap
// answers, of how many counted.
struct CueShare
{
    int answered = 0;
    int counted = 0;
};
CueShare letterBeforeGapCue(const QList<storage::WordRecord> &records);

// The letters around the gap once it holds a choice (the letter before, the
// choice, the letter after), when no word of the dictionary holds them; empty
// when some word does or there is nothing to judge.
QString unsayableSequence(const QString &word, const QString &inserted, const Dictionary &dictionary);

} // namespace checker
