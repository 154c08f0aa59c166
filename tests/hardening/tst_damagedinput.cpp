// SPDX-License-Identifier: GPL-3.0-or-later
// Data files damaged by hand or by another program, as the windows meet them:
// each shows what the record rules read or is told of, never misread in silence.
#include "storage/filenames.h"
#include "storage/filestatus.h"
#include "storage/scorefile.h"
#include "storage/topiclist.h"
#include "storage/userlist.h"
#include "support/trainerfixture.h"
#include "support/workdir.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace storage;

// Puts damaged data files in the working directory, opens the window that reads them, and checks
// what is shown, which notices appear and which files change. Each test creates its own
// TrainerFixture first, then writes the files under the names the program reads, and starts or
// shows a window last. A snapshot of names and bytes taken before the window opens is compared
// later, so an unexpected write is caught. topicWindow() and resultWindow() share the score
// fixtures: one checks how a damaged record is shown, the other what is written back after a test.
class TstDamagedInput : public QObject
{
    Q_OBJECT

private slots:
    void topicWindow_data();
    void topicWindow();
    void usersWindow_data();
    void usersWindow();
    void resultWindow_data();
    void resultWindow();
    void testWindow_data();
    void testWindow();
    void userNamedAfterADataFile_data();
    void userNamedAfterADataFile();
};

void TstDamagedInput::topicWindow_data()
{
    QTest::addColumn<QString>("topics");
    QTest::addColumn<QString>("scores");
    QTest::addColumn<QStringList>("suffixes"); // one per topic line
    QTest::addColumn<QString>("unreadable");   // the topics told of; empty: no message

    const QString topics = u"test.dat"_qs;
    // Text that is not a number reads as 0 and raises no notice. The rows with too large numbers
    // below differ: there the whole record is shown as zeros and its topic is named.
    QTest::newRow("scores: not numbers") << topics << u"scores-not-numbers.dat"_qs
                                         << QStringList{u" - 0б. - 0с."_qs, u" - 5б. - 0с."_qs, u" - 2б. - 30с."_qs}
                                         << QString();
    QTest::newRow("scores: past 16 bits")
        << topics << u"scores-past-16-bits.dat"_qs
        << QStringList{u" - 0б. - 0с."_qs, u" - 1б. - 2с."_qs, u" - 3б. - 4с."_qs} << u"0001"_qs;
    QTest::newRow("scores: past 32 bits")
        << topics << u"scores-past-32-bits.dat"_qs
        << QStringList{u" - 1б. - 2с."_qs, u" - 0б. - 0с."_qs, u" - 5б. - 6с."_qs} << u"0002"_qs;
    // Records missing at the end of the file count as zeros, without a notice.
    QTest::newRow("scores: missing records")
        << topics << u"scores-missing-records.dat"_qs
        << QStringList{u" - 3б. - 40с."_qs, u" - 0б. - 0с."_qs, u" - 0б. - 0с."_qs} << QString();
    // The scores shared by the rows for line ends and the byte-order mark: such a file must read
    // exactly like one the program wrote.
    const QStringList asWritten{u" - 1б. - 2с."_qs, u" - 3б. - 4с."_qs, u" - 5б. - 6с."_qs};
    QTest::newRow("scores: CR only") << topics << u"scores-cr-only.dat"_qs << asWritten << QString();
    QTest::newRow("scores: LF only") << topics << u"scores-lf-only.dat"_qs << asWritten << QString();
    QTest::newRow("scores: UTF-8 byte-order mark") << topics << u"scores-utf8-bom.dat"_qs << asWritten << QString();
    QTest::newRow("topics: 0 bytes") << u"test-empty.dat"_qs << u"scores-good.dat"_qs << QStringList{} << QString();
    // Titles in UTF-8 come out as Windows-1251 letters, but the codes and the scores are right.
    QTest::newRow("topics: UTF-8 byte-order mark")
        << u"test-utf8-bom.dat"_qs << u"scores-good.dat"_qs << asWritten << QString();
}

void TstDamagedInput::topicWindow()
{
    QFETCH(QString, topics);
    QFETCH(QString, scores);
    QFETCH(QStringList, suffixes);
    QFETCH(QString, unreadable);

    TrainerFixture trainer;
    CHECKED(WorkDir::copyFixture(u"storage/"_qs + topics, u"test.dat"_qs));
    CHECKED(WorkDir::copyFixture(u"storage/"_qs + scores, u"Маша.dat"_qs));
    const auto before = WorkDir::snapshot();
    trainer.state().CurrentUser = u"Маша"_qs;
    trainer.app->show(FormName::MainForm);

    const QStringList entries = trainer.entries(FormName::MainForm);
    // Compared first because the loop below indexes suffixes by entry.
    QCOMPARE(entries.size(), suffixes.size());
    for (int i = 0; i < entries.size(); ++i) {
        // The number is padded to four digits, so entry 0 must begin with "0001 " and entry 2 with
        // "0003 ".
        QVERIFY2(entries[i].startsWith(u"%1 "_qs.arg(i + 1, 4, 10, QLatin1Char('0'))), qPrintable(entries[i]));
        // Only the end of the entry is compared, as the title in between may come out garbled.
        QVERIFY2(entries[i].endsWith(suffixes[i]), qPrintable(entries[i]));
    }
    QCOMPARE(trainer.selectedRow(FormName::MainForm), entries.isEmpty() ? -1 : 0);
    if (unreadable.isEmpty()) {
        QVERIFY(trainer.notices.isEmpty());
    } else {
        QCOMPARE(trainer.notices.size(), 1);
        // Looks for the topic code between a space and a colon, as in "темы 0001: ". The full
        // wording is compared in resultWindow().
        QVERIFY2(trainer.notices.first().contains(u" %1: "_qs.arg(unreadable)), qPrintable(trainer.notices.first()));
    }
    // Showing a damaged file must not repair it: the bytes stay as they were, missing records
    // included.
    QCOMPARE(WorkDir::snapshot(), before);
    // With no entry "Выбрать" starts nothing.
    if (entries.isEmpty()) {
        QTest::mouseClick(trainer.child<QPushButton>(FormName::MainForm, "Command1"), Qt::LeftButton);
        QVERIFY(!trainer.app->isLoaded(FormName::FormTest));
    }
}

void TstDamagedInput::usersWindow_data()
{
    QTest::addColumn<QString>("users");
    QTest::addColumn<QString>("topics");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArray>("scoreFile"); // of the user added afterwards

    // One line of zeros for each of the three topics in test.dat: the exact bytes a new user's
    // score file must have.
    const QByteArray threeZeros = cp1251(u" 0  0\r\n"_qs).repeated(3);
    QTest::newRow("users: CR only") << u"users-cr-only.dat"_qs << u"test.dat"_qs << QStringList{u"Маша"_qs, u"Петя"_qs}
                                    << threeZeros;
    QTest::newRow("users: LF only") << u"users-lf-only.dat"_qs << u"test.dat"_qs << QStringList{u"Маша"_qs, u"Петя"_qs}
                                    << threeZeros;
    // Latin letters have the same bytes in UTF-8 and Windows-1251, so this row tests the mark at
    // the start of the file and nothing else.
    QTest::newRow("users: UTF-8 byte-order mark")
        << u"users-utf8-bom.dat"_qs << u"test.dat"_qs << QStringList{u"Masha"_qs, u"Petya"_qs} << threeZeros;
    // Without topics the new score file is empty, but it must still be created: the test counts
    // one file more.
    QTest::newRow("topics: 0 bytes") << u"users-lf-only.dat"_qs << u"test-empty.dat"_qs
                                     << QStringList{u"Маша"_qs, u"Петя"_qs} << QByteArray();
}

void TstDamagedInput::usersWindow()
{
    QFETCH(QString, users);
    QFETCH(QString, topics);
    QFETCH(QStringList, names);
    QFETCH(QByteArray, scoreFile);

    TrainerFixture trainer;
    CHECKED(WorkDir::copyFixture(u"storage/"_qs + users, u"users.dat"_qs));
    CHECKED(WorkDir::copyFixture(u"storage/"_qs + topics, u"test.dat"_qs));
    const auto before = WorkDir::snapshot();
    trainer.app->start();
    QCOMPARE(trainer.entries(FormName::UsersForm), names);
    QCOMPARE(trainer.state().CurrentUser, names.first());
    QCOMPARE(WorkDir::snapshot(), before);

    // A user added to such a list comes back after it at the next start.
    trainer.child<QLineEdit>(FormName::UsersForm, "Text1")->setText(u"Оля"_qs);
    QTest::mouseClick(trainer.child<QPushButton>(FormName::UsersForm, "Command1"), Qt::LeftButton);
    QVERIFY(trainer.notices.isEmpty());
    // Reads the file again, as the next start would. The old names must survive beside the added
    // one, whatever line ends the file began with.
    QCOMPARE(readUserList().names, names + QStringList{u"Оля"_qs});
    QCOMPARE(WorkDir::read(u"Оля.dat"_qs), scoreFile);
    // Exactly one file is new, the score file; no lock or temporary file may remain.
    QCOMPARE(WorkDir::snapshot().size(), before.size() + 1);
}

void TstDamagedInput::resultWindow_data()
{
    QTest::addColumn<QString>("topics");
    QTest::addColumn<QString>("scores");
    QTest::addColumn<QString>("saved"); // the score file after "ОК"; empty: as it was
    QTest::addColumn<QString>("notice");

    // The test on topic 2 ended with 9 points in 50 seconds.
    const QString topics = u"test.dat"_qs;
    // A record that cannot be read goes back as it was; the topic window that comes back names it.
    const QString stillUnreadable = u"В файле результатов Маша.dat не читается запись темы 0001: она показана как 0б. - "
                                    u"0с. и останется в файле как была."_qs;
    // The second record is the new result; the first and third stay as they were.
    const QString asWritten = u" 1  2\r\n 9  50\r\n 5  6\r\n"_qs;
    // Writing turns what did not read as a number into plain zeros: the first record becomes " 0
    // 0".
    QTest::newRow("scores: not numbers") << topics << u"scores-not-numbers.dat"_qs
                                         << u" 0  0\r\n 9  50\r\n 2  30\r\n"_qs << QString();
    // 40000 exceeds 32767, the largest signed 16-bit number. The line is expected back in its
    // original form, even without the leading space that written records have.
    QTest::newRow("scores: past 16 bits")
        << topics << u"scores-past-16-bits.dat"_qs << u"40000  5\r\n 9  50\r\n 3  4\r\n"_qs << stillUnreadable;
    // The damaged record is the chosen topic's: the new result takes its place.
    QTest::newRow("scores: past 32 bits") << topics << u"scores-past-32-bits.dat"_qs << asWritten << QString();
    // The file had one record. The result becomes the second and zeros fill the third, so the file
    // ends with one record per topic.
    QTest::newRow("scores: missing records")
        << topics << u"scores-missing-records.dat"_qs << u" 3  40\r\n 9  50\r\n 0  0\r\n"_qs << QString();
    QTest::newRow("scores: CR only") << topics << u"scores-cr-only.dat"_qs << asWritten << QString();
    QTest::newRow("scores: LF only") << topics << u"scores-lf-only.dat"_qs << asWritten << QString();
    QTest::newRow("scores: UTF-8 byte-order mark") << topics << u"scores-utf8-bom.dat"_qs << asWritten << QString();
    QTest::newRow("topics: 0 bytes")
        << u"test-empty.dat"_qs << u"scores-good.dat"_qs << QString()
        << u"Список тем изменился во время теста: выбранной темы в нём больше нет. Результат не сохранён."_qs;
    QTest::newRow("topics: UTF-8 byte-order mark")
        << u"test-utf8-bom.dat"_qs << u"scores-good.dat"_qs << asWritten << QString();
}

void TstDamagedInput::resultWindow()
{
    QFETCH(QString, topics);
    QFETCH(QString, scores);
    QFETCH(QString, saved);
    QFETCH(QString, notice);

    TrainerFixture trainer;
    CHECKED(WorkDir::copyFixture(u"storage/"_qs + topics, u"test.dat"_qs));
    CHECKED(WorkDir::copyFixture(u"storage/"_qs + scores, u"Маша.dat"_qs));
    CHECKED(WorkDir::writeText(u"users.dat"_qs, u"Маша\r\n"_qs));
    // The expected state is the one before the test with a single file replaced, so the comparison
    // also catches writes to any other file.
    auto expected = WorkDir::snapshot();
    if (!saved.isEmpty())
        expected[u"Маша.dat"_qs] = cp1251(saved);

    // The first function sets the state a finished test would leave, the second presses the button
    // on the result window.
    CHECKED(trainer.endTest(
        [](MdlGlobal &g) {
            g.CurrentUser = u"Маша"_qs;
            // Counts from 0, so 1 means topic 0002 and the second line of the score file.
            g.TopicIndex = 1;
            g.Score = 9;
            g.ElapsedSeconds = 50;
        },
        [&] { QTest::mouseClick(trainer.child<QPushButton>(FormName::Result, "Command1"), Qt::LeftButton); }));

    QCOMPARE(trainer.notices, notice.isEmpty() ? QStringList() : QStringList{notice});
    QCOMPARE(WorkDir::snapshot(), expected);
    QVERIFY(trainer.form(FormName::MainForm)->isVisible());
}

void TstDamagedInput::testWindow_data()
{
    QTest::addColumn<QString>("words");     // a fixture, or "N records" made here
    QTest::addColumn<QStringList>("shown"); // the words the test may show; empty: refused
    QTest::addColumn<QString>("notice");

    // Commas inside quotes belong to the word and do not separate fields: "к..т, кот" is one word.
    QTest::newRow("words: quotes and commas")
        << u"words-quoted-commas.dat"_qs << QStringList{u"к..т, кот"_qs, u"а, б, в.."_qs, u"д..м"_qs} << QString();
    QTest::newRow("words: quote left open")
        << u"words-open-quote.dat"_qs << QStringList{}
        << u"Файл «0001.dat» обрывается в строке 2: у слова нет группы или кнопки."_qs;
    // 32767 is the largest value of qint16, the type of WordsLeft. This row stands on the limit
    // and the next one goes one past it.
    QTest::newRow("words: 32 767 records") << u"32767 records"_qs << QStringList{u"к..т"_qs} << QString();
    QTest::newRow("words: 32 768 records")
        << u"32768 records"_qs << QStringList{} << u"В файле «0001.dat» больше 32767 слов."_qs;
    // An empty word file is not refused: there is no notice, the test starts, and no words are
    // left to deal. The empty notice is what tells this row from the refused ones.
    QTest::newRow("words: 0 bytes") << u"-"_qs << QStringList{} << QString();
}

void TstDamagedInput::testWindow()
{
    QFETCH(QString, words);
    QFETCH(QStringList, shown);
    QFETCH(QString, notice);

    TrainerFixture trainer;
    CHECKED(WorkDir::writeText(u"test.dat"_qs, u"0001 Тема\r\n"_qs));
    if (words == u"-") {
        CHECKED(WorkDir::write(u"0001.dat"_qs, {}));
    } else if (words.endsWith(u" records")) {
        // "32767 records" is cut at the space to get the number, and one valid line is repeated
        // that many times.
        CHECKED(WorkDir::write(u"0001.dat"_qs, cp1251(u"к..т,1,1\r\n"_qs).repeated(words.section(u' ', 0, 0).toInt())));
    } else {
        CHECKED(WorkDir::copyFixture(u"storage/"_qs + words, u"0001.dat"_qs));
    }
    const auto before = WorkDir::snapshot();

    // The window is opened directly, so the title that choosing a topic would set is set by hand.
    // The code at its front, 0001, matches the word file.
    trainer.state().TopicTitle = u"0001 Тема - 0б. - 0с."_qs;
    trainer.app->show(FormName::FormTest);
    auto *start = trainer.child<QPushButton>(FormName::FormTest, "Command1");
    // A running timer is the sign of a test in progress; a refused start must leave it stopped.
    auto *timer = trainer.form(FormName::FormTest)->findChild<QTimer *>(u"Timer1"_qs);
    QTest::mouseClick(start, Qt::LeftButton);
    // Holds for a refused start as well as an accepted one: neither writes a file.
    QCOMPARE(WorkDir::snapshot(), before);

    if (!notice.isEmpty()) {
        // Refused before anything changed: the learner may pick another topic.
        QCOMPARE(trainer.notices, QStringList{notice});
        QVERIFY(start->isEnabled());
        QVERIFY(!timer->isActive());
        QCOMPARE(trainer.state().WordsLeft, qint16(0));
        return;
    }
    QVERIFY(trainer.notices.isEmpty());
    QVERIFY(!start->isEnabled());
    QVERIFY(timer->isActive());
    // The empty word file: the test is running, but there is no word to deal, so the check ends
    // here.
    if (shown.isEmpty()) {
        QCOMPARE(trainer.state().WordsLeft, qint16(0));
        return;
    }
    // The first choice deals the first word, which is shown whole.
    QTest::mouseClick(trainer.child<QPushButton>(FormName::FormTest, "Command3"), Qt::LeftButton);
    const QString word = trainer.child<QLabel>(FormName::FormTest, "Label1")->text();
    // Which word is dealt first is not fixed here, so any word of the file will do.
    QVERIFY2(shown.contains(word), qPrintable(word));
}

void TstDamagedInput::userNamedAfterADataFile_data()
{
    // A user list edited by hand names a user after a data file; "Выбрать"
    // refuses such a user, but no other way may read or write that file either.
    QTest::addColumn<QString>("user");
    QTest::newRow("topic list") << u"test"_qs;
    QTest::newRow("user list") << u"USERS"_qs;
    QTest::newRow("word file") << u"0002"_qs;
}

void TstDamagedInput::userNamedAfterADataFile()
{
    QFETCH(QString, user);
    TrainerFixture trainer;
    CHECKED(WorkDir::copyFixture(u"storage/test.dat"_qs, u"test.dat"_qs));
    CHECKED(WorkDir::writeText(u"users.dat"_qs, user + u"\r\n"_qs));
    // A real word file, so that the "0002" row has something that could be misread as scores or
    // overwritten.
    CHECKED(WorkDir::writeText(u"0002.dat"_qs, u"к..рова,1,2\r\n"_qs));
    const auto before = WorkDir::snapshot();

    // The topic window reads no data file as the user's scores.
    trainer.state().CurrentUser = user;
    trainer.app->show(FormName::MainForm);
    // Each topic shows zeros, as for a user without any results, although a file of the user's
    // name is there.
    for (const QString &entry : trainer.entries(FormName::MainForm))
        QVERIFY2(entry.endsWith(u" - 0б. - 0с."_qs), qPrintable(entry));
    // "ОК" writes none.
    CHECKED(trainer.endTest(
        [](MdlGlobal &g) {
            // The current user is not set here, because it was set before the topic window opened.
            g.TopicIndex = 1;
            g.Score = 9;
            g.ElapsedSeconds = 50;
        },
        [&] { QTest::mouseClick(trainer.child<QPushButton>(FormName::Result, "Command1"), Qt::LeftButton); }));
    QCOMPARE(trainer.notices.size(), 1);
    QVERIFY2(trainer.notices.first().contains(u"не годится"_qs), qPrintable(trainer.notices.first()));
    // The data files keep their bytes and no new file appears. For "USERS" a wrong write would
    // show as an extra file where the file system tells upper from lower case, and as a changed
    // users.dat where it does not.
    QCOMPARE(WorkDir::snapshot(), before);
}

QTEST_MAIN(TstDamagedInput)
#include "tst_damagedinput.moc"
