// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/filenames.h"

#include <QString>

#include <functional>

class QWidget;

namespace notice
{

// How a message reaches the learner: a message box over the window that met
// the problem. Tests put a collector in its place, so nothing waits for a click.
using Notice = std::function<void(QWidget *window, const QString &text)>;

void tell(QWidget *window, const QString &text);
// An empty notice brings the message box back.
void setReceiver(Notice notice);

// Why a change of the shared folder was not made: another machine held it too long.
QString busyFolder();
// Why nothing could be done in the folder: it is not there (its share lost).
QString folderGone();
// Why it was not made: this machine stopped so long in the middle of it that another went on meanwhile.
QString lockTakenOver();
// Why no change of the shared folder can be made: something no plain file stands at its lock's name.
QString brokenLock();
// The same, told to the teacher, who can have it mended.
QString brokenLockForTeacher();

// Why a name was refused, for the learner; empty for NameProblem::None.
QString refusalText(storage::NameProblem problem);

} // namespace notice
