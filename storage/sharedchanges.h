// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/filenames.h"
#include "storage/scorefile.h"

#include <functional>

namespace storage
{

// The changes of the shared files, each one locked read-modify-write of the
// working directory (users.dat under the folder's lock, a score file under its
// pupil's lock as well, a save under its pupil's lock alone): the file is read again under the lock and only the one
// change is made to what it holds now, so that what another machine wrote
// meanwhile is kept. The caller tells the learner after the lock is let go.
// A folder that takes no lock file (read-only, or a full disk) takes no
// change either: the outcome is the change's own write failure.

// Each change has its own outcomes, so that a switch over one names every
// case that can come and no other.
enum class AddUserOutcome
{
    Done,
    Busy,                // the lock stayed taken by another machine: nothing written
    ListUnreadable,      // users.dat there but unreadable: nothing written
    TopicListMissing,    // no test.dat
    TopicListTooLong,    // more lines than a 16-bit count holds
    TopicListUnreadable, // test.dat there but unreadable
    NameRefused,         // see `problem`
    NameTaken,           // in any letter case, also just added by another machine
    ListNotWritten,      // users.dat left as it was
    ScoreFileNotWritten, // the user's score file could not be made: the name taken out again
    ScoreFileLeftOut,    // neither: the name is listed without its score file
    LockTakenOver,       // this machine stopped so long that another took its lock over: nothing more written
    LockNotAFile,        // something that is no plain file stands at the lock's name: nothing written
    FolderGone,          // the folder is not there (the share lost): nothing written
};

struct UserAddition
{
    AddUserOutcome outcome = AddUserOutcome::Done;
    NameProblem problem = NameProblem::None;
    // users.dat as it is after the change, when it could be read.
    std::optional<QStringList> names;
    int topicCount = 0; // records of a new score file
};

enum class RemoveUserOutcome
{
    Done,                // also when the name was no longer listed: nothing written
    Busy,                // the lock stayed taken by another machine: nothing written
    ListUnreadable,      // users.dat there but unreadable: nothing written
    ListNotWritten,      // users.dat left as it was, the score file with it
    ScoreFileNotRemoved, // the user stays, with the score file
    LockTakenOver,       // this machine stopped so long that another took its lock over: nothing more written
    LockNotAFile,        // something that is no plain file stands at the lock's name: nothing written
    FolderGone,          // the folder is not there (the share lost): nothing written
};

struct UserRemoval
{
    RemoveUserOutcome outcome = RemoveUserOutcome::Done;
    // users.dat as it is after the change, when it could be read.
    std::optional<QStringList> names;
};

// Appends the name to users.dat and makes its score file, one zero record per topic.
UserAddition addUser(const QString &name);
// Removes one entry of that name from users.dat, and moves the user's score
// file into the deleted pupils' folder (see pupils.h). `listed`: the list the
// caller shows, whose entry `row` was chosen; when users.dat still holds that
// list, just that entry goes, else the first of the name. A name no longer
// listed is no error: nothing is written.
UserRemoval removeUser(const QString &name, const QStringList &listed = {}, int row = -1);

// Puts back the score file of every user users.dat lists whose deletion was
// cut short (the program killed before its end, the share lost) and left it
// aside. Read under the lock: aside may also be the file of a deletion another
// machine is making this moment, whose user users.dat no longer lists once it
// can be read. When the lock is not had, nothing is put back; the next start
// does it, or the next save for that user.
void putBackCutShortDeletions();
// The same for one user, before his scores are read; the lock is taken only
// where his score file is aside.
void putBackCutShortDeletion(const QString &user);

enum class SaveScoreOutcome
{
    Done,
    Busy,                // the lock stayed taken by another machine: nothing written
    ListUnreadable,      // users.dat there but unreadable: nothing written
    TopicListMissing,    // no test.dat
    TopicListTooLong,    // more lines than a 16-bit count holds
    TopicListUnreadable, // test.dat there but unreadable
    TopicGone,           // the topic list no longer has the chosen topic
    NameRefused,         // the user's name cannot name a score file
    UserGone,            // users.dat no longer lists the user (deleted on another machine): nothing written
    ScoreFileUnreadable, // there but unreadable: left as it was
    ScoreFileNotSaved,   // the score file could not be written: it holds what it held
    LockTakenOver,       // this machine stopped so long that another took its lock over: nothing more written
    LockNotAFile,        // something that is no plain file stands at the lock's name: nothing written
    FolderGone,          // the folder is not there (the share lost): nothing written
};

struct ScoreChange
{
    SaveScoreOutcome outcome = SaveScoreOutcome::Done;
    int topicCount = 0; // of test.dat as read under the lock
};
// Re-reads test.dat, users.dat and the user's score file, hands every record to `change`
// (records that could not be read as 0 0) and writes the file back, the
// record at topicIndex as `change` left it, every other one as the file held
// it a moment ago (an unreadable one in its own text). A user users.dat no
// longer lists is UserGone, with nothing written; a deletion of the user cut
// short is settled first, so that the save goes into the file that holds his
// results.
ScoreChange changeScoreRecord(const QString &user, int topicIndex,
                              const std::function<void(QList<ScoreRecord> &records)> &change);

} // namespace storage
