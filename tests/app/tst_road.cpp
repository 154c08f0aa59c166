// SPDX-License-Identifier: GPL-3.0-or-later
// The whole road of a learner through the real windows: a user added and
// chosen, a topic chosen, a test answered to its end, the result saved and
// shown beside the topic.
#include "support/trainerfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

class TstRoad : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void wholeRoad();
    void stoppedTestLeavesItsLinesForTheNextResults();

private:
    void click(FormName name, const char *button) { m_trainer->click(name, button); }
    QString text(FormName name, const char *label) const { return m_trainer->child<QLabel>(name, label)->text(); }
    // One tick of the test clock at the given reading.
    void tickAt(float seconds)
    {
        m_trainer->clock.set(seconds);
        QVERIFY(QMetaObject::invokeMethod(m_trainer->form(FormName::FormTest), "Timer1_Timer"));
    }
    // The tick that ends the test waits in the results window; act inside it.
    void lastTickAt(float seconds, const std::function<void()> &inResults)
    {
        bool ran = false;
        QTimer::singleShot(0, this, [&] {
            inResults();
            ran = true;
            // A check that failed inside would leave the results window waiting for good.
            if (QTest::currentTestFailed() && m_trainer->app->isLoaded(FormName::Result))
                m_trainer->app->unload(FormName::Result);
        });
        CHECKED(tickAt(seconds));
        QVERIFY(ran);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void addAndChooseUser(const QString &name)
    {
        m_trainer->app->start();
        // Typed as a keyboard with a Russian layout would send it.
        auto *field = m_trainer->child<QLineEdit>(FormName::UsersForm, "Text1");
        for (QChar c : name)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        CHECKED(click(FormName::UsersForm, "Command1"));
        CHECKED(click(FormName::UsersForm, "Command2"));
    }
    void chooseTopic(int row)
    {
        m_trainer->child<QListWidget>(FormName::MainForm, "List1")->setCurrentRow(row);
        CHECKED(click(FormName::MainForm, "Command1"));
    }
    QStringList topicEntries() const { return m_trainer->entries(FormName::MainForm); }

    std::unique_ptr<TrainerFixture> m_trainer;
};

void TstRoad::init()
{
    m_trainer = std::make_unique<TrainerFixture>();
    CHECKED(WorkDir::writeText(u"test.dat"_qs, u"0001 Первая тема\r\n0002 Вторая тема\r\n"_qs));
    CHECKED(WorkDir::writeText(u"0001.dat"_qs, u"к..рова,1,2\r\nтр..ва,1,1\r\nв..да,1,2\r\n"_qs));
    CHECKED(WorkDir::writeText(u"0002.dat"_qs, u"ж..лтый,3,2\r\nш..рох,3,1\r\nч..рный,3,2\r\n"_qs));
}

void TstRoad::cleanup()
{
    m_trainer.reset();
}

void TstRoad::wholeRoad()
{
    CHECKED(addAndChooseUser(u"Маша"_qs));
    QCOMPARE(WorkDir::read(u"users.dat"_qs), cp1251(u"Маша\r\n"_qs));
    QCOMPARE(WorkDir::read(u"Маша.dat"_qs), QByteArray(" 0  0\r\n 0  0\r\n"));
    QCOMPARE(topicEntries(), (QStringList{u"0001 Первая тема - 0б. - 0с."_qs, u"0002 Вторая тема - 0б. - 0с."_qs}));

    CHECKED(chooseTopic(0));
    QCOMPARE(text(FormName::FormTest, "Label2"), u"0001 Первая тема - 0б. - 0с."_qs);
    m_trainer->clock.set(36000.25f);
    CHECKED(click(FormName::FormTest, "Command1"));

    CHECKED(tickAt(36001.21f));
    QCOMPARE(text(FormName::FormTest, "Label1"), u"слово"_qs);
    CHECKED(tickAt(36002.17f)); // two seconds after the start: the first word
    QCOMPARE(text(FormName::FormTest, "Label1"), u"к..рова"_qs);
    CHECKED(click(FormName::FormTest, "Command4")); // О, right
    QCOMPARE(text(FormName::FormTest, "Label1"), u"тр..ва"_qs);
    CHECKED(click(FormName::FormTest, "Command3")); // А, right
    QCOMPARE(text(FormName::FormTest, "Label1"), u"в..да"_qs);

    // в..да is left standing: it times out, the pool is empty, the same tick ends the test.
    QString log;
    QString statistics;
    CHECKED(lastTickAt(36004.1f, [&] {
        log = m_trainer->app->answerLog();
        statistics = text(FormName::FormTest, "Label5");
        CHECKED(click(FormName::Result, "Command1"));
    }));
    QCOMPARE(log, u"\r\nк..рова - о\r\nтр..ва - а"_qs);
    QCOMPARE(statistics, u"  Статистика\r\nОбщее:4\r\nБаллов:2\r\nПравильно:2\r\nНеправильно:0\r\nНеотвечено:1"_qs);

    QCOMPARE(WorkDir::read(u"Маша.dat"_qs), QByteArray(" 2  4\r\n 0  0\r\n"));
    QVERIFY(!m_trainer->app->isLoaded(FormName::FormTest));
    QVERIFY(!m_trainer->app->isLoaded(FormName::Result));
    QVERIFY(m_trainer->app->form(FormName::MainForm)->isVisible());
    QCOMPARE(topicEntries().first(), u"0001 Первая тема - 2б. - 4с."_qs);
    QVERIFY(!m_trainer->app->checkProgramEnd());
    QVERIFY(m_trainer->notices.isEmpty());
}

void TstRoad::stoppedTestLeavesItsLinesForTheNextResults()
{
    CHECKED(addAndChooseUser(u"Петя"_qs));

    // Two answers, then "Приехали!": nothing is saved, the lines stay.
    CHECKED(chooseTopic(0));
    m_trainer->clock.set(100.0f);
    CHECKED(click(FormName::FormTest, "Command1"));
    CHECKED(tickAt(102.0f));
    CHECKED(click(FormName::FormTest, "Command4"));
    CHECKED(click(FormName::FormTest, "Command4")); // тр..ва is а: wrong
    CHECKED(click(FormName::FormTest, "Command2"));
    QCOMPARE(WorkDir::read(u"Петя.dat"_qs), QByteArray(" 0  0\r\n 0  0\r\n"));
    QVERIFY(m_trainer->app->form(FormName::MainForm)->isVisible());

    // The second topic to its end by answers.
    CHECKED(chooseTopic(1));
    m_trainer->clock.set(200.0f);
    CHECKED(click(FormName::FormTest, "Command1"));
    CHECKED(tickAt(202.0f));
    QCOMPARE(text(FormName::FormTest, "Label1"), u"ж..лтый"_qs);
    QCOMPARE(m_trainer->child<QPushButton>(FormName::FormTest, "Command5")->isEnabled(), false);
    CHECKED(click(FormName::FormTest, "Command4")); // Е for ё: right
    CHECKED(click(FormName::FormTest, "Command3")); // О: right
    CHECKED(click(FormName::FormTest, "Command4")); // Е for ё: right
    QString log;
    CHECKED(lastTickAt(203.0f, [&] {
        log = m_trainer->app->answerLog();
        CHECKED(click(FormName::Result, "Command1"));
    }));
    QCOMPARE(log, u"\r\nк..рова - о\r\nтр..ва - о неверно!\r\nж..лтый - е\r\nш..рох - о\r\nч..рный - е"_qs);
    QCOMPARE(WorkDir::read(u"Петя.dat"_qs), QByteArray(" 0  0\r\n 3  3\r\n"));
    QCOMPARE(topicEntries(), (QStringList{u"0001 Первая тема - 0б. - 0с."_qs, u"0002 Вторая тема - 3б. - 3с."_qs}));

    // After "ОК" the next test starts a new log.
    m_trainer->app->appendToAnswerLog(u"\r\nx"_qs);
    QCOMPARE(m_trainer->app->answerLog(), u"\r\nx"_qs);
}

QTEST_MAIN(TstRoad)
#include "tst_road.moc"
