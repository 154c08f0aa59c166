// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/classfolder.h"
#include "storage/filenames.h"
#include "storage/filestatus.h"
#include "storage/sharedchanges.h"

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

// Why the program cannot start in the class folder, said in a window: the
// learner started it from the menu and has no terminal. Empty for FolderProblem::None.
QString classFolderRefusal(storage::FolderProblem problem, const QString &folder);

// Why the class folder cannot be found: the computer's class setting FILENAME
// cannot be used. Empty for SettingsProblem::None.
QString classSettingsRefusal(const storage::ClassSettings &settings, const QString &fileName);

// Why a name was refused, for the learner; empty for NameProblem::None.
QString refusalText(storage::NameProblem problem);

// Why the topic window has no topics to show; empty for FileStatus::Ok.
QString topicListRefusal(storage::FileStatus status);
// A score file there that cannot be read: its results show as none.
QString scoreFileUnreadable(const QString &fileName);
// users.dat there that cannot be read: no user to choose.
QString userListUnreadable();

// Why "Добавить", "Удалить" and "ОК" did not change the folder; empty when they did.
QString userAddRefusal(const storage::UserAddition &change);
QString userRemoveRefusal(storage::RemoveUserOutcome outcome);
QString scoreSaveRefusal(storage::SaveScoreOutcome outcome, const QString &user);

} // namespace notice
