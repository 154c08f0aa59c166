// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/platform.h"
#include "teacher/dialogs.h"
#include "teacher/teacherwindow.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace
{
constexpr char Usage[] = "usage: bukvoplet-teacher [FOLDER]\n";
constexpr char Help[] = "Opens the teacher's window, in Russian, on the class folder FOLDER, by default the one\n"
                        "chosen last or the folder the trainer keeps its files in: its topics, adding a topic\n"
                        "from a word list, and the class report.\n"
                        "\n"
                        "  --help       print this help and exit\n"
                        "  --version    print the version and exit\n";
} // namespace

// bukvoplet-teacher [FOLDER]: the teacher's window on FOLDER, or on the class
// folder chosen last time, or on the learner's folder.
int main(int argc, char *argv[])
{
    // Answered before any window system is asked for, so that they work without a display.
    const char *folder = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Usage, stdout);
            std::fputs(Help, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("bukvoplet-teacher " BUKVOPLET_VERSION "\n", stdout);
            return 0;
        }
        if (argv[i][0] == '-' || folder) {
            std::fputs(Usage, stderr);
            return 2;
        }
        folder = argv[i];
    }

    quietenRuntimeDirNotice();
    QApplication application(argc, argv);
    QApplication::setOrganizationName(u"bukvoplet"_qs);
    QApplication::setApplicationName(u"bukvoplet-teacher"_qs);
    QApplication::setApplicationVersion(QString::fromLatin1(BUKVOPLET_VERSION));
    teacher::installRussian(application);

    teacher::DesktopDialogs dialogs;
    DesktopAddressOpener opener;
    teacher::TeacherWindow window(dialogs, opener);
    window.setFolder(folder ? QString::fromLocal8Bit(folder) : teacher::classFolder());
    window.show();
    return application.exec();
}
