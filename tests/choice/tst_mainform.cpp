// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/trainerfixture.h"

#include "storage/filenames.h"
#include "storage/filestatus.h"
#include "storage/scorefile.h"
#include "storage/undoabledelete.h"

#include "base/design.h"
#include "rules/topicentry.h"

#include <QDir>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace
{
// The name also decides the score file, Маша.dat in the notices below. TopicLines has to match
// choice/test.dat line by line, since a topic's place in the list is also the place of its score
// record.
const QString User = u"Маша"_s;
const QStringList TopicLines{u"0001 Безударные гласные"_s, u"0002 Приставки на з и с"_s, u"0003 Ъ и Ь"_s};
const QString DamagedSecond = u"В файле результатов Маша.dat не читается запись темы 0002: она показана как "
                              u"0б. - 0с. и останется в файле как была."_s;

// Every file of the working directory with its bytes, to see that nothing was written.
} // namespace

// Checks the topic window against real files in a working directory: a test writes or copies them,
// calls open(), then reads the list, the notices and the application state through the fixture.
// init() supplies only the topic list, so without further steps the user has no score file and
// each result shows as zero. Several tests go on to the test window with clickChoose(), change the
// files behind it and close it, which brings the topic window back with a list read anew.
class TstMainForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void entryText_data();
    void entryText();
    void entries_data();
    void entries();
    void cutShortDeletionIsPutBack();
    void missingTopicList();
    void unreadableScoreFileIsTold();
    void emptyTopicList();
    void choose_data();
    void choose();
    void returnFromTestRebuildsTheList();
    void returnFromTestShowsTheFilesAsTheyAre_data();
    void returnFromTestShowsTheFilesAsTheyAre();
    void damagedRecordsToldOnce();
    void oneEntryStaysSelected_data();
    void oneEntryStaysSelected();
    void longEntryShowsWhole();
    void fitMeasureMatchesTheList();
    void longerResultOnReturnShowsWhole();

private:
    // Skips the user window: the user is set straight in the state, so most tests need no
    // users.dat. That has to come before show(), because the entries are made from this user's
    // results.
    void open()
    {
        m_trainer->state().CurrentUser = User;
        m_trainer->app->show(FormName::MainForm);
    }
    QListWidget *list() const { return m_trainer->child<QListWidget>(FormName::MainForm, "List1"); }
    void clickChoose()
    {
        QTest::mouseClick(m_trainer->child<QPushButton>(FormName::MainForm, "Command1"), Qt::LeftButton);
    }

    std::unique_ptr<TrainerFixture> m_trainer;
};

void TstMainForm::init()
{
    m_trainer = std::make_unique<TrainerFixture>();
    CHECKED(WorkDir::copyFixture(u"choice/test.dat"_s, u"test.dat"_s));
}

void TstMainForm::cleanup()
{
    m_trainer.reset();
}

// The scores and times sit at the ends of their types, 16 bits for the score and 32 for the time.
// A minus sign follows the separator's own dash, so -2 gives "- -2б.", and an empty line still
// gets the separator with its leading space.
void TstMainForm::entryText_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("time");
    QTest::addColumn<QString>("entry");
    QTest::newRow("zero") << u"0001 Тема"_s << 0 << 0 << u"0001 Тема - 0б. - 0с."_s;
    QTest::newRow("negative") << u"0001 Тема"_s << -2 << 7 << u"0001 Тема - -2б. - 7с."_s;
    QTest::newRow("16-bit limits") << u"0001"_s << -32768 << 32767 << u"0001 - -32768б. - 32767с."_s;
    QTest::newRow("32-bit limits") << u"0001"_s << 32767 << int(std::numeric_limits<qint32>::min())
                                   << u"0001 - 32767б. - -2147483648с."_s;
    QTest::newRow("empty line") << QString() << 10 << 2147483647 << u" - 10б. - 2147483647с."_s;
}

void TstMainForm::entryText()
{
    QFETCH(QString, line);
    QFETCH(int, score);
    QFETCH(int, time);
    QFETCH(QString, entry);
    QCOMPARE(rules::topicEntry(line, qint16(score), time), entry);
    QVERIFY(rules::isTopicEntry(entry, line, qint16(score), time));
    // Any other text is not that entry: one more digit, one less, a letter changed.
    QVERIFY(!rules::isTopicEntry(entry + u'0', line, qint16(score), time));
    QVERIFY(!rules::isTopicEntry(entry.chopped(1), line, qint16(score), time));
    // The replacement changes one letter, the unit after the score, because no line in the table
    // has a "б" of its own.
    QVERIFY(!rules::isTopicEntry(QString(entry).replace(u'б', u'в'), line, qint16(score), time));
    // At 32767 the sum is 32768 as an int and becomes -32768 in the cast to qint16. That is still
    // another score, so the check holds in the limit row too.
    QVERIFY(!rules::isTopicEntry(entry, line, qint16(score + 1), time));
}

// Suffix i belongs to topic line i. Records absent from the file show as zero without a notice,
// and surplus ones are passed over just as quietly; only a record that is there but cannot be read
// is told.
void TstMainForm::entries_data()
{
    QTest::addColumn<QString>("scoreFixture"); // empty: no score file
    QTest::addColumn<QStringList>("suffixes");
    QTest::addColumn<QString>("notice"); // empty: none

    QTest::newRow("new user") << u"choice/zero.dat"_s
                              << QStringList{u" - 0б. - 0с."_s, u" - 0б. - 0с."_s, u" - 0б. - 0с."_s} << QString();
    QTest::newRow("negative score") << u"choice/negative.dat"_s
                                    << QStringList{u" - 5б. - 40с."_s, u" - -2б. - 0с."_s, u" - 3б. - 17с."_s}
                                    << QString();
    QTest::newRow("short score file") << u"choice/short.dat"_s
                                      << QStringList{u" - 4б. - 12с."_s, u" - 0б. - 0с."_s, u" - 0б. - 0с."_s}
                                      << QString();
    QTest::newRow("surplus records") << u"choice/surplus.dat"_s
                                     << QStringList{u" - 1б. - 10с."_s, u" - 2б. - 20с."_s, u" - 3б. - 30с."_s}
                                     << QString();
    QTest::newRow("record out of range") << u"choice/unreadable.dat"_s
                                         << QStringList{u" - 1б. - 10с."_s, u" - 0б. - 0с."_s, u" - 3б. - 30с."_s}
                                         << DamagedSecond;
    // With two damaged records there is still one notice, in the plural and with the codes in list
    // order. The readable record between them keeps its own result.
    QTest::newRow("two records out of range")
        << u"choice/two-unreadable.dat"_s << QStringList{u" - 0б. - 0с."_s, u" - 2б. - 20с."_s, u" - 0б. - 0с."_s}
        << u"В файле результатов Маша.dat не читаются записи тем 0001, 0003: они показаны как 0б. - 0с. и останутся "
           u"в файле как были."_s;
    QTest::newRow("no score file") << QString() << QStringList{u" - 0б. - 0с."_s, u" - 0б. - 0с."_s, u" - 0б. - 0с."_s}
                                   << QString();
}

void TstMainForm::entries()
{
    QFETCH(QString, scoreFixture);
    QFETCH(QStringList, suffixes);
    QFETCH(QString, notice);
    if (!scoreFixture.isEmpty()) {
        CHECKED(WorkDir::copyFixture(scoreFixture, storage::scoreFileName(User)));
    }
    // Taken after the score file is in place and before the window opens. The comparison at the
    // end then shows that opening neither creates a missing score file nor rewrites a damaged one.
    const auto before = WorkDir::snapshot();

    open();
    QStringList expected;
    for (int i = 0; i < TopicLines.size(); ++i)
        expected.append(TopicLines.at(i) + suffixes.at(i));
    QCOMPARE(m_trainer->entries(FormName::MainForm), expected);
    QCOMPARE(m_trainer->selectedRow(FormName::MainForm), 0);
    // An empty notice stands for an empty list. QStringList{notice} would instead be a list
    // holding one empty string, and the rows without a notice would fail.
    QCOMPARE(m_trainer->notices, notice.isEmpty() ? QStringList() : QStringList{notice});
    QCOMPARE(WorkDir::snapshot(), before);
}

void TstMainForm::cutShortDeletionIsPutBack()
{
    // Another machine's deletion of the user, cut short before users.dat was written.
    CHECKED(WorkDir::writeText(u"users.dat"_s, User + u"\r\n"_s));
    // The results lie only under the aside name, while users.dat still lists the user. Opening the
    // window has to move them back before it reads them; otherwise the first entry would show
    // zeros and not 5 and 40.
    const QString file = storage::scoreFileName(User);
    CHECKED(WorkDir::copyFixture(u"choice/negative.dat"_s, storage::UndoableDelete::asideName(file)));
    open();
    QCOMPARE(m_trainer->entries(FormName::MainForm).at(0), TopicLines.at(0) + u" - 5б. - 40с."_s);
    // The whole directory is compared, hidden files included, so a leftover under the aside name
    // would show up. entryList() sorts by name, which puts the Cyrillic file name after the Latin
    // ones.
    QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden), (QStringList{u"test.dat"_s, u"users.dat"_s, file}));
}

void TstMainForm::missingTopicList()
{
    QVERIFY(QFile::remove(u"test.dat"_s));
    open();
    QCOMPARE(m_trainer->notices, QStringList(u"Нет файла тем test.dat."_s));
    // The notice has to belong to the topic window itself, which is therefore the window expected
    // here even though its list is empty.
    QCOMPARE(m_trainer->noticeWindows.first(), m_trainer->form(FormName::MainForm));
    QCOMPARE(list()->count(), 0);
    // test.dat was the only file, so an empty snapshot means that the window made neither a new
    // topic list nor a score file.
    QVERIFY(WorkDir::snapshot().isEmpty());
    // With no entry selected "Выбрать" does nothing.
    clickChoose();
    QVERIFY(m_trainer->form(FormName::MainForm)->isVisible());
    QVERIFY(!m_trainer->app->isLoaded(FormName::FormTest));
}

void TstMainForm::unreadableScoreFileIsTold()
{
    // A directory under the score file's name exists but cannot be opened as a file. This forces a
    // read failure without touching permissions, and differs from a missing file, which entries()
    // expects to pass without a notice.
    QVERIFY(QDir::current().mkdir(storage::scoreFileName(User)));
    open();
    QCOMPARE(m_trainer->notices, QStringList(u"Не удалось прочитать файл результатов Маша.dat."_s));
    // The count comes first because the loop below would pass on an empty list without checking
    // anything.
    QCOMPARE(m_trainer->entries(FormName::MainForm).size(), TopicLines.size());
    for (const QString &entry : m_trainer->entries(FormName::MainForm))
        QVERIFY(entry.endsWith(u" - 0б. - 0с."_s));
    QCOMPARE(m_trainer->selectedRow(FormName::MainForm), 0);
}

// A topic list that exists but has no entries is not an error: unlike the missing file it brings
// no notice. The button again has nothing to open.
void TstMainForm::emptyTopicList()
{
    CHECKED(WorkDir::copyFixture(u"choice/empty.dat"_s, u"test.dat"_s));
    open();
    QCOMPARE(list()->count(), 0);
    QVERIFY(m_trainer->notices.isEmpty());
    clickChoose();
    QVERIFY(!m_trainer->app->isLoaded(FormName::FormTest));
}

void TstMainForm::choose_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("first") << 0;
    QTest::newRow("second") << 1;
    QTest::newRow("last") << 2;
}

void TstMainForm::choose()
{
    QFETCH(int, row);
    CHECKED(WorkDir::copyFixture(u"choice/negative.dat"_s, storage::scoreFileName(User)));
    open();
    list()->setCurrentRow(row);
    // Read before the click, so that the title in the state is compared with the entry the learner
    // saw.
    const QString entry = list()->item(row)->text();
    clickChoose();
    QCOMPARE(m_trainer->state().TopicTitle, entry);
    QVERIFY(m_trainer->state().TopicTitle.startsWith(TopicLines.at(row) + u" - "_s));
    // The index counts from zero, like the row: topic 0003 is index 2.
    QCOMPARE(int(m_trainer->state().TopicIndex), row);
    QVERIFY(!m_trainer->form(FormName::MainForm)->isVisible());
    // The topic window is hidden, not unloaded, while the test window is up. The tests that close
    // the test window rely on getting this same window back.
    QVERIFY(m_trainer->app->isLoaded(FormName::MainForm));
    QVERIFY(m_trainer->form(FormName::FormTest)->isVisible());
}

void TstMainForm::returnFromTestRebuildsTheList()
{
    CHECKED(WorkDir::copyFixture(u"choice/zero.dat"_s, storage::scoreFileName(User)));
    open();
    // The last row is picked so that the return to row 0 at the end can be told from a selection
    // that was simply kept.
    list()->setCurrentRow(2);
    clickChoose();

    // A best result saved meanwhile shows at once, and the first entry is selected again.
    CHECKED(WorkDir::writeText(storage::scoreFileName(User), u" 0  0\r\n 0  0\r\n 6  25\r\n"_s));
    m_trainer->form(FormName::FormTest)->close();
    QVERIFY(m_trainer->form(FormName::MainForm)->isVisible());
    QCOMPARE(m_trainer->entries(FormName::MainForm),
             (QStringList{TopicLines.at(0) + u" - 0б. - 0с."_s, TopicLines.at(1) + u" - 0б. - 0с."_s,
                          TopicLines.at(2) + u" - 6б. - 25с."_s}));
    QCOMPARE(m_trainer->selectedRow(FormName::MainForm), 0);
}

void TstMainForm::returnFromTestShowsTheFilesAsTheyAre_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QStringList lines;
    // Forty long lines give the list something to scroll both down and sideways. The first arg()
    // pads the code to four digits, so 21 gives "0021", and the second puts the plain number into
    // the title.
    for (int i = 1; i <= 40; ++i)
        lines.append(
            u"%1 Тема номер %2 с длинным названием, которое не помещается в строку списка"_s.arg(i, 4, 10, QChar(u'0'))
                .arg(i));
    QStringList renamed = lines;
    // Index 20 is topic 0021, in the middle of the list, so the count stays the same and only a
    // comparison of the texts reveals the change.
    renamed[20] = u"0021 Другая тема"_s;
    QTest::newRow("the same topics") << lines << lines;
    QTest::newRow("a topic added") << lines << lines + QStringList{u"0041 Новая тема"_s};
    // Drops topic 0040, the very entry that is selected when the test window opens, so the old
    // selection has no row to go back to.
    QTest::newRow("a topic taken out") << lines << lines.mid(0, 39);
    QTest::newRow("a topic renamed") << lines << renamed;
}

void TstMainForm::returnFromTestShowsTheFilesAsTheyAre()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    CHECKED(WorkDir::writeText(u"test.dat"_s, before.join(u"\r\n"_s) + u"\r\n"_s));
    open();
    // The list is moved as far from its top left as it goes, down by selecting the last entry and
    // then to the right.
    list()->setCurrentRow(list()->count() - 1);
    list()->horizontalScrollBar()->setValue(list()->horizontalScrollBar()->maximum());
    // Guards the end of the test: if the list had not scrolled down here, finding it at 0
    // afterwards would prove nothing.
    QVERIFY(list()->verticalScrollBar()->value() > 0);
    clickChoose();

    // The file changes while the test window is open. No score file exists in this test, so after
    // the return each entry is a new topic line with a zero result.
    CHECKED(WorkDir::writeText(u"test.dat"_s, after.join(u"\r\n"_s) + u"\r\n"_s));
    m_trainer->form(FormName::FormTest)->close();
    QStringList expected;
    for (const QString &line : after)
        expected.append(line + u" - 0б. - 0с."_s);
    QCOMPARE(m_trainer->entries(FormName::MainForm), expected);
    QCOMPARE(m_trainer->selectedRow(FormName::MainForm), 0);
    // Shown from its top left, where the codes and titles begin.
    QCOMPARE(list()->verticalScrollBar()->value(), 0);
    QCOMPARE(list()->horizontalScrollBar()->value(), 0);
}

// The fixture gathers the notices of the whole test, so a second telling would make the list two
// long. The damaged record must go on showing as zero after the return, although nothing is said
// about it again.
void TstMainForm::damagedRecordsToldOnce()
{
    CHECKED(WorkDir::copyFixture(u"choice/unreadable.dat"_s, storage::scoreFileName(User)));
    open();
    QCOMPARE(m_trainer->notices, QStringList{DamagedSecond});
    // Back from a test the list is built anew, but the learner has been told.
    clickChoose();
    m_trainer->form(FormName::FormTest)->close();
    QVERIFY(m_trainer->form(FormName::MainForm)->isVisible());
    QCOMPARE(m_trainer->entries(FormName::MainForm).at(1), TopicLines.at(1) + u" - 0б. - 0с."_s);
    QCOMPARE(m_trainer->notices, QStringList{DamagedSecond});
}

// In a single-selection list Qt lets Ctrl+click or Ctrl+Space take the selection off the selected
// entry. The first two rows expect entry 1 to stay selected all the same; the third expects Ctrl
// to move the selection as a plain click would.
void TstMainForm::oneEntryStaysSelected_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("row"); // where the gesture is made; entry 1 is selected before
    QTest::addColumn<int>("selected");
    QTest::newRow("Ctrl+click on the selected entry") << u"ctrl+click"_s << 1 << 1;
    QTest::newRow("Ctrl+Space on the selected entry") << u"ctrl+space"_s << 1 << 1;
    QTest::newRow("Ctrl+click on another entry") << u"ctrl+click"_s << 2 << 2;
}

void TstMainForm::oneEntryStaysSelected()
{
    QFETCH(QString, gesture);
    QFETCH(int, row);
    QFETCH(int, selected);
    open();
    auto click = [this](int at, Qt::KeyboardModifiers modifiers) {
        // Item rectangles are in viewport coordinates, so the click goes to the viewport and not
        // to the list widget around it.
        const QPoint centre = list()->visualItemRect(list()->item(at)).center();
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers, centre);
    };
    // Entry 1 is selected first because a fresh list starts at entry 0; a selection that fell back
    // to the start would otherwise go unnoticed.
    click(1, Qt::NoModifier);
    QCOMPARE(m_trainer->selectedRow(FormName::MainForm), 1);
    if (gesture == u"ctrl+click") {
        click(row, Qt::ControlModifier);
    } else {
        list()->setFocus();
        // The key acts on the current entry, the one just clicked, so this branch has no use for
        // the row column.
        QTest::keyClick(list(), Qt::Key_Space, Qt::ControlModifier);
    }
    QCOMPARE(m_trainer->selectedRow(FormName::MainForm), selected);
    // The selection must also hold for the button: the test opens, and for the entry that is shown
    // as selected.
    clickChoose();
    QVERIFY(m_trainer->app->isLoaded(FormName::FormTest));
    QCOMPARE(int(m_trainer->state().TopicIndex), selected);
}

namespace
{
// As many topics as are shipped, so that the list scrolls up and down as there.
void writeTopics(const QString &first, qint16 score, qint32 time)
{
    QStringList lines{first};
    // The code comes from the count so far: with one line present the next is 0002, and the last
    // one added is 0021.
    while (lines.size() < 21)
        lines.append(u"%1 Тема"_s.arg(lines.size() + 1, 4, 10, QChar(u'0')));
    CHECKED(WorkDir::writeText(u"test.dat"_s, lines.join(u"\r\n"_s) + u"\r\n"_s));
    // One record for each topic, zero but for the first, so entry 0 alone gets the given result.
    QList<storage::ScoreRecord> records(lines.size());
    records[0] = {score, time};
    // A failing QCOMPARE returns from this helper only, not from the test that called it; the
    // calls are wrapped in CHECKED.
    QCOMPARE(storage::writeScoreFile(storage::scoreFileName(User), records), storage::FileStatus::Ok);
}
} // namespace

void TstMainForm::longEntryShowsWhole()
{
    const QString line = u"0001 Гласные в корне, проверяемые ударением"_s;
    // Spelled out by hand and not built with rules::topicEntry(), so the list is checked against
    // an independent text.
    const QString entry = line + u" - -32768б. - 2147483647с."_s;
    CHECKED(writeTopics(line, -32768, 2147483647));
    open();
    QListWidgetItem *item = list()->item(0);
    QCOMPARE(item->text(), entry);
    // Makes sure that the entry really is too long; otherwise the checks below would not touch the
    // case they are for.
    QVERIFY(!rules::fitsTopicList(entry));

    // Not cut short: the entry's box holds all of its text, and the list scrolls that far.
    const int textWidth = QFontMetrics(list()->font()).horizontalAdvance(entry);
    QScrollBar *sideways = list()->horizontalScrollBar();
    QVERIFY(sideways->maximum() > 0);
    QVERIFY(list()->visualItemRect(item).width() >= textWidth);
    // The furthest scroll position plus the visible width is the last pixel that can be brought
    // into view. With 285 visible pixels and a text of 400, for example, the maximum has to be at
    // least 115.
    QVERIFY(sideways->maximum() + list()->viewport()->width() >= textWidth);

    // The tooltip is asked for directly, without moving the mouse and waiting. The event carries
    // the same point twice, in viewport and in screen coordinates.
    QHelpEvent help(QEvent::ToolTip, list()->visualItemRect(item).center(),
                    list()->viewport()->mapToGlobal(list()->visualItemRect(item).center()));
    QCoreApplication::sendEvent(list()->viewport(), &help);
    // Polls for a while, since the tooltip need not be up as soon as the event returns. It is
    // hidden afterwards so that it does not stay over the windows used next.
    QTRY_COMPARE(QToolTip::text(), entry);
    QToolTip::hideText();

    // The test window's caption shows the same entry whole, in a smaller size.
    list()->setCurrentRow(0);
    clickChoose();
    auto *caption = m_trainer->child<QLabel>(FormName::FormTest, "Label2");
    QVERIFY(caption);
    QCOMPARE(caption->text(), entry);
    QCOMPARE(caption->toolTip(), entry);
    QVERIFY(caption->font().pointSizeF() < 12);
    // The system's plain face is wider: there the smallest size still wraps.
    if (design::hasDesignFace())
        QVERIFY(QFontMetrics(caption->font()).horizontalAdvance(entry) <= caption->contentsRect().width());
    else
        QVERIFY(caption->wordWrap());
}

void TstMainForm::fitMeasureMatchesTheList()
{
    if (!design::hasDesignFace())
        QSKIP("the measure is made for the design face");
    // The longest entry the measure passes shows whole; a little longer needs scrolling.
    QString line = u"0001 Ш"_s;
    // The loop tries one letter more before adding it, so it ends with the longest line that still
    // fits: this line passes and the same line with one more "ш" does not. The score and time here
    // must be the ones written below, as their digits are part of the width.
    while (rules::fitsTopicList(rules::topicEntry(line + u'ш', 99, 999)))
        line += u'ш';
    CHECKED(writeTopics(line, 99, 999));
    open();
    // A maximum of 0 means that there is nothing to scroll to, so the whole entry is in view.
    QCOMPARE(list()->horizontalScrollBar()->maximum(), 0);

    // Two letters more, one past the first length that the measure refuses, which leaves a
    // letter's width of slack between the measure and the list.
    CHECKED(writeTopics(line + u"шш"_s, 99, 999));
    // Calling onActivate() directly makes the window read the changed files again without a trip
    // through the test window.
    m_trainer->form(FormName::MainForm)->onActivate();
    QVERIFY(list()->horizontalScrollBar()->maximum() > 0);
}

void TstMainForm::longerResultOnReturnShowsWhole()
{
    // The widest entry fits; back from a test its new result makes it the widest by far.
    QString line = u"0001 Ш"_s;
    // The line is fitted to a short result, 9 and 99, so that the title alone nearly fills the
    // list and the longer result later is what pushes it over.
    while (rules::fitsTopicList(rules::topicEntry(line + u'ш', 9, 99)))
        line += u'ш';
    CHECKED(writeTopics(line, 9, 99));
    open();
    QScrollBar *sideways = list()->horizontalScrollBar();
    // The starting point: without it, a list that could scroll from the beginning would also
    // satisfy the checks at the end.
    QCOMPARE(sideways->maximum(), 0);
    list()->setCurrentRow(0);
    clickChoose();

    // The list has 21 topics from writeTopics(), so the file gets 21 records. It is written while
    // the test window is open, as a saved result would be.
    QList<storage::ScoreRecord> records(21);
    records[0] = {-32768, 2147483647};
    QCOMPARE(storage::writeScoreFile(storage::scoreFileName(User), records), storage::FileStatus::Ok);
    m_trainer->form(FormName::FormTest)->close();
    QVERIFY(m_trainer->form(FormName::MainForm)->isVisible());
    const QString entry = rules::topicEntry(line, -32768, 2147483647);
    // The item is fetched only now because the list is filled anew on return and an item pointer
    // from before would be stale. The scroll bar belongs to the list widget, which stays, so the
    // earlier pointer still serves.
    QListWidgetItem *item = list()->item(0);
    QCOMPARE(item->text(), entry);
    const int textWidth = QFontMetrics(list()->font()).horizontalAdvance(entry);
    // The entry's box must have grown with the new text; one kept from the shorter result would
    // cut the entry off even with the list scrolled fully to the right.
    QVERIFY(list()->visualItemRect(item).width() >= textWidth);
    QVERIFY(sideways->maximum() > 0);
    QVERIFY(sideways->maximum() + list()->viewport()->width() >= textWidth);
}

QTEST_MAIN(TstMainForm)
#include "tst_mainform.moc"
