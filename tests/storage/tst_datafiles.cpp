// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/filenames.h"
#include "storage/filestatus.h"
#include "storage/safefile.h"
#include "storage/scorefile.h"
#include "storage/textfile.h"
#include "storage/topiclist.h"
#include "storage/userlist.h"
#include "storage/wordfile.h"
#include "support/workdir.h"

#include <QTest>

using namespace storage;

// Checks the naming rules and number fields on plain strings, and the readers and writers of the
// user, topic, score and word files on real files in a WorkDir. Tests with files make the WorkDir
// first, since the storage functions take bare names or none. What is written is compared byte for
// byte, read back, or both, so that writer and reader must agree. The declaration below lets
// NameProblem be stored in a QVariant, as a table column needs.
Q_DECLARE_METATYPE(storage::NameProblem)

class TstDataFiles : public QObject
{
    Q_OBJECT

private slots:
    void namingRule_data();
    void namingRule();
    void plainFileName_data();
    void plainFileName();
    void userListMissingIsEmpty();
    void userListRoundTrip();
    void userListWrittenBackReadsTheSame_data();
    void userListWrittenBackReadsTheSame();
    void topicList();
    void scoreFile_data();
    void scoreFile();
    void unreadableRecordsGoBackAsTheyWere_data();
    void unreadableRecordsGoBackAsTheyWere();
    void wordFile_data();
    void wordFile();
    void wordsReadAreOrdinaryStrings();
    void fieldNumbers_data();
    void fieldNumbers();
};

void TstDataFiles::namingRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<NameProblem>("problem");

    const auto ok = NameProblem::None;
    QTest::newRow("cyrillic") << u"Маша"_qs << ok;
    QTest::newRow("inner blank") << u"Маша Петрова"_qs << ok;
    QTest::newRow("digits") << u"007"_qs << ok;
    QTest::newRow("dots") << u"..."_qs << ok;
    QTest::newRow("backslash") << u"a\\b"_qs << NameProblem::ForbiddenCharacter;
    // The slash is what is refused here; dots alone pass, as the row above shows.
    QTest::newRow("slash") << u"../etc"_qs << NameProblem::ForbiddenCharacter;
    for (const char *c : {":", "*", "?", "\"", "<", ">", "|"})
        QTest::addRow("forbidden %s", c) << (u"a"_qs + QLatin1String(c)) << NameProblem::ForbiddenCharacter;
    QTest::newRow("tab") << u"a\tb"_qs << NameProblem::ControlCharacter;
    // A string of one character, U+0000, which is not the same as an empty name.
    QTest::newRow("nul") << QString(QChar(0)) << NameProblem::ControlCharacter;
    // The expected answer is ControlCharacter and not NotEncodable, so the kind of character
    // decides the message here.
    QTest::newRow("C1 control 0x98") << u"a\u0098"_qs << NameProblem::ControlCharacter;
    // Refused for a user name, although a list typed by hand may hold such a name in quotes and is
    // still read and written back.
    QTest::newRow("comma") << u"Иванов, Пётр"_qs << NameProblem::Comma;
    QTest::newRow("leading blank") << u" Маша"_qs << NameProblem::SurroundingBlanks;
    QTest::newRow("trailing blank") << u"Маша "_qs << NameProblem::SurroundingBlanks;
    // This character has no byte in Windows-1251, the encoding the lists are written in.
    QTest::newRow("no code page") << u"李"_qs << NameProblem::NotEncodable;
    // The program's own data files are matched without regard to case, so USERS collides with
    // users.dat and Test with test.dat.
    QTest::newRow("users") << u"USERS"_qs << NameProblem::DataFileName;
    QTest::newRow("test") << u"Test"_qs << NameProblem::DataFileName;
    QTest::newRow("word file") << u"0001"_qs << NameProblem::DataFileName;
    QTest::newRow("word file other case") << u"абвг"_qs << NameProblem::DataFileName;
    // The topic line "ab" is shorter than a four-character code, and the name it reserves is "ab
    // -", not "ab".
    QTest::newRow("short topic line") << u"ab -"_qs << NameProblem::DataFileName;
    // It begins with the code 0001, but the whole name has to match, so it is accepted.
    QTest::newRow("longer than a code") << u"00012"_qs << ok;
    QTest::newRow("con") << u"con"_qs << NameProblem::DeviceName;
    QTest::newRow("Com7") << u"Com7"_qs << NameProblem::DeviceName;
    QTest::newRow("lpt1 with extension") << u"LPT1.txt"_qs << NameProblem::DeviceName;
    // The part before the dot decides, without its trailing blanks: "NUL .x" is still the device
    // NUL.
    QTest::newRow("nul with blank") << u"NUL .x"_qs << NameProblem::DeviceName;
    QTest::newRow("com0 is fine") << u"COM0"_qs << ok;
    // A device name must match as a whole; beginning with "con" is not enough.
    QTest::newRow("console is fine") << u"console"_qs << ok;
}

void TstDataFiles::namingRule()
{
    QFETCH(QString, name);
    QFETCH(NameProblem, problem);
    // One list serves all rows: a numeric code, a Cyrillic code to be matched in another case, and
    // a line shorter than a code.
    const QStringList topics{u"0001 Безударные гласные"_qs, u"АБВГ Другая тема"_qs, u"ab"_qs};
    QCOMPARE(checkUserName(name, topics), problem);
}

void TstDataFiles::plainFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::newRow("code") << u"0001.dat"_qs << true;
    // Leading dots are accepted when more text follows, while ".." by itself names the parent
    // directory and is refused.
    QTest::newRow("dots in a name") << u"...dat"_qs << true;
    QTest::newRow("parent") << u".."_qs << false;
    QTest::newRow("separator") << u"../a.dat"_qs << false;
    QTest::newRow("backslash") << u"..\\a.dat"_qs << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("control") << u"a\nb.dat"_qs << false;
}

void TstDataFiles::plainFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(isPlainFileName(name), plain);
}

void TstDataFiles::userListMissingIsEmpty()
{
    WorkDir dir;
    const UserList list = readUserList();
    // A missing user list counts as an empty one with status Ok, unlike a missing topic list,
    // which topicList() expects to be reported as Missing.
    QCOMPARE(list.status, FileStatus::Ok);
    QVERIFY(list.names.isEmpty());
}

void TstDataFiles::userListRoundTrip()
{
    WorkDir dir;
    QCOMPARE(appendUser(u"Маша"_qs), FileStatus::Ok);
    QCOMPARE(appendUser(u"Петя"_qs), FileStatus::Ok);
    QCOMPARE(WorkDir::read(u"users.dat"_qs), cp1251(u"Маша\r\nПетя\r\n"_qs));
    QCOMPARE(readUserList().names, (QStringList{u"Маша"_qs, u"Петя"_qs}));

    // Writing replaces the whole file, so the first name must be gone from the bytes compared
    // next.
    QCOMPARE(writeUserList({u"Петя"_qs}), FileStatus::Ok);
    QCOMPARE(WorkDir::read(u"users.dat"_qs), cp1251(u"Петя\r\n"_qs));
    // Letters that, first in the file, would be taken for a UTF-8 byte-order mark.
    const QString mark = decode(Utf8ByteOrderMark) + u"Борис"_qs;
    // The mark's three bytes are ordinary letters in Windows-1251. The writer puts a blank in
    // front of them so that the file no longer begins with the mark, and the reader drops that
    // blank again.
    QCOMPARE(writeUserList({mark, u"Петя"_qs}), FileStatus::Ok);
    QCOMPARE(WorkDir::read(u"users.dat"_qs), cp1251(u" "_qs + mark + u"\r\nПетя\r\n"_qs));
    QCOMPARE(readUserList().names, (QStringList{mark, u"Петя"_qs}));
    // An empty list leaves a file of zero bytes in place; the file is not removed.
    QCOMPARE(writeUserList({}), FileStatus::Ok);
    QCOMPARE(WorkDir::read(u"users.dat"_qs), QByteArray());
    QVERIFY(WorkDir::exists(u"users.dat"_qs));
}

// A list as a teacher may have typed it: what is read from it, written back
// (as a deletion writes the others), must read back the same.
void TstDataFiles::userListWrittenBackReadsTheSame_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("names");

    // The quotes keep the comma inside the first name, so the two lines give 2 names; without
    // quotes, as in the last row, a comma separates names.
    QTest::newRow("quoted comma") << u"\"Иванов, Петя\"\r\nМаша\r\n"_qs << 2;
    QTest::newRow("quoted blanks") << u"\" Петя \"\r\n\"\tМаша\"\r\n"_qs << 2;
    QTest::newRow("comma and quote") << u"\"Иванов, \"Петя\"\r\n"_qs << 1;
    QTest::newRow("bare") << u"Маша,Петя\r\n"_qs << 2;
}

void TstDataFiles::userListWrittenBackReadsTheSame()
{
    QFETCH(QString, typed);
    QFETCH(int, names);
    WorkDir dir;
    CHECKED(WorkDir::writeText(u"users.dat"_qs, typed));
    const QStringList read = readUserList().names;
    // The number of names is checked against the table first: a name lost in both reads would
    // otherwise go unnoticed, because the two lists would still be equal.
    QCOMPARE(read.size(), names);
    QCOMPARE(writeUserList(read), FileStatus::Ok);
    QCOMPARE(readUserList().names, read);
    // The file is emptied so that the same names can be added one by one. appendUser() has to
    // quote them as well as writeUserList() does, or the last comparison fails.
    CHECKED(WorkDir::write(u"users.dat"_qs, {}));
    for (const QString &name : read)
        QCOMPARE(appendUser(name), FileStatus::Ok);
    QCOMPARE(readUserList().names, read);
}

void TstDataFiles::topicList()
{
    WorkDir dir;
    QCOMPARE(readTopicList().status, FileStatus::Missing);
    // The last line has no line end and must still count as a topic.
    CHECKED(WorkDir::writeText(u"test.dat"_qs, u"0001 Первая\r\n0002 Вторая"_qs));
    QCOMPARE(readTopicList().lines, (QStringList{u"0001 Первая"_qs, u"0002 Вторая"_qs}));

    CHECKED(WorkDir::write(u"test.dat"_qs, QByteArray()));
    const TopicList empty = readTopicList();
    QCOMPARE(empty.status, FileStatus::Ok);
    QVERIFY(empty.lines.isEmpty());

    // One line more than MaxCount refuses the list with OutOfRange, so it is not cut down in
    // silence.
    CHECKED(WorkDir::write(u"test.dat"_qs, QByteArray("x\r\n").repeated(MaxCount + 1)));
    QCOMPARE(readTopicList().status, FileStatus::OutOfRange);
}

void TstDataFiles::scoreFile_data()
{
    QTest::addColumn<QByteArray>("bytes"); // "-" for no file at all
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<ScoreRecord>>("records");
    QTest::addColumn<int>("shortBy");
    QTest::addColumn<int>("unreadable");

    using R = QList<ScoreRecord>;
    // For a file that does not exist the records are all zero and shortBy stays 0; the missing
    // flag alone tells it from a file that is too short.
    QTest::newRow("missing") << QByteArray("-") << 2 << R{{0, 0}, {0, 0}} << 0 << 0;
    QTest::newRow("as written") << QByteArray(" 3  40\r\n-2  0\r\n") << 2 << R{{3, 40}, {-2, 0}} << 0 << 0;
    QTest::newRow("short") << QByteArray(" 3  40\r\n") << 3 << R{{3, 40}, {0, 0}, {0, 0}} << 2 << 0;
    // Reading stops after count records, and the surplus is not reported.
    QTest::newRow("surplus not read") << QByteArray(" 1  2\r\n 3  4\r\n") << 1 << R{{1, 2}} << 0 << 0;
    // 40000 is above 32767, so the whole record becomes {0, 0} and its good time of 5 is not used;
    // the next record is read as usual.
    QTest::newRow("score past 16 bits") << QByteArray("40000  5\r\n 1  1\r\n") << 2 << R{{0, 0}, {1, 1}} << 0 << 1;
    QTest::newRow("time past 32 bits") << QByteArray(" 1  9999999999\r\n") << 1 << R{{0, 0}} << 0 << 1;
    // Letters simply read as 0 and are not counted as unreadable, unlike a number that is too
    // large.
    QTest::newRow("not numbers read as 0") << QByteArray("abc,x\r\n") << 1 << R{{0, 0}} << 0 << 0;
    QTest::newRow("lone LF and CR") << QByteArray(" 1  2\n 3  4\r") << 2 << R{{1, 2}, {3, 4}} << 0 << 0;
}

void TstDataFiles::scoreFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QFETCH(QList<ScoreRecord>, records);
    QFETCH(int, shortBy);
    QFETCH(int, unreadable);

    WorkDir dir;
    if (bytes != "-") {
        CHECKED(WorkDir::write(u"Маша.dat"_qs, bytes));
    }
    const ScoreFile file = readScoreFile(u"Маша.dat"_qs, count);
    QCOMPARE(file.records, records);
    QCOMPARE(file.missing, bytes == "-");
    QCOMPARE(file.shortBy, shortBy);
    QCOMPARE(file.unreadable(), unreadable);

    // Written without any kept texts, so an unreadable record goes out here as plain zeros. For
    // the missing file this call also creates it.
    QCOMPARE(writeScoreFile(u"Маша.dat"_qs, records), FileStatus::Ok);
    QCOMPARE(readScoreFile(u"Маша.dat"_qs, count).records, records);
}

void TstDataFiles::unreadableRecordsGoBackAsTheyWere_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    // Maps the index of a record, counted from 0, to its text as it stood in the file.
    QTest::addColumn<KeptRecords>("kept");
    QTest::addColumn<QByteArray>("written"); // the records read, saved with the kept ones

    QTest::newRow("score past 16 bits") << QByteArray("40000  5\r\n 1  1\r\n") << 2 << KeptRecords{{0, u"40000  5"_qs}}
                                        << QByteArray("40000  5\r\n 1  1\r\n");
    QTest::newRow("time past 32 bits") << QByteArray(" 1  9999999999\r\n") << 1
                                       << KeptRecords{{0, u" 1  9999999999"_qs}} << QByteArray(" 1  9999999999\r\n");
    // The blank line is not a record, so the text is kept under index 1, and the line is gone
    // after saving. The blanks around the numbers stay, while the lone LF becomes CR LF.
    QTest::newRow("after a blank line") << QByteArray(" 1  2\r\n\r\n 5  99999999999  \n") << 2
                                        << KeptRecords{{1, u" 5  99999999999  "_qs}}
                                        << QByteArray(" 1  2\r\n 5  99999999999  \r\n");
    // Fields pair up across the commas: 1,2 is record 0 and 40000,3 is record 1. Only the text of
    // the second is kept, and saving gives each record its own line.
    QTest::newRow("two records on a line")
        << QByteArray("1,2,40000,3\r\n") << 2 << KeptRecords{{1, u"40000,3"_qs}} << QByteArray(" 1  2\r\n40000,3\r\n");
    QTest::newRow("last line without its line end")
        << QByteArray(" 1  2\r\n-40000  3") << 2 << KeptRecords{{1, u"-40000  3"_qs}}
        << QByteArray(" 1  2\r\n-40000  3\r\n");
    // The missing time is added as ", 0". Without it the reader would take the first number of the
    // next line as the time, and all later fields would pair up wrongly. The third record, absent
    // from the file, is written as zeros.
    QTest::newRow("last record without its time") << QByteArray(" 1  2\r\n 99999") << 3
                                                   << KeptRecords{{1, u" 99999, 0"_qs}}
                                                   << QByteArray(" 1  2\r\n 99999, 0\r\n 0  0\r\n");
    // Left open, the quote would swallow every record written after it.
    QTest::newRow("quote left open") << QByteArray(" 1  \"99999999999\r\n") << 2
                                     << KeptRecords{{0, u" 1  \"99999999999\""_qs}}
                                     << QByteArray(" 1  \"99999999999\"\r\n 0  0\r\n");
    // First in the file, its first letters would be taken for a UTF-8 byte-order mark.
    QTest::newRow("begins as a byte-order mark")
        << QByteArray("\r\n\xEF\xBB\xBF 9999999999\r\n") << 1 << KeptRecords{{0, u"п»ї 9999999999"_qs}}
        << QByteArray("\r\n\xEF\xBB\xBF 9999999999\r\n");
}

void TstDataFiles::unreadableRecordsGoBackAsTheyWere()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QFETCH(KeptRecords, kept);
    QFETCH(QByteArray, written);

    WorkDir dir;
    CHECKED(WorkDir::write(u"Маша.dat"_qs, bytes));
    const ScoreFile file = readScoreFile(u"Маша.dat"_qs, count);
    QCOMPARE(file.unreadableText, kept);
    QCOMPARE(file.unreadable(), int(kept.size()));
    // The records hold {0, 0} where a number could not be read; passing the kept texts as well
    // puts the old text back in those places.
    QCOMPARE(writeScoreFile(u"Маша.dat"_qs, file.records, file.unreadableText), FileStatus::Ok);
    QCOMPARE(WorkDir::read(u"Маша.dat"_qs), written);
    // Read again, the file gives the same records and the same texts to keep.
    const ScoreFile again = readScoreFile(u"Маша.dat"_qs, count);
    QCOMPARE(again.records, file.records);
    QCOMPARE(again.unreadableText, kept);
    // Saving writes all count records, so a file that was short before is complete now.
    QCOMPARE(again.shortBy, 0);
}

void TstDataFiles::wordFile_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("records");
    QTest::addColumn<FileStatus>("status");
    // Counted from 1, and compared only when the status is not Ok; the 0 in the other rows is a
    // filler.
    QTest::addColumn<int>("line");

    QTest::newRow("two records") << u"к..т,3,1\r\nд..м,1,2\r\n"_qs << 2 << FileStatus::Ok << 0;
    QTest::newRow("no final line end") << u"к..т,3,1"_qs << 1 << FileStatus::Ok << 0;
    QTest::newRow("blank lines at the end") << u"к..т,3,1\r\n\r\n  \r\n"_qs << 1 << FileStatus::Ok << 0;
    QTest::newRow("empty") << QString() << 0 << FileStatus::Ok << 0;
    QTest::newRow("quoted comma") << u"\"а, б..\",1,2\r\n"_qs << 1 << FileStatus::Ok << 0;
    // One bad field refuses the whole file: the good first line is not returned either, and line
    // names the second.
    QTest::newRow("group holds no number") << u"к..т,3,1\r\nд..м,x,2\r\n"_qs << 0 << FileStatus::Unreadable << 2;
    // The field after the last comma is there but empty, so the record is Unreadable; with no
    // third field at all, as in the last row, it is PastEnd.
    QTest::newRow("button holds no number") << u"к..т,3,\r\n"_qs << 0 << FileStatus::Unreadable << 1;
    QTest::newRow("group past 16 bits") << u"к..т,70000,1\r\n"_qs << 0 << FileStatus::Unreadable << 1;
    // Reading asks only whether the fields fit 16 bits. A group or button outside the letter table
    // passes here and has to be handled when the letter is looked up.
    QTest::newRow("outside the table is a number") << u"к..т,12,4\r\n"_qs << 1 << FileStatus::Ok << 0;
    QTest::newRow("record cut short") << u"к..т,3"_qs << 0 << FileStatus::PastEnd << 1;
}

void TstDataFiles::wordFile()
{
    QFETCH(QString, text);
    QFETCH(int, records);
    QFETCH(FileStatus, status);
    QFETCH(int, line);

    WorkDir dir;
    CHECKED(WorkDir::writeText(u"0001.dat"_qs, text));
    const WordFile file = readWordFile(u"0001.dat"_qs);
    QCOMPARE(file.status, status);
    QCOMPARE(file.records.size(), records);
    if (status != FileStatus::Ok)
        QCOMPARE(file.line, line);
}

void TstDataFiles::wordsReadAreOrdinaryStrings()
{
    // Enough words to fill several of the blocks they share, an empty one and
    // one longer than a block.
    QStringList words;
    for (int i = 0; i < 6000; ++i)
        words.append(u"сл..во%1"_qs.arg(i));
    // A line that begins with its comma is still a record, with an empty word.
    words.append(QString());
    words.append(QString(40000, u'а'));
    QString text;
    for (const QString &word : words)
        text += word + u",1,2\r\n"_qs;
    WorkDir dir;
    CHECKED(WorkDir::writeText(u"0001.dat"_qs, text));

    WordFile file = readWordFile(u"0001.dat"_qs);
    QCOMPARE(file.records.size(), words.size());
    for (qsizetype i = 0; i < words.size(); ++i) {
        QCOMPARE(file.records[i].word, words[i]);
        // Handed to anything that wants a terminated text, it ends where it should.
        QCOMPARE(file.records[i].word.utf16()[words[i].size()], u'\0');
    }
    // A word changed, or outliving the rest of its file, leaves every other one as it was.
    file.records[0].word += u"ок"_qs;
    QCOMPARE(file.records[1].word, words[1]);
    // Two neighbouring words are moved out before the records are cleared, so that they alone keep
    // their block alive.
    QString kept = std::move(file.records[2].word);
    QString next = std::move(file.records[3].word);
    file.records.clear();
    const QString tail(100, u'я');
    kept += tail;
    // Checked after kept has grown and before next does, so a write by the one into the text of
    // the other would show here.
    QCOMPARE(next, words[3]);
    next += tail; // the last one left of its block
    QCOMPARE(kept, words[2] + tail);
    QCOMPARE(next, words[3] + tail);
}

void TstDataFiles::fieldNumbers_data()
{
    // A group or button field of the pool, turned into its number when the word is shown.
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("number"); // -99999: holds no number
    // Lies outside the range of qint16, so it cannot be mistaken for a number that was really
    // read.
    constexpr int none = -99999;
    QTest::newRow("digit") << u"1"_qs << 1;
    QTest::newRow("blanks before") << u" \t12"_qs << 12;
    QTest::newRow("negative") << u"-7"_qs << -7;
    // Reading stops at the first character that is not a digit, and what came before counts:
    // "12abc" gives 12, while "abc" gives nothing.
    QTest::newRow("leading digits") << u"12abc"_qs << 12;
    QTest::newRow("digits up to a blank") << u"1 2"_qs << 1;
    QTest::newRow("largest") << u"32767"_qs << 32767;
    QTest::newRow("smallest") << u"-32768"_qs << -32768;
    // One past the largest 16-bit value gives no number at all; it is neither wrapped round to
    // -32768 nor held at 32767.
    QTest::newRow("too large") << u"32768"_qs << none;
    QTest::newRow("too small") << u"-32769"_qs << none;
    QTest::newRow("letters") << u"abc"_qs << none;
    QTest::newRow("empty") << QString() << none;
    QTest::newRow("minus alone") << u"-"_qs << none;
    // Blanks are skipped before the sign but not after it.
    QTest::newRow("blank after minus") << u"- 1"_qs << none;
    // U+0661 is a digit in Unicode, but it is not one of 0 to 9 and does not count.
    QTest::newRow("Arabic-Indic digit") << u"\u0661"_qs << none;
}

void TstDataFiles::fieldNumbers()
{
    QFETCH(QString, field);
    QFETCH(int, number);
    const std::optional<qint16> value = wordNumber(field);
    QCOMPARE(value.has_value(), number != -99999);
    if (value)
        QCOMPARE(int(*value), number);
}

// Creates a QCoreApplication but no GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(TstDataFiles)
#include "tst_datafiles.moc"
