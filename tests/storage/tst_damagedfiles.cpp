// SPDX-License-Identifier: GPL-3.0-or-later
// Data files damaged by hand or by another program: each is read as the
// record rules say or refused as a whole, never misread in silence, and
// reading leaves every file as it was.
#include "storage/filenames.h"
#include "storage/filestatus.h"
#include "storage/scorefile.h"
#include "storage/topiclist.h"
#include "storage/userlist.h"
#include "support/workdir.h"

#include <QDir>
#include <QTest>

using namespace storage;

// Each test makes a WorkDir, copies a fixture into it under the name the program uses, reads it
// with the matching reader and compares the result with its table row. The WorkDir comes first and
// lives to the end of the test, because the readers are given a bare file name or none at all.
// Score files are checked for padding and counts as well, user and topic lists for their status
// and content.
class TstDamagedFiles : public QObject
{
    Q_OBJECT

private slots:
    void scoreFile_data();
    void scoreFile();
    void userList_data();
    void userList();
    void topicList_data();
    void topicList();
};

using Records = QList<ScoreRecord>;

void TstDamagedFiles::scoreFile_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<Records>("records"); // for the three topics of test.dat
    QTest::addColumn<int>("shortBy");
    QTest::addColumn<int>("unreadable");

    QTest::newRow("as written") << u"scores-good.dat"_qs << Records{{1, 2}, {3, 4}, {5, 6}} << 0 << 0;
    // A field that holds no number gives 0; the fields still pair up by their commas and blanks.
    QTest::newRow("not numbers") << u"scores-not-numbers.dat"_qs << Records{{0, 0}, {5, 0}, {2, 30}} << 0 << 0;
    // One number out of range turns its whole record into {0, 0} and adds 1 to the unreadable
    // count; the records after it keep their places.
    QTest::newRow("score past 16 bits") << u"scores-past-16-bits.dat"_qs << Records{{0, 0}, {1, 2}, {3, 4}} << 0 << 1;
    QTest::newRow("time past 32 bits") << u"scores-past-32-bits.dat"_qs << Records{{1, 2}, {0, 0}, {5, 6}} << 0 << 1;
    // The list is filled up with {0, 0} to the three records asked for. Two were absent, so
    // shortBy is 2, and absent records do not count as unreadable.
    QTest::newRow("missing records") << u"scores-missing-records.dat"_qs << Records{{3, 40}, {0, 0}, {0, 0}} << 2 << 0;
    QTest::newRow("CR only") << u"scores-cr-only.dat"_qs << Records{{1, 2}, {3, 4}, {5, 6}} << 0 << 0;
    QTest::newRow("LF only") << u"scores-lf-only.dat"_qs << Records{{1, 2}, {3, 4}, {5, 6}} << 0 << 0;
    // The mark must be skipped: read as letters, it would leave the first field without a number
    // and turn the first score into 0.
    QTest::newRow("UTF-8 byte-order mark") << u"scores-utf8-bom.dat"_qs << Records{{1, 2}, {3, 4}, {5, 6}} << 0 << 0;
}

void TstDamagedFiles::scoreFile()
{
    QFETCH(QString, fixture);
    QFETCH(Records, records);
    QFETCH(int, shortBy);
    QFETCH(int, unreadable);

    WorkDir dir;
    CHECKED(WorkDir::copyFixture(u"storage/"_qs + fixture, u"Маша.dat"_qs));
    // Taken after the copy and before the read, so the comparison at the end shows only what
    // reading did.
    const auto before = WorkDir::snapshot();
    const ScoreFile file = readScoreFile(u"Маша.dat"_qs, 3);
    QCOMPARE(file.records, records);
    QCOMPARE(file.shortBy, shortBy);
    QCOMPARE(file.unreadable(), unreadable);
    QCOMPARE(WorkDir::snapshot(), before);
}

void TstDamagedFiles::userList_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("CR only") << u"users-cr-only.dat"_qs << QStringList{u"Маша"_qs, u"Петя"_qs};
    QTest::newRow("LF only") << u"users-lf-only.dat"_qs << QStringList{u"Маша"_qs, u"Петя"_qs};
    // Latin letters have the same bytes in UTF-8 and Windows-1251, so this row tests the skipping
    // of the mark and not the decoding of Cyrillic.
    QTest::newRow("UTF-8 byte-order mark") << u"users-utf8-bom.dat"_qs << QStringList{u"Masha"_qs, u"Petya"_qs};
}

void TstDamagedFiles::userList()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, names);
    WorkDir dir;
    CHECKED(WorkDir::copyFixture(u"storage/"_qs + fixture, u"users.dat"_qs));
    const UserList list = readUserList();
    QCOMPARE(list.status, FileStatus::Ok);
    QCOMPARE(list.names, names);
}

void TstDamagedFiles::topicList_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("codes");
    // An empty file is a valid list without topics, so the status stays Ok.
    QTest::newRow("empty") << u"test-empty.dat"_qs << QStringList{};
    QTest::newRow("UTF-8 byte-order mark")
        << u"test-utf8-bom.dat"_qs << QStringList{u"0001.dat"_qs, u"0002.dat"_qs, u"0003.dat"_qs};
}

void TstDamagedFiles::topicList()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, codes);
    WorkDir dir;
    CHECKED(WorkDir::copyFixture(u"storage/"_qs + fixture, u"test.dat"_qs));
    const TopicList list = readTopicList();
    QCOMPARE(list.status, FileStatus::Ok);
    QStringList got;
    // Comparing the file names made from the lines is enough to catch a mark left in front of the
    // first code; the titles are not compared.
    for (const QString &line : list.lines)
        got.append(wordFileName(line));
    QCOMPARE(got, codes);
}

QTEST_GUILESS_MAIN(TstDamagedFiles)
#include "tst_damagedfiles.moc"
