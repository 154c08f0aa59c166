// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/bestresult.h"

#include <QTest>

using storage::ScoreRecord;

// Runs rules::bestResult over a table: rule_data() gives a stored record, a new outcome and the
// record expected afterwards, and Qt Test calls rule() once for each row. A higher score replaces
// both fields, an equal score can only improve or fill in the time, and a lower score leaves the
// record alone. The table holds plain ints that rule() narrows to a 16-bit score and a 32-bit
// time, so a row must stay within those ranges.
class TstBestResult : public QObject
{
    Q_OBJECT

private slots:
    void rule_data();
    void rule();
};

// A stored record, the outcome of a finished test, the record afterwards.
void TstBestResult::rule_data()
{
    // The values streamed into a row fill these columns in this order, while rule() fetches them
    // by name, so a column renamed here must be renamed there too.
    QTest::addColumn<int>("storedScore");
    QTest::addColumn<int>("storedTime");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<int>("newScore");
    QTest::addColumn<int>("newTime");

    // Better score: it brings its own time, however long.
    QTest::newRow("better score, longer time") << 3 << 40 << 5 << 200 << 5 << 200;
    QTest::newRow("better score, shorter time") << 3 << 40 << 4 << 10 << 4 << 10;
    QTest::newRow("better score over no time") << 0 << 0 << 1 << 30 << 1 << 30;
    // As text "10" sorts before "9"; as numbers 10 beats 9.
    QTest::newRow("better by comparing numbers, not digits") << 9 << 50 << 10 << 60 << 10 << 60;
    QTest::newRow("less negative is better") << -3 << 20 << -1 << 90 << -1 << 90;
    QTest::newRow("highest score") << 32766 << 5 << 32767 << 6 << 32767 << 6;

    // Equal score: only a shorter time counts; a stored 0 is no time.
    QTest::newRow("new user, 0 points in 95 s") << 0 << 0 << 0 << 95 << 0 << 95;
    QTest::newRow("equal score, shorter time") << 0 << 95 << 0 << 80 << 0 << 80;
    QTest::newRow("equal score, equal time") << 0 << 95 << 0 << 95 << 0 << 95;
    QTest::newRow("equal score, longer time") << 0 << 95 << 0 << 120 << 0 << 95;
    QTest::newRow("equal score, one second less") << 7 << 61 << 7 << 60 << 7 << 60;
    QTest::newRow("equal negative score, shorter time") << -2 << 50 << -2 << 40 << -2 << 40;
    QTest::newRow("equal score, no time yet, 0 s") << 4 << 0 << 4 << 0 << 4 << 0;
    // Comparing times alone would refuse this one, since 2147483647 is not less than the stored 0.
    QTest::newRow("equal score, longest time over no time") << 4 << 0 << 4 << 2147483647 << 4 << 2147483647;

    // Lower score: nothing changes, whatever the time.
    QTest::newRow("lower score, shorter time") << 5 << 40 << 3 << 10 << 5 << 40;
    QTest::newRow("lower score, longer time") << 5 << 40 << 3 << 400 << 5 << 40;
    QTest::newRow("lower score over no time") << 5 << 0 << 3 << 10 << 5 << 0;
    QTest::newRow("negative on a new user") << 0 << 0 << -1 << 30 << 0 << 0;
    QTest::newRow("negative under a stored 0") << 0 << 95 << -4 << 20 << 0 << 95;
    QTest::newRow("lowest score") << -32767 << 8 << -32768 << 1 << -32767 << 8;
}

void TstBestResult::rule()
{
    QFETCH(int, storedScore);
    QFETCH(int, storedTime);
    QFETCH(int, score);
    QFETCH(int, elapsed);
    QFETCH(int, newScore);
    QFETCH(int, newTime);
    const ScoreRecord stored{qint16(storedScore), qint32(storedTime)};
    const ScoreRecord expected{qint16(newScore), qint32(newTime)};
    const ScoreRecord got = rules::bestResult(stored, qint16(score), qint32(elapsed));
    QCOMPARE(got.score, expected.score);
    QCOMPARE(got.time, expected.time);
}

QTEST_APPLESS_MAIN(TstBestResult)
#include "tst_bestresult.moc"
