// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/wordfile.h"

#include <QList>
#include <QString>

#include <optional>

namespace storage
{

// The teacher's changes of a topic, each one read-modify-write under the
// folder's lock. The file must still hold what the teacher was shown; every
// other record and line keeps its bytes.
enum class TopicChange
{
    Done,
    Busy,          // the lock stayed taken by another machine: nothing written
    Unreadable,    // the file is missing or cannot be read: nothing written
    Changed,       // it no longer holds what the teacher was shown: nothing written
    NotWritten,    // the disk refused: the file is as it was
    LockTakenOver, // this machine stopped so long that another took its lock over: nothing written
    LockNotAFile,  // something that is no plain file stands at the lock's name: nothing written
};

// Replaces the record at `index` of the word file by `replacement`, or takes it
// out where there is none; `index` equal to the number of records adds it
// after the last one. `shown`: the records the change was made on.
TopicChange changeWordRecord(const QString &folder, const QString &wordFileName, const QList<WordRecord> &shown,
                             int index, const std::optional<QString> &replacement);

// Puts `line` in place of the topic list's line at `index`, which must still be `shown`.
TopicChange changeTopicLine(const QString &folder, int index, const QString &shown, const QString &line);

} // namespace storage
