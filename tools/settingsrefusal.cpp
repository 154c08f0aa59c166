// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/settingsrefusal.h"

#include <QCoreApplication>

namespace tools
{

// Picks one whole sentence for each kind of problem, so that a translator can order the words
// freely. The placeholders carry the file's name and, where a single line is at fault, its number
// and text.
QString classSettingsRefusal(const storage::ClassSettings &settings, const QString &fileName)
{
    using storage::SettingsProblem;
    switch (settings.problem) {
    case SettingsProblem::Unreadable:
    case SettingsProblem::NotAFile:
    case SettingsProblem::TooLarge:
        // These three problems concern the file as a whole, so only its name is told, with no line
        // or text.
        return QCoreApplication::translate("ClassSettings",
                                           "The class folder could not be found: the computer's setting %1 cannot "
                                           "be read. Tell the teacher or the administrator.")
            .arg(fileName);
    case SettingsProblem::NoValue:
        // The number fills %1 first; then one call with two arguments fills %2 and %3 together. A
        // setting whose text itself holds "%2" is thus shown as written, where chained calls could
        // put something into it.
        return QCoreApplication::translate("ClassSettings",
                                           "The class folder could not be found: line %1 of the setting %2 "
                                           "(\"%3\") names no folder. Tell the teacher or the administrator.")
            .arg(settings.line)
            .arg(fileName, settings.text);
    case SettingsProblem::RelativePath:
        return QCoreApplication::translate("ClassSettings",
                                           "The class folder could not be found: in line %1 of the setting %2 the "
                                           "folder \"%3\" is not given from the root (it does not begin with "
                                           "\"/\"). Tell the teacher or the administrator.")
            .arg(settings.line)
            .arg(fileName, settings.text);
    case SettingsProblem::NotUnderstood:
        return QCoreApplication::translate("ClassSettings",
                                           "The class folder could not be found: line %1 of the setting %2 is not "
                                           "understood: \"%3\". Tell the teacher or the administrator.")
            .arg(settings.line)
            .arg(fileName, settings.text);
    // No problem means no message: control leaves the switch for the empty string below. Without a
    // default label, a compiler can warn of a SettingsProblem that has no case here.
    case SettingsProblem::None:
        break;
    }
    return {};
}

} // namespace tools
