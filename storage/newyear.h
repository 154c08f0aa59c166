// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

namespace storage
{

// What a new school year empties in the class folder; the topics and the
// class's allow-list stay either way.
enum class YearClear
{
    Results, // every listed pupil's score file rewritten with a zero record per topic
    Pupils,  // users.dat emptied, every listed pupil's score file moved to the deleted pupils
};

struct NewYearRequest
{
    YearClear clear = YearClear::Results;
    QString newName; // the class folder's new name; empty: it keeps its own
    QDateTime now = QDateTime::currentDateTime();
};

enum class YearOutcome
{
    Done,
    Busy,                // the lock stayed taken by another machine: nothing written
    ListUnreadable,      // users.dat there but unreadable: nothing written
    TopicListUnreadable, // no test.dat, or one that cannot be read: nothing written
    ParentNotWritable,   // nothing can be put beside the class folder: no copy, nothing written
    NameRefused,         // the new name cannot name a folder: nothing written
    NameTaken,           // a file or folder of the new name is there beside it: nothing written
    CopyFailed,          // the copy could not be made whole: none is left, nothing else written
    ClearFailed,         // the copy is whole, but the year could not be emptied: the class is as it was
    RenameFailed,        // the year is new, but the class keeps its name
    LockTakenOver,       // this machine stopped so long that another took its lock over: the class is as it
                         // was, the copy kept where it was whole
    LockNotAFile,        // something that is no plain file stands at a lock's name: nothing written
};

struct NewYear
{
    YearOutcome outcome = YearOutcome::Done;
    QString copy;   // the whole year that ended, beside the class folder, read-only
    QString folder; // the class folder now, under its new name where it has one
};

// The name of the year's copy: the class folder's name and the day,
// "7б 2027-05-31", then "7б 2027-05-31-2" where that is taken.
QString yearCopyName(const QString &className, const QDate &day, int attempt = 1);

// Keeps the whole class folder as a dated read-only copy beside it, empties
// what the request says under the folder's lock, and renames the folder last.
NewYear startNewYear(const QString &folder, const NewYearRequest &request);

// Whether the folder can be renamed where it is: its parent takes a change.
bool mayRenameFolder(const QString &folder);

} // namespace storage
