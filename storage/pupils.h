// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/filenames.h"
#include "storage/folderlock.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

namespace storage
{

// The teacher's changes of a class's pupils, each one read-modify-write under
// the folder's lock, like the trainer's own: users.dat and the score files
// are read again under it, and what another machine wrote meanwhile is kept.

// Where a deleted pupil's score file is kept, never destroyed, as
// "<yyyyMMdd-HHmmss> <name>.dat" (the local time of the deletion; "-2", "-3"
// after the time where that name is taken). Nothing reads it as users or topics.
inline constexpr char16_t DeletedPupilsFolderName[] = u"deleted-pupils";

// Each change has its own outcomes, so that a switch over one names every
// case that can come and no other.
enum class RenameOutcome
{
    Done,
    Busy,                // the lock stayed taken by another machine: nothing written
    ListUnreadable,      // users.dat there but unreadable: nothing written
    TopicListUnreadable, // no test.dat, or one that cannot be read: the naming rule needs it
    NotListed,           // the pupil is no longer in users.dat (another machine deleted him)
    NameRefused,         // see `problem`
    NameTaken,           // by another pupil in any letter case, or by a file of the folder
    FileNotMoved,        // the score file could not be renamed: nothing changed
    ListNotWritten,      // users.dat could not be written: the score file is back where it was
    LockTakenOver,       // this machine stopped so long that another took its lock over: undone, nothing more written
    LockNotAFile,        // something that is no plain file stands at a lock's name: nothing written
};

enum class DeleteOutcome
{
    Done,
    Busy,                // the lock stayed taken by another machine: nothing written
    ListUnreadable,      // users.dat there but unreadable: nothing written
    TopicListUnreadable, // no test.dat, or one that cannot be read: the naming rule needs it
    NotListed,           // the pupil is no longer in users.dat (another machine deleted him)
    FileNotMoved,        // the score file could not be renamed: nothing changed
    ListNotWritten,      // users.dat could not be written: the score file is back where it was
    LockTakenOver,       // this machine stopped so long that another took its lock over: undone, nothing more written
    LockNotAFile,        // something that is no plain file stands at a lock's name: nothing written
};

enum class RestoreOutcome
{
    Done,
    Busy,                // the lock stayed taken by another machine: nothing written
    ListUnreadable,      // users.dat there but unreadable: nothing written
    TopicListUnreadable, // no test.dat, or one that cannot be read: the naming rule needs it
    DeletedGone,         // the deleted pupil's file is no longer there (restored on another machine)
    NameRefused,         // see `problem`
    NameTaken,           // by another pupil in any letter case, or by a file of the folder
    FileNotMoved,        // the score file could not be renamed: nothing changed
    ListNotWritten,      // users.dat could not be written: the score file is back where it was
    LockTakenOver,       // this machine stopped so long that another took its lock over: undone, nothing more written
    LockNotAFile,        // something that is no plain file stands at a lock's name: nothing written
};

template <typename Outcome> struct PupilChange
{
    Outcome outcome = Outcome::Done;
    NameProblem problem = NameProblem::None;
    std::optional<QStringList> names; // users.dat after the change, when it could be read
    QString keptAs;                   // a deletion: the file's name in DeletedPupilsFolderName
};
using PupilRenaming = PupilChange<RenameOutcome>;
using PupilDeletion = PupilChange<DeleteOutcome>;
using PupilRestoring = PupilChange<RestoreOutcome>;

// The own locks of the pupils whose score files a change renames or rewrites,
// taken after the folder's lock and held to the change's end: a save from a
// window still open elsewhere writes the file under its pupil's lock alone.
// Two names of one file in other letters share one lock. Files of `folder`
// (empty: the working directory).
class PupilLocks
{
public:
    PupilLocks(const QString &folder, const QStringList &scoreFiles);
    // Locked, or why the first lock that could not be had was not.
    FolderLock::Outcome outcome() const { return m_outcome; }
    bool isLocked() const { return m_outcome == FolderLock::Outcome::Locked; }
    // Every one of them still this change's (checked before each write).
    bool stillHeld() const;
    // The lock of that one score file (one of those locked) still this change's.
    bool stillHeld(const QString &scoreFile) const;

private:
    QString m_folder;
    QStringList m_lockFiles;
    std::deque<FolderLock> m_locks;
    FolderLock::Outcome m_outcome = FolderLock::Outcome::Locked;
};

// Renames the pupil in users.dat (in his place in the list) and his score file with him.
PupilRenaming renamePupil(const QString &folder, const QString &name, const QString &newName);
// Takes the pupil out of users.dat and moves his score file, byte for byte, into
// DeletedPupilsFolderName; `now` names it there.
PupilDeletion deletePupil(const QString &folder, const QString &name,
                          const QDateTime &now = QDateTime::currentDateTime());

struct DeletedPupil
{
    QString fileName; // in DeletedPupilsFolderName
    QString name;     // everything after the first blank, up to the final ".dat"
    QDateTime deleted;
};
// The deleted pupils of the folder, the latest deletion first.
QList<DeletedPupil> deletedPupils(const QString &folder);
// The name a deletion at `when` keeps the file under; `attempt` 1 is the plain one.
// A name too long for a file name with the time in front is shortened by
// whole letters: the file is kept all the same.
QString deletedFileName(const QString &name, const QDateTime &when, int attempt = 1);

// Puts a deleted pupil back: his file renamed, byte for byte, to `asName`'s
// score file and `asName` appended to users.dat.
PupilRestoring restorePupil(const QString &folder, const QString &fileName, const QString &asName);

// Makes DeletedPupilsFolderName in the folder when it is missing, with the
// folder's group, group write and setgid where the folder is shared so.
bool makeDeletedPupilsFolder(const QString &folder);

// Moves one score file of the folder into DeletedPupilsFolderName under a free
// name for `now`; that name, or empty when it could not be moved.
QString keepDeleted(const QString &folder, const QString &fileName, const QString &name, const QDateTime &now);

// Settles a deletion of the pupil that was cut short (the program killed, the
// share lost) and left his score file aside: with the pupil listed in
// users.dat it is put back under his name, else it is kept with the deleted
// pupils, where the deletion would have put it. Where a score file of his has
// been made since, the one aside is kept with the deleted pupils too. Called
// under the folder's lock, before anything is written for the pupil.
void settleCutShortDeletion(const QString &folder, const QString &name, bool listed);

} // namespace storage
