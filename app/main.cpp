// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"
#include "base/platform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    quietenRuntimeDirNotice();
    QApplication qapp(argc, argv);
    SystemClock clock;
    SystemRandom random;
    DesktopAddressOpener opener;
    Application app(clock, random, opener);
    QObject::connect(&app, &Application::programEnded, &qapp, &QCoreApplication::quit);
    app.watchForProgramEnd();
    app.start();
    return qapp.exec();
}
