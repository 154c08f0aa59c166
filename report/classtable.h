// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/classfolder.h"
#include "storage/scorefile.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The class at a glance: every learner of users.dat against every topic of
// test.dat, read from the class folder as the topic window reads them.
namespace report
{

enum class CellState
{
    NotTaken, // score 0 and time 0, as a new user's file holds
    Taken,
    NoRecord, // the score file ends before this topic's record: added since the learner's last save, not yet taken
    Damaged,  // this record's numbers do not fit their widths
};

struct Cell
{
    CellState state = CellState::NotTaken;
    qint16 score = 0;
    qint32 time = 0;
    friend bool operator==(const Cell &, const Cell &) = default;
};

enum class FileProblem
{
    None,
    Missing,      // no score file: the topic window shows 0 0 everywhere
    NotPlainName, // the name cannot name its own score file (as the topic window finds); it is never opened
    Unreadable,
};

struct Learner
{
    QString name;
    QList<Cell> cells; // one per topic, in the order of test.dat
    FileProblem problem = FileProblem::None;
    int shortBy = 0; // records missing at the end of the score file
    int damaged = 0; // records whose numbers do not fit
    // Over the topics taken.
    qint64 totalScore = 0;
    qint64 totalTime = 0;
    int taken = 0;
};

struct Topic
{
    QString code; // the first four characters of the line, which name its word file
    QString title;
};

struct ClassTable
{
    QList<Topic> topics;
    QList<Learner> learners;
};

// How the class did one topic: the learners who took it and their scores' sum.
struct TopicTotal
{
    int done = 0;
    qint64 totalScore = 0;
};
QList<TopicTotal> topicTotals(const ClassTable &table);

// Learners in the order of a Russian class list: by name as a Russian reader
// sorts (ё beside е, case aside, Ученик2 before Ученик10).
void sortByName(QList<Learner> &learners);

enum class ReadProblem
{
    None,
    NoUserList,
    UnreadableUserList,
    NoTopicList,
    UnreadableTopicList,
    TooManyTopics,
};

struct ClassRead
{
    ClassTable table;
    ReadProblem problem = ReadProblem::None;
};

Topic topicOf(const QString &line);

// One learner's row from what the score file reader gave.
Learner learnerOf(const QString &name, const storage::ScoreFile &file);

// Reads users.dat, test.dat and every score file of folder, the learners
// sorted by name. Nothing is written.
ClassRead readClass(const QString &folder);

// What the teacher is told about a learner's score file; empty when all is well.
QString fileNote(const Learner &learner);

// The folder the launcher starts the trainer in, where a class is looked for
// unless another is named: the class folder the machine's setting names for
// the account's groups, else the learner's own. The setting has no problem.
QString defaultClassFolder(const storage::ClassSettings &settings);

// Whether writing file would put it into folder, where a report must never
// write; a link counts where it leads.
bool insideFolder(const QString &file, const QString &folder);

// What a report is headed by: the class's name and the day, not a path.
QString classHeading(const QString &className, const QDate &date);

} // namespace report
