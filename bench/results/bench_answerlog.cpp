// SPDX-License-Identifier: GPL-3.0-or-later
// One answer appended to the log must cost the same however long the log is
// already: a test stopped many times over keeps every line until "ОК".
#include "app/application.h"
#include "base/form.h"
#include "base/platform.h"
#include "bench/messages.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace
{

void appendAnswer(benchmark::State &state)
{
    SystemClock clock;
    SystemRandom random;
    DesktopAddressOpener opener;
    Application app(clock, random, opener);
    const QString line = QStringLiteral("\r\nпр..вописание - о неверно!");
    for (qint64 i = 0; i < state.range(0); ++i)
        app.appendToAnswerLog(line);
    if (state.range(1))
        app.touch(FormName::Result)->show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        app.appendToAnswerLog(line);
        // A shown box paints what changed.
        if (state.range(1))
            QCoreApplication::processEvents();
    }
    state.counters["lines"] = double(state.range(0));
}

} // namespace

// Lines already in the log, and whether the window is on the screen.
BENCHMARK(appendAnswer)
    ->ArgsProduct({{0, 1000, 32000, 128000}, {0, 1}})
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmessages::report();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return benchmessages::status();
}
