// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/folderlock.h"
#include "storage/installedrecord.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace storage
{

// Something about one file of the folder the learner or the teacher must hear.
struct UpdateNote
{
    enum class Kind
    {
        Edited,        // a word file or topic list not the one installed: kept
        Unreadable,    // a file that could not be read (or is no plain file): kept
        TopicHeldBack, // a shipped topic whose word file is not in place: not added yet
    };
    Kind kind;
    QString fileName; // in the folder
    QString shipped;  // the new version's path
};

struct FolderUpdate
{
    QList<UpdateNote> notes;
    // False when something could not be written or the lock was not had: the
    // folder holds whole files still, and the next start finishes the work.
    bool done = true;
    // How the folder's lock came out: one not had, nothing is written.
    FolderLock::Outcome lock = FolderLock::Outcome::Locked;
};

// Brings the shipped topics of `content` up to date in `folder` as a package
// treats its configuration files. A word file is replaced only when it is the
// one installed before (its checksum is recorded in the folder, or listed in
// `earlierList`, "CHECKSUM  NAME" lines of earlier shipped versions); the topic
// list only grows at its end, by the shipped lines whose codes it lacks, once
// their word files are in place. The user list and score files are never touched.
FolderUpdate updateFolder(const QString &folder, const QString &content, const QString &earlierList);
} // namespace storage
