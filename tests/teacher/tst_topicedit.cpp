// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/notice.h"
#include "storage/folderlock.h"
#include "teacher/teachermessages.h"
#include "teacher/topicdialog.h"
#include "teachertest.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace teacher;

// A topic's words in the teacher's window, fixed through its widgets.
class TstTopicEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void shownAsThePupilSeesIt();
    void wordChanged_data();
    void wordChanged();
    void changedMeanwhile();
    void renamed_data();
    void renamed();
    void lockRefused_data();
    void lockRefused();

private:
    // Returns null when no dialog stands in the window, so callers check the pointer before using
    // it.
    TopicDialog *open(int topic);

    // Built anew before each data row and dropped after it, so the notices one row raised don't
    // count in the next.
    std::unique_ptr<WindowFixture> m_fixture;
    // Set by init() to the row's copy of the class folder. The tests write into it, and the
    // expected texts below start from the fixture's content.
    QString m_folder;
};

void TstTopicEdit::initTestCase()
{
    installRussian(*qApp);
}

void TstTopicEdit::init()
{
    m_fixture = std::make_unique<WindowFixture>();
    CHECKED(m_folder = WorkDir::copyFixtureFolder(u"teacher/topics"_qs, u"class"_qs));
    m_fixture->window->setFolder(m_folder);
}

void TstTopicEdit::cleanup()
{
    // QTest calls this after a failed row too, so the window goes even when a check returned
    // early.
    m_fixture.reset();
}

TopicDialog *TstTopicEdit::open(int topic)
{
    // The action takes no topic of its own, so the selected row names it and has to be set first.
    // Rows count from 0: row 0 is the topic kept in 0001.dat, row 1 the one in 0043.dat.
    m_fixture->window->findChild<QTableView *>(u"topicsView"_qs)->selectRow(topic);
    m_fixture->window->findChild<QAction *>(u"openTopicAction"_qs)->trigger();
    return m_fixture->window->findChild<TopicDialog *>(u"topicDialog"_qs);
}

// Each word with its gap and the three buttons, the right one marked, the
// third greyed where the pupil cannot press it.
void TstTopicEdit::shownAsThePupilSeesIt()
{
    TopicDialog *dialog = open(1);
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLineEdit *>(u"topicTitleEdit"_qs)->text(), u"Осень"_qs);
    const auto *words = dialog->findChild<QTableView *>(u"wordsView"_qs)->model();
    QCOMPARE(words->rowCount(), 3);
    // The record behind this row is "к..рова,1,2": group 1 gives the buttons А and О, and the 2
    // puts the mark on the second.
    const QStringList first{u"к..рова"_qs, u"А"_qs, u"✔ О"_qs, u"нету"_qs};
    for (int column = 0; column < 4; ++column)
        QCOMPARE(words->index(0, column).data().toString(), first[column]);
    QCOMPARE(words->index(1, 0).data().toString(), u"д..ска"_qs);
    // A cell without a font yields a default QFont, which is not bold, so a missing font fails
    // here as well.
    QVERIFY(words->index(0, 2).data(Qt::FontRole).value<QFont>().bold());
    // Only the presence of a colour of its own is checked, not which colour it is.
    QVERIFY(words->index(0, 3).data(Qt::ForegroundRole).isValid());
}

void TstTopicEdit::wordChanged_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("action"); // fix, add or remove
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("written"); // the word file after it; empty: refused, unchanged
    QTest::addColumn<QString>("file");    // the word file before it; empty: the fixture's

    // The same text as the fixture's 0043.dat. The quotes round the second word aren't needed to
    // read it; they show whether an untouched record is copied byte for byte or written out again.
    const QString before = u"к..рова,1,2\r\n\"д..ска\",1,2\r\nх..лодный,1,2\r\n"_qs;
    QTest::newRow("a word fixed") << 1 << u"fix"_qs << 2 << u"з..лотой,1,2"_qs
                                  << u"к..рова,1,2\r\n\"д..ска\",1,2\r\nз..лотой,1,2\r\n"_qs << QString();
    // Row 0 is selected, yet the new record belongs at the end of the file.
    QTest::newRow("a word added") << 1 << u"add"_qs << 0 << u"з..лотой,1,2"_qs << before + u"з..лотой,1,2\r\n"_qs
                                  << QString();
    // An empty record leaves the dialog's fields alone. The quoted line goes together with its
    // line end.
    QTest::newRow("a word removed") << 1 << u"remove"_qs << 1 << QString() << u"к..рова,1,2\r\nх..лодный,1,2\r\n"_qs
                                    << QString();
    // Group 1 offers А and О. Button 2 makes «сом», but button 1 makes «сам», a word too, so the
    // pupil would have two right answers.
    QTest::newRow("a second choice makes a word") << 1 << u"fix"_qs << 2 << u"с..м,1,2"_qs << QString() << QString();
    // Button 1 would make «карова».
    QTest::newRow("the wrong button") << 1 << u"fix"_qs << 0 << u"к..рова,1,1"_qs << QString() << QString();
    QTest::newRow("a word the topic has") << 1 << u"add"_qs << 0 << u"к..рова,1,2"_qs << QString() << QString();
    // The comma parts the fields of a record, so a word holding one could not be read back whole.
    QTest::newRow("a comma in the word") << 1 << u"fix"_qs << 2 << u"к..р,ова,1,2"_qs << QString() << QString();
    // The two blank lines stay at the end of the file, after the new record.
    QTest::newRow("a word added before the blank lines an editor left")
        << 1 << u"add"_qs << 0 << u"з..лотой,1,2"_qs << before + u"з..лотой,1,2\r\n\r\n\r\n"_qs
        << before + u"\r\n\r\n"_qs;
    // chopped(2) takes off the last "\r\n". It has to be put back before the new record, or the
    // two would run together as "х..лодный,1,2з..лотой,1,2".
    QTest::newRow("a word added after a last line without its end")
        << 1 << u"add"_qs << 0 << u"з..лотой,1,2"_qs << before + u"з..лотой,1,2\r\n"_qs << before.chopped(2);
    QTest::newRow("off the shipped topic's rule")
        << 0 << u"fix"_qs << 1 << u"ра..бить,8,1"_qs << QString() << QString();
}

// The word file is written only when the word passes, and then only its
// record changes: every other keeps its bytes, and no pupil's file is touched.
void TstTopicEdit::wordChanged()
{
    QFETCH(int, topic);
    QFETCH(QString, action);
    QFETCH(int, row);
    QFETCH(QString, record);
    QFETCH(QString, written);
    QFETCH(QString, file);
    // Written before the snapshot and before the dialog opens, so both start from the row's own
    // file.
    if (!file.isEmpty()) {
        CHECKED(WorkDir::write(m_folder + u"/0043.dat"_qs, cp1251(file)));
    }
    const QMap<QString, QByteArray> before = snapshot(m_folder);
    TopicDialog *dialog = open(topic);
    QVERIFY(dialog);
    // Fixing and removing act on the selected row; for adding, the selection makes no difference
    // to the expected file.
    dialog->findChild<QTableView *>(u"wordsView"_qs)->selectRow(row);
    if (!record.isEmpty()) {
        const QStringList fields = record.split(u',');
        auto *word = dialog->findChild<QLineEdit *>(u"wordEdit"_qs);
        word->clear();
        // The last two fields are the group and the button, and whatever stands before them is the
        // word. "к..р,ова,1,2" splits into four, and joining the first two gives back "к..р,ова".
        word->insert(fields.mid(0, fields.size() - 2).join(u','));
        auto *group = dialog->findChild<QComboBox *>(u"groupBox"_qs);
        // Found by the number stored with the entry, not by its place in the box. A number the box
        // lacks gives -1, which leaves nothing chosen.
        group->setCurrentIndex(group->findData(fields[fields.size() - 2].toInt()));
        auto *button = dialog->findChild<QComboBox *>(u"rightButtonBox"_qs);
        button->setCurrentIndex(button->findData(fields.last().toInt()));
    }
    const QString name = action == u"fix" ? u"fixWordButton"_qs
        : action == u"add"                ? u"addWordButton"_qs
                                          : u"removeWordButton"_qs;
    QTest::mouseClick(dialog->findChild<QPushButton *>(name), Qt::LeftButton);
    // A refused word is told in the dialog's own label, so no notice may come up even in the rows
    // that expect a refusal.
    QVERIFY2(m_fixture->notices.isEmpty(), qPrintable(m_fixture->notices.join(u'\n')));

    // Starts as the folder was, with at most the one word file replaced, so a change to another
    // file in the snapshot fails the row.
    QMap<QString, QByteArray> expected = before;
    const QString wordFile = topic == 0 ? u"0001.dat"_qs : u"0043.dat"_qs;
    const QString problems = dialog->findChild<QLabel *>(u"wordProblems"_qs)->text();
    if (written.isEmpty())
        QVERIFY(!problems.isEmpty());
    else
        expected.insert(wordFile, cp1251(written));
    QVERIFY2(written.isEmpty() || problems.isEmpty(), qPrintable(problems));
    QCOMPARE(snapshot(m_folder), expected);
    if (!written.isEmpty()) {
        const auto *topics = m_fixture->window->findChild<QTableView *>(u"topicsView"_qs)->model();
        // Column 2 of the topic list holds the number of words and must follow the edit at once.
        // Blank lines are not words: the file with two of them at its end counts 4.
        QCOMPARE(topics->index(topic, 2).data().toString(),
                 QString::number(written.split(u"\r\n"_qs, Qt::SkipEmptyParts).size()));
    }
}

// Another machine changed the topic while the teacher looked at it: her fix
// would be made to words she has not seen, so nothing is written.
void TstTopicEdit::changedMeanwhile()
{
    // The dialog must be open before the file is replaced; opened later, it would read the new
    // words and have nothing to refuse.
    TopicDialog *dialog = open(1);
    QVERIFY(dialog);
    // The record to be fixed, "к..рова,1,2", is the same in both files. The fix is refused because
    // the file changed elsewhere, not because its own record did.
    const QByteArray other = cp1251(u"к..рова,1,2\r\nг..лова,1,2\r\n"_qs);
    CHECKED(WorkDir::write(m_folder + u"/0043.dat"_qs, other));
    dialog->findChild<QTableView *>(u"wordsView"_qs)->selectRow(0);
    auto *word = dialog->findChild<QLineEdit *>(u"wordEdit"_qs);
    word->clear();
    word->insert(u"з..лотой"_qs);
    QTest::mouseClick(dialog->findChild<QPushButton *>(u"fixWordButton"_qs), Qt::LeftButton);
    // Unlike a word that doesn't pass, this is told by a notice.
    QCOMPARE(m_fixture->notices.size(), 1);
    QCOMPARE(WorkDir::read(m_folder + u"/0043.dat"_qs), other);
    // What the teacher sees now is the file as it is.
    QCOMPARE(dialog->findChild<QTableView *>(u"wordsView"_qs)->model()->index(1, 0).data().toString(), u"г..лова"_qs);
}

void TstTopicEdit::renamed_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("line"); // of test.dat after it; empty: refused
    // The spaces round the title are dropped, those inside it kept.
    QTest::newRow("a new title") << u"  Золотая осень "_qs << u"0043 Золотая осень"_qs;
    // Nothing is left once the spaces are dropped.
    QTest::newRow("an empty title") << u"  "_qs << QString();
    // Its 49 characters all exist in Windows-1251, so only the length can refuse it.
    QTest::newRow("too long for the pupil's topic list")
        << u"Безударные гласные в корне, проверяемые ударением"_qs << QString();
    // Short enough, but the leaf has no place in Windows-1251, the encoding test.dat is compared
    // in.
    QTest::newRow("a letter the trainer cannot keep") << u"Осень 🍂"_qs << QString();
}

// The code stays, and with it the topic's place: every pupil's record of it.
void TstTopicEdit::renamed()
{
    QFETCH(QString, title);
    QFETCH(QString, line);
    const QMap<QString, QByteArray> before = snapshot(m_folder);
    TopicDialog *dialog = open(1);
    QVERIFY(dialog);
    auto *edit = dialog->findChild<QLineEdit *>(u"topicTitleEdit"_qs);
    edit->clear();
    edit->insert(title);
    QTest::mouseClick(dialog->findChild<QPushButton *>(u"renameTopicButton"_qs), Qt::LeftButton);
    QVERIFY2(m_fixture->notices.isEmpty(), qPrintable(m_fixture->notices.join(u'\n')));
    // Only test.dat may differ. The line of 0001 stays as it was, and the renamed topic keeps
    // 0043, the number its word file is named by.
    QMap<QString, QByteArray> expected = before;
    if (line.isEmpty())
        QVERIFY(!dialog->findChild<QLabel *>(u"wordProblems"_qs)->text().isEmpty());
    else
        expected.insert(u"test.dat"_qs, cp1251(u"0001 Безударные гласные\r\n"_qs + line + u"\r\n"_qs));
    QCOMPARE(snapshot(m_folder), expected);
}

void TstTopicEdit::lockRefused_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("busy"); // else something no file stands at the lock's name
    QTest::newRow("a word removed, the folder busy") << u"removeWordButton"_qs << true;
    QTest::newRow("renamed, the folder busy") << u"renameTopicButton"_qs << true;
    QTest::newRow("a word removed, a folder at the lock's name") << u"removeWordButton"_qs << false;
    QTest::newRow("renamed, a folder at the lock's name") << u"renameTopicButton"_qs << false;
}

// The class folder's lock cannot be had: nothing is written, and the teacher
// is told whether to try again or to have the lock mended.
void TstTopicEdit::lockRefused()
{
    QFETCH(QString, button);
    QFETCH(bool, busy);
    TopicDialog *dialog = open(1);
    QVERIFY(dialog);
    dialog->findChild<QTableView *>(u"wordsView"_qs)->selectRow(0);
    // A title that would pass, so that renaming is stopped by the lock and not by the title. The
    // row selected above does the same for removing.
    auto *title = dialog->findChild<QLineEdit *>(u"topicTitleEdit"_qs);
    title->clear();
    title->insert(u"Золотая осень"_qs);
    const QMap<QString, QByteArray> before = snapshot(m_folder);
    // Shortens the wait, so that a busy folder is given up after 200 ms. The stale time stays as
    // it was, so the lock held below doesn't count as abandoned any sooner.
    storage::setLockTimes(std::chrono::milliseconds(200), storage::StaleLockTime);
    // Optional, so that the lock is held only in the busy rows and can be let go before the folder
    // is compared.
    std::optional<storage::FolderLock> other;
    if (busy) {
        other.emplace(storage::FolderLock::fileIn(m_folder));
        QVERIFY(other->isLocked());
    } else {
        // With a folder at that name no lock file can be made there, though nobody holds the lock.
        QVERIFY(QDir(m_folder).mkdir(QString::fromUtf16(storage::FolderLockFileName)));
    }
    QTest::mouseClick(dialog->findChild<QPushButton *>(button), Qt::LeftButton);
    other.reset();
    // The times outlive this test, and a failed QCOMPARE returns at once, so they are put back
    // before the checks.
    storage::setLockTimes(storage::LockWaitTime, storage::StaleLockTime);
    // The folder made at the lock's name still stands here, so this holds only as long as
    // snapshot() leaves folders out.
    QCOMPARE(snapshot(m_folder), before);
    // Checked before notices[0] is read below.
    QCOMPARE(m_fixture->notices.size(), 1);
    const QString why = busy ? notice::busyFolder() : teacher::messages::brokenLock();
    QVERIFY2(m_fixture->notices[0].contains(why), qPrintable(m_fixture->notices[0]));
}

QTEST_MAIN(TstTopicEdit)
#include "tst_topicedit.moc"
