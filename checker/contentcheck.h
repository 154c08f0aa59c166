// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checker/problem.h"
#include "checker/wordlist.h"

#include <QList>
#include <QString>

namespace checker
{

class Dictionary;
class Stress;
struct Rule;

// Checks folder/test.dat, the word file of each topic line, and the checker's
// own folder/allow-list.txt and folder/rules.txt. The words of shippedFolder's
// allow-list (when it is another folder) are allowed too, as for an import.
Report checkFolder(const QString &folder, const Dictionary &dictionary, const Stress &stress,
                   const QString &shippedFolder = QString());

// Checks a word list that is to become a topic as the records of a word file
// are checked, with allowFolder's allow-list and then classFolder's (when it
// is another folder); with no rule, the dictionary checks alone. Its own
// problems name no file; an allow-list's name it.
QList<Problem> checkWordList(const QList<NumberedRecord> &records, const Rule *rule, const QString &allowFolder,
                             const QString &classFolder, const Dictionary &dictionary, const Stress &stress);

// A word as the teacher's window shows it: the vowel an acute marks as a
// capital (осЕнины), since the face draws no combining accent.
QString shownStress(const QString &text);

// "file:line: what is wrong"
QString problemLine(const Problem &problem);
// "N passed, N failed"
QString summaryLine(const Report &report);

} // namespace checker
