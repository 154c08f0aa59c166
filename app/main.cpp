// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"
#include "app/start.h"
#include "base/platform.h"
#include "tools/programstart.h"

#include <QApplication>

#include <optional>

// Picks a QCoreApplication for runs that need no display and a QApplication otherwise, and lets
// prepareStart() end either kind with its status.
int main(int argc, char *argv[])
{
    quietenRuntimeDirNotice();
    if (asksForNoWindow(argc, argv)) {
        QCoreApplication qapp(argc, argv);
        return prepareStart(QCoreApplication::arguments()).value_or(0);
    }
    std::optional<PlainEndOnFatal> noDisplayNoCore(std::in_place);
    QApplication qapp(argc, argv);
    noDisplayNoCore.reset();
    if (const std::optional<int> status = prepareStart(QCoreApplication::arguments()))
        return *status;
    SystemClock clock;
    SystemRandom random;
    DesktopAddressOpener opener;
    // Declared after the clock, random source and opener, whose references it keeps, so it is
    // destroyed before them and before qapp.
    Application app(clock, random, opener);
    QObject::connect(&app, &Application::programEnded, &qapp, &QCoreApplication::quit);
    app.watchForProgramEnd();
    app.start();
    return qapp.exec();
}
