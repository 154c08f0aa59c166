// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a full word file into the test window's pool, and the cost of one
// answer as the pool and the answer log grow.
#include "app/application.h"
#include "base/form.h"
#include "base/mdlglobal.h"
#include "base/platform.h"
#include "bench/messages.h"
#include "bench/ratio.h"
#include "quiz/entrylist.h"
#include "storage/filenames.h"
#include "storage/filestatus.h"
#include "storage/textfile.h"
#include "storage/topiclist.h"
#include "storage/wordfile.h"

#include <QApplication>
#include <QDir>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>

namespace
{

constexpr int FullPool = storage::MaxCount;
const QString WordFile = QStringLiteral("0001.dat");
const QString Topic = QStringLiteral("0001 Тема");

// Time stands at 36000.25 seconds after midnight, 10:00:00.25, so no reading of the clock differs
// between runs.
class StillClock final : public Clock
{
public:
    float now() override { return 36000.25f; }
};

// Spreads the picks over the whole pool, as the real generator does.
class Uniform final : public RandomGenerator
{
public:
    // A reseed is ignored: a seed given twice would repeat its draw, while the engine with its
    // fixed start goes through one long sequence that is the same in each run.
    void reseed(float) override {}
    double next() override { return m_spread(m_engine); }

private:
    std::mt19937_64 m_engine{20240601};
    std::uniform_real_distribution<double> m_spread{0.0, 1.0};
};

class NoOpener final : public AddressOpener
{
public:
    bool open(const QUrl &) override { return false; }
};

struct Word
{
    QString text, group, button;
};

// Groups run from 1 to 11 and buttons from 1 to 3: word 13 has group 3 and button 2. The text
// carries the whole index, so no two words are alike.
Word word(int i)
{
    return {QStringLiteral("сл..во%1").arg(i), QString::number(i % 11 + 1), QString::number(i % 3 + 1)};
}

// The topic window that unloading a test window brings back reads the topic list.
void writeTopicList()
{
    if (storage::appendTopicLines({}, {Topic}) != storage::FileStatus::Ok)
        qFatal("cannot write the topic list");
}

void writeWordFile()
{
    QList<storage::WordRecord> records;
    for (int i = 0; i < FullPool; ++i) {
        const Word w = word(i);
        records.append({w.text, w.group, w.button});
    }
    if (storage::writeWordFile(WordFile, records) != storage::FileStatus::Ok)
        qFatal("cannot write the word file");
}

// An object handed to deleteLater() waits for a DeferredDelete event, which processEvents() does
// not deliver when no event loop is running, as here. Without this call unloaded windows could
// pile up during a run.
void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Session
{
    StillClock clock;
    Uniform random;
    NoOpener opener;
    Application app{clock, random, opener};

    // A freshly opened test window, "Поехали!" not yet pressed.
    QPushButton *openTest()
    {
        // The old window goes first, its deferred deletion included, so that each call starts from
        // a new one. The title is set before show() so that the window opens on the topic written
        // by writeTopicList().
        if (app.isLoaded(FormName::FormTest))
            app.unload(FormName::FormTest);
        flushDeferredDeletes();
        app.state().TopicTitle = Topic;
        app.show(FormName::FormTest);
        return control<QPushButton>("Command1");
    }
    // Looks the control up by object name in the test window now loaded. It ends the program
    // rather than return null, so callers use the result unchecked. Fetch controls again after
    // openTest(), which replaces the window.
    template <typename T> T *control(const char *name)
    {
        T *found = app.form(FormName::FormTest)->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
};

// The baseline for BM_ReadWordFile: the same file read field by field, with no records built from
// it.
void BM_ReadAndDecode(benchmark::State &state)
{
    for (auto _ : state) {
        storage::SequentialReader reader;
        if (reader.open(WordFile) != storage::FileStatus::Ok)
            state.SkipWithError("no word file");
        int fields = 0;
        while (!reader.AtEndOfFile()) {
            benchmark::DoNotOptimize(reader.ReadField<QString>());
            ++fields;
        }
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(BM_ReadAndDecode)->Unit(benchmark::kMillisecond);

void BM_ReadWordFile(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(storage::readWordFile(WordFile));
}
BENCHMARK(BM_ReadWordFile)->Unit(benchmark::kMillisecond);

// "Поехали!": the file read, checked and put into the three hidden lists.
void BM_LoadIntoPool(benchmark::State &state)
{
    Session session;
    for (auto _ : state) {
        // "Поехали!" is measured on a window where it has not been pressed, so each pass opens a
        // new one outside the timing.
        state.PauseTiming();
        QPushButton *start = session.openTest();
        state.ResumeTiming();
        start->click();
        state.PauseTiming();
        if (session.app.state().WordsLeft != FullPool)
            state.SkipWithError("the pool was not filled");
        // The window's timer is stopped so that its timeouts do not run into later passes. Timing
        // is then resumed because the next pass begins by pausing it.
        session.control<QTimer>("Timer1")->stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadIntoPool)->Unit(benchmark::kMillisecond);

// One answer: the click, the judgement, the log line, the next word shown
// and whatever the event loop then has to do for it. Arguments: words in the
// pool, lines in the answer log.
void BM_Answer(benchmark::State &state)
{
    const int poolSize = int(state.range(0));
    const int logLines = int(state.range(1));
    // Clicks are timed in groups of this size, which makes the cost of reading the clock small
    // beside the work measured.
    constexpr int Batch = 20;

    Session session;
    session.openTest()->click();
    session.control<QTimer>("Timer1")->stop();
    QPushButton *choice = session.control<QPushButton>("Command3");
    choice->click(); // the first word
    EntryListModel *pool[3];
    const char *names[] = {"List1", "List2", "List3"};
    // Row n of the three lists describes one word, so all three are cut to the same length. Rows
    // come off the end, and WordsLeft is then set to match what remains.
    for (int i = 0; i < 3; ++i) {
        pool[i] = qobject_cast<EntryListModel *>(session.control<QListView>(names[i])->model());
        if (!pool[i])
            qFatal("the pool is not an entry list");
        while (pool[i]->rowCount() > poolSize)
            pool[i]->removeAt(pool[i]->rowCount() - 1);
    }
    session.app.state().WordsLeft = qint16(pool[0]->rowCount());

    QString filledLog;
    // Each line brings its own line break, so counting '\n' later gives the number of lines. The
    // text is built once and appended in a single call whenever the log is renewed.
    for (int i = 0; i < logLines; ++i)
        filledLog += QStringLiteral("\r\nсл..во%1 - о неверно!").arg(i);
    // Result is unloaded and its deletion flushed before touch() asks for it again, so the
    // prepared lines go into a log without earlier answers.
    auto freshLog = [&] {
        session.app.unload(FormName::Result);
        flushDeferredDeletes();
        session.app.touch(FormName::Result);
        if (!filledLog.isEmpty())
            session.app.appendToAnswerLog(filledLog);
    };
    freshLog();
    int answersSinceFreshLog = 0;
    // Words put back are numbered from FullPool upwards, past those in the file, so no text is
    // ever in the pool twice.
    int refill = FullPool;

    for (auto _ : state) {
        // Put the pool back to its size and keep the log near its length.
        for (int row = pool[0]->rowCount(); row < poolSize; ++row) {
            const Word w = word(refill++);
            pool[0]->append({w.text});
            pool[1]->append({w.group});
            pool[2]->append({w.button});
        }
        session.app.state().WordsLeft = qint16(pool[0]->rowCount());
        // With 32000 lines the limit is 1000 answers, so the log strays only about 3% from its
        // length. With an empty log the limit is one batch, and the log is renewed before every
        // batch but the first.
        if (answersSinceFreshLog + Batch > qMax(Batch, logLines / 32)) {
            freshLog();
            answersSinceFreshLog = 0;
        }
        // Events left by the refill and the new log are handled before the clock is read, so that
        // they are not charged to the answers.
        QCoreApplication::processEvents();

        const auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < Batch; ++i) {
            choice->click();
            QCoreApplication::processEvents();
        }
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
        answersSinceFreshLog += Batch;
        // Reports the mean for one answer: a batch taking 0.002 s counts as 0.0001 s, or 100
        // microseconds. The refilling above stays out of the figure because the benchmark uses
        // manual time.
        state.SetIterationTime(spent.count() / Batch);
    }
    state.counters["log_lines"] = double(session.app.answerLog().count(u'\n'));
}
// The argument names and manual time become part of the benchmark's name, as in
// "BM_Answer/pool:100/log:0/manual_time". main() looks results up by that name, and printRatio()
// prints nothing for a name it does not find.
BENCHMARK(BM_Answer)
    ->ArgNames({"pool", "log"})
    ->Args({100, 0})
    ->Args({FullPool, 0})
    ->Args({100, 32000})
    ->Args({FullPool, 32000})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Debug, info and warning messages are dropped. A qFatal() text is still printed here before Qt
// ends the program.
void quietPlatform(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // The offscreen platform reports every raise() it cannot do.
    if (type == QtFatalMsg || type == QtCriticalMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before QApplication so that messages from the platform's start go through it too.
    qInstallMessageHandler(quietPlatform);
    QApplication application(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        qFatal("no working folder");
    // Both files must exist before the first benchmark: the word file fills the pool, and the
    // topic list is read when a test window is unloaded.
    writeWordFile();
    writeTopicList();
    benchmessages::report();

    benchmark::Initialize(&argc, argv);
    benchratio::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("word file against reading and decoding its bytes", "BM_ReadWordFile", "BM_ReadAndDecode", 1.5);
    // Compares the long log with the empty one at the same pool size, so the pool's own cost is on
    // both sides. An answer of 110 microseconds against 100 gives 1.10, within the goal of 1.2.
    for (const int pool : {100, FullPool}) {
        const std::string answer = "BM_Answer/pool:" + std::to_string(pool) + "/log:";
        const std::string what = "answer at a 32 000-line log against an empty one, " + std::to_string(pool) + " words";
        reporter.printRatio(what.c_str(), answer + "32000/manual_time", answer + "0/manual_time", 1.2);
    }
    benchmark::Shutdown();
    return benchmessages::status();
}
