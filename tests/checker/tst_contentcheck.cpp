// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker/contentcheck.h"
#include "storage/datafiles.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace checker;

// Each fixture folder under tests/data/checker holds a topic list and its word
// files with one kind of fault; the good one holds a record of every kind that
// must pass.
class TstContentCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fixture_data();
    void fixture();
    void emptyFolder();
    void missingDictionary();
    void program_data();
    void program();
    void shippedTopics();

private:
    static QString fixturePath(const QString &name)
    {
        return qEnvironmentVariable("BUKVOPLET_TEST_DATA") + u"/checker/"_qs + name;
    }
    std::unique_ptr<Dictionary> m_dictionary;
};

void TstContentCheck::initTestCase()
{
    QString error;
    m_dictionary = Dictionary::open(QString::fromUtf16(DefaultDictionary), &error);
    QVERIFY2(m_dictionary, qPrintable(error));
}

void TstContentCheck::fixture_data()
{
    // Expected problems, in order, as "file:line|a piece of what is said".
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("problems");
    QTest::addColumn<int>("passed");
    QTest::addColumn<int>("failed");

    QTest::newRow("good: ё, no sign, double с, hyphen and invented word allowed")
        << u"good"_qs << QStringList{} << 11 << 0;
    QTest::newRow("wrong button, also for ё")
        << u"wrong-button"_qs
        << QStringList{u"0001.dat:2|wrong button: 'карова' (button 1) is no word, but 'корова' (button 2) is"_qs,
                       u"0001.dat:3|wrong button: 'жолтый' (button 1) is no word, but 'жёлтый' (button 2) is"_qs}
        << 2 << 2;
    QTest::newRow("ambiguous, even with the right word allowed")
        << u"ambiguous"_qs
        << QStringList{u"0001.dat:2|ambiguous: 'дома' (button 2) is a word, and so is 'дама' (button 1)"_qs,
                       u"0001.dat:3|ambiguous: 'сабака' (button 1) is a word, and so is 'собака' (button 2)"_qs}
        << 3 << 2;
    QTest::newRow("not a word") << u"not-a-word"_qs << QStringList{u"0001.dat:2|'бломба' is not in the dictionary"_qs}
                                << 2 << 1;
    QTest::newRow("hyphenated word not allowed")
        << u"hyphen-not-allowed"_qs << QStringList{u"0001.dat:2|'кое-как' is not in the dictionary"_qs} << 2 << 1;
    QTest::newRow("Latin look-alike letter")
        << u"latin-letter"_qs << QStringList{u"0001.dat:2|Latin letter 'p' in 'к..pова'"_qs} << 3 << 1;
    QTest::newRow("sign, blank, Ukrainian letter")
        << u"other-letter"_qs
        << QStringList{u"0001.dat:2|'!' (U+0021)"_qs, u"0001.dat:3|' ' (U+0020)"_qs, u"0001.dat:4|'і' (U+0456)"_qs} << 2
        << 3;
    QTest::newRow("bad group") << u"bad-group"_qs
                               << QStringList{u"0001.dat:2|group '12'"_qs, u"0001.dat:3|group '0'"_qs,
                                              u"0001.dat:4|group 'один'"_qs, u"0001.dat:5|group '1.5'"_qs}
                               << 2 << 4;
    QTest::newRow("bad button") << u"bad-button"_qs
                                << QStringList{u"0001.dat:2|button '4'"_qs, u"0001.dat:3|button '0'"_qs,
                                               u"0001.dat:4|button ''"_qs}
                                << 2 << 3;
    QTest::newRow("button 3 on a two-choice group")
        << u"third-button-disabled"_qs << QStringList{u"0001.dat:2|button 3 cannot be pressed in group 1"_qs} << 3 << 1;
    QTest::newRow("no gap, two gaps, three dots")
        << u"gap"_qs
        << QStringList{u"0001.dat:2|no gap"_qs, u"0001.dat:3|more than one gap"_qs, u"0001.dat:4|more than one gap"_qs}
        << 2 << 3;
    QTest::newRow("too few and too many fields; quotes are fine")
        << u"fields"_qs
        << QStringList{u"0001.dat:2|fewer than three fields"_qs, u"0001.dat:3|more than three fields"_qs} << 3 << 2;
    QTest::newRow("duplicate, also in other case")
        << u"duplicate"_qs
        << QStringList{u"0001.dat:3|'в..да' is already on line 1"_qs, u"0001.dat:4|'В..да' is already on line 1"_qs}
        << 3 << 2;
    QTest::newRow("blank line inside and after the records")
        << u"blank-line"_qs << QStringList{u"0001.dat:2|blank line"_qs, u"0001.dat:4|blank line"_qs} << 3 << 2;
    QTest::newRow("bad bytes and line ends")
        << u"bad-bytes"_qs
        << QStringList{u"0001.dat:2|byte 0x98"_qs, u"0001.dat:3|byte 0x01"_qs, u"0001.dat:4|LF alone"_qs,
                       u"0001.dat:5|CR alone"_qs, u"0001.dat:6|does not end with CR LF"_qs}
        << 2 << 5;
    QTest::newRow("word file in UTF-8") << u"utf8"_qs << QStringList{u"0001.dat:1|UTF-8, not Windows-1251"_qs} << 1
                                        << 1;
    QTest::newRow("missing word file") << u"missing-word-file"_qs
                                       << QStringList{u"test.dat:2|word file 0002.dat is missing"_qs} << 2 << 1;
    QTest::newRow("topic list lines") << u"topic-list"_qs
                                      << QStringList{u"test.dat:2|blank line"_qs,
                                                     u"test.dat:3|shorter than a four-character code"_qs,
                                                     u"test.dat:4|code '0001' is already used on line 1"_qs,
                                                     u"test.dat:5|followed by a blank and the topic's title"_qs,
                                                     u"test.dat:5|code '0001' is already used on line 1"_qs,
                                                     u"test.dat:6|code 'a/bc' does not make a plain file name"_qs,
                                                     u"test.dat:7|code 'test' names a file that is not a word file"_qs,
                                                     u"test.dat:8|followed by a blank and the topic's title"_qs,
                                                     u"test.dat:8|word file 0002.dat is missing"_qs}
                                      << 2 << 7;
    QTest::newRow("allow-list entries") << u"allow-list"_qs
                                        << QStringList{u"allow-list.txt:2|'бломба' is already on line 1"_qs,
                                                       u"allow-list.txt:3|'вода' is in the dictionary already"_qs,
                                                       u"allow-list.txt:4|'крокозябра' is used by no record"_qs,
                                                       u"allow-list.txt:5|'слово' has no reason"_qs}
                                        << 4 << 4;
}

void TstContentCheck::fixture()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, problems);
    QFETCH(int, passed);
    QFETCH(int, failed);

    const Report report = checkFolder(fixturePath(folder), *m_dictionary);
    QStringList lines;
    for (const Problem &problem : report.problems)
        lines.append(problemLine(problem));
    QCOMPARE(lines.size(), problems.size());
    for (int i = 0; i < problems.size(); ++i) {
        const QStringList expected = problems[i].split(u'|');
        QVERIFY2(lines[i].startsWith(expected[0] + u": "_qs) && lines[i].contains(expected[1]),
                 qPrintable(u"got: "_qs + lines[i] + u"\nwanted: "_qs + problems[i]));
    }
    QCOMPARE(report.passed, passed);
    QCOMPARE(report.failed, failed);
    QCOMPARE(report.ok(), problems.isEmpty());
}

void TstContentCheck::emptyFolder()
{
    QTemporaryDir dir;
    const Report report = checkFolder(dir.path(), *m_dictionary);
    QCOMPARE(report.problems.size(), 1);
    QCOMPARE(problemLine(report.problems[0]), u"test.dat:0: no topic list"_qs);
    QVERIFY(!report.ok());
}

void TstContentCheck::missingDictionary()
{
    QString error;
    QVERIFY(!Dictionary::open(u"/nonexistent/ru_RU"_qs, &error));
    QVERIFY(error.contains(u"/nonexistent/ru_RU.aff"_qs));
}

void TstContentCheck::program_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("output");

    QTest::newRow("clean") << QStringList{fixturePath(u"good"_qs)} << 0 << QStringList{u"11 passed, 0 failed"_qs};
    QTest::newRow("problems") << QStringList{fixturePath(u"missing-word-file"_qs)} << 1
                              << QStringList{u"test.dat:2: word file 0002.dat is missing"_qs, u"2 passed, 1 failed"_qs};
    QTest::newRow("no folder") << QStringList{} << 2 << QStringList{};
    QTest::newRow("folder not there") << QStringList{u"/nonexistent"_qs} << 2 << QStringList{};
}

void TstContentCheck::program()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, output);

    QProcess process;
    process.start(QString::fromUtf8(CHECKCONTENT_PROGRAM), arguments);
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    QCOMPARE(out.split(u'\n', Qt::SkipEmptyParts), output);
}

// A topic's position is its record in every score file, so the shipped lines
// keep their order for good: topic n trains letter group n, with 40 words at least.
void TstContentCheck::shippedTopics()
{
    const QString previous = QDir::currentPath();
    const auto restore = qScopeGuard([&previous] { QDir::setCurrent(previous); });
    QVERIFY(QDir::setCurrent(QString::fromUtf8(SHIPPED_CONTENT)));
    const storage::TopicList topics = storage::readTopicList();
    QCOMPARE(topics.status, storage::FileStatus::Ok);
    QVERIFY(topics.lines.size() >= 11);
    QCOMPARE(topics.lines[0], u"0001 Безударные гласные а/о в корне"_qs);
    for (int group = 1; group <= 11; ++group) {
        const QString line = topics.lines[group - 1];
        QCOMPARE(line.left(4), u"%1"_qs.arg(group, 4, 10, QChar(u'0')));
        const storage::WordFile words = storage::readWordFile(storage::wordFileName(line));
        QCOMPARE(words.status, storage::FileStatus::Ok);
        QVERIFY2(words.records.size() >= 40, qPrintable(line));
        for (const storage::WordRecord &record : words.records)
            QCOMPARE(storage::wordNumber(record.group), std::optional<qint16>(group));
    }
}

QTEST_GUILESS_MAIN(TstContentCheck)
#include "tst_contentcheck.moc"
