// SPDX-License-Identifier: GPL-3.0-or-later
// A whole test of 32 767 words, the most a word file may hold, driven to its
// end by the clock double: right and wrong answers, timeouts, the results
// window and its "ОК". Run under the sanitizers it must report nothing, and
// once the test and results windows are gone the heap must be back near where
// it started, and no higher after a second whole test than after the first.
#include "storage/filenames.h"
#include "storage/scorefile.h"
#include "support/trainerfixture.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime; not every compiler ships its header.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace
{
// Bytes of heap in use; under AddressSanitizer its own count, as it replaces malloc.
qint64 heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    return qint64(mallinfo2().uordblks);
#endif
}

// SOAK_WORDS=N runs a shorter test while looking into one.
int wordCount()
{
    const int words = qEnvironmentVariableIntValue("SOAK_WORDS");
    return words > 0 && words <= storage::MaxCount ? words : storage::MaxCount;
}

struct Heap
{
    qint64 atStart = 0; // the test window shown, before "Поехали!"
    qint64 peak = 0;    // the results window shown
    qint64 atEnd = 0;   // after "ОК", both windows discarded
};
} // namespace

class TstSoak : public QObject
{
    Q_OBJECT

private slots:
    void wholeLongestTest();

private:
    void runWholeTest(TrainerFixture &trainer, int words, Heap &heap);
};

void TstSoak::runWholeTest(TrainerFixture &trainer, int words, Heap &heap)
{
    QRandomGenerator draws(20261222);
    trainer.random.draws.clear();
    for (int k = 0; k <= words; ++k)
        trainer.random.draws.append(draws.generateDouble());
    trainer.random.seeds.clear();
    trainer.random.seeds.reserve(words + 8);

    QTest::mouseClick(trainer.child<QPushButton>(FormName::MainForm, "Command1"), Qt::LeftButton);
    QPointer<Form> test = trainer.form(FormName::FormTest);
    QVERIFY(test && test->isVisible());
    auto *timer = test->findChild<QTimer *>(u"Timer1"_qs);
    QVERIFY(timer);
    QPushButton *choices[3] = {trainer.child<QPushButton>(FormName::FormTest, "Command3"),
                               trainer.child<QPushButton>(FormName::FormTest, "Command4"),
                               trainer.child<QPushButton>(FormName::FormTest, "Command5")};

    // A tick that ends the test waits in the results window's modal display:
    // "ОК" is clicked from inside it, once the log and the heap are looked at.
    QString log;
    auto tick = [&] {
        QTimer inside;
        inside.setSingleShot(true);
        connect(&inside, &QTimer::timeout, this, [&] {
            Form *result = trainer.form(FormName::Result);
            if (!result || QApplication::activeModalWidget() != result)
                return;
            heap.peak = heapInUse();
            log = trainer.app->answerLog();
            QTest::mouseClick(result->findChild<QPushButton *>(u"Command1"_qs), Qt::LeftButton);
        });
        inside.start(0);
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    };

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    heap = {heapInUse(), 0, 0};
    QTest::mouseClick(trainer.child<QPushButton>(FormName::FormTest, "Command1"), Qt::LeftButton);
    QCOMPARE(trainer.state().WordsLeft, qint16(words));

    // The first word comes with the first timeout, two seconds on.
    while (trainer.state().WordsLeft == words) {
        trainer.clock.advance(0.96f);
        CHECKED(tick());
    }
    int right = 0, wrong = 0, missed = 1;
    const qint16 scoreBefore = storage::readScoreFile(u"Маша.dat"_qs, 1).records.first().score;
    while (trainer.state().WordsLeft >= 0 && heap.peak == 0) {
        const int dealt = words - trainer.state().WordsLeft;
        if (dealt % 50 == 0) {
            // Left standing until it times out.
            const qint16 standing = trainer.state().WordsLeft;
            while (trainer.state().WordsLeft == standing) {
                trainer.clock.advance(0.96f);
                CHECKED(tick());
            }
            ++missed;
            continue;
        }
        const qint16 rightButton = trainer.state().RightButton;
        const bool answerRight = dealt % 7 != 0;
        const int pressed = answerRight ? rightButton : 3 - rightButton;
        QVERIFY(choices[pressed - 1]->isEnabled());
        QTest::mouseClick(choices[pressed - 1], Qt::LeftButton);
        (answerRight ? right : wrong) += 1;
        trainer.clock.advance(0.3f);
        if (dealt % 3 == 0) {
            CHECKED(tick());
        }
    }
    // The tick that finds the pool used up shows the results; "ОК" inside it saves.
    if (heap.peak == 0) {
        trainer.clock.advance(0.96f);
        CHECKED(tick());
    }
    QVERIFY(heap.peak > 0);
    // The word that opened the test came by a timeout, counted as none missed.
    QCOMPARE(right + wrong + missed - 1, words);
    QCOMPARE(log.count(u"\r\n"_qs), right + wrong);
    log.clear();
    log.squeeze();
    QCOMPARE(trainer.state().Score, qint16(right - wrong));
    QCOMPARE(storage::readScoreFile(u"Маша.dat"_qs, 1).records.first().score,
             std::max(scoreBefore, qint16(right - wrong)));
    QVERIFY(trainer.form(FormName::MainForm)->isVisible());
    QVERIFY(trainer.notices.isEmpty());

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!test);
    QVERIFY(!trainer.app->isLoaded(FormName::Result));
    heap.atEnd = heapInUse();
}

void TstSoak::wholeLongestTest()
{
    const int words = wordCount();
    TrainerFixture trainer;
    CHECKED(WorkDir::writeText(u"test.dat"_qs, u"0001 Самая длинная тема\r\n"_qs));
    CHECKED(WorkDir::writeText(u"Маша.dat"_qs, u" 0  0\r\n"_qs));
    CHECKED(WorkDir::writeText(u"users.dat"_qs, u"Маша\r\n"_qs));
    QString text;
    for (int k = 0; k < words; ++k) {
        // Every letter group, right buttons 1 and 2 (the third is not offered in every group).
        text += u"сл..во%1,%2,%3\r\n"_qs.arg(k).arg(k % 11 + 1).arg(k % 2 + 1);
    }
    CHECKED(WorkDir::writeText(u"0001.dat"_qs, text));
    text.clear();
    text.squeeze();
    trainer.state().CurrentUser = u"Маша"_qs;
    trainer.app->show(FormName::MainForm);

    Heap first, second;
    CHECKED(runWholeTest(trainer, words, first));
    if (QTest::currentTestFailed())
        return;
    CHECKED(runWholeTest(trainer, words, second));
    if (QTest::currentTestFailed())
        return;
    qInfo("heap in use, KB: %lld at the start, %lld with the results shown, %lld after \"ОК\"; "
          "second test: %lld, %lld, %lld",
          first.atStart / 1024, first.peak / 1024, first.atEnd / 1024, second.atStart / 1024, second.peak / 1024,
          second.atEnd / 1024);

    // The pool and the log took megabytes. What the first test leaves is the
    // toolkit's caches, well under a tenth of that; a second test adds nothing.
    const qint64 used = first.peak - first.atStart;
    if (words == storage::MaxCount) {
        QVERIFY(used > 4 * 1024 * 1024);
        QVERIFY2(first.atEnd - first.atStart < used / 10, "the test and results windows left memory behind");
    }
    QVERIFY2(second.atEnd - first.atEnd < 256 * 1024, "a second test left more memory behind than the first");
}

QTEST_MAIN(TstSoak)
#include "tst_soak.moc"
