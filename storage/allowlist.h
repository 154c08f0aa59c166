// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/textfile.h"

#include <QList>
#include <QString>

namespace storage
{

// allow-list.txt, the words a folder's teacher accepts: UTF-8, one
// "ENTRY  # REASON" a line; blank lines and lines that begin with "#" are
// none. The checker gives the entries their meaning.
inline constexpr char16_t AllowListFileName[] = u"allow-list.txt";

struct AllowEntry
{
    QString entry;
    QString reason; // empty when the line has no "#"
    int line = 0;   // from 1
};
struct AllowListFile
{
    TextRead status = TextRead::Read;
    QList<AllowEntry> entries; // in the order of the file
};
// The entries of the list at that path; none when it is missing or unreadable.
AllowListFile readAllowList(const QString &fileName);

// A change of a folder's own list, read again and written whole under the
// folder's lock: a colleague on another machine may be changing it meanwhile.
enum class AllowListChange
{
    Done,
    Busy,          // the lock stayed taken by another machine: nothing written
    LockNotAFile,  // something that is no plain file stands at the lock's name: nothing written
    NotLockable,   // the folder takes no lock file: nothing written
    Unreadable,    // the list is there but cannot be read: nothing written
    LockTakenOver, // this machine stopped so long that another took its lock over: nothing written
    NotWritten,    // the disk refused: the list is as it was
};
// Adds "ENTRY  # REASON" at the end of the folder's list, made where it has none.
AllowListChange addAllowEntry(const QString &folder, const QString &entry, const QString &reason);
// Takes out every line of the entry, leaving every other line byte for byte.
AllowListChange takeBackAllowEntry(const QString &folder, const QString &entry);

} // namespace storage
