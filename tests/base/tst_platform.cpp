// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/platform.h"

#include <QTest>
#include <QTime>

class TstPlatform : public QObject
{
    Q_OBJECT

private slots:
    void clockReadsTimeOfDay();
    void clockNeverRunsBack();
    void randomIsReproducibleAndInRange();
};

void TstPlatform::clockReadsTimeOfDay()
{
    SystemClock clock;
    const double expected = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    const double reading = clock.now();
    // Close to the local time of day; a reading taken just before midnight may
    // sit a second on the far side of it.
    QVERIFY2(std::abs(reading - expected) < 1.0 || std::abs(reading - expected) > 86398.0,
             qPrintable(QString::number(reading - expected)));
}

void TstPlatform::clockNeverRunsBack()
{
    SystemClock clock;
    float last = clock.now();
    for (int i = 0; i < 10000; ++i) {
        const float now = clock.now();
        QVERIFY(now >= last);
        last = now;
    }
}

void TstPlatform::randomIsReproducibleAndInRange()
{
    SystemRandom a;
    SystemRandom b;
    a.reseed(43200.5f);
    b.reseed(43200.5f);
    double sum = 0;
    for (int i = 0; i < 1000; ++i) {
        const double r = a.next();
        QCOMPARE(r, b.next());
        QVERIFY(r >= 0.0 && r < 1.0);
        sum += r;
    }
    QVERIFY(sum > 400 && sum < 600);

    // Neighbouring clock readings give different words.
    a.reseed(43200.5f);
    b.reseed(std::nextafter(43200.5f, 90000.0f));
    QVERIFY(a.next() != b.next());
}

QTEST_GUILESS_MAIN(TstPlatform)
#include "tst_platform.moc"
