// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/filenames.h"
#include "storage/filestatus.h"

#include <QString>
#include <QStringList>

namespace storage
{

// users.dat: one name a record. It is read from the working directory, or
// from the folder given, and written so too.

// User list. A missing file is an empty list.
struct UserList
{
    QStringList names;
    FileStatus status = FileStatus::Ok;
    // A missing list reads as an empty one (a first start); the report tells them apart.
    bool found = true;
};
UserList readUserList(const QString &folder = {});
FileStatus appendUser(const QString &name, const QString &folder = {});
FileStatus writeUserList(const QStringList &names, const QString &folder = {});

} // namespace storage
