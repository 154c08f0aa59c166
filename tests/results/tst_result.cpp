// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/design.h"
#include "results/result.h"
#include "storage/folderlock.h"
#include "support/filesizelimit.h"
#include "support/trainerfixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <functional>
#include <memory>

#include <sys/stat.h>

// Checks the results window shown at the end of a test: its frame, layout, look and keys, the
// answer log it displays, and the score file written when Command1 is clicked. init() builds a
// fresh TrainerFixture for each run, and cleanup() destroys it. A typical case puts files in
// place, appends to the answer log, calls finishTest() to queue a score, then calls showResults()
// with a lambda that acts while the window is modal. That lambda has to close the window by a
// click on Command1 or by unload(), since showResults() returns only afterwards. Files, notices
// and open windows are then compared.
class TstResult : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function, and around each row of a
    // function that has a _data partner, so no row sees the files or state of the row before it.
    void init();
    void cleanup();

    void frame();
    void layout_data();
    void layout();
    void looks();
    void focusAndKeys();
    void logShownWithoutCarriageReturns_data();
    void logShownWithoutCarriageReturns();
    void longLogShownFromItsBeginning();
    void testWithoutAnswersShowsEmptyLog();
    void save_data();
    void save();
    void refusalLeavesFileAsItWas_data();
    void refusalLeavesFileAsItWas();
    void unreadableRecordGoesBackAsItWas_data();
    void unreadableRecordGoesBackAsItWas();
    void failedWriteKeepsOldFile();
    void subscribeKeepsWindow();
    void subscribeFailureChangesNothing();

private:
    // Gives null while the window is not loaded. focusAndKeys() relies on this through control()
    // to show that the results window does not exist before it is needed.
    Form *form(FormName name) const { return m_app->form(name); }
    template <typename T> T *control(const char *name) const
    {
        // Looks the window up afresh on each call, because it is loaded and unloaded within a
        // single test and a kept pointer could outlive it.
        Form *result = form(FormName::Result);
        return result ? result->findChild<T *>(QLatin1String(name)) : nullptr;
    }
    void click(const char *button)
    {
        auto *b = control<QPushButton>(button);
        // A failed check here returns from click() alone, not from the test that called it, which
        // is why most callers wrap the call in CHECKED. The button's name serves as the failure
        // message.
        QVERIFY2(b, button);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The end of a test: the test window up, the results shown modally over it,
    // `inside` run within the modal display. Returns once the window has gone.
    void showResults(const std::function<void()> &inside);
    // A test of topic `index` that ended with `score` points in `elapsed` seconds;
    // set once the test window is up, since its activation resets the score.
    void finishTest(qint16 index, qint16 score, qint32 elapsed)
    {
        // Captures the three values by copy, since the lambda runs later, inside showResults(),
        // when finishTest() and its arguments are gone. Nothing reaches the state before then.
        m_finished = [=, this] {
            MdlGlobal &g = m_app->state();
            g.TopicIndex = index;
            g.Score = score;
            g.ElapsedSeconds = elapsed;
        };
    }
    // Meant for use after showResults(): both windows of the finished test must be unloaded, not
    // merely hidden, and the main window must be back on screen.
    void expectWindowsClosed()
    {
        QVERIFY(!m_app->isLoaded(FormName::Result));
        QVERIFY(!m_app->isLoaded(FormName::FormTest));
        QVERIFY(form(FormName::MainForm) && form(FormName::MainForm)->isVisible());
    }
    static void flushDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Owns the application under test. m_app is a plain pointer into it, valid from init() until
    // cleanup() resets this member.
    std::unique_ptr<TrainerFixture> m_trainer;
    Application *m_app = nullptr;
    // Set by finishTest() and used up by the next showResults(). While it is empty, showResults()
    // leaves the score state as it finds it.
    std::function<void()> m_finished;
};

namespace
{
const QString User = u"Аня"_qs;
// The score file's name is the user's name with ".dat" added, so this constant has to change
// together with User.
const QString ScoreFile = u"Аня.dat"_qs;
} // namespace

void TstResult::init()
{
    m_trainer = std::make_unique<TrainerFixture>();
    m_app = m_trainer->app.get();
    m_app->state().CurrentUser = User;
    // A save is for a user the list holds.
    CHECKED(WorkDir::writeText(u"users.dat"_qs, User + u"\r\n"_qs));
}

void TstResult::cleanup()
{
    m_trainer.reset();
}

void TstResult::showResults(const std::function<void()> &inside)
{
    // The first callback applies the queued score and the second runs during the modal display.
    // std::exchange empties m_finished before calling what it held, so a queued result is applied
    // once and cannot leak into a second showResults() in the same test.
    CHECKED(m_trainer->endTest(
        [this](MdlGlobal &) {
            if (m_finished)
                std::exchange(m_finished, {})();
        },
        inside));
}

void TstResult::frame()
{
    // The form is loaded here, ahead of showResults(), and the same pointer is used inside the
    // lambda. The comparison with the active modal widget also proves that the display reuses this
    // instance.
    Form *result = m_app->touch(FormName::Result);
    QCOMPARE(result->windowTitle(), u"Результаты:"_qs);
    // 5445 x 4860 twips, and it cannot be resized.
    QCOMPARE(result->minimumSize(), QSize(363, 324));
    // Equal minimum and maximum sizes are what fix the window's size. At 15 twips to a pixel, 5445
    // / 15 = 363 and 4860 / 15 = 324.
    QCOMPARE(result->maximumSize(), QSize(363, 324));

    // A title bar and nothing else; a utility window has no taskbar entry.
    const Qt::WindowFlags flags = result->windowFlags();
    // The type has to be masked out and compared whole: Qt::Tool shares bits with Qt::Dialog and
    // Qt::Popup, so a plain bit test would also succeed for those.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    for (Qt::WindowType hint : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                Qt::WindowCloseButtonHint, Qt::WindowContextHelpButtonHint})
        QVERIFY(!(flags & hint));
    // With no QWidget parent, the tie to the test window has to come from the native window's
    // transient parent, which is checked below during the display.
    QVERIFY(result->parent() == nullptr);
    QVERIFY(!result->opensCentred());

    CHECKED(showResults([&] {
        // Placed by the system, modal over the test window.
        QVERIFY(!result->testAttribute(Qt::WA_Moved));
        QCOMPARE(QApplication::activeModalWidget(), result);
        QCOMPARE(result->windowHandle()->transientParent(), form(FormName::FormTest)->windowHandle());
        // Any other request to close it is refused.
        QVERIFY(!result->close());
        QVERIFY(result->isVisible());
        // As close() is refused, unload() is what ends the modal display here. Without it
        // showResults() would never return.
        m_app->unload(FormName::Result);
    }));
}

void TstResult::layout_data()
{
    // Left, top, width, height in twips, as designed.
    QTest::addColumn<QString>("name");
    // Held in twips and converted in layout(). Text1, for example, becomes left 2040 / 15 = 136,
    // top 0, width 3375 / 15 = 225 and height 3855 / 15 = 257 pixels.
    QTest::addColumn<QRect>("twips");
    QTest::newRow("Text1") << u"Text1"_qs << QRect(2040, 0, 3375, 3855);
    QTest::newRow("Command1") << u"Command1"_qs << QRect(4200, 4440, 1215, 375);
    QTest::newRow("Command2") << u"Command2"_qs << QRect(120, 4440, 2415, 375);
    QTest::newRow("Image1") << u"Image1"_qs << QRect(120, 120, 1695, 2295);
    QTest::newRow("Label1") << u"Label1"_qs << QRect(120, 2520, 1935, 855);
    QTest::newRow("Label2") << u"Label2"_qs << QRect(120, 3360, 1815, 975);
    QTest::newRow("Label3") << u"Label3"_qs << QRect(2040, 3960, 3375, 375);
    QTest::newRow("List1") << u"List1"_qs << QRect(1440, 360, 3375, 840);
    QTest::newRow("List2") << u"List2"_qs << QRect(1440, 1320, 3375, 645);
}

void TstResult::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    Form *result = m_app->touch(FormName::Result);
    auto *widget = result->findChild<QWidget *>(name);
    QVERIFY(widget);
    // Geometry is relative to the parent, so the numbers below mean a place in the window only if
    // the control is its direct child.
    QCOMPARE(widget->parentWidget(), result);
    const QRect pixels(design::px(twips.x()), design::px(twips.y()), design::px(twips.width()),
                       design::px(twips.height()));
    QCOMPARE(widget->geometry(), pixels);
}

void TstResult::looks()
{
    Form *result = m_app->touch(FormName::Result);
    QCOMPARE(result->palette().color(QPalette::Window), QColor(0x00, 0x00, 0x80));
    // Pairs point size with boldness so that one comparison covers both. The sizes used, such as
    // 9.75, are exact in binary, so comparing them for equality is sound.
    auto fontOf = [](QWidget *w) { return std::pair(w->font().pointSizeF(), w->font().bold()); };
    for (const char *name : {"Text1", "Command1", "Command2", "Label1", "Label2", "Label3"})
        QCOMPARE(result->findChild<QWidget *>(QLatin1String(name))->font().family(),
                 design::font(10).family());

    auto *text1 = control<QPlainTextEdit>("Text1");
    QCOMPARE(fontOf(text1), std::pair(9.75, true));
    QCOMPARE(text1->palette().color(QPalette::Text), QColor(0x00, 0xC0, 0x00));
    // The background is expected to follow the application's palette, not a fixed colour, so this
    // holds under any system theme. Label2 and Label3 are checked the same way.
    QCOMPARE(text1->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    QVERIFY(text1->isReadOnly());
    // Being read-only must not stop the pupil from selecting text in the log with the mouse.
    QVERIFY(text1->textInteractionFlags() & Qt::TextSelectableByMouse);
    QCOMPARE(text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(text1->toPlainText().isEmpty());

    for (const char *name : {"Command1", "Command2"})
        QCOMPARE(fontOf(control<QPushButton>(name)), std::pair(12.0, false));
    QCOMPARE(control<QPushButton>("Command1")->text(), u"ОК"_qs);
    QCOMPARE(control<QPushButton>("Command2")->text(), u"Подписаться"_qs);

    // Red on the window's own navy.
    auto *label1 = control<QLabel>("Label1");
    QCOMPARE(label1->text(), u"Как познакомиться?"_qs);
    QCOMPARE(fontOf(label1), std::pair(12.0, true));
    QCOMPARE(label1->palette().color(QPalette::WindowText), QColor(0xFF, 0x00, 0x00));
    // An unfilled label lets the window's colour show through. Label2 and Label3 do fill their
    // background, so there the palette's Window colour is what is seen.
    QVERIFY(!label1->autoFillBackground());
    QCOMPARE(label1->frameShape(), QFrame::NoFrame);

    auto *label2 = control<QLabel>("Label2");
    QCOMPARE(label2->text(), u"Рассылка о пикапе и навыках знакомства!"_qs);
    QCOMPARE(fontOf(label2), std::pair(9.75, false));
    QVERIFY(label2->autoFillBackground());
    QCOMPARE(label2->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    QCOMPARE(label2->frameShape(), QFrame::Box);
    QVERIFY(label2->alignment() & Qt::AlignLeft);
    QVERIFY(label2->wordWrap());

    auto *label3 = control<QLabel>("Label3");
    QCOMPARE(label3->text(), u"Пишите на "_qs + QStringLiteral(EXPECTED_CONTACT_EMAIL));
    QCOMPARE(fontOf(label3), std::pair(9.0, true));
    QCOMPARE(label3->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0x00));
    QVERIFY(label3->autoFillBackground());
    QCOMPARE(label3->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    QCOMPARE(label3->frameShape(), QFrame::Box);
    QVERIFY(label3->alignment() & Qt::AlignHCenter);

    // The panel's picture, stretched to the box.
    auto *image1 = control<QLabel>("Image1");
    // Scaled contents are stretched when painted, so pixmap() still holds the picture at its own
    // size and can be compared with the resource directly.
    QVERIFY(image1->hasScaledContents());
    QCOMPARE(image1->pixmap().toImage(), QImage(u":/pictures/panel.jpg"_qs));

    for (const char *name : {"List1", "List2"}) {
        auto *list = control<QListWidget>(name);
        // isHidden() tells that the list itself was hidden. isVisible() would also be false merely
        // because the window is not up. By their designed places both lists would overlap Text1 if
        // they were shown.
        QVERIFY(list->isHidden());
        QCOMPARE(list->count(), 0);
        QVERIFY(!list->isSortingEnabled());
    }
}

void TstResult::focusAndKeys()
{
    auto *ok = control<QPushButton>("Command1");
    QVERIFY(!ok); // not loaded yet
    CHECKED(showResults([&] {
        auto *text1 = control<QPlainTextEdit>("Text1");
        auto *command1 = control<QPushButton>("Command1");
        auto *command2 = control<QPushButton>("Command2");
        // An auto-default button in a dialog is pressed by Enter even when the focus is elsewhere,
        // so both properties have to be off for the key checks below to hold.
        QVERIFY(!command1->isDefault() && !command1->autoDefault());
        QVERIFY(!command2->isDefault() && !command2->autoDefault());
        // Focus arrives through the event loop once the window is activated, so the check retries
        // instead of looking once. The Tab round below starts from this control.
        QTRY_COMPARE(QApplication::focusWidget(), text1);

        QSignalSpy okSpy(command1, &QPushButton::clicked);
        QSignalSpy subscribeSpy(command2, &QPushButton::clicked);
        // Tab goes from the log to "ОК", then to "Подписаться", then round.
        const QList<QWidget *> chain{command1, command2, text1};
        for (QWidget *next : chain) {
            // The key goes to whatever has the focus now, so each step starts where the last one
            // ended. Starting at text1, three presses visit both buttons and come back to it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // Enter and Esc press nothing, wherever the focus is.
        for (QWidget *w : chain) {
            w->setFocus();
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                QTest::keyClick(w, key);
        }
        QCOMPARE(okSpy.count(), 0);
        QCOMPARE(subscribeSpy.count(), 0);
        // Esc would normally reject a dialog, so a window still visible shows that the key was
        // swallowed and not just that no button was clicked.
        QVERIFY(form(FormName::Result)->isVisible());
        QVERIFY(m_trainer->opener.opened.isEmpty());
        m_app->unload(FormName::Result);
    }));
}

// The log keeps its carriage returns exactly as appended; only the displayed text changes. A CR LF
// pair becomes one line break, and so does a lone CR.
void TstResult::logShownWithoutCarriageReturns_data()
{
    // Pieces appended one after another, the log they make, what the box shows.
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("shown");
    QTest::newRow("answers") << QStringList{u"\r\nк..т - о"_qs, u"\r\nм..ре - о неверно!"_qs}
                             << u"\r\nк..т - о\r\nм..ре - о неверно!"_qs << u"\nк..т - о\nм..ре - о неверно!"_qs;
    QTest::newRow("first answer before any word")
        << QStringList{u"\r\n - "_qs, u" неверно!"_qs} << u"\r\n -  неверно!"_qs << u"\n -  неверно!"_qs;
    // The pair is cut in two: the first piece ends in CR and the second begins with LF. Converting
    // each piece by itself would show two breaks between the letters, where one is expected.
    QTest::newRow("line break split between pieces")
        << QStringList{u"\r\nа\r"_qs, u"\nб"_qs} << u"\r\nа\r\nб"_qs << u"\nа\nб"_qs;
    QTest::newRow("lone carriage return") << QStringList{u"\rа"_qs} << u"\rа"_qs << u"\nа"_qs;
}

void TstResult::logShownWithoutCarriageReturns()
{
    QFETCH(QStringList, pieces);
    QFETCH(QString, log);
    QFETCH(QString, shown);
    for (const QString &piece : pieces)
        m_app->appendToAnswerLog(piece);
    QCOMPARE(m_app->answerLog(), log);
    // No call to touch() is needed first: the test relies on appending to the log having loaded
    // the window, since control() gives null otherwise.
    QCOMPARE(control<QPlainTextEdit>("Text1")->toPlainText(), shown);
}

void TstResult::longLogShownFromItsBeginning()
{
    CHECKED(WorkDir::copyFixture(u"results/topics3.dat"_qs, u"test.dat"_qs));
    const int lines = 500;
    QString expected;
    for (int i = 1; i <= lines; ++i) {
        const QString line = u"\r\nсл..во %1 - о"_qs.arg(i);
        m_app->appendToAnswerLog(line);
        expected += line;
    }
    CHECKED(showResults([&] {
        auto *text1 = control<QPlainTextEdit>("Text1");
        QCOMPARE(m_app->answerLog(), expected);
        // Each answer begins with a line break, so 500 answers make 501 blocks, the first of them
        // empty.
        QCOMPARE(text1->blockCount(), lines + 1);
        // The first line is empty, and it is the one in view.
        QCOMPARE(text1->document()->firstBlock().text(), QString());
        QCOMPARE(text1->cursorForPosition(QPoint(0, 0)).blockNumber(), 0);
        QCOMPARE(text1->verticalScrollBar()->value(), 0);
        // Proves that the log is longer than the box. Otherwise a scroll value of 0 would say
        // nothing about where the view was put.
        QVERIFY(text1->verticalScrollBar()->maximum() > 0);
        QCOMPARE(text1->textCursor().position(), 0);
        CHECKED(click("Command1"));
    }));
    CHECKED(expectWindowsClosed());
    // After "ОК" the next test starts a new log.
    m_app->appendToAnswerLog(u"\r\nн..вый - о"_qs);
    // The whole log equals the newly appended line, so none of the 500 earlier ones survived the
    // click on Command1.
    QCOMPARE(m_app->answerLog(), u"\r\nн..вый - о"_qs);
}

void TstResult::testWithoutAnswersShowsEmptyLog()
{
    CHECKED(WorkDir::copyFixture(u"results/topics3.dat"_qs, u"test.dat"_qs));
    // Nothing has been appended, so the window is not loaded yet. This covers the path where the
    // display itself has to load it, with an empty log.
    QVERIFY(!m_app->isLoaded(FormName::Result));
    CHECKED(showResults([&] {
        QCOMPARE(m_app->answerLog(), QString());
        QCOMPARE(control<QPlainTextEdit>("Text1")->toPlainText(), QString());
        CHECKED(click("Command1"));
    }));
    CHECKED(expectWindowsClosed());
}

// A higher score wins, and at equal scores the shorter time wins. A time of 0 marks a record with
// no result yet: 0 points in 95 s replaces " 0  0", although 95 is longer than 0.
void TstResult::save_data()
{
    // The score file before (a fixture, or none), the finished test, the file after.
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("topic");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<QByteArray>("after");

    // scores.dat: " 0  0", " 3  40", "-2  17".
    QTest::newRow("new record: 0 points in 95 s")
        << u"results/scores.dat"_qs << 0 << 0 << 95 << QByteArray(" 0  95\r\n 3  40\r\n-2  17\r\n");
    // Topic indexes start at 0, so index 1 is the second record. 5 points beat 3 even though 200 s
    // is longer than 40 s; time counts only between equal scores.
    QTest::newRow("better score in the middle")
        << u"results/scores.dat"_qs << 1 << 5 << 200 << QByteArray(" 0  0\r\n 5  200\r\n-2  17\r\n");
    // The stored record is -2 points in 17 s; the same -2 in 9 s replaces it.
    QTest::newRow("equal score, shorter time, last topic")
        << u"results/scores.dat"_qs << 2 << -2 << 9 << QByteArray(" 0  0\r\n 3  40\r\n-2  9\r\n");
    // 2 points lose to the stored 3, and finishing in 5 s instead of 40 s does not help.
    QTest::newRow("lower score: written all the same")
        << u"results/scores.dat"_qs << 1 << 2 << 5 << QByteArray(" 0  0\r\n 3  40\r\n-2  17\r\n");
    // A record without a result still counts as 0 points, so -3 does not replace it and the topic
    // goes on having no result.
    QTest::newRow("negative on a new record")
        << u"results/scores.dat"_qs << 0 << -3 << 30 << QByteArray(" 0  0\r\n 3  40\r\n-2  17\r\n");
    // Laid out by hand, and holding more records than there are topics.
    QTest::newRow("other layout, surplus records")
        << u"results/scores-other-layout.dat"_qs << 0 << 0 << 80 << QByteArray(" 0  80\r\n 3  40\r\n-2  17\r\n");
    // Even when the new result loses (2 points against 3), the file is written out again in the
    // standard layout and cut to the three topics of the list.
    QTest::newRow("other layout, nothing better")
        << u"results/scores-other-layout.dat"_qs << 1 << 2 << 10 << QByteArray(" 0  95\r\n 3  40\r\n-2  17\r\n");
    // Missing records hold no result yet.
    QTest::newRow("short file") << u"results/scores-short.dat"_qs << 2 << 1 << 70
                                << QByteArray(" 5  60\r\n 0  0\r\n 1  70\r\n");
    // With no file at all, the three records are made from the topic list: index 1 takes the new
    // result and the others are written as " 0  0".
    QTest::newRow("missing file") << QString() << 1 << 0 << 95 << QByteArray(" 0  0\r\n 0  95\r\n 0  0\r\n");
}

void TstResult::save()
{
    QFETCH(QString, before);
    QFETCH(int, topic);
    QFETCH(int, score);
    QFETCH(int, elapsed);
    QFETCH(QByteArray, after);
    CHECKED(WorkDir::copyFixture(u"results/topics3.dat"_qs, u"test.dat"_qs));
    if (!before.isEmpty()) {
        CHECKED(WorkDir::copyFixture(before, ScoreFile));
    }
    const QByteArray topics = WorkDir::read(u"test.dat"_qs);

    m_app->appendToAnswerLog(u"\r\nк..т - о"_qs);
    finishTest(qint16(topic), qint16(score), elapsed);
    // A deliberately wrong count. It must end as 3, which shows that the number of topics is read
    // again from test.dat and not taken from the state left by the test.
    m_app->state().TopicCount = 99;
    CHECKED(showResults([&] { click("Command1"); }));

    QCOMPARE(WorkDir::read(ScoreFile), after);
    QCOMPARE(m_app->state().TopicCount, qint16(3));
    QVERIFY(m_trainer->notices.isEmpty());
    // Saving reads the topic list but must not alter it.
    QCOMPARE(WorkDir::read(u"test.dat"_qs), topics);
    // Only the score file was written, with no leftovers beside it.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{u"test.dat"_qs, u"users.dat"_qs, ScoreFile}));
    CHECKED(expectWindowsClosed());
}

// In each row the 5 points in 30 s would be worth saving, so an unchanged file means that the save
// was refused, not that the result lost.
void TstResult::refusalLeavesFileAsItWas_data()
{
    QTest::addColumn<QString>("topics");
    QTest::addColumn<QString>("scores");
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("pipeAtLock");

    // Three topics in the list; the chosen one was the fourth before it was shortened.
    QTest::newRow("topic list shortened during the test")
        << u"results/topics3.dat"_qs << u"results/scores.dat"_qs << User << 3 << u"Список тем изменился"_qs << false;
    // Two notices are expected here, and the first one, from the results window, has to name the
    // file.
    QTest::newRow("no topic list") << QString() << u"results/scores.dat"_qs << User << 0 << u"test.dat"_qs << false;
    // Joined to ".dat", this name would lead out of the working folder, so the test also checks
    // that no such file appears one level up.
    QTest::newRow("user name that is no plain file name")
        << u"results/topics3.dat"_qs << u"results/scores.dat"_qs << u"../Аня"_qs << 0 << u"не годится"_qs << false;
    // Another pupil made a pipe where the user's lock goes: never waited on.
    QTest::newRow("a pipe at the user's lock")
        << u"results/topics3.dat"_qs << u"results/scores.dat"_qs << User << 0 << u"замок испорчен"_qs << true;
    // Deleted on another machine while the test ran: no score file is made for him.
    QTest::newRow("user deleted meanwhile")
        << u"results/topics3.dat"_qs << u"results/scores.dat"_qs << u"Петя"_qs << 0 << u"«Петя» больше нет"_qs << false;
}

void TstResult::refusalLeavesFileAsItWas()
{
    QFETCH(QString, topics);
    QFETCH(QString, scores);
    QFETCH(QString, user);
    QFETCH(int, topic);
    QFETCH(QString, told);
    QFETCH(bool, pipeAtLock);
    if (!topics.isEmpty()) {
        CHECKED(WorkDir::copyFixture(topics, u"test.dat"_qs));
    }
    // Opening a pipe normally blocks until its other end is opened, so code that simply opened the
    // lock would hang this test instead of failing it.
    if (pipeAtLock)
        QCOMPARE(::mkfifo(QFile::encodeName(storage::FolderLock::ofScoreFile(ScoreFile)).constData(), 0664), 0);
    CHECKED(WorkDir::copyFixture(scores, ScoreFile));
    const QByteArray before = WorkDir::read(ScoreFile);
    // Taken after the set-up, so a later difference can come only from the application. It catches
    // a score file made for another user, which comparing ScoreFile alone would miss.
    const QStringList filesBefore = QDir().entryList(QDir::Files | QDir::Hidden, QDir::Name);

    m_app->state().CurrentUser = user;
    finishTest(qint16(topic), 5, 30);
    CHECKED(showResults([&] { click("Command1"); }));

    QCOMPARE(WorkDir::read(ScoreFile), before);
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden, QDir::Name), filesBefore);
    QVERIFY(!QFile::exists(u"../Аня.dat"_qs));
    // The results window tells first; without a topic list the topic window
    // that comes back says so too.
    QCOMPARE(m_trainer->notices.size(), topics.isEmpty() ? 2 : 1);
    QVERIFY2(m_trainer->notices.first().contains(told), qPrintable(m_trainer->notices.first()));
    QVERIFY(m_trainer->notices.first().contains(u"не сохранён"_qs));
    // The windows close as usual.
    CHECKED(expectWindowsClosed());
}

// Score and time are signed 16-bit and 32-bit values in the state, so 40000 does not fit a score,
// whose limit is 32767. Such a record is carried over as text, not reset or clipped. In the cut
// file the record has no time: it comes back as " 40000, 0", and the missing third record is
// filled in as " 0  0".
void TstResult::unreadableRecordGoesBackAsItWas_data()
{
    QTest::addColumn<QString>("scores");
    QTest::addColumn<int>("topic");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("told"); // by the topic window that comes back

    // scores-too-wide.dat: " 0  95", " 40000  3" (past 16 bits), " 0  0".
    const QString wide = u"results/scores-too-wide.dat"_qs;
    // Index 0 improves to 5 points in 30 s while the bad second record stays as it was, so the
    // topic window still has something to report: one notice.
    QTest::newRow("another topic") << wide << 0 << QByteArray(" 5  30\r\n 40000  3\r\n 0  0\r\n") << 1;
    QTest::newRow("that topic: the new result replaces it")
        << wide << 1 << QByteArray(" 0  95\r\n 5  30\r\n 0  0\r\n") << 0;
    // scores-cut-in-a-record.dat: " 0  95", then " 40000" and the end of the file.
    QTest::newRow("the last one without its time")
        << u"results/scores-cut-in-a-record.dat"_qs << 0 << QByteArray(" 5  30\r\n 40000, 0\r\n 0  0\r\n") << 1;
}

void TstResult::unreadableRecordGoesBackAsItWas()
{
    QFETCH(QString, scores);
    QFETCH(int, topic);
    QFETCH(QByteArray, after);
    QFETCH(int, told);
    CHECKED(WorkDir::copyFixture(u"results/topics3.dat"_qs, u"test.dat"_qs));
    CHECKED(WorkDir::copyFixture(scores, ScoreFile));

    finishTest(qint16(topic), 5, 30);
    CHECKED(showResults([&] { click("Command1"); }));

    QCOMPARE(WorkDir::read(ScoreFile), after);
    QCOMPARE(m_trainer->notices.size(), told);
    // The save itself raises no notice about the bad record. What is told comes from the main
    // window when it returns and reads the file.
    for (QWidget *window : std::as_const(m_trainer->noticeWindows))
        QCOMPARE(window, form(FormName::MainForm));
    CHECKED(expectWindowsClosed());
}

void TstResult::failedWriteKeepsOldFile()
{
    CHECKED(WorkDir::copyFixture(u"results/topics3.dat"_qs, u"test.dat"_qs));
    CHECKED(WorkDir::copyFixture(u"results/scores.dat"_qs, ScoreFile));
    const QByteArray before = WorkDir::read(ScoreFile);
    // 9 points beat the stored 3, so there is new content to write. Its three lines, " 0  0", " 9
    // 50" and "-2  17" with their CR LF, come to 7 + 8 + 8 = 23 bytes, well past the limit of 8.
    finishTest(1, 9, 50);
    {
        // The disk refuses part-way: files may grow to 8 bytes only.
        CHECKED(FileSizeLimit limit(8));
        CHECKED(showResults([&] { click("Command1"); }));
    }
    // The old content must survive whole, and the listing below must show no partly written file
    // next to it. Hidden files are listed too, so a leftover with a leading dot would be found.
    QCOMPARE(WorkDir::read(ScoreFile), before);
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{u"test.dat"_qs, u"users.dat"_qs, ScoreFile}));
    QCOMPARE(m_trainer->notices.size(), 1);
    QVERIFY2(m_trainer->notices.first().contains(u"Не удалось записать"_qs), qPrintable(m_trainer->notices.first()));
    CHECKED(expectWindowsClosed());
}

void TstResult::subscribeKeepsWindow()
{
    CHECKED(WorkDir::copyFixture(u"results/topics3.dat"_qs, u"test.dat"_qs));
    CHECKED(WorkDir::copyFixture(u"results/scores.dat"_qs, ScoreFile));
    const QByteArray before = WorkDir::read(ScoreFile);
    m_app->appendToAnswerLog(u"\r\nк..т - о"_qs);
    finishTest(0, 0, 95);
    CHECKED(showResults([&] {
        Form *result = form(FormName::Result);
        CHECKED(click("Command2"));
        // The second click shows that the button stays usable and that each click opens the
        // address again.
        CHECKED(click("Command2"));
        QCOMPARE(m_trainer->opener.opened.size(), 2);
        for (const QUrl &address : std::as_const(m_trainer->opener.opened))
            QCOMPARE(address.toString(), QStringLiteral(EXPECTED_SUBSCRIPTION_ADDRESS));
        // Everything stays as it was.
        QVERIFY(result->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), result);
        QVERIFY(form(FormName::FormTest)->isVisible());
        QCOMPARE(m_app->answerLog(), u"\r\nк..т - о"_qs);
        // Merely showing the window or subscribing saves nothing. The result is written when
        // Command1 is clicked, as the comparison after the display confirms: the first record
        // becomes " 0  95".
        QCOMPARE(WorkDir::read(ScoreFile), before);
        QVERIFY(m_trainer->notices.isEmpty());
        CHECKED(click("Command1"));
    }));
    QCOMPARE(WorkDir::read(ScoreFile), QByteArray(" 0  95\r\n 3  40\r\n-2  17\r\n"));
    CHECKED(expectWindowsClosed());
}

void TstResult::subscribeFailureChangesNothing()
{
    m_trainer->opener.succeeds = false;
    m_app->appendToAnswerLog(u"\r\nк..т - о"_qs);
    CHECKED(showResults([&] {
        Form *result = form(FormName::Result);
        CHECKED(click("Command2"));
        QCOMPARE(m_trainer->opener.opened.size(), 1);
        // Counted while the window is still up. This test has no topic list, and the topic window
        // that comes back afterwards gives a notice of its own about that.
        QCOMPARE(m_trainer->notices.size(), 1);
        QVERIFY(result->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), result);
        QCOMPARE(m_app->answerLog(), u"\r\nк..т - о"_qs);
        QCOMPARE(QDir().entryList(QDir::Files), QStringList{u"users.dat"_qs});
        // Leaves by unload() and not by Command1, so no save is attempted.
        m_app->unload(FormName::Result);
    }));
}

// Supplies main() with a QApplication, which the widgets need. The .moc include has to follow the
// class because Q_OBJECT is used in a .cpp file, not in a header.
QTEST_MAIN(TstResult)
#include "tst_result.moc"
