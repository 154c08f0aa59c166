// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace storage
{

// The folder the program works in is its working directory, entered once at
// start by its path. On a share that went away the working directory dies with
// the mount, and one mounted again is another folder at the same path: the
// program reaches it again by that path, without a restart.

// Enters the folder and keeps its path. False when it cannot be entered.
// An empty path forgets the folder kept: the working directory is then taken
// as it is, as it is where no folder was entered.
bool enterWorkingFolder(const QString &folder);
// The folder entered, absolute; empty when none was.
QString workingFolder();
// True when the working directory answers, after entering the folder again by
// its path where it no longer does; false while the folder is not there (the
// share not mounted again yet, or mounted without the folder's topic list).
// Without a folder entered, the working directory is taken as it is.
bool reachWorkingFolder();

} // namespace storage
