// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/classfolder.h"

#include <QString>

namespace tools
{

// What the teacher's programs say of a class setting FILENAME that cannot be
// used, in the language of the messages; empty for SettingsProblem::None.
QString classSettingsRefusal(const storage::ClassSettings &settings, const QString &fileName);

} // namespace tools
