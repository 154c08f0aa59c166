// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/quiztexts.h"

#include <QTest>

using storage::FileStatus;

// Makes FileStatus known to Qt's meta-type system, so that it can be a column of the test table
// and come back through QFETCH.
Q_DECLARE_METATYPE(FileStatus)

class TstQuizTexts : public QObject
{
    Q_OBJECT

private slots:
    void statistics_data();
    void statistics();
    void designCaptionHoldsTheHeadings();
    void answerLines_data();
    void answerLines();
    void refusalNamesTheFile_data();
    void refusalNamesTheFile();
};

// The values streamed into a row must have exactly the column's type. A bare 125 is already a
// qint32, but the four counters need their qint16 casts.
void TstQuizTexts::statistics_data()
{
    QTest::addColumn<qint32>("elapsed");
    QTest::addColumn<qint16>("score");
    QTest::addColumn<qint16>("right");
    QTest::addColumn<qint16>("wrong");
    QTest::addColumn<qint16>("missed");
    QTest::addColumn<QString>("text");
    // The missed count can be -1, and the text must show it with its sign rather than as 0.
    QTest::newRow("before the first word")
        << 1 << qint16(0) << qint16(0) << qint16(0) << qint16(-1)
        << u"  Статистика\r\nОбщее:1\r\nБаллов:0\r\nПравильно:0\r\nНеправильно:0\r\nНеотвечено:-1"_qs;
    QTest::newRow("negative score")
        << 125 << qint16(-3) << qint16(2) << qint16(5) << qint16(4)
        << u"  Статистика\r\nОбщее:125\r\nБаллов:-3\r\nПравильно:2\r\nНеправильно:5\r\nНеотвечено:4"_qs;
    // 32767 is the largest qint16. The digits must run on without a locale's separator, so 86399
    // may not come out as "86 399".
    QTest::newRow("no digit grouping")
        << 86399 << qint16(32767) << qint16(32767) << qint16(0) << qint16(0)
        << u"  Статистика\r\nОбщее:86399\r\nБаллов:32767\r\nПравильно:32767\r\nНеправильно:0\r\nНеотвечено:0"_qs;
}

void TstQuizTexts::statistics()
{
    QFETCH(qint32, elapsed);
    QFETCH(qint16, score);
    QFETCH(qint16, right);
    QFETCH(qint16, wrong);
    QFETCH(qint16, missed);
    QFETCH(QString, text);
    QCOMPARE(quiz::statisticsText({elapsed, score, right, wrong, missed}), text);
}

void TstQuizTexts::designCaptionHoldsTheHeadings()
{
    // Runs of 4, 3, 10, 10, 6 and 4 blanks before the six headings.
    const QString expected = QString(4, u' ') + u"Статистика"_qs + QString(3, u' ') + u"Общее:"_qs + QString(10, u' ')
        + u"Баллов:"_qs + QString(10, u' ') + u"Правильно:"_qs + QString(6, u' ') + u"Неправильно:"_qs
        + QString(4, u' ') + u"Неотвечено:"_qs;
    // fromUtf16 gets no length here, so it reads up to the terminating zero, which the caption
    // must therefore have.
    QCOMPARE(QString::fromUtf16(quiz::StatisticsDesignCaption), expected);
}

void TstQuizTexts::answerLines_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("wrong");
    QTest::newRow("letter") << u"к..рова"_qs << u"о"_qs << u"\r\nк..рова - о"_qs << u"\r\nк..рова - о неверно!"_qs;
    QTest::newRow("absent") << u"тон..кий"_qs << u"отсутствует"_qs << u"\r\nтон..кий - отсутствует"_qs
                            << u"\r\nтон..кий - отсутствует неверно!"_qs;
    // With both strings empty the separators remain. The wrong line then has two blanks before
    // "неверно!": one from " - " and one that follows the empty letter.
    QTest::newRow("nothing recorded yet") << QString() << QString() << u"\r\n - "_qs << u"\r\n -  неверно!"_qs;
}

void TstQuizTexts::answerLines()
{
    QFETCH(QString, word);
    QFETCH(QString, letter);
    QFETCH(QString, right);
    QFETCH(QString, wrong);
    QCOMPARE(quiz::rightAnswerLine(word, letter), right);
    QCOMPARE(quiz::wrongAnswerLine(word, letter), wrong);
}

void TstQuizTexts::refusalNamesTheFile_data()
{
    QTest::addColumn<FileStatus>("status");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("refused");
    QTest::newRow("sound") << FileStatus::Ok << 0 << false;
    QTest::newRow("missing") << FileStatus::Missing << 0 << true;
    QTest::newRow("no number") << FileStatus::Unreadable << 4 << true;
    QTest::newRow("not readable") << FileStatus::Unreadable << 0 << true;
    QTest::newRow("too many records") << FileStatus::OutOfRange << 32768 << true;
    QTest::newRow("cut short") << FileStatus::PastEnd << 2 << true;
}

// An empty refusal means that the file is accepted, so the text must be empty for Ok and filled
// for the other statuses.
void TstQuizTexts::refusalNamesTheFile()
{
    QFETCH(FileStatus, status);
    QFETCH(int, line);
    QFETCH(bool, refused);
    storage::WordFile file;
    file.status = status;
    file.line = line;
    const QString text = quiz::wordFileRefusal(u"0007.dat"_qs, file);
    QCOMPARE(!text.isEmpty(), refused);
    if (refused) {
        QVERIFY2(text.contains(u"«0007.dat»"), qPrintable(text));
        // The line number is demanded only where there is one. The OutOfRange row carries 32768 in
        // that field, and for it the file's name is enough.
        if (status != FileStatus::OutOfRange && line > 0)
            QVERIFY2(text.contains(QString::number(line)), qPrintable(text));
    }
    QVERIFY(quiz::wordFileNameRefusal(u"../x.dat"_qs).contains(u"«../x.dat»"));
}

QTEST_APPLESS_MAIN(TstQuizTexts)
#include "tst_quiztexts.moc"
