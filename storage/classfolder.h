// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace storage
{

// Where an administrator names, once for every learner of a machine, the class
// folder on the school's file server.
inline constexpr char16_t SystemSettingsFile[] = u"/etc/bukvoplet.conf";

// The folder a settings text names on its line "folder=DIR" (the last such
// line; "#" begins a comment line), or nothing when it names none.
QString classFolderSetting(const QByteArray &settings);

// Why a class folder cannot be worked in. The program never makes a class
// folder: one that is not there is a share not mounted, a name mistyped.
enum class FolderProblem
{
    None,
    Missing,
    NotAFolder,
    Unreadable,  // its names or files cannot be read
    NotWritable, // no file can be made or changed in it
};
FolderProblem checkClassFolder(const QString &folder);

} // namespace storage
