// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/filestatus.h"
#include "storage/safefile.h"
#include "storage/textfile.h"
#include "support/filesizelimit.h"
#include "support/workdir.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace storage;

// Checks the Windows-1251 data files: reading fields and lines in sequence, writing records, and
// replacing or adding to a file on disk. The reader and writer checks work mostly on bytes in
// memory, and integer records are read back through SequentialReader so that the two formats stay
// in step. The disk checks each make a WorkDir, which becomes the current folder, so bare names
// and QDir() refer to it. The write checks look at the returned FileStatus and then at what the
// folder holds, since a refused write must leave the old file and no temporary one.
Q_DECLARE_METATYPE(storage::FileStatus)

class TstTextFile : public QObject
{
    Q_OBJECT

private slots:
    void readSequence_data();
    void readSequence();
    void codePageRoundTrip();
    void printRecord_data();
    void printRecord();
    void printRecordRefusesUnencodable();
    void missingFileIsReported();
    void wholeFileWriteKeepsOldFileOnFailure();
    void appendAddsAtEnd_data();
    void appendAddsAtEnd();
    void onlyRegularFilesAreReadOrWritten_data();
    void onlyRegularFilesAreReadOrWritten();
    void leftoversGoWithTheNextChange_data();
    void leftoversGoWithTheNextChange();
};

// Each operation is one read: T a text field, L a line, 16 and 32 integer
// fields. A result is the value read, or !end or !range for an error.
void TstTextFile::readSequence_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QStringList>("expected");

    auto row = [](const char *name, const QString &text, const QString &ops, const QStringList &expected) {
        QTest::newRow(name) << cp1251(text) << ops.split(u' ') << expected;
    };
    row("comma splits a text", u"один, два"_qs, u"T T"_qs, {u"один"_qs, u"два"_qs});
    row("quotes keep a comma", u"\"один, два\""_qs, u"T"_qs, {u"один, два"_qs});
    row("blank 12 blank as int32", u" 12 "_qs, u"32"_qs, {u"12"_qs});
    row("minus seven", u"-7"_qs, u"32"_qs, {u"-7"_qs});
    row("no number is zero", u"abc"_qs, u"32"_qs, {u"0"_qs});
    // The number ends at 12, but the rest of its field up to the comma is dropped with it;
    // otherwise the second read would start at abc and give 0.
    row("leading digits only", u"12abc,5"_qs, u"16 16"_qs, {u"12"_qs, u"5"_qs});
    row("blank line is an empty text", u"\r\nx"_qs, u"T T"_qs, {QString(), u"x"_qs});
    row("comma at once is empty", u",x"_qs, u"T T"_qs, {QString(), u"x"_qs});
    row("trailing blanks dropped", u"  имя  \r\n"_qs, u"T"_qs, {u"имя"_qs});
    row("no final line end", u"а\r\nб"_qs, u"L L"_qs, {u"а"_qs, u"б"_qs});
    row("lone CR ends a line", u"а\rб\r"_qs, u"L L"_qs, {u"а"_qs, u"б"_qs});
    row("lone LF ends a line", u"а\nб\n"_qs, u"L L"_qs, {u"а"_qs, u"б"_qs});
    // The CR LF after 2 goes with that field, so the fourth read gives дом and not an empty text.
    row("CR LF ends a text field", u"ко..т,1,2\r\nдом,3,1\r\n"_qs, u"T T T T"_qs,
        {u"ко..т"_qs, u"1"_qs, u"2"_qs, u"дом"_qs});
    // An integer skips blanks and line ends in front of it, the empty line included, where a text
    // field would return the empty line as an empty text.
    row("integers skip line ends", u" 0  95\r\n\r\n-3  40\r\n"_qs, u"16 32 16 32"_qs,
        {u"0"_qs, u"95"_qs, u"-3"_qs, u"40"_qs});
    row("two numbers one blank apart", u"5 -1"_qs, u"16 32"_qs, {u"5"_qs, u"-1"_qs});
    row("int16 upper bound", u"32767 -32768"_qs, u"16 16"_qs, {u"32767"_qs, u"-32768"_qs});
    // A number out of range is still consumed whole, so the next read goes on at 7.
    row("int16 overflow", u"32768 7"_qs, u"16 16"_qs, {u"!range"_qs, u"7"_qs});
    row("int32 overflow", u"2147483648"_qs, u"32"_qs, {u"!range"_qs});
    row("int32 bounds", u"2147483647,-2147483648"_qs, u"32 32"_qs, {u"2147483647"_qs, u"-2147483648"_qs});
    row("many digits", u"99999999999999999999999"_qs, u"32"_qs, {u"!range"_qs});
    row("quoted number", u"\"42\",1"_qs, u"16 16"_qs, {u"42"_qs, u"1"_qs});
    // Inside quotes commas and line ends are plain text, and without a closing quote the field
    // takes all that is left.
    row("unclosed quote runs to the end", u"\"ab,c\r\nd"_qs, u"T"_qs, {u"ab,c\r\nd"_qs});
    row("text after quotes skipped", u"\"ab\"cd,e"_qs, u"T T"_qs, {u"ab"_qs, u"e"_qs});
    row("integer past end", u" \r\n "_qs, u"32"_qs, {u"!end"_qs});
    row("text past end", u"x"_qs, u"T T"_qs, {u"x"_qs, u"!end"_qs});
    // A final line end opens no further line here, whereas readUtf8Lines returns an empty last
    // line for it.
    row("line past end", u"x\r\n"_qs, u"L L"_qs, {u"x"_qs, u"!end"_qs});
    row("empty file", QString(), u"L"_qs, {u"!end"_qs});
}

void TstTextFile::readSequence()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, ops);
    QFETCH(QStringList, expected);

    SequentialReader reader(bytes);
    QStringList got;
    for (const QString &op : ops) {
        // The status is looked at before the value, since an error is shown in place of the value.
        // The choice by type is made at compile time because QString::number takes no QString, and
        // a plain if would not compile.
        auto show = [](const auto &field) {
            if (field.status == FileStatus::PastEnd)
                return u"!end"_qs;
            if (field.status == FileStatus::OutOfRange)
                return u"!range"_qs;
            if constexpr (std::is_same_v<std::decay_t<decltype(field.value)>, QString>)
                return field.value;
            else
                return QString::number(field.value);
        };
        if (op == u"T")
            got << show(reader.ReadField<QString>());
        else if (op == u"L")
            got << show(reader.ReadLine());
        else if (op == u"16")
            got << show(reader.ReadField<qint16>());
        else
            got << show(reader.ReadField<qint32>());
    }
    QCOMPARE(got, expected);
}

void TstTextFile::codePageRoundTrip()
{
    // Every byte but the line-end and field characters comes back as it went in.
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        if (b != '\r' && b != '\n' && b != ',' && b != '"')
            all.append(char(b));
    }
    SequentialReader reader(all);
    const QString line = reader.ReadLine().value;
    // All 252 bytes must have a character of their own, even 0x98, which Windows-1251 leaves
    // unassigned; if it were decoded to U+FFFD, encode could not bring it back.
    QCOMPARE(encode(line), all);
    QVERIFY(reader.AtEndOfFile());
    QCOMPARE(decode(QByteArray("\xC0\xE0\xB8\xA8")), u"Ааёё"_qs.replace(3, 1, u"Ё"_qs));
}

void TstTextFile::printRecord_data()
{
    QTest::addColumn<int>("kind"); // 0: text, 1: two integers
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("text as typed") << 0 << u" Маша, Петя"_qs << 0ll << 0ll << cp1251(u" Маша, Петя\r\n"_qs);
    // A number has a sign place in front, blank or minus, and one blank parts it from the next. So
    // 0 and 0 stand two blanks apart, while 5 and -1 below have one between them.
    QTest::newRow("zeros") << 1 << QString() << 0ll << 0ll << QByteArray(" 0  0\r\n");
    QTest::newRow("negative first") << 1 << QString() << -3ll << 40ll << QByteArray("-3  40\r\n");
    QTest::newRow("negative second") << 1 << QString() << 5ll << -1ll << QByteArray(" 5 -1\r\n");
    QTest::newRow("widest") << 1 << QString() << -32768ll << 2147483647ll << QByteArray("-32768  2147483647\r\n");
}

void TstTextFile::printRecord()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(QByteArray, bytes);

    RecordWriter writer;
    QVERIFY(kind == 0 ? writer.PrintRecord({text}) : writer.PrintRecord({a, b}));
    QCOMPARE(writer.bytes(), bytes);
    // Only integers are read back: a text field would lose the leading blank of the first row and
    // stop at its comma.
    if (kind == 1) {
        SequentialReader reader(writer.bytes());
        QCOMPARE(reader.ReadField<qint32>().value, a);
        QCOMPARE(reader.ReadField<qint32>().value, b);
        QVERIFY(reader.AtEndOfFile());
    }
}

void TstTextFile::printRecordRefusesUnencodable()
{
    RecordWriter writer;
    QVERIFY(writer.PrintRecord({u"Анна"_qs}));
    // 李 has no place in Windows-1251. The record is refused as a whole: neither its encodable
    // start nor a line end reaches the bytes.
    QVERIFY(!writer.PrintRecord({u"Ли 李"_qs}));
    QCOMPARE(writer.bytes(), cp1251(u"Анна\r\n"_qs));
}

void TstTextFile::missingFileIsReported()
{
    WorkDir dir;
    SequentialReader reader;
    // After a failed open the reader acts as an empty file, so a loop that runs until AtEndOfFile
    // ends at once.
    QCOMPARE(reader.open(u"nothing.dat"_qs), FileStatus::Missing);
    QVERIFY(reader.AtEndOfFile());
    QCOMPARE(reader.ReadLine().status, FileStatus::PastEnd);
}

void TstTextFile::wholeFileWriteKeepsOldFileOnFailure()
{
    WorkDir dir;
    CHECKED(WorkDir::write(u"a.dat"_qs, "old\r\n"));
    QCOMPARE(writeWholeFile(u"a.dat"_qs, "new\r\n"), FileStatus::Ok);
    QCOMPARE(WorkDir::read(u"a.dat"_qs), QByteArray("new\r\n"));

    // The disk refuses part-way: files may grow to 8 bytes only.
    {
        CHECKED(FileSizeLimit limit(8));
        QCOMPARE(writeWholeFile(u"a.dat"_qs, QByteArray(100, 'x')), FileStatus::WriteFailed);
        // The file holds 5 bytes, so a plain append could still add 3 before the limit stops it.
        // The comparison below allows no such partial line.
        QCOMPARE(appendToFile(u"a.dat"_qs, QByteArray(100, 'y')), FileStatus::WriteFailed);
    }
    QCOMPARE(WorkDir::read(u"a.dat"_qs), QByteArray("new\r\n"));
    QCOMPARE(QDir().entryList(QDir::Files), QStringList{u"a.dat"_qs});
}

void TstTextFile::appendAddsAtEnd_data()
{
    QTest::addColumn<QByteArray>("before"); // null: no file yet
    QTest::addColumn<QByteArray>("after");  // once "b" has been appended
    QTest::newRow("no file") << QByteArray() << QByteArray("b\r\n");
    QTest::newRow("0 bytes") << QByteArray("") << QByteArray("b\r\n");
    QTest::newRow("as the program writes") << QByteArray("a\r\n") << QByteArray("a\r\nb\r\n");
    // An editor saved the last line without its line end.
    QTest::newRow("no line end at the end") << QByteArray("x\r\na") << QByteArray("x\r\na\r\nb\r\n");
    // A lone LF or CR is a line end too, so no CR LF is put in between. Only an open line, such as
    // the a in the row before, is closed first.
    QTest::newRow("LF at the end") << QByteArray("a\n") << QByteArray("a\nb\r\n");
    QTest::newRow("CR at the end") << QByteArray("a\r") << QByteArray("a\rb\r\n");
    // The mark alone is no open line, so no line end is added after it. The expected literal is
    // split because b would be read as a further hex digit of BF.
    QTest::newRow("byte-order mark only") << QByteArray("\xEF\xBB\xBF")
                                          << QByteArray("\xEF\xBB\xBF"
                                                        "b\r\n");
}

void TstTextFile::appendAddsAtEnd()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    WorkDir dir;
    if (!before.isNull()) {
        CHECKED(WorkDir::write(u"u.dat"_qs, before));
    }
    QCOMPARE(appendToFile(u"u.dat"_qs, "b\r\n"), FileStatus::Ok);
    QCOMPARE(WorkDir::read(u"u.dat"_qs), after);
}

// What another pupil's account may put at a data file's name in the shared
// folder. A read, a whole write and an append each refuse all but a regular
// file of a sane size at once (a pipe is never waited on), and nothing is read,
// written or made where a link leads.
void TstTextFile::onlyRegularFilesAreReadOrWritten_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<FileStatus>("read");
    QTest::addColumn<FileStatus>("written"); // as a whole
    QTest::addColumn<FileStatus>("appended");
    const auto refused = FileStatus::WriteFailed;
    QTest::newRow("a plain file") << u"file"_qs << FileStatus::Ok << FileStatus::Ok << FileStatus::Ok;
    QTest::newRow("a pipe") << u"fifo"_qs << FileStatus::Unreadable << refused << refused;
    QTest::newRow("a link to a file outside") << u"link"_qs << FileStatus::Unreadable << refused << refused;
    QTest::newRow("a link to nowhere") << u"dangling"_qs << FileStatus::Unreadable << refused << refused;
    QTest::newRow("a link to /dev/zero") << u"zero"_qs << FileStatus::Unreadable << refused << refused;
    QTest::newRow("a folder") << u"folder"_qs << FileStatus::Unreadable << refused << refused;
    // Replaced as a whole it may be; never read, nor added to.
    QTest::newRow("a sparse file of 3 GB") << u"huge"_qs << FileStatus::Unreadable << FileStatus::Ok << refused;
}

void TstTextFile::onlyRegularFilesAreReadOrWritten()
{
    QFETCH(QString, kind);
    QFETCH(FileStatus, read);
    QFETCH(FileStatus, written);
    QFETCH(FileStatus, appended);
    WorkDir dir;
    const QByteArray outside = QFile::encodeName(dir.path() + u"/outside.dat"_qs);
    const QByteArray kept = "private\r\n";
    CHECKED(WorkDir::write(QFile::decodeName(outside), kept));
    QCOMPARE(chmod(outside.constData(), 0600), 0);
    const char *name = "u.dat";
    if (kind == u"file") {
        CHECKED(WorkDir::write(u"u.dat"_qs, "a\r\n"));
    } else if (kind == u"fifo") {
        QCOMPARE(mkfifo(name, 0664), 0);
    } else if (kind == u"link") {
        QCOMPARE(symlink(outside.constData(), name), 0);
    } else if (kind == u"dangling") {
        // made.dat does not exist, so a write that followed the link would create it.
        QCOMPARE(symlink("made.dat", name), 0);
    } else if (kind == u"zero") {
        QCOMPARE(symlink("/dev/zero", name), 0);
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkdir(u"u.dat"_qs));
    } else {
        const int handle = open(name, O_WRONLY | O_CREAT, 0664);
        QVERIFY(handle >= 0);
        // off_t matters: 3 << 30 is 3221225472, more than a 32-bit int holds. The file grows
        // without data being written, so the test needs hardly any disk space.
        QCOMPARE(ftruncate(handle, off_t(3) << 30), 0);
        close(handle);
    }
    struct stat before = {};
    QCOMPARE(lstat(name, &before), 0);

    QByteArray bytes;
    QCOMPARE(readWholeFile(u"u.dat"_qs, &bytes), read);
    SequentialReader reader;
    QCOMPARE(reader.open(u"u.dat"_qs), read);
    // The whole write comes last because it may replace the file. Run earlier, it would turn the 3
    // GB file into one of 3 bytes, which could then be read and added to.
    QCOMPARE(appendToFile(u"u.dat"_qs, "b\r\n"), appended);
    QCOMPARE(writeWholeFile(u"u.dat"_qs, "c\r\n"), written);

    QCOMPARE(WorkDir::read(QFile::decodeName(outside)), kept);
    QVERIFY(!QFileInfo::exists(u"made.dat"_qs));
    struct stat after = {};
    QCOMPARE(lstat(name, &after), 0);
    if (written == FileStatus::Ok) {
        QCOMPARE(WorkDir::read(u"u.dat"_qs), QByteArray("c\r\n"));
    } else {
        // Same type and inode: the refused object is still there and was not swapped for a new one
        // of the same kind.
        QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        QCOMPARE(after.st_ino, before.st_ino);
    }
    // Nothing left beside it: the temporary file of a refused write is never made.
    const QStringList names{u"outside.dat"_qs, u"u.dat"_qs};
    // System is needed for pipes and dangling links, which QDir leaves out otherwise.
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot), names);
}

// A write cut off (the program killed, the machine off) leaves its temporary
// file, NAME.XXXXXX, as QSaveFile of earlier versions did too. The next change
// of that file removes it, and nothing else.
void TstTextFile::leftoversGoWithTheNextChange_data()
{
    QTest::addColumn<bool>("whole"); // else an append
    QTest::newRow("a whole write") << true;
    QTest::newRow("an append") << false;
}

void TstTextFile::leftoversGoWithTheNextChange()
{
    QFETCH(bool, whole);
    WorkDir dir;
    CHECKED(WorkDir::write(u"Маша.dat"_qs, " 1  10\r\n"));
    const QStringList leftovers{u"Маша.dat.AbCdEf"_qs, u"Маша.dat.q1W2e3"_qs};
    // Near misses: a suffix of five letters, one with more after it, one with a hyphen, and
    // another file's leftover. The last entry is the data file itself.
    const QStringList others{u"Маша.dat.AbCdE"_qs, u"Маша.dat.AbCdEf.dat"_qs, u"Маша.dat.Ab-dEf"_qs,
                             u"Миша.dat.AbCdEf"_qs, u"Маша.dat"_qs};
    // mid(0, 4) leaves the data file out, or its record would be overwritten with x.
    for (const QString &name : leftovers + others.mid(0, 4)) {
        CHECKED(WorkDir::write(name, "x"));
    }
    if (whole)
        QCOMPARE(writeWholeFile(u"Маша.dat"_qs, " 2  20\r\n"), FileStatus::Ok);
    else
        QCOMPARE(appendToFile(u"Маша.dat"_qs, " 2  20\r\n"), FileStatus::Ok);
    QStringList left = QDir().entryList(QDir::Files | QDir::Hidden);
    QStringList wanted = others;
    left.sort();
    wanted.sort();
    QCOMPARE(left, wanted);

    // A name too long for six more letters is saved under one of its checksum.
    const QString longName = QString(125, u'ж') + u".dat"_qs;
    // The name takes 254 bytes in UTF-8 (125 letters of 2, and 4), so a dot and six letters would
    // make 261, past the usual limit of 255. The second write checks that an existing file is
    // replaced the same way.
    QCOMPARE(writeWholeFile(longName, "a\r\n"), FileStatus::Ok);
    QCOMPARE(writeWholeFile(longName, "b\r\n"), FileStatus::Ok);
    QCOMPARE(WorkDir::read(longName), QByteArray("b\r\n"));
}

QTEST_GUILESS_MAIN(TstTextFile)
#include "tst_textfile.moc"
