// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checker/problem.h"
#include "checker/wordlist.h"
#include "storage/allowlist.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace checker
{

class Dictionary;
class Stress;

// A word list written in any editor, to become a topic of a folder.
struct ImportRequest
{
    QString file;   // "к(о)рова" or "word,group,button" per line, UTF-8 or Windows-1251, any line ends
    QString title;  // shown after the code in the topic list
    QString rule;   // the rule it drills, by its code or its Russian name; empty: none
    QString code;   // empty: the next free four-digit code
    QString folder; // holds test.dat
    QHash<int, qint16> groups; // line -> the group the teacher chose where the letters leave a choice
    bool dryRun = false;       // check and show the lines, write nothing
};

struct ImportResult
{
    QList<Problem> findings; // in the order of the lines; a file's own are line 0
    QStringList refusals;    // each finding as "line N: what is wrong", or what else stands in the way
    QString code;
    int words = 0;
    int topicLine = 0; // of test.dat, from 1
    QList<ImportLine> lines;
    bool unknownRule = false; // the rule asked for is none of those declared
    bool ok() const { return findings.isEmpty(); }
};

// What is wrong with a topic's title (already trimmed), as an import refuses
// it; empty when it may stand after the code in the topic list.
QString titleProblem(const QString &title);

// A finding as the command line prints it; a doubt with the entry that settles it.
QString refusalLine(const Problem &finding);

// Appends "ENTRY  # REASON" to folder's own allow-list, which the import reads
// after the shipped one; the file is written whole or not at all.
bool allowInClass(const QString &folder, const QString &entry, const QString &reason, QString *error);

// An entry of a folder's own allow-list, as written, with its reason.
using AllowEntry = storage::AllowEntry;
// The entries of folder's allow-list, in its order; none when it has none.
QList<AllowEntry> classAllowList(const QString &folder);
// Takes every line of the entry out of folder's allow-list, under the
// folder's lock, leaving the rest byte for byte.
bool takeBackFromClass(const QString &folder, const QString &entry, QString *error);

// Checks the list as a shipped word file is checked and, only when all
// passes, writes folder/CODE.dat and adds the line "CODE TITLE" at the end of
// folder/test.dat; a refused import writes nothing. The rules (and their
// allow-list) are the folder's own rules.txt when it has one, which then
// gains the topic's declaration too; otherwise those of shippedFolder.
ImportResult importTopic(const ImportRequest &request, const QString &shippedFolder, const Dictionary &dictionary,
                         const Stress &stress);

} // namespace checker
