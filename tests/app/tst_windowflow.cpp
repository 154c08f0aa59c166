// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/trainerfixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

// Drives the trainer's windows through their real buttons and checks which are loaded, visible,
// modal or gone after each step, and when the program counts as ended. init() builds a fresh
// fixture with one user and one topic for every test or row, and cleanup() destroys it. Showing a
// modal window blocks, so what must happen inside it is queued on a timer beforehand. An unloaded
// window leaves the application at once but its object lives until deferred deletes run; the tests
// flush these by hand to tell the two moments apart.
class TstWindowFlow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startShowsOnlyTheUserWindow();
    void touchLoadsHidden();
    void unloadDiscardsContents();
    void modalDisplayReturns_data();
    void modalDisplayReturns();
    void programEnd_data();
    void programEnd();
    void activateOnShowNotOnSwitchBack();
    void blockedWindowIsNotActivated();
    void resultIsNotOwnedByTheTestWindow();
    void okDefersDiscardOfWaitingTestWindow();
    void programEndsAfterMessages_data();
    void programEndsAfterMessages();

private:
    Form *form(FormName name) const { return m_trainer->form(name); }
    template <typename T> T *child(FormName name, const char *objectName) const
    {
        return m_trainer->child<T>(name, objectName);
    }
    void click(FormName name, const char *button) { m_trainer->click(name, button); }
    // Carries out pending deleteLater() calls for all objects now. The tests mostly call the
    // application directly, with no main loop running that would do it for them.
    static void flushDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Leaves the test window open with the test not yet begun; "Command1" there begins it. Callers
    // wrap this in CHECKED because a failed Qt Test check returns only from the function it stands
    // in.
    void goToTest()
    {
        m_app->start();
        CHECKED(click(FormName::UsersForm, "Command2"));
        CHECKED(click(FormName::MainForm, "Command1"));
    }

    std::unique_ptr<TrainerFixture> m_trainer;
    // Borrowed from m_trainer, which owns the application. It is valid from init() to cleanup()
    // and must not be deleted or used after that.
    Application *m_app = nullptr;
};

void TstWindowFlow::init()
{
    m_trainer = std::make_unique<TrainerFixture>();
    m_app = m_trainer->app.get();
    // One user and one topic, so that every passage can be made.
    CHECKED(WorkDir::writeText(u"users.dat"_qs, u"Маша\r\n"_qs));
    CHECKED(WorkDir::writeText(u"test.dat"_qs, u"0001 Тема\r\n"_qs));
    // "Приехали!" can be pressed only once a test runs, and a test needs its words.
    CHECKED(WorkDir::writeText(u"0001.dat"_qs, u"к..рова,1,2\r\n"_qs));
    m_app->state().TopicTitle = u"0001 Тема"_qs;
}

void TstWindowFlow::cleanup()
{
    m_trainer.reset();
}

void TstWindowFlow::startShowsOnlyTheUserWindow()
{
    m_app->start();
    QVERIFY(form(FormName::UsersForm)->isVisible());
    QCOMPARE(form(FormName::UsersForm)->windowTitle(), u"Буквоплёт v1.0"_qs);
    QCOMPARE(form(FormName::UsersForm)->size(), QSize(312, 213));
    // Not loaded is stricter than hidden: the other windows must not exist yet.
    for (FormName other : {FormName::MainForm, FormName::FormTest, FormName::Result})
        QVERIFY(!m_app->isLoaded(other));
}

void TstWindowFlow::touchLoadsHidden()
{
    m_app->start();
    // Writing to the log is enough to load the results window that holds it, without showing it.
    m_app->appendToAnswerLog(u"\r\nк..т - о"_qs);
    QVERIFY(m_app->isLoaded(FormName::Result));
    QVERIFY(!form(FormName::Result)->isVisible());
    QCOMPARE(m_app->answerLog(), u"\r\nк..т - о"_qs);
    // The log keeps its "\r\n" while the text field hands back a bare "\n". The two therefore
    // cannot be compared directly.
    QCOMPARE(child<QPlainTextEdit>(FormName::Result, "Text1")->toPlainText(), u"\nк..т - о"_qs);
}

void TstWindowFlow::unloadDiscardsContents()
{
    m_app->start();
    m_app->appendToAnswerLog(u"\r\nа"_qs);
    // A QPointer turns null by itself when its object is deleted, so it can show whether the
    // window is still alive without touching freed memory.
    QPointer<Form> old = form(FormName::Result);
    m_app->unload(FormName::Result);
    QVERIFY(!m_app->isLoaded(FormName::Result));
    QVERIFY(old); // discarded only once the running handler has returned
    flushDeferredDeletes();
    QVERIFY(!old);
    QVERIFY(m_app->touch(FormName::Result) != nullptr);
    // The log lives and dies with its window: the newly loaded one starts empty.
    QCOMPARE(m_app->answerLog(), QString());
}

void TstWindowFlow::modalDisplayReturns_data()
{
    QTest::addColumn<bool>("unload");
    QTest::newRow("hidden") << false;
    QTest::newRow("unloaded") << true;
}

void TstWindowFlow::modalDisplayReturns()
{
    QFETCH(bool, unload);
    CHECKED(goToTest());
    bool wasModal = false;
    // Must be queued before showModal(), which returns only once the window is hidden or unloaded.
    // The lambda runs in the loop of that call, so the locals it holds by reference are still
    // alive.
    QTimer::singleShot(0, this, [&] {
        wasModal = QApplication::activeModalWidget() == form(FormName::Result);
        if (unload)
            m_app->unload(FormName::Result);
        else
            m_app->hide(FormName::Result);
    });
    m_app->showModal(FormName::Result);
    QVERIFY(wasModal);
    // Hiding ends the modal display but keeps the window loaded; unloading ends it and drops the
    // window.
    QCOMPARE(m_app->isLoaded(FormName::Result), !unload);
    QVERIFY(!QApplication::activeModalWidget());
}

void TstWindowFlow::programEnd_data()
{
    // Steps: U = "Выбрать" on the user window, M = "Выбрать" on the topic window,
    // S = "Приехали!", X = the close box of the window shown.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("ended");
    QTest::newRow("close user window") << u"X"_qs << true;
    QTest::newRow("user chosen") << u"U"_qs << false;
    QTest::newRow("close topic window") << u"UX"_qs << true;
    QTest::newRow("test opened") << u"UM"_qs << false;
    QTest::newRow("test stopped") << u"UMS"_qs << false;
    // Closing the test window leads back to the topic window, just as stopping the test does, so
    // the program goes on. Only closing the user or the topic window ends it.
    QTest::newRow("test window closed") << u"UMX"_qs << false;
    QTest::newRow("closed after a test") << u"UMSX"_qs << true;
}

void TstWindowFlow::programEnd()
{
    QFETCH(QString, steps);
    QFETCH(bool, ended);
    // Attached before start() so that no early signal is missed.
    QSignalSpy endSpy(m_app, &Application::programEnded);
    m_app->start();
    for (QChar step : steps) {
        if (step == u'U') {
            CHECKED(click(FormName::UsersForm, "Command2"));
        } else if (step == u'M') {
            CHECKED(click(FormName::MainForm, "Command1"));
        } else if (step == u'S') {
            CHECKED(click(FormName::FormTest, "Command1"));
            CHECKED(click(FormName::FormTest, "Command2"));
        } else {
            for (FormName name : {FormName::UsersForm, FormName::MainForm, FormName::FormTest}) {
                if (form(name) && form(name)->isVisible()) {
                    form(name)->close();
                    // One X closes one window. Without the break, a window shown in answer to the
                    // closing could be closed in the same step.
                    break;
                }
            }
        }
        // Compares letters, not positions, so in a row that ends the program the last letter must
        // not occur earlier. For "UMSX" the first three steps expect false and X expects true.
        QCOMPARE(m_app->checkProgramEnd(), ended && step == steps.back());
        // Clears away the windows dropped in this step, so that the next step starts as it would
        // after a return to the main loop.
        flushDeferredDeletes();
    }
    QCOMPARE(endSpy.count(), ended ? 1 : 0);
    if (steps.endsWith(u'S') || steps == u"UMX") {
        QVERIFY(!m_app->isLoaded(FormName::FormTest));
        QVERIFY(form(FormName::MainForm)->isVisible());
    }
    // Choosing a user unloads the user window, and no step here brings it back.
    if (steps.contains(u'U'))
        QVERIFY(!m_app->isLoaded(FormName::UsersForm));
}

void TstWindowFlow::activateOnShowNotOnSwitchBack()
{
    CHECKED(goToTest());
    auto *title = child<QLabel>(FormName::FormTest, "Label2");
    QCOMPARE(title->text(), u"0001 Тема - 0б. - 0с."_qs);
    CHECKED(click(FormName::FormTest, "Command1"));

    // The learner switches to another application and back: no Activate.
    m_app->state().TopicTitle = u"changed"_qs;
    // Both the remembered title and the topic file now differ from what the label shows, so an
    // unwanted Activate would become visible in its text.
    CHECKED(WorkDir::writeText(u"test.dat"_qs, u"0002 Другая\r\n"_qs));
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(form(FormName::FormTest), &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(form(FormName::FormTest), &activate);
    QCOMPARE(title->text(), u"0001 Тема - 0б. - 0с."_qs);

    // Showing a fresh test window does raise it.
    CHECKED(click(FormName::FormTest, "Command2"));
    CHECKED(click(FormName::MainForm, "Command1"));
    // Looks the label up again, because the pointer in title belonged to the test window that was
    // unloaded by the stop.
    QCOMPARE(child<QLabel>(FormName::FormTest, "Label2")->text(), u"0002 Другая - 0б. - 0с."_qs);
}

void TstWindowFlow::blockedWindowIsNotActivated()
{
    CHECKED(goToTest());
    m_app->state().TopicTitle = u"second"_qs;
    QString seen;
    QTimer::singleShot(0, this, [&] {
        // A click on the test window behind the modal results window.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(form(FormName::FormTest), &activate);
        // Read while the results window still blocks; once showModal() returns, this moment is
        // over.
        seen = child<QLabel>(FormName::FormTest, "Label2")->text();
        m_app->unload(FormName::Result);
    });
    m_app->showModal(FormName::Result);
    QCOMPARE(seen, u"0001 Тема - 0б. - 0с."_qs);
}

void TstWindowFlow::resultIsNotOwnedByTheTestWindow()
{
    CHECKED(goToTest());
    m_app->appendToAnswerLog(u"\r\nк..т - о"_qs);
    // Qt deletes children together with their parent. If the test window were the parent, the log
    // would be lost when a test is stopped.
    QVERIFY(form(FormName::Result)->parent() == nullptr);
    CHECKED(click(FormName::FormTest, "Command1"));
    CHECKED(click(FormName::FormTest, "Command2"));
    flushDeferredDeletes();
    // A stopped test leaves its lines for the next test's results.
    QVERIFY(m_app->isLoaded(FormName::Result));
    QCOMPARE(m_app->answerLog(), u"\r\nк..т - о"_qs);
}

void TstWindowFlow::okDefersDiscardOfWaitingTestWindow()
{
    CHECKED(WorkDir::writeText(u"test.dat"_qs, u"0001 Тема\r\n"_qs));
    CHECKED(goToTest());
    // Taken before the button is pressed, since afterwards the application no longer gives out
    // this window.
    QPointer<Form> test = form(FormName::FormTest);
    // A click refused inside would leave the modal display waiting for good.
    QTimer::singleShot(0, this, [&] {
        click(FormName::Result, "Command1");
        if (QTest::currentTestFailed())
            m_app->unload(FormName::Result);
    });
    CHECKED(m_app->showModal(FormName::Result));
    // Back in the handler that waited: its window is still there to return into.
    QVERIFY(test);
    // "Command1" in the results window drops both that window and the test window and brings back
    // the topic window. For the test window, only the deletion of the object is put off.
    QVERIFY(!m_app->isLoaded(FormName::FormTest));
    QVERIFY(!m_app->isLoaded(FormName::Result));
    QVERIFY(form(FormName::MainForm)->isVisible());
    flushDeferredDeletes();
    QVERIFY(!test);
    // The topic window is open, so losing two windows at once must not count as the end of the
    // program.
    QVERIFY(!m_app->checkProgramEnd());
}

void TstWindowFlow::programEndsAfterMessages_data()
{
    // Steps as for programEnd; N types a name that is refused and presses "Добавить".
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("usersListIsFolder");
    QTest::addColumn<bool>("topicsMissing");
    // Each row brings about exactly one message, at a different moment: while start() loads the
    // users, while the topic window opens, and during a click in the user window.
    QTest::newRow("before the main loop: at load") << u"X"_qs << true << false;
    QTest::newRow("between windows: topic window opening") << u"UX"_qs << false << true;
    QTest::newRow("inside a handler: name refused") << u"NX"_qs << false << false;
}

void TstWindowFlow::programEndsAfterMessages()
{
    // Real message boxes with their own loops, closed by a click on their
    // button, and the real main loop, which must end when the last window goes.
    QFETCH(QString, steps);
    QFETCH(bool, usersListIsFolder);
    QFETCH(bool, topicsMissing);
    if (usersListIsFolder) {
        QFile::remove(u"users.dat"_qs);
        // A folder in place of the file makes reading the user list fail, where a missing file
        // might just mean that there are no users yet.
        QVERIFY(QDir().mkdir(u"users.dat"_qs));
    }
    if (topicsMissing)
        QFile::remove(u"test.dat"_qs);
    // An empty receiver takes the notices away from the fixture and lets them appear as real
    // message boxes.
    notice::setReceiver({});
    int messages = 0;
    QTimer closer;
    // With an interval of 0 it fires on every pass of whichever event loop is running, including
    // the nested loop of a message box.
    closer.setInterval(0);
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); box && box->isVisible()) {
            ++messages;
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        }
    });
    // Has to run before start(): in the first row the box opens inside that call and would
    // otherwise wait for good.
    closer.start();

    QSignalSpy endSpy(m_app, &Application::programEnded);
    connect(m_app, &Application::programEnded, qApp, &QCoreApplication::quit);
    m_app->watchForProgramEnd();
    m_app->start();
    // The message shown during start() must not have ended the program. A quit() before exec()
    // would also have no effect, so the loop below would miss it.
    QCOMPARE(endSpy.count(), 0);
    // Queued so that the steps run inside the main loop, where closing the last window has a loop
    // to end.
    QTimer::singleShot(0, this, [&] {
        for (QChar step : steps) {
            if (step == u'U') {
                click(FormName::UsersForm, "Command2");
            } else if (step == u'N') {
                // A user's results are kept in a file called after the name, so "test" would mean
                // test.dat, the topic list.
                child<QLineEdit>(FormName::UsersForm, "Text1")->setText(u"test"_qs);
                click(FormName::UsersForm, "Command1");
            } else {
                for (FormName name : {FormName::UsersForm, FormName::MainForm})
                    if (form(name) && form(name)->isVisible())
                        form(name)->close();
            }
            // A refused click ends the main loop at once, not after the wait below.
            if (QTest::currentTestFailed())
                return QCoreApplication::exit(2);
        }
    });
    // Only a program that never ends meets this.
    QTimer::singleShot(10000, this, [] { QCoreApplication::exit(1); });
    CHECKED(const int exitCode = QApplication::exec());
    // The code tells the endings apart: 0 is the quit() after the last window, 1 the time limit
    // and 2 a refused click.
    QCOMPARE(exitCode, 0);
    QCOMPARE(messages, 1);
    QCOMPARE(endSpy.count(), 1);
}

// Real widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(TstWindowFlow)
#include "tst_windowflow.moc"
