// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/notice.h"
#include "base/platform.h"
#include "resources/icon.h"
#include "teacher/dialogs.h"
#include "teacher/teacherwindow.h"
#include "tools/commandline.h"
#include "tools/programstart.h"
#include "tools/settingsrefusal.h"
#include "tools/toolmessages.h"
#include "tools/version.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QPixmap>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace
{
// The messages of this file, one context for the translators.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Teacher)
};

const QString Name = u"bukvoplet-teacher"_qs;

QString usage()
{
    return Text::tr("usage: bukvoplet-teacher [FOLDER]");
}

QString help()
{
    return Text::tr("Opens the teacher's window, in Russian, on the class folder FOLDER, by default the one\n"
                    "chosen last or the folder the trainer keeps its files in: its topics, adding a topic\n"
                    "from a word list, and the class report.\n"
                    "\n"
                    "  --help       print this help and exit\n"
                    "  --version    print the version and exit");
}
} // namespace

// bukvoplet-teacher [FOLDER]: the teacher's window on FOLDER, or on the class
// folder chosen last time, or on the learner's folder.
int main(int argc, char *argv[])
{
    // Answered before any window system is asked for, so that they work without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    tools::CommandLine commandLine({});
    const tools::CommandLine::Outcome outcome = commandLine.parse(arguments);
    const QStringList folders = commandLine.positionalArguments();
    if (outcome != tools::CommandLine::Outcome::Run || folders.size() > 1) {
        QCoreApplication words(argc, argv);
        tools::installTranslation(words, u"bukvoplet-tools"_qs);
        if (const std::optional<int> status = commandLine.answer(
                Name, usage(), help(), Text::tr("unknown option %1; the options are --help and --version")))
            return *status;
        return tools::refuseCommandLine(Name, tools::CommandLine::oneFolderOnly(folders[1]), usage());
    }

    quietenRuntimeDirNotice();
    QApplication application(argc, argv);
    QApplication::setOrganizationName(u"bukvoplet"_qs);
    QApplication::setApplicationName(u"bukvoplet-teacher"_qs);
    QApplication::setApplicationVersion(QString::fromLatin1(BUKVOPLET_VERSION));
    // The menu entry a dock matches the window with, on X11 by the class and on Wayland by this name.
    QApplication::setDesktopFileName(u"ru.bukvoplet.Teacher"_qs);
    QIcon icon;
    for (const int size : artwork::IconSizes)
        icon.addPixmap(QPixmap::fromImage(artwork::icon(size)));
    QApplication::setWindowIcon(icon);
    teacher::installRussian(application);

    teacher::DesktopDialogs dialogs;
    DesktopAddressOpener opener;
    // A setting that cannot be used is told of, not passed over: the window
    // would open a folder other than the class's.
    const QString settingsFile = storage::defaultSettingsFile();
    const storage::ClassSettings settings = storage::readClassSettings(settingsFile);
    if (settings.problem != storage::SettingsProblem::None) {
        const QString text = tools::classSettingsRefusal(settings, settingsFile);
        tools::printLine(stderr, u"bukvoplet-teacher: "_qs + text);
        notice::tell(nullptr, text);
        return 1;
    }
    teacher::TeacherWindow window(dialogs, opener);
    window.setClasses(storage::classesFor(settings, storage::accountGroups()));
    window.setFolder(folders.isEmpty() ? teacher::classFolder(settings) : folders[0]);
    window.show();
    return application.exec();
}
