// SPDX-License-Identifier: GPL-3.0-or-later
// Inputs the fuzz targets found, kept as fixtures, and the rules they broke.
#include "fuzz/nameinput.h"
#include "storage/filenames.h"
#include "storage/filestatus.h"
#include "storage/scorefile.h"
#include "storage/userlist.h"
#include "support/workdir.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace storage;

Q_DECLARE_METATYPE(storage::NameProblem)

namespace
{
QByteArray fixture(const QString &name)
{
    QFile file(qEnvironmentVariable("BUKVOPLET_TEST_DATA") + u"/storage/fuzz/"_qs + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

class TstFuzzFindings : public QObject
{
    Q_OBJECT

private slots:
    void acceptedNameNamesItsFile_data();
    void acceptedNameNamesItsFile();
    void keptRecordsReadBack_data();
    void keptRecordsReadBack();
};

void TstFuzzFindings::acceptedNameNamesItsFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<NameProblem>("problem");

    // 100 letters of Windows-1251, most of them Cyrillic: over 255 bytes as a
    // file name, so the user was listed and the score file never created.
    const QByteArray found = fixture(u"username-long-name"_qs);
    QVERIFY(!found.isEmpty());
    QTest::newRow("found: long Cyrillic name") << nameFromFuzzInput(found) << NameProblem::TooLong;
    // A lone surrogate (U+DBFF) that the encoder kept back instead of
    // reporting: accepted, and written to users.dat as nothing at all.
    const QByteArray surrogate = fixture(u"username-lone-surrogate"_qs);
    QVERIFY(!surrogate.isEmpty());
    QTest::newRow("found: lone surrogate") << nameFromFuzzInput(surrogate) << NameProblem::NotEncodable;
    // Its bytes begin as a UTF-8 byte-order mark, which the reader skips at
    // the start of a file: first in users.dat, it came back without them.
    const QByteArray mark = fixture(u"username-byte-order-mark"_qs);
    QVERIFY(!mark.isEmpty());
    QTest::newRow("found: begins as a byte-order mark") << nameFromFuzzInput(mark) << NameProblem::NotEncodable;
    QTest::newRow("byte-order mark inside") << u"Ўп»ї"_qs << NameProblem::None;
    QTest::newRow("surrogate pair") << u"Маша😀"_qs << NameProblem::NotEncodable;
    QTest::newRow("125 Cyrillic letters") << QString(125, u'ж') << NameProblem::None;
    QTest::newRow("126 Cyrillic letters") << QString(126, u'ж') << NameProblem::TooLong;
    QTest::newRow("251 Latin letters") << QString(251, u'z') << NameProblem::None;
    QTest::newRow("252 Latin letters") << QString(252, u'z') << NameProblem::TooLong;
}

void TstFuzzFindings::acceptedNameNamesItsFile()
{
    QFETCH(QString, name);
    QFETCH(NameProblem, problem);

    QCOMPARE(checkUserName(name, {}), problem);
    if (problem != NameProblem::None)
        return;
    // An accepted name can have its score file and comes back from the user list.
    WorkDir dir;
    QCOMPARE(writeScoreFile(scoreFileName(name), {{0, 0}}), FileStatus::Ok);
    QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{scoreFileName(name)});
    QCOMPARE(appendUser(name), FileStatus::Ok);
    QCOMPARE(readUserList().names, QStringList{name});
}

void TstFuzzFindings::keptRecordsReadBack_data()
{
    // As the score file target reads them: two bytes of topic count, then the file.
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<KeptRecords>("kept");
    // A closing quote added to "6\"", a quote inside a number, would open a field.
    QTest::newRow("found: quote inside a number")
        << fixture(u"scorefile-quote-inside-a-number"_qs) << KeptRecords{{0, u"100199 6\"  "_qs}};
    // Without its comma, the empty second field would take the next record's first number.
    QTest::newRow("found: empty second field")
        << fixture(u"scorefile-empty-second-field"_qs) << KeptRecords{{0, u"180305\u00B0\t ,,"_qs}};
    // Written first in the file, its first bytes would be taken for a UTF-8 byte-order mark and skipped.
    QTest::newRow("found: record begins as a byte-order mark")
        << fixture(u"scorefile-begins-as-byte-order-mark"_qs) << KeptRecords{{0, u"п»ї 9999999999\t"_qs}};
    // A damaged last record with a quote left open and no time: the time it
    // gets must follow the closed quote and a comma, or the quote takes it in.
    QTest::newRow("found: quote left open in a last record without its time")
        << fixture(u"scorefile-open-quote-without-time"_qs)
        << KeptRecords{{0, u"40000ЪЯКх\r1 "_qs}, {1, u"\" 999999998-\rШ\", 0"_qs}};
    // The line ends after a last score, kept in front of the time it gets, would end the record there.
    QTest::newRow("found: line ends after a last score without its time")
        << fixture(u"scorefile-line-ends-after-a-last-score"_qs) << KeptRecords{{0, u"40000jips, 0"_qs}};
    // So would the comma that ended that score, which left the time it gets an empty field.
    QTest::newRow("found: comma after a last score without its time")
        << fixture(u"scorefile-comma-after-a-last-score"_qs) << KeptRecords{{1, u" 9999990aa, 0"_qs}};
}

void TstFuzzFindings::keptRecordsReadBack()
{
    QFETCH(QByteArray, input);
    QFETCH(KeptRecords, kept);
    QVERIFY(input.size() > 2);
    const int count = (uchar(input[0]) | uchar(input[1]) << 8) % 128;
    WorkDir dir;
    CHECKED(WorkDir::write(u"Маша.dat"_qs, input.mid(2)));

    const ScoreFile file = readScoreFile(u"Маша.dat"_qs, count);
    QCOMPARE(file.unreadableText, kept);
    QCOMPARE(writeScoreFile(u"Маша.dat"_qs, file.records, file.unreadableText), FileStatus::Ok);
    const ScoreFile again = readScoreFile(u"Маша.dat"_qs, count);
    QCOMPARE(again.records, file.records);
    QCOMPARE(again.unreadableText, kept);
    QCOMPARE(again.shortBy, 0);
}

QTEST_GUILESS_MAIN(TstFuzzFindings)
#include "tst_fuzzfindings.moc"
