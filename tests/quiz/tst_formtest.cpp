// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/design.h"
#include "quiz/formtest.h"
#include "support/trainerfixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <memory>

namespace
{
// Clock readings in the tables are seconds after 10:00:00.
constexpr double Base = 36000.0;

// What the three choice buttons read until a word with a known letter group is dealt. A first word
// of group 12 or -1 leaves them standing.
const QStringList DesignCaptions{u"ответ 1"_qs, u"ответ 2"_qs, u"ответ 3"_qs};
const QString Heading = u"  Статистика"_qs;
} // namespace

// Drives the quiz window through its real controls while the fixture supplies the clock and the
// random numbers, so a test sets the seconds instead of waiting for them. A test usually puts a
// word file in place, opens the window with openTest and then works it with at, click and tick, or
// with run, which strings these together. Results are read back from the controls and from the
// shared MdlGlobal state.
class TstFormTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these two by name and calls them around each test function, and around each
    // row of a data-driven one, so a row does not see the fixture of the row before it.
    void init();
    void cleanup();

    // Qt Test pairs a slot with the one of the same name plus _data: the first runs once for each
    // row the second adds. Rename one without the other and the QFETCH calls find no data.
    void controls_data();
    void controls();
    void window();
    void statisticsCaptionWrapsIntoHeadings();
    void focusStartsTheTest_data();
    void focusStartsTheTest();
    void activationResets();
    void startLoadsThePool();
    void poolGivesUpTheShownEntryInPlace();
    void runsToTheEnd_data();
    void runsToTheEnd();
    void choiceButtonsFollowTheLetterGroup_data();
    void choiceButtonsFollowTheLetterGroup();
    void halfwayReading_data();
    void halfwayReading();
    void switchToAnotherApplicationAndBack();
    void stopKeepsTheAnswerLog_data();
    void stopKeepsTheAnswerLog();
    void refusals_data();
    void refusals();
    void refusalShowsAWarning();
    void largestWordFileIsTaken();

private:
    // The state of the windows while the results window is up at the end.
    struct End
    {
        bool seen = false;
        bool resultModal = false;
        // Starts as true, the opposite of what runsToTheEnd expects, so a record that was not
        // filled in cannot pass for a stopped timer.
        bool timerActive = true;
        QString word;
        QString statistics;
        QString log;
        QList<bool> choicesEnabled;
    };

    Form *form(FormName name) const { return m_app->form(name); }
    // Looks the control up by object name and type at each call, because the window goes away
    // during some tests and a kept pointer would dangle. It ends the whole run on a miss: QVERIFY
    // contains a plain return and cannot be used in a function that returns a value.
    template <typename T> T *control(const char *name) const
    {
        Form *f = form(FormName::FormTest);
        T *found = f ? f->findChild<T *>(QLatin1String(name)) : nullptr;
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QLabel *label(const char *name) const { return control<QLabel>(name); }
    QPushButton *button(const char *name) const { return control<QPushButton>(name); }
    QListView *list(const char *name) const { return control<QListView>(name); }
    QTimer *timer() const { return control<QTimer>("Timer1"); }
    QStringList captions() const
    {
        // Command3, Command4 and Command5 are choices 1, 2 and 3, in the numbering that
        // RightButton, the word files and the clickN steps share.
        return {button("Command3")->text(), button("Command4")->text(), button("Command5")->text()};
    }
    QList<bool> choicesEnabled() const
    {
        return {button("Command3")->isEnabled(), button("Command4")->isEnabled(), button("Command5")->isEnabled()};
    }
    // Reads through the model, so it works on the hidden lists as well and gives the rows in pool
    // order.
    static QStringList entries(const QListView *l)
    {
        QStringList texts;
        for (int row = 0; row < l->model()->rowCount(); ++row)
            texts.append(l->model()->index(row, 0).data().toString());
        return texts;
    }
    // Carries out pending deleteLater() calls at once, for all receivers, without running an event
    // loop. Until then a closed window still exists as an object.
    static void flushDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The sum is made in double and then cut to float. Near 36000 neighbouring floats lie 1/256 s
    // apart, so 2.17 is stored as 2.171875, while quarters and halves are exact. An expected
    // reading must therefore go through the same cast, as the seed check in startLoadsThePool
    // does.
    void at(double offset) { m_trainer->clock.set(float(Base + offset)); }
    // Through the topic window, as the learner comes; messages are caught, not shown.
    void openTest(const QString &topicTitle, bool catchMessages = true);
    void click(const char *name);
    // One Timer event; true when it ended the test (and "ОК" was clicked in the results window).
    bool tick();
    // Runs a script of steps "start@t", "tick@t", "clickN@t" (t: seconds after Base);
    // only the last step of a script run to the end may end the test.
    void run(const QString &script, bool toTheEnd = false);

    std::unique_ptr<TrainerFixture> m_trainer;
    // Points into m_trainer, so it is good only between init and cleanup.
    Application *m_app = nullptr;
    // Filled by tick while the results window is up, since the quiz window and its controls are
    // gone once that window is closed.
    End m_end;
};

void TstFormTest::init()
{
    m_trainer = std::make_unique<TrainerFixture>();
    m_app = m_trainer->app.get();
    // A draw of 0.0 picks the first entry of the pool, so words come in file order unless a test
    // sets other draws.
    m_trainer->random.draws = {0.0};
    m_trainer->clock.set(float(Base + 0.25));
    // tick reports the end from m_end.seen, which nothing else sets back. Without this line the
    // first tick of the next row would already count as the end.
    m_end = {};
    // The topic and results windows the test comes back to read these.
    CHECKED(WorkDir::writeText(u"test.dat"_qs, u"0001 Тема\r\n"_qs));
    m_app->state().CurrentUser = u"Ученик"_qs;
}

void TstFormTest::cleanup()
{
    // Destroys the fixture here rather than at the next init, so its cleanup runs after the last
    // test too.
    m_trainer.reset();
}

void TstFormTest::openTest(const QString &topicTitle, bool catchMessages)
{
    // The title must be set before the window is shown, because the first activation copies it
    // into Label2, and a start takes the name of the word file from it.
    m_app->state().TopicTitle = topicTitle;
    m_app->show(FormName::FormTest);
    auto *test = qobject_cast<FormTest *>(form(FormName::FormTest));
    QVERIFY(test && test->isVisible());
    // With an empty receiver a message comes up as a real message box, which the caller then has
    // to close.
    if (!catchMessages)
        notice::setReceiver({});
}

void TstFormTest::click(const char *name)
{
    QPushButton *b = button(name);
    // A click on a disabled button would have no effect and the test would fail somewhere later;
    // this names the button at once. A failed check leaves only this helper, not the test that
    // called it, and the tests call it inside CHECKED.
    QVERIFY2(b->isEnabled(), name);
    QTest::mouseClick(b, Qt::LeftButton);
}

bool TstFormTest::tick()
{
    QTimer *t = timer();
    // A stopped timer would not fire in the running program, so a tick now would test a state that
    // cannot come about.
    if (!t->isActive())
        qFatal("a tick while Timer1 is off");
    // Runs inside the modal display if the tick brings up the results window.
    QTimer inside;
    // The results window blocks in its own event loop, so code after the tick is too late to look
    // at it. A zero timer started beforehand fires inside that loop, records the state and clicks
    // the button that lets the tick return.
    inside.setSingleShot(true);
    connect(&inside, &QTimer::timeout, this, [this] {
        Form *result = form(FormName::Result);
        m_end.seen = true;
        m_end.resultModal = result && QApplication::activeModalWidget() == result;
        // Everything is read before the click below, because that click unloads the quiz window,
        // and a lookup of its controls would then end the run.
        m_end.timerActive = timer()->isActive();
        m_end.word = label("Label1")->text();
        m_end.statistics = label("Label5")->text();
        m_end.log = m_app->answerLog();
        m_end.choicesEnabled = choicesEnabled();
        if (result)
            QTest::mouseClick(result->findChild<QPushButton *>(u"Command1"_qs), Qt::LeftButton);
    });
    inside.start(0);
    // Emits the signal by name and runs the connected slots before it returns, so the effect of
    // the tick is complete on the next line. If the results window opens, the call comes back only
    // after that window is closed.
    const bool invoked = QMetaObject::invokeMethod(t, "timeout");
    // If the tick opened no window, no event loop has run and the zero timer is still pending.
    // Stopping it keeps it from firing in a later loop and recording an end that did not happen.
    inside.stop();
    if (!invoked)
        qFatal("Timer1 has no timeout signal");
    return m_end.seen;
}

void TstFormTest::run(const QString &script, bool toTheEnd)
{
    const QStringList steps = script.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QStringList parts = steps[i].split(u'@');
        QCOMPARE(parts.size(), 2);
        // The clock is set before the action, because the window reads it while it handles the
        // click or the tick.
        at(parts[1].toDouble());
        const QString &action = parts[0];
        if (action == u"start") {
            CHECKED(click("Command1"));
        } else if (action == u"tick") {
            const bool ended = tick();
            // Holds both ways: an end before the last step fails, and so does a last step that
            // does not end a script marked toTheEnd. Steps after the end could not run, as the
            // window is gone.
            QVERIFY2(ended == (toTheEnd && i == steps.size() - 1), qPrintable(steps[i]));
        } else if (action.startsWith(u"click")) {
            const int n = action.mid(5).toInt();
            QVERIFY(n >= 1 && n <= 3);
            CHECKED(click(n == 1 ? "Command3" : n == 2 ? "Command4" : "Command5"));
        } else {
            // A misspelt step fails with its text instead of being passed over, which would leave
            // a row testing less than it says.
            QFAIL(qPrintable(steps[i]));
        }
    }
}

// Geometry is given in twips and converted when compared. The columns for font, colour and
// alignment have values that mean "not checked here", explained beside each column.
void TstFormTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<qreal>("points"); // 0: the toolkit's default font
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("textColour"); // invalid: the toolkit's default
    QTest::addColumn<int>("alignment");     // labels only
    QTest::addColumn<bool>("hidden");

    const int centred = Qt::AlignHCenter | Qt::AlignTop;
    const int left = Qt::AlignLeft | Qt::AlignTop;
    const QColor none;
    // clang-format off
    QTest::newRow("Label2") << u"Label2"_qs << u"тема"_qs << QRect(120, 120, 4455, 375) << 12.0 << false << QColor(0x40, 0, 0) << centred << false;
    QTest::newRow("Label1") << u"Label1"_qs << u"слово"_qs << QRect(120, 480, 4455, 495) << 15.75 << true << QColor(0x80, 0x40, 0) << centred << false;
    QTest::newRow("Label3") << u"Label3"_qs << u"Нажимаемые кнопки"_qs << QRect(120, 1080, 2895, 375) << 9.75 << true << none << centred << false;
    QTest::newRow("Label5") << u"Label5"_qs << u"    Статистика   Общее:          Баллов:          Правильно:      Неправильно:    Неотвечено:"_qs << QRect(3120, 1080, 1455, 1575) << 8.25 << true << none << left << false;
    QTest::newRow("Command3") << u"Command3"_qs << u"ответ 1"_qs << QRect(120, 1560, 2895, 375) << 12.0 << false << none << 0 << false;
    QTest::newRow("Command4") << u"Command4"_qs << u"ответ 2"_qs << QRect(120, 1920, 2895, 375) << 12.0 << false << none << 0 << false;
    QTest::newRow("Command5") << u"Command5"_qs << u"ответ 3"_qs << QRect(120, 2280, 2895, 375) << 12.0 << false << none << 0 << false;
    QTest::newRow("Command1") << u"Command1"_qs << u"Поехали!"_qs << QRect(120, 2760, 2055, 375) << 9.0 << true << none << 0 << false;
    QTest::newRow("Command2") << u"Command2"_qs << u"Приехали!"_qs << QRect(2400, 2760, 2175, 375) << 9.0 << true << none << 0 << false;
    // The three lists are hidden stores, not part of the display: startLoadsThePool shows that
    // they hold the word, its letter group and its right button, one row per word.
    QTest::newRow("List1") << u"List1"_qs << QString() << QRect(120, 0, 495, 255) << 0.0 << false << none << 0 << true;
    QTest::newRow("List2") << u"List2"_qs << QString() << QRect(720, 0, 495, 255) << 0.0 << false << none << 0 << true;
    QTest::newRow("List3") << u"List3"_qs << QString() << QRect(1320, 0, 495, 255) << 0.0 << false << none << 0 << true;
    // clang-format on
}

void TstFormTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    QFETCH(QColor, textColour);
    QFETCH(int, alignment);
    QFETCH(bool, hidden);

    // As loaded: before the activation reset touches anything.
    std::unique_ptr<Form> test(m_app->touch(FormName::FormTest));
    QWidget *widget = test->findChild<QWidget *>(name);
    QVERIFY(widget);
    // Left, top, width and height are converted one by one, so any rounding applies to each number
    // and not to the right and bottom edges.
    QCOMPARE(
        widget->geometry(),
        QRect(design::px(twips.x()), design::px(twips.y()), design::px(twips.width()), design::px(twips.height())));
    // isHidden tells whether the control itself was hidden. isVisible would also be false for an
    // ordinary control whose window has not been shown.
    QCOMPARE(widget->isHidden(), hidden);
    QVERIFY(widget->isEnabled());
    if (points > 0) {
        const QFont font = widget->font();
        QCOMPARE(font.family(), design::font(points).family());
        QCOMPARE(font.pointSizeF(), points);
        QCOMPARE(font.weight(), bold ? QFont::Bold : QFont::Normal);
        QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
    }
    if (auto *l = qobject_cast<QLabel *>(widget)) {
        QCOMPARE(l->text(), caption);
        QCOMPARE(int(l->alignment()), alignment);
        QCOMPARE(l->frameShape(), QFrame::Box);
        QCOMPARE(l->lineWidth(), 1);
        QVERIFY(l->wordWrap());
        QCOMPARE(l->textFormat(), Qt::PlainText);
        QCOMPARE(l->focusPolicy(), Qt::NoFocus);
        if (textColour.isValid())
            QCOMPARE(l->palette().color(QPalette::WindowText), textColour);
    } else if (auto *b = qobject_cast<QPushButton *>(widget)) {
        QCOMPARE(b->text(), caption);
    } else {
        auto *lst = qobject_cast<QListView *>(widget);
        QVERIFY(lst);
        QCOMPARE(entries(lst), QStringList());
        QCOMPARE(lst->selectionMode(), QAbstractItemView::SingleSelection);
    }
    m_app->unload(FormName::FormTest);
    // release gives up ownership before deleteLater, so the form is not deleted a second time when
    // the pointer goes out of scope.
    test.release()->deleteLater();
}

void TstFormTest::window()
{
    CHECKED(openTest(u"0001 Тема"_qs));
    Form *test = form(FormName::FormTest);
    QCOMPARE(test->windowTitle(), u"Буквоплёт v1.0"_qs);
    QCOMPARE(test->size(), QSize(312, 213));
    QCOMPARE(test->palette().color(QPalette::Window), design::Navy);
    QVERIFY(test->windowFlags() & Qt::Window);
    QVERIFY(!(test->windowFlags() & Qt::MSWindowsFixedSizeDialogHint));
    // The scripts are built on this interval: from a start at 0.25 the ticks fall 0.96 s apart, at
    // 1.21, 2.17, 3.13, 4.09 and so on. Change it and those tables no longer describe a real run.
    QCOMPARE(timer()->interval(), 960);
    QCOMPARE(timer()->timerType(), Qt::PreciseTimer);
    QVERIFY(!timer()->isActive());

    // Of the controls that can take the focus, "Поехали!" comes first and has it.
    QCOMPARE(test->focusWidget(), button("Command1"));
    const QStringList expected{u"Command1"_qs, u"Command2"_qs, u"List1"_qs,    u"List2"_qs,
                               u"List3"_qs,    u"Command3"_qs, u"Command4"_qs, u"Command5"_qs};
    QStringList chain;
    // The focus chain is a ring, so a control that is missing from it shows up as a repeated name
    // and not as a short list. The filter goes by focus policy alone, which is why the disabled
    // "Приехали!" and the hidden lists appear in it.
    for (QWidget *w = button("Command1"); chain.size() < expected.size(); w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            chain.append(w->objectName());
    }
    QCOMPARE(chain, expected);

    // The controls stay where they are when the window grows.
    const QRect before = button("Command2")->geometry();
    test->resize(600, 400);
    QCOMPARE(button("Command2")->geometry(), before);
}

void TstFormTest::statisticsCaptionWrapsIntoHeadings()
{
    CHECKED(openTest(u"0001 Тема"_qs));
    QLabel *panel = label("Label5");
    // Where the lines break depends on the widths of the face's letters.
    const QString face = QFontInfo(panel->font()).family();
    // QFontInfo gives the face really in use, not the one asked for. With a substitute the letters
    // have other widths and the breaks would prove nothing, so the test is skipped there.
    if (!face.startsWith(u"Comic"))
        QSKIP(qPrintable(u"no Comic face here, only "_qs + face));
    // The width the label wraps its text in: inside the border, less the indent a framed label keeps.
    const QFontMetrics metrics(panel->font());
    const int width = panel->contentsRect().width() - metrics.horizontalAdvance(u'x') / 2;
    // Repeats the label's word wrap by hand, since QLabel does not tell where its lines break. The
    // caption has no line breaks of its own: the runs of spaces between the headings push each one
    // onto a new line, and trimmed() drops them before the compare.
    QTextLayout layout(panel->text(), panel->font());
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append(panel->text().mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    QCOMPARE(lines,
             QStringList({u"Статистика"_qs, u"Общее:"_qs, u"Баллов:"_qs, u"Правильно:"_qs, u"Неправильно:"_qs,
                          u"Неотвечено:"_qs}));
    QVERIFY(layout.boundingRect().height() <= panel->contentsRect().height());
}

void TstFormTest::focusStartsTheTest_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    // A Qt push button takes Space by itself, but by default takes Enter only when it is a default
    // or auto-default button, so this row covers a property of its own.
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

void TstFormTest::focusStartsTheTest()
{
    QFETCH(int, key);
    CHECKED(WorkDir::copyFixture(u"quiz/one.dat"_qs, u"0001.dat"_qs));
    CHECKED(openTest(u"0001 Тема"_qs));
    QWidget *focused = form(FormName::FormTest)->focusWidget();
    QCOMPARE(focused, button("Command1"));
    QTest::keyClick(focused, Qt::Key(key));
    QVERIFY(!button("Command1")->isEnabled());
    QVERIFY(timer()->isActive());
}

void TstFormTest::activationResets()
{
    MdlGlobal &s = m_app->state();
    // Every field gets a value that differs from its reset value, so a field the activation passes
    // over cannot match by chance.
    s.MissedCount = 5;
    s.RightCount = 3;
    s.WrongCount = 2;
    s.Score = 7;
    s.WordsLeft = 9;
    s.CurrentWord = u"ст..рое"_qs;
    s.LetterGroup = 4;
    s.RightButton = 2;
    s.ChosenLetter = u"у"_qs;
    s.PickIndex = 3;
    s.QuestionTime = 11;
    s.StartTime = 12;
    s.ElapsedSeconds = 13;
    CHECKED(openTest(u"0001 Безударные гласные - 3б. - 41с."_qs));

    // Counting starts at -1 because the first timeout, which only brings the first word, also adds
    // one. The panel then shows 0 missed words with the first word on screen.
    QCOMPARE(s.MissedCount, qint16(-1));
    QCOMPARE(s.RightCount, qint16(0));
    QCOMPARE(s.WrongCount, qint16(0));
    QCOMPARE(s.Score, qint16(0));
    QCOMPARE(s.WordsLeft, qint16(0));
    // What the next test sets for itself stays as the last test left it.
    QCOMPARE(s.CurrentWord, u"ст..рое"_qs);
    QCOMPARE(s.LetterGroup, qint16(4));
    QCOMPARE(s.RightButton, qint16(2));
    QCOMPARE(s.ChosenLetter, u"у"_qs);
    QCOMPARE(s.PickIndex, qint16(3));
    QCOMPARE(s.QuestionTime, 11);
    QCOMPARE(s.StartTime, std::optional<qint32>(12));
    QCOMPARE(s.ElapsedSeconds, 13);

    QCOMPARE(label("Label2")->text(), u"0001 Безударные гласные - 3б. - 41с."_qs);
    QCOMPARE(label("Label1")->text(), u"слово"_qs);
    QCOMPARE(label("Label5")->text(),
             QString::fromUtf16(u"    Статистика   Общее:          Баллов:          "
                                u"Правильно:      Неправильно:    Неотвечено:"));
    QCOMPARE(captions(), DesignCaptions);
    QVERIFY(button("Command1")->isEnabled());
    QVERIFY(!button("Command2")->isEnabled());
    QCOMPARE(choicesEnabled(), QList<bool>({false, false, false}));
    for (const char *name : {"List1", "List2", "List3"})
        QCOMPARE(entries(list(name)).size(), 0);
    QVERIFY(!timer()->isActive());
}

void TstFormTest::startLoadsThePool()
{
    CHECKED(WorkDir::copyFixture(u"quiz/three.dat"_qs, u"0001.dat"_qs));
    CHECKED(openTest(u"0001 Тема"_qs));
    MdlGlobal &s = m_app->state();
    at(0.25);
    CHECKED(click("Command1"));

    QVERIFY(!button("Command1")->isEnabled());
    QVERIFY(button("Command2")->isEnabled());
    QCOMPARE(choicesEnabled(), QList<bool>({true, true, true}));
    QCOMPARE(captions(), DesignCaptions);
    QCOMPARE(label("Label1")->text(), u"слово"_qs);
    QCOMPARE(entries(list("List1")), QStringList({u"к..рова"_qs, u"м..дведь"_qs, u"тон..кий"_qs}));
    QCOMPARE(entries(list("List2")), QStringList({u"1"_qs, u"2"_qs, u"7"_qs}));
    QCOMPARE(entries(list("List3")), QStringList({u"2"_qs, u"1"_qs, u"3"_qs}));
    QCOMPARE(s.WordsLeft, qint16(3));
    QCOMPARE(s.QuestionTime, 36000);
    QCOMPARE(s.StartTime, std::optional<qint32>(36000));
    QVERIFY(timer()->isActive());
    // Starting draws nothing and so does not seed the generator; that waits until a word is dealt.
    QVERIFY(m_trainer->random.seeds.isEmpty());

    // No word yet: the first tick only writes the statistics.
    at(1.21);
    QVERIFY(!tick());
    QCOMPARE(label("Label1")->text(), u"слово"_qs);
    QCOMPARE(label("Label5")->text(),
             u"  Статистика\r\nОбщее:1\r\nБаллов:0\r\nПравильно:0\r\nНеправильно:0\r\nНеотвечено:-1"_qs);

    // The first timeout brings the first word and the panel shows 0 missed in the same tick.
    at(2.17);
    QVERIFY(!tick());
    QCOMPARE(label("Label1")->text(), u"к..рова"_qs);
    QCOMPARE(captions(), QStringList({u"А"_qs, u"О"_qs, u"нету"_qs}));
    QCOMPARE(choicesEnabled(), QList<bool>({true, true, false}));
    QCOMPARE(label("Label5")->text(),
             u"  Статистика\r\nОбщее:2\r\nБаллов:0\r\nПравильно:0\r\nНеправильно:0\r\nНеотвечено:0"_qs);
    QCOMPARE(s.CurrentWord, u"к..рова"_qs);
    QCOMPARE(s.LetterGroup, qint16(1));
    QCOMPARE(s.RightButton, qint16(2));
    QCOMPARE(s.QuestionTime, 36002);
    // Three words were loaded and one is now on screen, so this counts the words still in the
    // pool.
    QCOMPARE(s.WordsLeft, qint16(2));
    // The generator is reseeded from the reading right before the draw.
    QCOMPARE(m_trainer->random.seeds, QList<float>({float(Base + 2.17)}));
    QVERIFY(!m_app->isLoaded(FormName::Result));
}

void TstFormTest::poolGivesUpTheShownEntryInPlace()
{
    CHECKED(WorkDir::copyFixture(u"quiz/three.dat"_qs, u"0001.dat"_qs));
    CHECKED(openTest(u"0001 Тема"_qs));
    MdlGlobal &s = m_app->state();
    // The pick is the draw times the number of words left, cut to a whole number: 0.5 of 3 is 1.5,
    // giving row 1, and 0.9 of the remaining 2 is 1.8, giving row 1 again. That second row 1 is
    // тон..кий, because the rows close up after a removal.
    m_trainer->random.draws = {0.5, 0.9, 0.0};
    CHECKED(run(u"start@0.25 click1@0.5"_qs));
    QCOMPARE(s.PickIndex, qint16(1));
    QCOMPARE(label("Label1")->text(), u"м..дведь"_qs);
    QCOMPARE(entries(list("List1")), QStringList({u"к..рова"_qs, u"тон..кий"_qs}));
    QCOMPARE(entries(list("List2")), QStringList({u"1"_qs, u"7"_qs}));
    QCOMPARE(entries(list("List3")), QStringList({u"2"_qs, u"3"_qs}));
    // The first choice came before any word and only dealt one; this one answers м..дведь and
    // deals the next word straight away, without a tick.
    CHECKED(click("Command3"));
    QCOMPARE(s.PickIndex, qint16(1));
    QCOMPARE(label("Label1")->text(), u"тон..кий"_qs);
    QCOMPARE(entries(list("List1")), QStringList({u"к..рова"_qs}));
    QCOMPARE(s.WordsLeft, qint16(1));
}

void TstFormTest::runsToTheEnd_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("statistics");
    // Counted by the seeds, one per call. Three words make four calls, as the last one finds the
    // pool empty.
    QTest::addColumn<int>("deals"); // calls of the next-word step

    // The third answer at 4.3 empties the game but does not end it; the tick at 5.05 does. The
    // score is +1, -1, +1, which makes 1, and the total time is the whole part of 5.05, counted
    // from second 0.
    QTest::newRow("by answers")
        << u"three.dat"_qs << QList<double>{0.0}
        << u"start@0.25 tick@1.21 tick@2.17 click2@2.9 tick@3.13 click2@3.5 tick@4.09 click3@4.3 tick@5.05"_qs
        << u"\r\nк..рова - о\r\nм..дведь - и неверно!\r\nтон..кий - отсутствует"_qs
        << u"  Статистика\r\nОбщее:5\r\nБаллов:1\r\nПравильно:2\r\nНеправильно:1\r\nНеотвечено:0"_qs << 4;
    // A word dealt at 2.17 is entered as second 2. At 3.13 the test 3 - 2 gives 1, too early; at
    // 4.09 it gives 2 and the word is missed. The next ones go at 6.01 and 8.89, since 7.93 gives
    // only 5 against 6. The tick that finds the pool empty also ends the test.
    QTest::newRow("by timeouts")
        << u"three.dat"_qs << QList<double>{0.0}
        << u"start@0.25 tick@1.21 tick@2.17 tick@3.13 tick@4.09 tick@5.05 tick@6.01 tick@6.97 tick@7.93 tick@8.89"_qs
        << QString() << u"  Статистика\r\nОбщее:8\r\nБаллов:0\r\nПравильно:0\r\nНеправильно:0\r\nНеотвечено:3"_qs << 4;
    // The draws deal м..дведь, тон..кий and к..рова. The answer at 2.6 enters the next word as
    // second 3, so it stands through 4.09 and is missed at 5.05. One right and one wrong answer
    // cancel out to a score of 0, and the missed word costs nothing.
    QTest::newRow("mixed")
        << u"three.dat"_qs << QList<double>{0.5, 0.9, 0.0}
        << u"start@0.25 tick@1.21 tick@2.17 click1@2.6 tick@3.13 tick@4.09 tick@5.05 click1@5.5 tick@6.01"_qs
        << u"\r\nм..дведь - е\r\nк..рова - а неверно!"_qs
        << u"  Статистика\r\nОбщее:6\r\nБаллов:0\r\nПравильно:1\r\nНеправильно:1\r\nНеотвечено:1"_qs << 4;
    // A draw of 0.9 from three words gives 2.7, so the third word, тон..кий, comes first. The
    // score has no floor at zero: three wrong answers make -3.
    QTest::newRow("group 7 absent, wrong")
        << u"three.dat"_qs << QList<double>{0.9, 0.0}
        << u"start@0.25 tick@2.17 click1@2.5 click1@2.7 click2@2.9 tick@3.13"_qs
        << u"\r\nтон..кий - ь неверно!\r\nк..рова - а неверно!\r\nм..дведь - и неверно!"_qs
        << u"  Статистика\r\nОбщее:3\r\nБаллов:-3\r\nПравильно:0\r\nНеправильно:3\r\nНеотвечено:0"_qs << 4;
    // A group outside the table records nothing: the letter before it is logged again.
    // A right button outside 1 to 3 makes every answer wrong.
    QTest::newRow("group and button outside")
        << u"odd.dat"_qs << QList<double>{0.0} << u"start@0.25 tick@2.17 click1@2.4 click3@2.8 click3@3.1 tick@4.09"_qs
        << u"\r\nк..рова - а неверно!\r\nсл..во, дело - а неверно!\r\nз..мок - я неверно!"_qs
        << u"  Статистика\r\nОбщее:4\r\nБаллов:-3\r\nПравильно:0\r\nНеправильно:3\r\nНеотвечено:0"_qs << 4;
    // The first timeout asks for a word, finds none and ends the test in the same tick, hence a
    // single deal. That timeout still moves the missed count from -1 to 0.
    QTest::newRow("empty word file")
        << u"empty.dat"_qs << QList<double>{0.0} << u"start@0.25 tick@1.21 tick@2.17"_qs << QString()
        << u"  Статистика\r\nОбщее:2\r\nБаллов:0\r\nПравильно:0\r\nНеправильно:0\r\nНеотвечено:0"_qs << 1;
    // A choice before the first word judges nothing and counts the first word as shown.
    QTest::newRow("choice before the first word")
        << u"three.dat"_qs << QList<double>{0.0}
        << u"start@0.25 click1@0.8 tick@1.21 tick@2.17 tick@3.13 click1@3.3 tick@4.09 tick@5.05"_qs
        << u"\r\nм..дведь - е"_qs
        << u"  Статистика\r\nОбщее:5\r\nБаллов:1\r\nПравильно:1\r\nНеправильно:0\r\nНеотвечено:2"_qs << 4;
    QTest::newRow("empty file, choice before the first timeout")
        << u"empty.dat"_qs << QList<double>{0.0} << u"start@0.25 click2@0.6 tick@1.21"_qs << QString()
        << u"  Статистика\r\nОбщее:1\r\nБаллов:0\r\nПравильно:0\r\nНеправильно:0\r\nНеотвечено:0"_qs << 1;
    // A tick held up past the word's second still times the word out.
    QTest::newRow("late tick times out")
        << u"one.dat"_qs << QList<double>{0.0} << u"start@0.25 tick@2.17 tick@5.6"_qs << QString()
        << u"  Статистика\r\nОбщее:5\r\nБаллов:0\r\nПравильно:0\r\nНеправильно:0\r\nНеотвечено:1"_qs << 2;
    // At 4.4 more than one word's time has passed since the start, yet the tick deals just one
    // word, entered as second 4, and the following answers are judged as usual.
    QTest::newRow("late first tick")
        << u"three.dat"_qs << QList<double>{0.0} << u"start@0.25 tick@4.4 click2@4.6 click1@4.8 click3@5.0 tick@5.36"_qs
        << u"\r\nк..рова - о\r\nм..дведь - е\r\nтон..кий - отсутствует"_qs
        << u"  Статистика\r\nОбщее:5\r\nБаллов:3\r\nПравильно:3\r\nНеправильно:0\r\nНеотвечено:0"_qs << 4;
    // After the last answer a late tick ends the test and deals nothing more.
    QTest::newRow("late tick after the last answer")
        << u"one.dat"_qs << QList<double>{0.0} << u"start@0.25 tick@2.17 click2@2.5 tick@6.3"_qs
        << u"\r\nк..рова - о"_qs
        << u"  Статистика\r\nОбщее:6\r\nБаллов:1\r\nПравильно:1\r\nНеправильно:0\r\nНеотвечено:0"_qs << 2;
}

void TstFormTest::runsToTheEnd()
{
    QFETCH(QString, fixture);
    QFETCH(QList<double>, draws);
    QFETCH(QString, script);
    QFETCH(QString, log);
    QFETCH(QString, statistics);
    QFETCH(int, deals);

    CHECKED(WorkDir::copyFixture(u"quiz/"_qs + fixture, u"0001.dat"_qs));
    CHECKED(openTest(u"0001 Тема - 0б. - 0с."_qs));
    // What a previous test of this run left must not leak into this one.
    MdlGlobal &s = m_app->state();
    // The activation leaves these four fields alone, so they are what a repeated test really
    // finds. In the rows with a choice before the first word they would show up as a log line for
    // ст..рое if that choice were judged.
    s.CurrentWord = u"ст..рое"_qs;
    s.LetterGroup = 1;
    s.RightButton = 1;
    s.ChosenLetter = u"а"_qs;
    m_trainer->random.draws = draws;
    // A QPointer turns null when the object is deleted, which lets the end of the test tell a
    // closed window from a destroyed one.
    QPointer<Form> test = form(FormName::FormTest);

    CHECKED(run(script, true));
    QVERIFY(m_end.seen);
    QVERIFY(m_end.resultModal);
    QVERIFY(!m_end.timerActive);
    QCOMPARE(m_end.word, QString());
    QCOMPARE(m_end.choicesEnabled, QList<bool>({false, false, false}));
    QCOMPARE(m_end.statistics, statistics);
    QCOMPARE(m_end.log, log);
    QCOMPARE(m_trainer->random.seeds.size(), deals);
    // The count drops by one at each deal: with one word it goes 1, 0, -1. So 0 can still mean a
    // word on screen, and -1 marks the deal that found nothing.
    QCOMPARE(s.WordsLeft, qint16(-1));

    // "ОК" closed both windows; the tick that waited touched nothing afterwards.
    QVERIFY(!m_app->isLoaded(FormName::FormTest));
    QVERIFY(!m_app->isLoaded(FormName::Result));
    QVERIFY(form(FormName::MainForm)->isVisible());
    // The window must outlive the click on "ОК", because the tick that opened the results window
    // is still running in it at that time. It is deleted only once the deferred deletes are
    // carried out.
    QVERIFY(test);
    flushDeferredDeletes();
    QVERIFY(!test);
}

void TstFormTest::choiceButtonsFollowTheLetterGroup_data()
{
    QTest::addColumn<QString>("groups"); // of the words shown, in turn
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<bool>>("enabled");
    // Where a group has just two letters the third button reads "нету" and is disabled.
    const QList<bool> two{true, true, false};
    const QList<bool> three{true, true, true};
    QTest::newRow("1") << u"1"_qs << QStringList{u"А"_qs, u"О"_qs, u"нету"_qs} << two;
    QTest::newRow("2") << u"2"_qs << QStringList{u"Е"_qs, u"И"_qs, u"Я"_qs} << three;
    QTest::newRow("3") << u"3"_qs << QStringList{u"О"_qs, u"Е"_qs, u"нету"_qs} << two;
    QTest::newRow("4") << u"4"_qs << QStringList{u"У"_qs, u"Ю"_qs, u"И"_qs} << three;
    QTest::newRow("5") << u"5"_qs << QStringList{u"И"_qs, u"Ы"_qs, u"нету"_qs} << two;
    QTest::newRow("6") << u"6"_qs << QStringList{u"Е"_qs, u"Э"_qs, u"нету"_qs} << two;
    QTest::newRow("7") << u"7"_qs << QStringList{u"Ь"_qs, u"Ъ"_qs, u"отсутствует"_qs} << three;
    QTest::newRow("8") << u"8"_qs << QStringList{u"З"_qs, u"С"_qs, u"нету"_qs} << two;
    QTest::newRow("9") << u"9"_qs << QStringList{u"СС"_qs, u"С"_qs, u"нету"_qs} << two;
    QTest::newRow("10") << u"10"_qs << QStringList{u"Е"_qs, u"А"_qs, u"О"_qs} << three;
    QTest::newRow("11") << u"11"_qs << QStringList{u"СС"_qs, u"С"_qs, u"нету"_qs} << two;
    QTest::newRow("3 after 2") << u"2 3"_qs << QStringList{u"О"_qs, u"Е"_qs, u"нету"_qs} << two;
    QTest::newRow("4 after 1") << u"1 4"_qs << QStringList{u"У"_qs, u"Ю"_qs, u"И"_qs} << three;
    // A group outside 1 to 11 leaves the captions of the word before it but enables all three
    // buttons, so "нету" can then be clicked.
    QTest::newRow("12 after 1") << u"1 12"_qs << QStringList{u"А"_qs, u"О"_qs, u"нету"_qs} << three;
    QTest::newRow("0 after 1") << u"1 0"_qs << QStringList{u"А"_qs, u"О"_qs, u"нету"_qs} << three;
    QTest::newRow("12 first") << u"12"_qs << DesignCaptions << three;
    QTest::newRow("-1 first") << u"-1"_qs << DesignCaptions << three;
}

void TstFormTest::choiceButtonsFollowTheLetterGroup()
{
    QFETCH(QString, groups);
    QFETCH(QStringList, captions);
    QFETCH(QList<bool>, enabled);
    QString file;
    const QStringList numbers = groups.split(u' ');
    // A line holds the word, its group and its right button, so group 2 gives "сл..во2,2,1". The
    // number in the word tells which line is on screen.
    for (const QString &group : numbers)
        file += u"сл..во"_qs + group + u',' + group + u",1\r\n"_qs;
    CHECKED(WorkDir::writeText(u"0001.dat"_qs, file));
    CHECKED(openTest(u"0001 Тема"_qs));
    at(0.25);
    CHECKED(click("Command1"));
    // The first click deals the first word and each later one answers and deals the next, so as
    // many clicks as words bring up the last word.
    for (int i = 0; i < numbers.size(); ++i) {
        // Button 1 is there for every group.
        at(0.5 + 0.1 * i);
        CHECKED(click("Command3"));
    }
    QCOMPARE(label("Label1")->text(), u"сл..во"_qs + numbers.last());
    QCOMPARE(this->captions(), captions);
    QCOMPARE(choicesEnabled(), enabled);
}

void TstFormTest::halfwayReading_data()
{
    QTest::addColumn<double>("shownAt");
    QTest::addColumn<qint32>("questionTime");
    // A word's second is its reading rounded to the nearest whole number, with halves going to the
    // even one: 4.5 gives 4 but 5.5 gives 6. Plain rounding up would fail the first row.
    QTest::newRow("half to the even second below") << 4.5 << 36004;
    QTest::newRow("half to the even second above") << 5.5 << 36006;
    QTest::newRow("below half") << 5.25 << 36005;
    QTest::newRow("above half") << 4.75 << 36005;
}

void TstFormTest::halfwayReading()
{
    QFETCH(double, shownAt);
    QFETCH(qint32, questionTime);
    CHECKED(WorkDir::copyFixture(u"quiz/three.dat"_qs, u"0001.dat"_qs));
    CHECKED(openTest(u"0001 Тема"_qs));
    MdlGlobal &s = m_app->state();
    at(0.25);
    CHECKED(click("Command1"));
    at(shownAt);
    CHECKED(click("Command3"));
    QCOMPARE(s.QuestionTime, questionTime);
    QCOMPARE(label("Label1")->text(), u"к..рова"_qs);

    // The word stands until the whole part of the reading less 2 reaches that second.
    m_trainer->clock.set(float(questionTime + 2) - 0.01f);
    // For a word entered as second 36004 the clock stands just under 36006 here. Its whole part is
    // 36005, and less 2 that is 36003, so the word stays; with rounding instead of cutting it
    // would go too early.
    QVERIFY(!tick());
    QCOMPARE(label("Label1")->text(), u"к..рова"_qs);
    m_trainer->clock.set(float(questionTime + 2));
    QVERIFY(!tick());
    QCOMPARE(label("Label1")->text(), u"м..дведь"_qs);
    // The choice that brought up the first word took the count from -1 to 0, and this timeout adds
    // the one.
    QCOMPARE(s.MissedCount, qint16(1));
}

void TstFormTest::switchToAnotherApplicationAndBack()
{
    CHECKED(WorkDir::copyFixture(u"quiz/three.dat"_qs, u"0001.dat"_qs));
    CHECKED(openTest(u"0001 Тема"_qs));
    MdlGlobal &s = m_app->state();
    CHECKED(run(u"start@0.25 tick@2.17 click1@2.5 tick@3.13"_qs));
    // A copy is needed, as s refers to the live state that the events below might change.
    const MdlGlobal before = s;
    const QStringList captionsBefore = captions();
    const QList<bool> enabledBefore = choicesEnabled();
    const QString statisticsBefore = label("Label5")->text();
    QCOMPARE(entries(list("List1")).size(), 1);

    // sendEvent delivers at once and takes no ownership, so the event can live on the stack and
    // the window has dealt with it by the next line.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(form(FormName::FormTest), &deactivate);
    // If the second activation ran the reset again, this title would turn up in Label2. The check
    // below on the old title catches that even where the counters happen to agree.
    s.TopicTitle = u"другая"_qs;
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(form(FormName::FormTest), &activate);

    QCOMPARE(s.MissedCount, before.MissedCount);
    QCOMPARE(s.Score, before.Score);
    QCOMPARE(s.WrongCount, before.WrongCount);
    QCOMPARE(s.RightCount, before.RightCount);
    QCOMPARE(s.WordsLeft, before.WordsLeft);
    QCOMPARE(label("Label2")->text(), u"0001 Тема"_qs);
    QCOMPARE(entries(list("List1")).size(), 1);
    QCOMPARE(captions(), captionsBefore);
    QCOMPARE(choicesEnabled(), enabledBefore);
    QCOMPARE(label("Label5")->text(), statisticsBefore);
    QVERIFY(button("Command2")->isEnabled());
    QVERIFY(timer()->isActive());

    // And the test goes on to its end.
    CHECKED(run(u"click2@3.5 click3@3.8 tick@4.09"_qs, true));
    // The first line was logged before the switch, so the log must have survived it too.
    QCOMPARE(m_end.log, u"\r\nк..рова - а неверно!\r\nм..дведь - и неверно!\r\nтон..кий - отсутствует"_qs);
}

void TstFormTest::stopKeepsTheAnswerLog_data()
{
    QTest::addColumn<bool>("closeBox"); // rather than "Приехали!"
    QTest::newRow("Приехали!") << false;
    QTest::newRow("close box") << true;
}

void TstFormTest::stopKeepsTheAnswerLog()
{
    QFETCH(bool, closeBox);
    CHECKED(WorkDir::copyFixture(u"quiz/three.dat"_qs, u"0001.dat"_qs));
    CHECKED(openTest(u"0001 Тема"_qs));
    CHECKED(run(u"start@0.25 tick@2.17 click2@2.5"_qs));
    // Taken before the window closes, because timer() ends the run when the window is no longer
    // loaded.
    QPointer<QTimer> clock = timer();
    // Taken after the word file is in place and before the stop, so a difference can only come
    // from files the stop adds or removes.
    const QStringList files = QDir().entryList(QDir::Files);
    if (closeBox)
        form(FormName::FormTest)->close();
    else {
        CHECKED(click("Command2"));
    }
    // The timer must still exist here as well as be stopped: its window has been unloaded but not
    // yet deleted.
    QVERIFY(clock && !clock->isActive());
    QVERIFY(!m_app->isLoaded(FormName::FormTest));
    QVERIFY(form(FormName::MainForm)->isVisible());
    // The results window is loaded without being shown, and the answer log can still be read after
    // the quiz window has gone.
    QVERIFY(m_app->isLoaded(FormName::Result));
    QVERIFY(!form(FormName::Result)->isVisible());
    QCOMPARE(m_app->answerLog(), u"\r\nк..рова - о"_qs);
    // Nothing saved: no score file was written.
    QCOMPARE(QDir().entryList(QDir::Files), files);
    QVERIFY(m_trainer->notices.isEmpty());
}

void TstFormTest::refusals_data()
{
    QTest::addColumn<QString>("topicTitle");
    QTest::addColumn<QString>("fixture"); // empty: no file; "many": one record too many
    QTest::addColumn<QString>("fileName");
    QTest::newRow("missing") << u"0009 Нет такой"_qs << QString() << u"0009.dat"_qs;
    QTest::newRow("group holds no number") << u"0001 Тема"_qs << u"group-no-number.dat"_qs << u"0001.dat"_qs;
    QTest::newRow("button holds no number") << u"0001 Тема"_qs << u"button-no-number.dat"_qs << u"0001.dat"_qs;
    QTest::newRow("record cut short") << u"0001 Тема"_qs << u"cut-short.dat"_qs << u"0001.dat"_qs;
    QTest::newRow("more than 32767 records") << u"0001 Тема"_qs << u"many"_qs << u"0001.dat"_qs;
    // In these last three rows the part of the title before the space holds a path or drive
    // character. The start must end in the same refusal as a missing file, and the notice names
    // the file just as the title gives it.
    QTest::newRow("code with a path") << u"../x Тема"_qs << QString() << u"../x.dat"_qs;
    QTest::newRow("code with a backslash") << u"a\\bc Тема"_qs << QString() << u"a\\bc.dat"_qs;
    QTest::newRow("code with a colon") << u"c:ab Тема"_qs << QString() << u"c:ab.dat"_qs;
}

void TstFormTest::refusals()
{
    QFETCH(QString, topicTitle);
    QFETCH(QString, fixture);
    QFETCH(QString, fileName);
    if (fixture == u"many") {
        QByteArray bytes;
        // Counts from 0 to 32767, which is 32768 records, one more than the qint16 in WordsLeft
        // can hold.
        for (int i = 0; i <= 32767; ++i)
            bytes += "w" + QByteArray::number(i) + ",1,1\r\n";
        CHECKED(WorkDir::write(u"0001.dat"_qs, bytes));
    } else if (!fixture.isEmpty()) {
        CHECKED(WorkDir::copyFixture(u"quiz/"_qs + fixture, u"0001.dat"_qs));
    }
    CHECKED(openTest(topicTitle));
    MdlGlobal &s = m_app->state();
    // Marks that a successful start would overwrite. They are set after the window opens and must
    // be unchanged after the refusal, which shows that the whole file is checked before any state
    // is touched.
    s.QuestionTime = 77;
    s.StartTime.reset();
    CHECKED(click("Command1"));

    QCOMPARE(m_trainer->notices.size(), 1);
    QVERIFY2(m_trainer->notices.first().contains(u'«' + fileName + u'»'), qPrintable(m_trainer->notices.first()));
    // As before the click.
    QVERIFY(button("Command1")->isEnabled());
    QVERIFY(!button("Command2")->isEnabled());
    QCOMPARE(choicesEnabled(), QList<bool>({false, false, false}));
    QVERIFY(!timer()->isActive());
    // In the faulty files a bad record may follow good ones, so empty lists mean that nothing of a
    // refused file is kept.
    for (const char *name : {"List1", "List2", "List3"})
        QCOMPARE(entries(list(name)).size(), 0);
    QCOMPARE(s.WordsLeft, qint16(0));
    QCOMPARE(s.QuestionTime, 77);
    QVERIFY(!s.StartTime);
    QCOMPARE(label("Label1")->text(), u"слово"_qs);

    // The close box leads back to the topics.
    form(FormName::FormTest)->close();
    QVERIFY(!m_app->isLoaded(FormName::FormTest));
    QVERIFY(form(FormName::MainForm)->isVisible());
}

void TstFormTest::refusalShowsAWarning()
{
    CHECKED(openTest(u"0009 Нет такой"_qs, false));
    QString shown;
    // The warning blocks inside the click below, so it has to be read and accepted from a timer
    // set beforehand. If no box comes up, shown stays empty and the check on the file name fails.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown = box->text();
        box->accept();
    });
    CHECKED(click("Command1"));
    QVERIFY2(shown.contains(u"«0009.dat»"), qPrintable(shown));
    QVERIFY(button("Command1")->isEnabled());
    QVERIFY(form(FormName::FormTest)->isVisible());
}

void TstFormTest::largestWordFileIsTaken()
{
    QByteArray bytes;
    // Exactly 32767 records, the largest count a qint16 can hold and one less than the refused
    // file.
    for (int i = 0; i < 32767; ++i)
        bytes += "w" + QByteArray::number(i) + ",1,1\r\n";
    CHECKED(WorkDir::write(u"0001.dat"_qs, bytes));
    CHECKED(openTest(u"0001 Тема"_qs));
    CHECKED(click("Command1"));
    QVERIFY(m_trainer->notices.isEmpty());
    QCOMPARE(m_app->state().WordsLeft, qint16(32767));
    QCOMPARE(entries(list("List3")).size(), 32767);
    // The last row proves that the file was read to its end and that the rows kept their order.
    QCOMPARE(entries(list("List1")).at(32766), u"w32766"_qs);
}

// Supplies main with an application object for the widgets and runs the slots of the class. The
// .moc file is included after it because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TstFormTest)
#include "tst_formtest.moc"
