// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/lettergroups.h"
#include "rules/questioncycle.h"

#include <QTest>

#include <limits>

// Checks the arithmetic behind a question: cutting a clock reading to whole seconds, rounding it,
// deciding on a timeout, counting elapsed seconds, picking a word and finding the letter for a
// group and button. Each test slot takes its rows from the slot of the same name ending in _data
// and makes its calls on plain values, so the slots share no state and may run in any order.
class TstQuestionCycle : public QObject
{
    Q_OBJECT

private slots:
    void wholePart_data();
    void wholePart();
    void nearestSecond_data();
    void nearestSecond();
    void timeout_data();
    void timeout();
    void elapsed_data();
    void elapsed();
    void pick_data();
    void pick();
    void recordedLetters_data();
    void recordedLetters();
};

void TstQuestionCycle::wholePart_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint32>("whole");
    QTest::newRow("fraction dropped") << 7.9 << 7;
    QTest::newRow("whole number") << 3.0 << 3;
    // The value is rounded down, not cut towards zero, which would give 0 here.
    QTest::newRow("negative half goes down") << -0.5 << -1;
    QTest::newRow("negative whole") << -3.0 << -3;
    QTest::newRow("clock reading") << double(36000.25f) << 36000;
    QTest::newRow("last second of the day") << double(86399.9921875f) << 86399;
    // A value outside the range of qint32 is held at the nearest limit; converting it directly
    // would be undefined behaviour in C++.
    QTest::newRow("beyond 32 bits") << 1e12 << std::numeric_limits<qint32>::max();
    QTest::newRow("below 32 bits") << -1e12 << std::numeric_limits<qint32>::min();
}

void TstQuestionCycle::wholePart()
{
    QFETCH(double, value);
    QFETCH(qint32, whole);
    QCOMPARE(rules::wholePart(value), whole);
}

void TstQuestionCycle::nearestSecond_data()
{
    QTest::addColumn<double>("reading");
    QTest::addColumn<qint32>("second");
    // An exact half goes to the even neighbour, so 12.5 gives 12 but 13.5 gives 14.
    QTest::newRow("half to even, down") << 12.5 << 12;
    QTest::newRow("half to even, up") << 13.5 << 14;
    QTest::newRow("below half") << 12.49 << 12;
    QTest::newRow("above half") << 12.51 << 13;
    QTest::newRow("whole") << 12.0 << 12;
    QTest::newRow("clock half, even") << double(36004.5f) << 36004;
    QTest::newRow("clock half, odd") << double(36005.5f) << 36006;
    QTest::newRow("end of day half") << double(86398.5f) << 86398;
    QTest::newRow("negative half") << -0.5 << 0;
    QTest::newRow("negative odd half") << -1.5 << -2;
}

void TstQuestionCycle::nearestSecond()
{
    QFETCH(double, reading);
    QFETCH(qint32, second);
    QCOMPARE(rules::nearestSecond(reading), second);
}

void TstQuestionCycle::timeout_data()
{
    QTest::addColumn<float>("reading");
    QTest::addColumn<qint32>("questionTime");
    QTest::addColumn<bool>("timedOut");
    QTest::newRow("one second on") << 36001.99f << 36000 << false;
    QTest::newRow("two seconds on, exactly") << 36002.0f << 36000 << true;
    QTest::newRow("two seconds on") << 36002.17f << 36000 << true;
    QTest::newRow("late tick") << 36005.6f << 36000 << true;
    // The fraction is dropped before comparing: 36001 - 36000 is 1, which is under the limit of 2.
    // Rounding to 36002 would end the question too early.
    QTest::newRow("just before") << 36001.9921875f << 36000 << false;
    QTest::newRow("end of day") << 86399.5f << 86397 << true;
}

void TstQuestionCycle::timeout()
{
    QFETCH(float, reading);
    QFETCH(qint32, questionTime);
    QFETCH(bool, timedOut);
    QCOMPARE(rules::hasTimedOut(reading, questionTime), timedOut);
}

void TstQuestionCycle::elapsed_data()
{
    QTest::addColumn<float>("reading");
    QTest::addColumn<qint32>("start");
    QTest::addColumn<qint32>("seconds");
    QTest::newRow("under a second") << 36000.99f << 36000 << 0;
    QTest::newRow("five seconds") << 36005.05f << 36000 << 5;
    QTest::newRow("end of day, fine fraction") << 86399.9921875f << 86390 << 9;
    // A reading before the start gives a negative count, not 0: 35999.5 goes down to 35999, and
    // 35999 - 36000 is -1.
    QTest::newRow("reading before start") << 35999.5f << 36000 << -1;
}

void TstQuestionCycle::elapsed()
{
    QFETCH(float, reading);
    QFETCH(qint32, start);
    QFETCH(qint32, seconds);
    QCOMPARE(rules::elapsedSeconds(reading, start), seconds);
}

void TstQuestionCycle::pick_data()
{
    QTest::addColumn<double>("r");
    // Qt Test wants a streamed value to have exactly the type of its column, so the rows wrap
    // their literals in qint16.
    QTest::addColumn<qint16>("wordsLeft");
    QTest::addColumn<qint16>("index");
    QTest::newRow("first") << 0.0 << qint16(3) << qint16(0);
    // 0.5 * 3 is 1.5, and dropping the fraction gives index 1.
    QTest::newRow("middle") << 0.5 << qint16(3) << qint16(1);
    QTest::newRow("last") << 0.999 << qint16(3) << qint16(2);
    QTest::newRow("single word") << 0.99 << qint16(1) << qint16(0);
    // With no words the result is still 0, which then points at no word, so a caller cannot tell
    // an empty pool from the index alone.
    QTest::newRow("empty pool") << 0.7 << qint16(0) << qint16(0);
    // The largest double below 1 must still give the last index, 32766; 32767 would be one past
    // the end.
    QTest::newRow("r just below 1, full pool") << std::nextafter(1.0, 0.0) << qint16(32767) << qint16(32766);
}

void TstQuestionCycle::pick()
{
    QFETCH(double, r);
    QFETCH(qint16, wordsLeft);
    QFETCH(qint16, index);
    QCOMPARE(rules::pickIndex(r, wordsLeft), index);
}

void TstQuestionCycle::recordedLetters_data()
{
    QTest::addColumn<qint16>("group");
    QTest::addColumn<qint16>("button");
    QTest::addColumn<QString>("letter"); // null: nothing recorded
    QTest::newRow("group 1, button 1") << qint16(1) << qint16(1) << QString(QChar(0x0430));
    QTest::newRow("group 10, button 2") << qint16(10) << qint16(2) << QString(QChar(0x0430));
    QTest::newRow("group 4, button 3") << qint16(4) << qint16(3) << u"и"_qs;
    QTest::newRow("group 7, button 3") << qint16(7) << qint16(3) << u"отсутствует"_qs;
    QTest::newRow("group 9, two letters") << qint16(9) << qint16(1) << u"сс"_qs;
    QTest::newRow("disabled third button") << qint16(1) << qint16(3) << QString();
    QTest::newRow("group 0") << qint16(0) << qint16(1) << QString();
    QTest::newRow("group 12") << qint16(12) << qint16(2) << QString();
    QTest::newRow("button 4") << qint16(2) << qint16(4) << QString();
}

void TstQuestionCycle::recordedLetters()
{
    QFETCH(qint16, group);
    QFETCH(qint16, button);
    QFETCH(QString, letter);
    const std::optional<QString> recorded = recordedLetter(group, button);
    // A null QString marks the rows where nothing is recorded. The test is isNull(), not
    // isEmpty(), so an expected text that is empty but not null would still count as recorded.
    QCOMPARE(recorded.has_value(), !letter.isNull());
    if (recorded)
        QCOMPARE(*recorded, letter);
}

QTEST_APPLESS_MAIN(TstQuestionCycle)
#include "tst_questioncycle.moc"
