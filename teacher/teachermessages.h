// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/classtable.h"
#include "storage/newyear.h"
#include "storage/pupils.h"
#include "storage/topicfiles.h"

#include <QString>

// What the teacher's window tells the teacher, each text once: why a change
// of the class folder was not made, and what stands in the way of reading it.
namespace teacher::messages
{

// Why a change of the class folder was not made: another machine held it too long.
QString busyFolder();
// This machine stopped so long in the middle of it that another went on meanwhile.
QString lockTakenOver();
// Something no plain file stands at its lock's name, which only an administrator can mend.
QString brokenLock();

// Why a pupil's name was refused; empty for NameProblem::None.
QString nameRefusal(storage::NameProblem problem);

QString userListUnreadable();
QString topicListUnreadable();
// The same, of the folder just named.
QString topicsUnreadable();

// Why the class report cannot be shown; empty for ReadProblem::None.
QString reportReadProblem(report::ReadProblem problem);
// Why the pupils' page shows no topics done, or no pupils; empty for ReadProblem::None.
QString pupilsReadProblem(report::ReadProblem problem);

// Why renaming, deleting or restoring a pupil did not change the class: which
// change, then why. Empty when the change was made.
QString renameRefusal(const storage::PupilRenaming &change);
QString deleteRefusal(const storage::PupilDeletion &change);
QString restoreRefusal(const storage::PupilRestoring &change);
// Why a word or a topic's title was not written; empty when it was.
QString topicChangeRefusal(storage::TopicChange change);
// Why the new year did not come about whole; empty when it did. `newName`: the name asked for.
QString newYearRefusal(const storage::NewYear &year, const QString &newName);
// The class folder was renamed with the new year.
QString classRenamed(const QString &folder);

// A report written, or why not.
QString reportSaved(const QString &path);
QString reportNotSaved(const QString &path, const QString &error);

} // namespace teacher::messages
