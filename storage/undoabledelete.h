// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/filestatus.h"

#include <QDateTime>
#include <QString>

namespace storage
{

// Deletes one pupil's score file so that the deletion can be taken back: the
// file is renamed aside at once, which needs no room on the disk, and moved
// into the deleted pupils' folder by commit(), never destroyed. Without
// commit() it is put back under its name.
class UndoableDelete
{
public:
    explicit UndoableDelete(const QString &fileName);
    ~UndoableDelete();
    UndoableDelete(const UndoableDelete &) = delete;
    UndoableDelete &operator=(const UndoableDelete &) = delete;

    // Ok when the name is free now (a file that was not there is no error).
    FileStatus status() const { return m_status; }
    // The file's name with the deleted pupils, the pupil's name taken from the
    // file's and `now` naming it; empty when it stays aside (the share lost).
    QString commit(const QDateTime &now = QDateTime::currentDateTime());

    // Puts back a file a deletion cut short (the program killed before its
    // end) left aside, when nothing has taken its name since. True when it did.
    static bool putBack(const QString &fileName);
    // Where the file waits aside, beside it.
    static QString asideName(const QString &fileName);

private:
    // Keeps the file aside of fileName with the deleted pupils: its name there, or empty.
    static QString keepAside(const QString &aside, const QString &fileName, const QDateTime &now);

    QString m_fileName;
    QString m_aside; // empty when nothing was renamed
    FileStatus m_status = FileStatus::Ok;
};

} // namespace storage
