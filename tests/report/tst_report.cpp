// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/classtable.h"
#include "report/pdfpages.h"
#include "report/tables.h"
#include "support/filesizelimit.h"
#include "support/workdir.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

#include <sys/stat.h>

using namespace report;

namespace
{
// Whoever starts the test must set BUKVOPLET_TEST_DATA. When it is unset the variable reads as
// empty and the path becomes "/report/" plus the name.
QString fixtureFolder(const QString &name)
{
    return qEnvironmentVariable("BUKVOPLET_TEST_DATA") + u"/report/"_qs + name;
}

// The exit code starts at -1, which no test here expects, so a program that did not finish
// normally fails any comparison with 0, 1 or 2.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program to its end and collects what it wrote. An empty environment means that the child
// inherits this process's own. A failed start, a crash or more than 60 seconds gives a default
// Run, with exit code -1 and without any output gathered so far.
Run run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment = {})
{
    QProcess process;
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

Run runReport(const QStringList &arguments, const QProcessEnvironment &environment = {})
{
    return run(QStringLiteral(REPORT_PROGRAM), arguments, environment);
}

// Every file of a folder with its bytes, to show that nothing there changed.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    // Without the Subdirectories flag only the files directly in the folder are listed. Hidden
    // ones are included, so a temporary file with a leading dot would show up as a difference.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        QFile file(it.next());
        // A file that cannot be opened still gets an entry, so its appearing or vanishing between
        // two snapshots is noticed.
        files.insert(it.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable"));
    }
    return files;
}

// A word pdftotext found, in points from the page's top left corner.
struct Word
{
    int page = 0;
    QString text;
    qreal x = 0; // centre
    qreal y = 0;
};

// Reads the output of pdftotext -bbox, in which a page tag precedes the words of that page. Each
// page tag raises the counter, so the first page is 1. A word from xMin 100 to xMax 120 gets the
// centre x 110. If the program fails, its output is empty and so is the list.
QList<Word> pdfWords(const QString &pdf)
{
    const Run read = run(QStringLiteral(PDFTOTEXT), {u"-bbox"_qs, pdf, u"-"_qs});
    QList<Word> words;
    int page = 0;
    // One pattern matches both kinds of tag, so a single pass meets pages and words in their order
    // in the output. For a page tag the five groups stay empty.
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (const QRegularExpressionMatch &m : tag.globalMatch(QString::fromUtf8(read.out))) {
        if (m.captured(0) == u"<page ") {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace(u"&lt;"_qs, u"<"_qs).replace(u"&gt;"_qs, u">"_qs).replace(u"&quot;"_qs, u"\""_qs);
        // The ampersand must come last. Replaced first, "&amp;lt;" would turn into "&lt;" and then
        // wrongly into "<".
        text.replace(u"&amp;"_qs, u"&"_qs);
        words.append({page, text, (m.captured(1).toDouble() + m.captured(3).toDouble()) / 2,
                      (m.captured(2).toDouble() + m.captured(4).toDouble()) / 2});
    }
    return words;
}

// The pages of a PDF as text, one string each.
QStringList pdfPages(const QString &pdf)
{
    // pdftotext ends each page with a form feed, so splitting leaves an empty piece after the last
    // page. It is removed below to keep the list's size equal to the page count.
    QStringList pages
        = QString::fromUtf8(run(QStringLiteral(PDFTOTEXT), {u"-layout"_qs, pdf, u"-"_qs}).out).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The folder "class" in the working directory: a topic per title, coded
// 0001 on, and a learner per name who took every topic.
void writeClass(const QStringList &titles, const QStringList &names)
{
    // A failing QVERIFY returns from this helper only, not from the test that called it.
    QVERIFY(QDir().mkdir(u"class"_qs));
    QString topics, users;
    for (int t = 1; t <= titles.size(); ++t)
        topics += u"%1 %2\r\n"_qs.arg(t, 4, 10, QChar(u'0')).arg(titles[t - 1]);
    CHECKED(WorkDir::writeText(u"class/test.dat"_qs, topics));
    for (int l = 1; l <= names.size(); ++l) {
        users += names[l - 1] + u"\r\n"_qs;
        QString scores;
        // Scores run from -5 to 34 and times start at 101: learner 2 on topic 3 gets score 1 and
        // time 106. As the time is never 0, no record is all zeros, which would count as a topic
        // not taken.
        for (int t = 1; t <= titles.size(); ++t)
            scores += u" %1  %2\r\n"_qs.arg(-5 + (l * t) % 40).arg(100 + l * t);
        CHECKED(WorkDir::writeText(u"class/"_qs + names[l - 1] + u".dat"_qs, scores));
    }
    CHECKED(WorkDir::writeText(u"class/users.dat"_qs, users));
}

// The three macros hold the programs' paths, fixed when the test is built. Tests that read a PDF
// back call this first and skip themselves if one is missing.
bool havePoppler()
{
    return QFile::exists(QStringLiteral(PDFTOTEXT)) && QFile::exists(QStringLiteral(PDFTOPPM))
        && QFile::exists(QStringLiteral(PDFFONTS));
}

// The fixture class: a result, a blank, a short file, a damaged record, all
// zeros, no file, a name that is no file name, a name a spreadsheet would take
// for a formula, and a name whose score file would be the topic list; listed
// as a Russian class list sorts them, each with the topics he took, then how
// many took each topic and their mean score.
const char ExpectedText[] = "Ученик            0001    0002       0003  Тем      Итого  Замечания\n"
                            "../Ева                                       0             имя не годится для файла\n"
                            "=Зоя          2б. 30с.                       1  2б.  30с.\n"
                            "Аня           3б. 40с.          -1б. 95с.    2  2б. 135с.\n"
                            "Борис         5б. 60с.                       1  5б.  60с.\n"
                            "Вика          1б. 20с.  ошибка   7б. 70с.    2  8б.  90с.  повреждено записей: 1\n"
                            "Гриша                                        0\n"
                            "Дима                                         0             нет файла результатов\n"
                            "test                                         0             имя не годится для файла\n"
                            "Прошли тему          4       0          2\n"
                            "Средний балл       2,8                3,0\n"
                            "\n"
                            "0001  Безударные гласные\n"
                            "0002  Буквы о/ё после шипящих\n"
                            "0003  Приставки на з/с\n";

// After the class and the day.
const char ExpectedCsvTable[] = "Ученик;0001 Безударные гласные: баллы;0001 Безударные гласные: время, с;"
                                "0002 Буквы о/ё после шипящих: баллы;0002 Буквы о/ё после шипящих: время, с;"
                                "0003 Приставки на з/с: баллы;0003 Приставки на з/с: время, с;"
                                "Итого: тем пройдено;Итого: баллы;Итого: время, с;Замечания\r\n"
                                "../Ева;;;;;;;0;;;имя не годится для файла\r\n"
                                "'=Зоя;2;30;;;;;1;2;30;\r\n"
                                "Аня;3;40;;;-1;95;2;2;135;\r\n"
                                "Борис;5;60;;;;;1;5;60;\r\n"
                                "Вика;1;20;ошибка;;7;70;2;8;90;повреждено записей: 1\r\n"
                                "Гриша;;;;;;;0;;;\r\n"
                                "Дима;;;;;;;0;;;нет файла результатов\r\n"
                                "test;;;;;;;0;;;имя не годится для файла\r\n"
                                "Прошли тему;4;;0;;2;;;;;\r\n"
                                "Средний балл;2,8;;;;3,0;;;;;\r\n";

// Builds the whole CSV: the UTF-8 byte order mark, the class and today's date, then the fixed
// table. The class name goes in as it is, so it must be one that needs no quotes in a CSV cell.
QByteArray expectedCsv(const QString &className)
{
    return "\xEF\xBB\xBF"
        + (u"Класс;%1\r\nДата;%2\r\n"_qs.arg(className, QDate::currentDate().toString(u"dd.MM.yyyy"_qs))).toUtf8()
        + ExpectedCsvTable;
}
} // namespace

// Most of these tests start the real report program on a class folder and judge its exit code, its
// output and the files it leaves. The others call the report library directly for record states,
// sorting, escaping and page planning. Tests that create files first make a WorkDir, which is also
// the current directory, so relative names and dir.path() lead to the same files. Where the class
// folder must stay untouched, a snapshot from before the run is compared with one from after it.
class TstReport : public QObject
{
    Q_OBJECT

private slots:
    void damagedRecords_data();
    void damagedRecords();
    void textAndCsv();
    void order();
    void unsafeNames();
    void cannotRun_data();
    void cannotRun();
    void specialScoreFiles_data();
    void specialScoreFiles();
    void pdfReadBack();
    void pdfNotWritten();
    void pdfIntoAPipe();
    void manyTopics();
    void planPages_data();
    void planPages();
    void classOfFifteen();
};

// "count" is the number of records the reader is asked for, "damaged" lists record indexes from 0
// in ascending order, and "shortBy" says how many records are lacking at the end.
void TstReport::damagedRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("damaged");
    QTest::addColumn<int>("shortBy");

    // Text that is no number is not damage: "x  y" reads as two zeros, and the second cell is then
    // expected to be NotTaken.
    QTest::newRow("none: a word reads as 0") << QByteArray(" 1  2\r\nx  y\r\n") << 2 << QList<int>{} << 0;
    // 32768 is one more than a signed 16-bit number can hold, so record 1 is damaged while its
    // neighbours keep their values.
    QTest::newRow("middle, past 16 bits") << QByteArray(" 1  2\r\n 32768  2\r\n 3  4\r\n") << 3 << QList<int>{1} << 0;
    // 2147483648 is one past the signed 32-bit range and -32769 one below the 16-bit range. Either
    // number of a record can damage it: here it is the time in the first and the score in the
    // last.
    QTest::newRow("first and last, past 32 bits")
        << QByteArray(" 1  2147483648\r\n 1  2\r\n 1  2\r\n-32769  1\r\n") << 4 << QList<int>{0, 3} << 0;
    QTest::newRow("every one") << QByteArray(" 99999 1\r\n 99999 1\r\n 99999 1\r\n") << 3 << QList<int>{0, 1, 2} << 0;
    // Four records are asked for and the file has two. Record 1 is damaged, and records 2 and 3
    // count as lacking, not as damaged.
    QTest::newRow("damaged, then short") << QByteArray(" 1  2\r\n 1  99999999999\r\n") << 4 << QList<int>{1} << 2;
}

// The records that do not fit are found through the reader alone, and their
// cells and the short file's last cells carry marks instead of results.
void TstReport::damagedRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QFETCH(QList<int>, damaged);
    QFETCH(int, shortBy);

    WorkDir dir;
    CHECKED(WorkDir::write(u"Аня.dat"_qs, bytes));
    const storage::ScoreFile file = storage::readScoreFile(u"Аня.dat"_qs, count);
    QCOMPARE(file.unreadable(), damaged.size());
    QCOMPARE(file.shortBy, shortBy);
    QCOMPARE(file.unreadableText.keys(), damaged);

    const Learner learner = learnerOf(u"Аня"_qs, file);
    for (int i = 0; i < count; ++i) {
        // The order of the cases matters. Damage is asked first, then the missing tail, and only
        // then is a record compared with an all-zero one, so records is not indexed past what the
        // file held. For count 4, shortBy 2 and damage at 1, the states are Taken, Damaged,
        // NoRecord, NoRecord.
        const CellState expected = damaged.contains(i)  ? CellState::Damaged
            : i >= count - shortBy                      ? CellState::NoRecord
            : file.records[i] == storage::ScoreRecord{} ? CellState::NotTaken
                                                        : CellState::Taken;
        QCOMPARE(learner.cells.at(i).state, expected);
    }
}

// The real tool on the fixture class: text and CSV to the byte, and not one
// byte of the folder changed.
void TstReport::textAndCsv()
{
    const QString folder = fixtureFolder(u"class"_qs);
    const QMap<QString, QByteArray> before = snapshot(folder);

    const Run text = runReport({folder});
    QCOMPARE(text.exitCode, 0);
    QCOMPARE(QString::fromUtf8(text.out), QString::fromUtf8(ExpectedText));
    QCOMPARE(text.err, QByteArray());

    // The same under a Russian locale: the separator and the decimal comma are the spreadsheet's, not the shell's.
    for (const char *locale : {"C.UTF-8", "ru_RU.UTF-8"}) {
        // Starts from the full system environment, so the two runs differ in their locale
        // variables alone.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"LC_ALL"_qs, QString::fromLatin1(locale));
        environment.insert(u"LANG"_qs, QString::fromLatin1(locale));
        const Run csv = runReport({u"--csv"_qs, folder}, environment);
        QCOMPARE(csv.exitCode, 0);
        QCOMPARE(QString::fromUtf8(csv.out), QString::fromUtf8(expectedCsv(u"class"_qs)));
        // The bytes are compared as well as the decoded text, because decoding can hide a
        // difference, for example by replacing invalid UTF-8. The decoded comparison comes first,
        // as its failure message can be read.
        QCOMPARE(csv.out, expectedCsv(u"class"_qs));
        const Run titled = runReport({u"--csv"_qs, u"--title"_qs, u"7б; вторая группа"_qs, folder}, environment);
        // The title contains the field separator, so it must be enclosed in quotes, or it would
        // split into two cells.
        QVERIFY(titled.out.startsWith(u"\uFEFFКласс;\"7б; вторая группа\"\r\nДата;"_qs.toUtf8()));
    }

    QCOMPARE(snapshot(folder), before);
}

// A Russian class list: ё beside е, capitals aside, numbers by their value.
void TstReport::order()
{
    QList<Learner> learners;
    for (const QString &name : {u"Яна"_qs, u"ученица10"_qs, u"Ёлкин"_qs, u"Жуков"_qs, u"Ученица2"_qs, u"Егоров"_qs,
                                u"Ева"_qs, u"елизавета"_qs})
        learners.append(learnerOf(name, {}));
    // Only the names matter here, so every learner was built from an empty score file.
    sortByName(learners);
    QStringList names;
    for (const Learner &learner : learners)
        names.append(learner.name);
    // "елизавета" comes before "Ёлкин" because, with ё taken as е and case ignored, the third
    // letters decide: и before к. "Ученица2" comes before "ученица10" because 2 is less than 10,
    // though the character 1 sorts before 2.
    QCOMPARE(names,
             (QStringList{u"Ева"_qs, u"Егоров"_qs, u"елизавета"_qs, u"Ёлкин"_qs, u"Жуков"_qs, u"Ученица2"_qs,
                          u"ученица10"_qs, u"Яна"_qs}));
}

// Names from a hand-edited users.dat reach the teacher's terminal and
// spreadsheet: no control character gets through to the terminal, no formula
// to the spreadsheet.
void TstReport::unsafeNames()
{
    ClassTable table;
    // ESC ] 0 ; up to BEL is the sequence that sets a terminal's window title, and ESC [ 2 J in
    // the first learner's name clears the screen. Both must lose their control characters in the
    // text table.
    table.topics = {{u"0001"_qs, u"Тема\x1b]0;x\x07"_qs}};
    for (const QString &name : {u"\x1b[2JЯ"_qs, u"+7"_qs, u"-Ян"_qs, u"@Яков"_qs, u"Я;\"Я\""_qs})
        table.learners.append(learnerOf(name, storage::ScoreFile{.records = {{1, 10}}, .unreadableText = {}}));

    // Each control character becomes one U+FFFD rather than vanishing, so the rest of the sequence
    // stays visible as plain text.
    const QString text = textTable(table);
    QVERIFY(!text.contains(u'\x1b'));
    QVERIFY(!text.contains(u'\x07'));
    QVERIFY2(text.contains(u"\n\uFFFD[2JЯ         1б. 10с.    1  1б. 10с.\n"_qs), qPrintable(text));
    QVERIFY(text.contains(u"0001  Тема\uFFFD]0;x\uFFFD"_qs));

    const QStringList rows = QString::fromUtf8(csvTable(table, u"=1+1"_qs, QDate(2027, 1, 2))).split(u"\r\n"_qs);
    QCOMPARE(rows.value(0), u"Класс;'=1+1"_qs);
    // Rows 0 to 2 are the class, the date and the column headings, so the learners start at row 3.
    // A leading +, - or @ gets an apostrophe before it, as the = in the class name does. A name
    // with a semicolon is quoted and its inner quotes are doubled. The escape character stays in
    // the CSV, since only the terminal table replaces it.
    QCOMPARE(rows.mid(3, 5),
             (QStringList{u"\x1b[2JЯ;1;10;1;1;10;"_qs, u"'+7;1;10;1;1;10;"_qs, u"'-Ян;1;10;1;1;10;"_qs,
                          u"'@Яков;1;10;1;1;10;"_qs, u"\"Я;\"\"Я\"\"\";1;10;1;1;10;"_qs}));
}

// 2 when it cannot run, 1 when it cannot write; never a change in the class folder.
void TstReport::cannotRun_data()
{
    QTest::addColumn<QStringList>("present");   // files put into the class folder
    QTest::addColumn<QStringList>("arguments"); // DIR stands for the class folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");

    // The two files that make a folder a class. The rows that leave one of them out expect exactly
    // that one to be named in the message.
    const QStringList both{u"users.dat"_qs, u"test.dat"_qs};
    QTest::newRow("no folder") << both << QStringList{u"DIR/nowhere"_qs} << 2 << u"no folder"_qs;
    QTest::newRow("no users.dat") << QStringList{u"test.dat"_qs} << QStringList{u"DIR"_qs} << 2 << u"no users.dat"_qs;
    QTest::newRow("no test.dat") << QStringList{u"users.dat"_qs} << QStringList{u"DIR"_qs} << 2 << u"no test.dat"_qs;
    QTest::newRow("unknown option") << both << QStringList{u"--html"_qs, u"DIR"_qs} << 2 << u"usage"_qs;
    QTest::newRow("two folders") << both << QStringList{u"DIR"_qs, u"DIR"_qs} << 2 << u"usage"_qs;
    QTest::newRow("csv and pdf") << both << QStringList{u"--csv"_qs, u"--pdf"_qs, u"out.pdf"_qs, u"DIR"_qs} << 2
                                 << u"usage"_qs;
    QTest::newRow("pdf without a file") << both << QStringList{u"DIR"_qs, u"--pdf"_qs} << 2 << u"usage"_qs;
    QTest::newRow("pdf into the class folder, over its topic list")
        << both << QStringList{u"--pdf"_qs, u"DIR/test.dat"_qs, u"DIR"_qs} << 2 << u"only reads"_qs;
    QTest::newRow("pdf through a link to the topic list")
        << both << QStringList{u"--pdf"_qs, u"LINK"_qs, u"DIR"_qs} << 2 << u"only reads"_qs;
    QTest::newRow("pdf named by an empty argument")
        << both << QStringList{u"--pdf"_qs, QString(), u"DIR"_qs} << 2 << u"usage"_qs;
    QTest::newRow("pdf through a link that leads into the class folder, to no file yet")
        << both << QStringList{u"--pdf"_qs, u"DANGLING"_qs, u"DIR"_qs} << 2 << u"symbolic link"_qs;
    QTest::newRow("pdf through a link to a file elsewhere")
        << both << QStringList{u"--pdf"_qs, u"ELSEWHERE"_qs, u"DIR"_qs} << 2 << u"symbolic link"_qs;
    // The command line itself is valid here, so the code is 1, for a failed write, and not 2. The
    // path leads through the class folder to a sibling "none", which must not be created either.
    QTest::newRow("pdf into a folder that is not there")
        << both << QStringList{u"--pdf"_qs, u"DIR/../none/out.pdf"_qs, u"DIR"_qs} << 1 << u"cannot write"_qs;
    // Two empty files make a valid class with no learners and no topics. The empty "said" is
    // contained in any error text, so this row checks the exit code and the unchanged folder.
    QTest::newRow("an empty class") << both << QStringList{u"DIR"_qs} << 0 << QString();
}

// Builds a class folder from the files in "present", turns the placeholders in the arguments into
// real paths, runs the program and checks the exit code, the message on standard error and the
// untouched folder.
void TstReport::cannotRun()
{
    QFETCH(QStringList, present);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, said);

    WorkDir dir;
    QVERIFY(QDir().mkdir(u"class"_qs));
    for (const QString &name : present) {
        CHECKED(WorkDir::write(u"class/"_qs + name, {}));
    }
    const QString folder = dir.path() + u"/class"_qs;
    const QMap<QString, QByteArray> before = snapshot(folder);
    // LINK, DANGLING and ELSEWHERE must be a whole argument, and each creates its link on the way.
    // DIR is replaced anywhere within an argument, so "DIR/test.dat" works too.
    for (QString &argument : arguments) {
        if (argument == u"LINK") {
            argument = dir.path() + u"/link.pdf"_qs;
            QVERIFY(QFile::link(folder + u"/test.dat"_qs, argument));
        } else if (argument == u"DANGLING") {
            argument = dir.path() + u"/link.pdf"_qs;
            // The link's target does not exist yet. Writing through the link would create out.pdf
            // inside the class folder, which the second snapshot would show.
            QVERIFY(QFile::link(folder + u"/out.pdf"_qs, argument));
        } else if (argument == u"ELSEWHERE") {
            argument = dir.path() + u"/link.pdf"_qs;
            CHECKED(WorkDir::write(u"elsewhere.pdf"_qs, "kept"));
            QVERIFY(QFile::link(dir.path() + u"/elsewhere.pdf"_qs, argument));
        }
        argument.replace(u"DIR"_qs, folder);
    }

    const Run result = runReport(arguments);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(QString::fromUtf8(result.err).contains(said), result.err.constData());
    QCOMPARE(snapshot(folder), before);
    QVERIFY(!QFile::exists(dir.path() + u"/none"_qs));
    // Only the ELSEWHERE row creates this file. Its bytes must survive, which shows that the
    // program did not write through the link.
    if (QFile::exists(u"elsewhere.pdf"_qs))
        QCOMPARE(WorkDir::read(u"elsewhere.pdf"_qs), QByteArray("kept"));
}

// A score file that is no regular file of a sane size is never read: the
// report ends, with the learner's note, whatever the name leads to.
void TstReport::specialScoreFiles_data()
{
    QTest::addColumn<QString>("kind");
    // Opening a pipe for reading blocks until someone opens it for writing. A report that tried it
    // would hang until run() gives up after 60 seconds and returns exit code -1.
    QTest::newRow("a pipe no one writes to") << u"fifo"_qs;
    QTest::newRow("far larger than any score file") << u"huge"_qs;
    QTest::newRow("a link to a score file elsewhere") << u"link"_qs;
    QTest::newRow("a folder") << u"folder"_qs;
}

void TstReport::specialScoreFiles()
{
    QFETCH(QString, kind);
    WorkDir dir;
    QVERIFY(QDir().mkdir(u"class"_qs));
    CHECKED(WorkDir::writeText(u"class/users.dat"_qs, u"Аня\r\nБорис\r\n"_qs));
    CHECKED(WorkDir::writeText(u"class/test.dat"_qs, u"0001 Тема\r\n"_qs));
    // Борис has a sound file, so the test can tell that one learner's bad file does not spoil the
    // next learner's row.
    CHECKED(WorkDir::write(u"class/Борис.dat"_qs, " 3  40\r\n"));
    const QString scores = dir.path() + u"/class/Аня.dat"_qs;
    if (kind == u"fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(scores).constData(), 0600), 0);
    } else if (kind == u"huge") {
        // The size is 4 GiB. The qint64 cast is needed because 4 << 30 does not fit an int.
        QFile file(scores);
        // Sparse: it takes no room on the disk.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(4) << 30));
    } else if (kind == u"link") {
        // The target is a well-formed score file, so it is the link alone that must make the
        // report refuse it.
        CHECKED(WorkDir::write(u"elsewhere.dat"_qs, " 5  50\r\n"));
        QVERIFY(QFile::link(dir.path() + u"/elsewhere.dat"_qs, scores));
    } else {
        QVERIFY(QDir().mkdir(scores));
    }

    const Run result = runReport({dir.path() + u"/class"_qs});
    QCOMPARE(result.exitCode, 0);
    const QStringList lines = QString::fromUtf8(result.out).split(u'\n');
    QVERIFY2(lines.value(1).startsWith(u"Аня"_qs) && lines.value(1).endsWith(u"файл результатов не читается"_qs),
             result.out.constData());
    QVERIFY2(lines.value(2).contains(u"3б. 40с."_qs), result.out.constData());
}

// The PDF read back: each number in the cell under its topic's code and
// beside its learner, the titles in the legend, every face embedded; drawn
// for a look. It is made with no display and no platform named.
void TstReport::pdfReadBack()
{
    if (!havePoppler())
        QSKIP("poppler-utils (pdftotext, pdftoppm, pdffonts) missing; script/bootstrap installs them");
    WorkDir dir;
    const QString folder = fixtureFolder(u"class"_qs);
    const QMap<QString, QByteArray> before = snapshot(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed one by one from a full copy of the environment, so that the program must produce the
    // PDF without help from the caller's display settings.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    const QString pdf = dir.path() + u"/class.pdf"_qs;
    // The folder named as a relative path still gives the class its name.
    const Run made = runReport({u"--pdf"_qs, pdf, QDir::current().relativeFilePath(folder)}, environment);
    QCOMPARE(made.exitCode, 0);
    QCOMPARE(made.out, QByteArray());
    QCOMPARE(snapshot(folder), before);

    const QList<Word> words = pdfWords(pdf);
    QVERIFY(!words.isEmpty());
    QMap<QString, Word> columns;
    QMap<QString, Word> rows;
    const QStringList codes{u"0001"_qs, u"0002"_qs, u"0003"_qs, u"Тем"_qs, u"Итого"_qs};
    const QStringList names{u"Аня"_qs,  u"Борис"_qs,  u"Вика"_qs, u"Гриша"_qs,
                            u"Дима"_qs, u"../Ева"_qs, u"=Зоя"_qs, u"Прошли"_qs};
    // The first occurrence of each word wins. A topic's code stands in the table heading and again
    // in the legend, and only the heading gives the column's position.
    for (const Word &word : words) {
        if (codes.contains(word.text) && !columns.contains(word.text))
            columns.insert(word.text, word);
        if (names.contains(word.text) && !rows.contains(word.text))
            rows.insert(word.text, word);
    }
    QCOMPARE(columns.keys().size(), codes.size());
    QCOMPARE(rows.keys().size(), names.size());
    // The code whose column and the learner whose row a word stands nearest to.
    auto cellOf = [&](const Word &word) {
        // Compares the word's centre with the centre of every heading and every name, and keeps
        // the nearest of each. A time under the code 0001 and level with Аня yields "Аня/0001".
        QString column, row;
        qreal dx = 1e9, dy = 1e9;
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            if (std::abs(it->x - word.x) < dx)
                dx = std::abs(it->x - word.x), column = it.key();
        }
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            if (std::abs(it->y - word.y) < dy)
                dy = std::abs(it->y - word.y), row = it.key();
        }
        return row + u'/' + column;
    };
    // "Прошли" is also among the rows, so this is normally the height of the class totals below
    // the last learner.
    qreal lastRow = 0;
    for (const Word &row : rows)
        lastRow = qMax(lastRow, row.y);
    QMultiMap<QString, QString> cells;
    for (const Word &word : words) {
        // Keeps the words inside the table's grid: below the line of codes and not left of the
        // first code by 20 points or more, which leaves the names out. The map is sorted, so
        // first() is the column 0001. The 20 points under the last row let in the line of mean
        // scores, whose numbers then count to "Прошли", the nearest known row.
        if (word.page == 1 && word.y > columns.first().y + 2 && word.x > columns.first().x - 20
            && word.y < lastRow + 20)
            cells.insert(cellOf(word), word.text);
    }
    const QList<std::pair<QString, QStringList>> expected{
        {u"Аня/0001"_qs, {u"3"_qs, u"40с"_qs}},
        {u"Аня/0003"_qs, {u"-1"_qs, u"95с"_qs}},
        {u"Аня/Итого"_qs, {u"2"_qs, u"135с"_qs}},
        {u"Аня/Тем"_qs, {u"2"_qs}},
        {u"Борис/Тем"_qs, {u"1"_qs}},
        {u"Прошли/0001"_qs, {u"4"_qs, u"2,8"_qs}},
        {u"Прошли/0002"_qs, {u"0"_qs}},
        {u"Прошли/0003"_qs, {u"2"_qs, u"3,0"_qs}},
        {u"Борис/0001"_qs, {u"5"_qs, u"60с"_qs}},
        {u"Вика/0002"_qs, {u"ошибка"_qs}},
        {u"Вика/0003"_qs, {u"7"_qs, u"70с"_qs}},
        {u"Вика/Итого"_qs, {u"8"_qs, u"90с"_qs}},
        {u"=Зоя/0001"_qs, {u"2"_qs, u"30с"_qs}},
    };
    for (const auto &[cell, texts] : expected) {
        // A QMultiMap returns the values of one key with the latest insertion first, so both lists
        // are sorted and the order of words within a cell plays no part.
        QStringList found = cells.values(cell);
        std::sort(found.begin(), found.end());
        QStringList sorted = texts;
        std::sort(sorted.begin(), sorted.end());
        QVERIFY2(found == sorted, qPrintable(cell + u": "_qs + found.join(u' ')));
    }
    // Topics that came after Борис's last save are not yet taken, not damaged.
    for (const QString &cell :
         {u"Борис/0002"_qs, u"Борис/0003"_qs, u"Аня/0002"_qs, u"Гриша/0001"_qs, u"Гриша/Итого"_qs, u"Дима/0001"_qs})
        QVERIFY2(cells.values(cell).isEmpty(), qPrintable(cell + u": "_qs + cells.values(cell).join(u' ')));

    // The layout text is used for whole phrases, which the word list has cut apart. The blanks
    // between a code and its title vary with the layout, hence the " +" in the patterns.
    const QString text = pdfPages(pdf).join(u'\n');
    for (const QString &piece :
         {u"0001 +Безударные гласные"_qs, u"0002 +Буквы о/ё после шипящих"_qs, u"0003 +Приставки на з/с"_qs,
          u"повреждено записей: 1"_qs, u"нет файла результатов"_qs})
        QVERIFY2(text.contains(QRegularExpression(piece)), qPrintable(piece));
    // The heading's second line names the class by its folder's name, and the day; no path.
    const QRegularExpression heading(u"\\n\\s*Класс: class, \\d\\d\\.\\d\\d\\.\\d{4}\\s*\\n"_qs);
    QVERIFY2(heading.match(text).hasMatch(), qPrintable(text.section(u'\n', 0, 2)));
    QVERIFY(!text.contains(folder));
    // A name the teacher gives heads it instead.
    const QString titled = dir.path() + u"/titled.pdf"_qs;
    // The title is given with a blank at each end, and the heading is expected without them.
    QCOMPARE(runReport({u"--pdf"_qs, titled, u"--title"_qs, u" 5 «Б» "_qs, folder}, environment).exitCode, 0);
    QVERIFY(pdfPages(titled).value(0).contains(
        u"Класс: 5 «Б», %1"_qs.arg(QDate::currentDate().toString(u"dd.MM.yyyy"_qs))));

    const Run fonts = run(QStringLiteral(PDFFONTS), {pdf});
    // pdffonts prints a heading and a ruled line before the fonts, so the first two lines are
    // dropped.
    const QStringList fontLines = QString::fromUtf8(fonts.out).split(u'\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fontLines.isEmpty());
    // The three columns matched are emb, sub and uni. A font must be embedded and have a map to
    // Unicode, while being a subset is optional.
    for (const QString &line : fontLines)
        QVERIFY2(line.contains(QRegularExpression(QStringLiteral(R"(\s(yes)\s+(yes|no)\s+yes\s)"))), qPrintable(line));

    QVERIFY(QDir().mkpath(QStringLiteral(REPORT_PAGES)));
    const QString page = QStringLiteral(REPORT_PAGES "/class");
    // With -singlefile, pdftoppm adds no page number to the name, so the image is exactly
    // "class.png".
    QCOMPARE(run(QStringLiteral(PDFTOPPM), {u"-png"_qs, u"-r"_qs, u"100"_qs, u"-singlefile"_qs, pdf, page}).exitCode,
             0);
    const QImage image(page + u".png"_qs);
    QVERIFY(!image.isNull());
    QVERIFY(image.width() > image.height()); // landscape
    // Looks at every second pixel in both directions, a quarter of the page, and counts the dark
    // ones, with a grey value below 100. More than 500 of them show that the page is not blank.
    int ink = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            ink += qGray(image.pixel(x, y)) < 100;
    }
    QVERIFY2(ink > 500, qPrintable(QString::number(ink)));
}

// A PDF that cannot be written whole is reported, and the old file stays.
void TstReport::pdfNotWritten()
{
    WorkDir dir;
    CHECKED(WorkDir::write(u"class.pdf"_qs, "the old report"));
    Run result;
    {
        // The block bounds the limit's lifetime: it is in force while the program starts and runs,
        // and is over before the checks below.
        CHECKED(const FileSizeLimit limit(4096));
        result = runReport({u"--pdf"_qs, dir.path() + u"/class.pdf"_qs, fixtureFolder(u"class"_qs)});
    }
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains("writing"), result.err.constData());
    QCOMPARE(WorkDir::read(u"class.pdf"_qs), QByteArray("the old report"));
    // The old report must be the only file left, so a half-written temporary file beside it fails
    // the test, even a hidden one.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{u"class.pdf"_qs});
}

// A pipe given as the file is written into, not replaced by a file.
void TstReport::pdfIntoAPipe()
{
    WorkDir dir;
    QCOMPARE(::mkfifo("pipe", 0600), 0);
    QProcess reader;
    reader.setStandardOutputFile(dir.path() + u"/read.pdf"_qs);
    // The reader has to be started before the report, since opening a pipe for writing waits until
    // someone opens it for reading.
    reader.start(u"cat"_qs, {dir.path() + u"/pipe"_qs});
    QVERIFY(reader.waitForStarted());
    QCOMPARE(runReport({u"--pdf"_qs, dir.path() + u"/pipe"_qs, fixtureFolder(u"class"_qs)}).exitCode, 0);
    // cat ends when the writing side is closed, so this wait also shows that the report let go of
    // the pipe.
    QVERIFY(reader.waitForFinished());
    QVERIFY(WorkDir::read(u"read.pdf"_qs).startsWith("%PDF-"));
    // The word struct is needed because a function named stat exists too and hides the type's
    // plain name.
    struct stat status
    {
    };
    QCOMPARE(::stat("pipe", &status), 0);
    // The name must still lead to a pipe. A program that wrote a temporary file and renamed it
    // over the target would leave a regular file here.
    QVERIFY(S_ISFIFO(status.st_mode));
}

// Twenty-five topics fit across one page; forty-five learners go over pages,
// each with the heading and the column headings again.
void TstReport::manyTopics()
{
    if (!havePoppler())
        QSKIP("poppler-utils missing; script/bootstrap installs it");
    WorkDir dir;
    QStringList titles, names;
    for (int t = 1; t <= 25; ++t)
        titles.append(u"Тема номер %1"_qs.arg(t));
    for (int l = 1; l <= 45; ++l)
        names.append(u"Ученица%1"_qs.arg(l));
    CHECKED(writeClass(titles, names));

    const QString pdf = dir.path() + u"/class.pdf"_qs;
    QCOMPARE(runReport({u"--pdf"_qs, pdf, dir.path() + u"/class"_qs}).exitCode, 0);
    const QStringList pages = pdfPages(pdf);
    // At least three pages are demanded so that the loop below really meets page breaks.
    QVERIFY(pages.size() >= 3);
    // All 25 codes must be on the first page, so the table was not split into bands of topics.
    for (int t = 1; t <= 25; ++t)
        QVERIFY2(pages.first().contains(u"%1"_qs.arg(t, 4, 10, QChar(u'0'))), qPrintable(QString::number(t)));
    // Gathers the text of all pages for the count after the loop, since a learner may stand on any
    // of them.
    QString all;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        QVERIFY(pages[p].contains(u"Буквоплёт: результаты класса"_qs));
        QVERIFY(pages[p].contains(u"страница %1 из %2"_qs.arg(p + 1).arg(pages.size())));
        // A page without topic titles can hold only table rows, so it must repeat the column
        // headings, up to the last code. Pages showing legend titles are exempt, as they may have
        // no table.
        if (!pages[p].contains(u"Тема номер"_qs))
            QVERIFY2(pages[p].contains(u"Ученик"_qs) && pages[p].contains(u"0025"_qs), qPrintable(QString::number(p)));
        all += pages[p];
    }
    // Each learner once: no row is cut in two or lost at a page break.
    for (const QString &name : names)
        QCOMPARE(
            all.count(QRegularExpression(u"\\b%1\\b"_qs.arg(name), QRegularExpression::UseUnicodePropertiesOption)), 1);
}

// "key" is the height of the key printed under the table, 0 for none, and "legend" holds the
// height of each legend entry. "pages" is the exact plan expected.
void TstReport::planPages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("topics");
    QTest::addColumn<qreal>("key");
    QTest::addColumn<QList<qreal>>("legend");
    QTest::addColumn<QList<PageContent>>("pages");

    // A page of 100 × 100: heading 10, headings row 5, rows 10 (8 a page),
    // names 20, totals 10, topics 7 (10 across), 5 between table and legend,
    // two legend columns.
    auto table = [](int firstRow, int rowCount, int firstTopic, int topicCount, qreal keyTop = -1,
                    QList<LegendSpot> legend = {}) {
        // A keyTop of -1 marks a page without the key. Fields not set here keep the defaults of
        // PageContent and are compared with the plan as well.
        PageContent page;
        page.table = true;
        page.firstRow = firstRow;
        page.rowCount = rowCount;
        page.firstTopic = firstTopic;
        page.topicCount = topicCount;
        page.keyTop = keyTop;
        page.legend = legend;
        return page;
    };
    auto legendOnly = [](QList<LegendSpot> legend) {
        PageContent page;
        page.legend = legend;
        return page;
    };
    using Spots = QList<LegendSpot>;

    // The table ends at 10 + 5 + 3 × 10 = 45, and the gap of 5 puts the key at 50. The key is 10
    // high, so the legend starts at 60, with two entries in each column.
    QTest::newRow("one page: the key, then the legend in even columns")
        << 3 << 4 << qreal(10) << QList<qreal>{10, 10, 10, 10}
        << QList<PageContent>{table(0, 3, 0, 4, 50, Spots{{0, 0, 60}, {1, 0, 70}, {2, 1, 60}, {3, 1, 70}})};
    // A table without rows still gets its page. A key of height 0 takes no place, so keyTop stays
    // -1.
    QTest::newRow("no learners, no legend")
        << 0 << 2 << qreal(0) << QList<qreal>{} << QList<PageContent>{table(0, 0, 0, 2)};
    // Seventeen rows at eight a page make 8, 8 and 1. The key goes only on the last page, at 10 +
    // 5 + 10 + 5 = 30.
    QTest::newRow("rows broken over pages, the key after them")
        << 17 << 10 << qreal(30) << QList<qreal>{}
        << QList<PageContent>{table(0, 8, 0, 10), table(8, 8, 0, 10), table(16, 1, 0, 10, 30)};
    // Seven rows end at 85, so the key stands at 90 and ends at 94. An entry of 30 does not fit in
    // what is left, so the legend starts on a new page, right under its heading at 10.
    QTest::newRow("the legend runs on to a page of its own")
        << 7 << 2 << qreal(4) << QList<qreal>{30, 30}
        << QList<PageContent>{table(0, 7, 0, 2, 90), legendOnly(Spots{{0, 0, 10}, {1, 1, 10}})};
    // The legend starts at 30. Three entries of 20 reach 90 and a fourth would pass 100, so the
    // columns take three and two.
    QTest::newRow("the legend fills its columns before it runs on")
        << 1 << 5 << qreal(0) << QList<qreal>{20, 20, 20, 20, 20}
        << QList<PageContent>{table(0, 1, 0, 5, -1, Spots{{0, 0, 30}, {1, 0, 50}, {2, 0, 70}, {3, 1, 30}, {4, 1, 50}})};
    // Topics have 100 - 20 - 10 = 70 to share, which is ten of width 7. Eleven are split evenly
    // into 6 and 5 instead of 10 and 1. The key appears on the first band only, so the second
    // band's legend starts at 40 instead of 45.
    QTest::newRow("eleven topics where ten fit: bands of six and five, each with its own titles")
        << 2 << 11 << qreal(5) << QList<qreal>(11, 10)
        << QList<PageContent>{
               table(0, 2, 0, 6, 40, Spots{{0, 0, 45}, {1, 0, 55}, {2, 0, 65}, {3, 1, 45}, {4, 1, 55}, {5, 1, 65}}),
               table(0, 2, 6, 5, -1, Spots{{6, 0, 40}, {7, 0, 50}, {8, 0, 60}, {9, 1, 40}, {10, 1, 50}})};
    // An entry of 200 fits no page, yet it must be placed at the top of a fresh one, neither
    // dropped nor put off for ever. The next entry goes into the other column.
    QTest::newRow("a legend entry taller than a page")
        << 1 << 2 << qreal(0) << QList<qreal>{200, 10}
        << QList<PageContent>{table(0, 1, 0, 2), legendOnly(Spots{{0, 0, 10}, {1, 1, 10}})};
}

void TstReport::planPages()
{
    QFETCH(int, rows);
    QFETCH(int, topics);
    QFETCH(qreal, key);
    QFETCH(QList<qreal>, legend);
    QFETCH(QList<PageContent>, pages);

    PageGeometry geometry;
    geometry.width = 100;
    geometry.height = 100;
    geometry.headingHeight = 10;
    geometry.headerHeight = 5;
    geometry.rowHeight = 10;
    geometry.nameWidth = 20;
    geometry.totalWidth = 10;
    geometry.topicWidth = 7;
    geometry.legendGap = 5;
    geometry.legendColumns = 2;
    // The qualifier is needed: inside this class the bare name planPages finds the test method
    // itself.
    const QList<PageContent> planned = report::planPages(geometry, rows, topics, key, legend);
    // Turns a page into one line of text, so that a failed comparison prints the differing plan in
    // a readable form.
    auto shown = [](const PageContent &a) {
        QString spots;
        for (const LegendSpot &spot : a.legend)
            spots += u" %1@%2,%3"_qs.arg(spot.entry).arg(spot.column).arg(spot.top);
        return u"rows %1+%2 topics %3+%4 table %5 key %6 legend%7"_qs.arg(a.firstRow)
            .arg(a.rowCount)
            .arg(a.firstTopic)
            .arg(a.topicCount)
            .arg(a.table)
            .arg(a.keyTop)
            .arg(spots);
    };
    QStringList got, wanted;
    for (const PageContent &page : planned)
        got.append(shown(page));
    for (const PageContent &page : pages)
        wanted.append(shown(page));
    QCOMPARE(got, wanted);
    // Compared once more as values, which also covers whatever PageContent's own equality takes in
    // beyond the text above.
    QCOMPARE(planned, pages);
}

// A class of fifteen pupils and forty-four topics, the most a teacher keeps
// in a year, on at most two A4 pages: every pupil and topic in a band of its
// page, every title in the legend, no page of the legend alone.
void TstReport::classOfFifteen()
{
    if (!havePoppler())
        QSKIP("poppler-utils missing; script/bootstrap installs it");
    WorkDir dir;
    const QStringList rules{u"Безударные гласные в корне, проверяемые ударением"_qs, u"Буквы о/ё после шипящих"_qs,
                            u"Приставки на з/с"_qs, u"Чередующиеся гласные в корнях -лаг-/-лож-"_qs,
                            u"Н и НН в суффиксах прилагательных"_qs};
    QStringList titles, names;
    // The rules repeat after five topics and the part number keeps the titles apart. As t starts
    // at 1, topic 1 gets rules[1]; the check at the end of the test uses the same index.
    for (int t = 1; t <= 44; ++t)
        titles.append(u"%1, часть %2"_qs.arg(rules[t % rules.size()]).arg(t));
    // Long two-word names put pressure on the width of the name column, and so on the number of
    // topics that fit across.
    for (int l = 1; l <= 15; ++l)
        names.append(u"Константинопольская%1 Александра"_qs.arg(l));
    CHECKED(writeClass(titles, names));

    const QString pdf = dir.path() + u"/class.pdf"_qs;
    QCOMPARE(runReport({u"--pdf"_qs, pdf, dir.path() + u"/class"_qs}).exitCode, 0);
    const QStringList pages = pdfPages(pdf);
    QVERIFY2(pages.size() <= 2, qPrintable(QString::number(pages.size())));
    const QString all = pages.join(u'\n');
    // Only the first word of a name is looked for, because a long name may be broken over two
    // lines in its cell.
    for (const QString &name : names)
        QVERIFY2(all.count(name.section(u' ', 0, 0)) >= 1, qPrintable(name));
    // The table's heading must be on every page, which rules out a page that holds the legend
    // alone.
    for (const QString &page : pages)
        QVERIFY(page.contains(u"Ученик"_qs));
    // A title may wrap in its column of the legend: its first words stand beside its code.
    for (int t = 1; t <= 44; ++t) {
        // Takes the first two words of the rule. Topic 2 has rules[2], so the pattern is "0002
        // +Приставки на".
        const QString start = rules[t % rules.size()].section(u' ', 0, 1);
        QVERIFY2(all.contains(QRegularExpression(u"%1 +%2"_qs.arg(t, 4, 10, QChar(u'0')).arg(start))),
                 qPrintable(QString::number(t)));
    }
}

QTEST_MAIN(TstReport)
#include "tst_report.moc"
