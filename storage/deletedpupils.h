// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/sharedchanges.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace storage
{

// A deleted pupil's score file is never destroyed: it is moved, under the
// folder's lock, into this subfolder of the class folder (or the learner's
// folder) as "<yyyyMMdd-HHmmss> <name>.dat", the local time of the deletion
// (a "-2", "-3", … after the time when that name is taken). Its name holds no
// ".dat", so nothing reads it as a user's score file or a topic's word file.
inline constexpr char16_t DeletedPupilsFolderName[] = u"deleted-pupils";

struct DeletedPupil
{
    QString name;      // the pupil's name: everything after the first blank, up to the final ".dat"
    QDateTime deleted; // local time of the deletion
    QString fileName;  // the file, in the folder's deleted-pupils/
};
// The deleted pupils of a folder (empty: the working directory), oldest first.
// A file there named otherwise, a link or anything but a plain file is left out.
QList<DeletedPupil> listDeletedPupils(const QString &folder = {});

// The name a score file `scoreFile` ("<name>.dat") takes in deleted-pupils/
// when deleted at `when`, with its number when that name is taken (1: none).
// A name too long for a file name with the time in front is shortened by
// whole letters: the file is kept all the same.
QString deletedFileName(const QString &scoreFile, const QDateTime &when, int number = 1);

// Moves `file` of a folder into that folder's deleted-pupils/ (made on demand,
// shared as every file the program makes there) under the name deletedFileName()
// gives for `scoreFile` now. Called under the folder's lock. On failure the
// file stays where it was.
FileStatus moveToDeletedPupils(const QString &file, const QString &scoreFile);

// Settles a deletion or a restoring of the pupil that was cut short (the
// program killed, the share lost) and left his score file aside: with the
// pupil listed in users.dat it is put back under his name, else it goes into
// deleted-pupils/, where the deletion would have put it. Where a score file
// of his has been made since, the one aside goes into deleted-pupils/ too.
// Called under the folder's lock, before anything is written for the pupil.
void settleCutShortDeletion(const QString &folder, const QString &name, bool listed);

// Gives a deleted pupil back to the folder (empty: the working directory),
// under `name` (his own or another): under the folder's lock, the file is
// renamed to "<name>.dat", byte for byte, and the name appended to users.dat.
// NameRefused (see `problem`) for a name that could not be a user's, NameTaken
// for one listed already in any letter case or whose score file is there,
// DeletedPupilGone when the file is no longer in deleted-pupils/ (restored
// meanwhile by another machine). On ListNotWritten the file is back in
// deleted-pupils/.
UserChange restoreDeletedPupil(const QString &folder, const QString &deletedFile, const QString &name);

} // namespace storage
