// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/notice.h"
#include "base/platform.h"
#include "resources/icon.h"
#include "teacher/dialogs.h"
#include "teacher/teacherwindow.h"
#include "tools/programstart.h"
#include "tools/toolmessages.h"
#include "tools/version.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QPixmap>

#include <cstdio>
#include <cstring>

namespace
{
// The messages of this file, one context for the translators.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Teacher)
};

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
    const char *folder = nullptr;
    for (int i = 1; i < argc; ++i) {
        const bool helping = std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("bukvoplet-teacher " BUKVOPLET_VERSION "\n", stdout);
            return 0;
        }
        if (helping || argv[i][0] == '-' || folder) {
            QCoreApplication words(argc, argv);
            tools::installTranslation(words, u"bukvoplet-tools"_qs);
            if (helping) {
                tools::printLine(stdout, usage() + u'\n' + help());
                return 0;
            }
            const QString argument = QString::fromLocal8Bit(argv[i]);
            tools::printLine(stderr,
                             u"bukvoplet-teacher: "_qs
                                 + (argv[i][0] == '-'
                                        ? Text::tr("unknown option %1; the options are --help and --version")
                                        : Text::tr("one folder only, not also %1"))
                                       .arg(argument));
            tools::printLine(stderr, usage());
            return 2;
        }
        folder = argv[i];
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
        const QString text = storage::settingsProblemText(settings, settingsFile);
        tools::printLine(stderr, u"bukvoplet-teacher: "_qs + text);
        notice::tell(nullptr, text);
        return 1;
    }
    teacher::TeacherWindow window(dialogs, opener);
    window.setClasses(storage::classesFor(settings, storage::accountGroups()));
    window.setFolder(folder ? QString::fromLocal8Bit(folder) : teacher::classFolder(settings));
    window.show();
    return application.exec();
}
