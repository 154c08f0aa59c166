// SPDX-License-Identifier: GPL-3.0-or-later
// The topic window's activation with the longest topic list a 16-bit count
// allows, against merely reading and decoding its two files.

#include "app/application.h"
#include "base/form.h"
#include "base/mdlglobal.h"
#include "base/platform.h"
#include "bench/messages.h"
#include "bench/ratio.h"
#include "storage/filenames.h"
#include "storage/scorefile.h"
#include "storage/topiclist.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{
const QString User = QStringLiteral("Маша");

// Both files get storage::MaxCount entries, so every topic in the list has a score record at the
// same index.
void writeFiles()
{
    QStringList lines;
    QList<storage::ScoreRecord> records;
    for (int i = 0; i < storage::MaxCount; ++i) {
        // The four-digit prefix wraps at 10000, but the number at the end is the full index, so
        // lines stay distinct: 12345 starts with "2345" and ends with 12345.
        lines.append(
            QStringLiteral("%1 Безударные гласные в корне слова, часть %2").arg(i % 10000, 4, 10, QChar(u'0')).arg(i));
        // Scores run from -20 to 20 and times from 0 to 299.
        records.append({qint16(i % 41 - 20), qint32(i % 300)});
    }
    storage::appendTopicLines({}, lines);
    storage::writeScoreFile(storage::scoreFileName(User), records);
}

void BM_ReadTwoFiles(benchmark::State &state)
{
    for (auto _ : state) {
        const storage::TopicList topics = storage::readTopicList();
        // The topic count is an argument of the score read, so the topic list has to be read
        // first.
        const storage::ScoreFile scores
            = storage::readScoreFile(storage::scoreFileName(User), int(topics.lines.size()));
        benchmark::DoNotOptimize(scores.records.data());
        if (topics.lines.size() != storage::MaxCount)
            state.SkipWithError("topic list not read");
    }
}

// The topic window of the user, shown once.
struct TopicWindow
{
    TopicWindow()
    {
        // The user is set before the window is shown, so that it opens for the name whose score
        // file writeFiles() wrote.
        app.state().CurrentUser = User;
        app.show(FormName::MainForm);
        QCoreApplication::processEvents();
        form = app.form(FormName::MainForm);
        list = form->findChild<QListWidget *>(QStringLiteral("List1"));
    }

    // These three are declared before app because its constructor takes them; they are also
    // destroyed after it.
    SystemClock clock;
    SystemRandom random;
    DesktopAddressOpener opener;
    Application app{clock, random, opener};
    Form *form = nullptr;
    QListWidget *list = nullptr;
};

void activate(benchmark::State &state, TopicWindow &window)
{
    window.form->onActivate();
    // The list is drawn as the learner would see it.
    QCoreApplication::processEvents();
    if (window.list->count() != storage::MaxCount)
        state.SkipWithError("topic list not filled");
}

void BM_ActivateTopicWindow(benchmark::State &state)
{
    TopicWindow window;
    for (auto _ : state)
        activate(state, window);
}

// The first activation, which makes every entry; later ones keep them.
void BM_FirstActivateTopicWindow(benchmark::State &state)
{
    TopicWindow window;
    for (auto _ : state) {
        state.PauseTiming();
        window.list->clear();
        // The emptied list is dealt with while the timing is paused, so that only the filling and
        // its drawing are measured.
        QCoreApplication::processEvents();
        state.ResumeTiming();
        activate(state, window);
    }
}

BENCHMARK(BM_ReadTwoFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActivateTopicWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstActivateTopicWindow)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    // QApplication picks its platform when constructed, so the default must be set before that; a
    // value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir dir;
    // The files are written and read under the current folder, so this comes before writeFiles().
    QDir::setCurrent(dir.path());
    writeFiles();
    benchmessages::report();

    benchmark::Initialize(&argc, argv);
    benchratio::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // With 30 ms against 20 ms this prints 1.50 and "ok". A missed goal is only printed; the exit
    // status depends on the messages shown.
    reporter.printRatio("topic window against reading its two files", "BM_ActivateTopicWindow", "BM_ReadTwoFiles", 2);
    reporter.printRatio("its first activation against reading its two files", "BM_FirstActivateTopicWindow",
                        "BM_ReadTwoFiles");
    benchmark::Shutdown();
    return benchmessages::status();
}
