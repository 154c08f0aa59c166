// SPDX-License-Identifier: GPL-3.0-or-later
// The disk refuses a write part-way while a window saves: the files the learner
// had are still there byte for byte, and the window tells of it.
#include "support/filesizelimit.h"

#include "storage/filestatus.h"
#include "storage/scorefile.h"
#include "storage/textfile.h"
#include "storage/userlist.h"
#include "support/scorerecords.h"
#include "support/trainerfixture.h"
#include "support/workdir.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace storage;

namespace
{
QMap<QString, QByteArray> snapshot()
{
    QMap<QString, QByteArray> files;
    for (const QString &name : WorkDir::files())
        files.insert(name, WorkDir::read(name));
    return files;
}

QPushButton *button(TrainerFixture &trainer, FormName form, const char *name)
{
    return trainer.child<QPushButton>(form, name);
}
} // namespace

class TstWriteFailures : public QObject
{
    Q_OBJECT

private slots:
    void usersWindow_data();
    void usersWindow();
    void resultWindow_data();
    void resultWindow();
};

void TstWriteFailures::usersWindow_data()
{
    QTest::addColumn<QString>("action"); // "add" a new user or "delete" the selected one
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QStringList>("entries");
    // An empty notice marks the row that must succeed, and usersWindow() picks its checks by it.
    QTest::addColumn<QString>("notice");

    const QStringList three{u"Маша"_qs, u"Петя"_qs, u"Ваня"_qs};
    // users.dat holds 18 bytes; the new user's line is 12 more; the topic list
    // has 100 lines, so the new score file is about 600 bytes.
    QTest::newRow("add: user list") << u"add"_qs << qint64(22) << three
                                    << u"Не удалось записать список пользователей: пользователь не добавлен."_qs;
    // The 30 bytes of the longer user list fit into 200, the score file does not. At 22 neither
    // would fit, yet the notice expected above is the list's, so the list has to be tried first.
    // Here the name must not stay in it.
    QTest::newRow("add: score file") << u"add"_qs << qint64(200) << three
                                     << u"Не удалось создать файл результатов: пользователь не добавлен."_qs;
    // Without Маша, users.dat would hold 12 bytes; Маша.dat holds 150.
    QTest::newRow("delete: user list") << u"delete"_qs << qint64(6) << three
                                       << u"Не удалось записать список пользователей: пользователь не удалён."_qs;
    QTest::newRow("delete: nothing may be written")
        << u"delete"_qs << qint64(0) << three
        << u"Не удалось записать список пользователей: пользователь не удалён."_qs;
    // With room enough the score file is gone for good, and nothing is left aside.
    QTest::newRow("delete: room enough") << u"delete"_qs << qint64(1 << 20) << QStringList{u"Петя"_qs, u"Ваня"_qs}
                                         << QString();
}

void TstWriteFailures::usersWindow()
{
    QFETCH(QString, action);
    QFETCH(qint64, limit);
    QFETCH(QStringList, entries);
    QFETCH(QString, notice);

    TrainerFixture trainer;
    CHECKED(WorkDir::writeText(u"users.dat"_qs, u"Маша\r\nПетя\r\nВаня\r\n"_qs));
    QString topics;
    for (int k = 1; k <= 100; ++k)
        topics += u"%1 Тема\r\n"_qs.arg(k, 4, 10, QLatin1Char('0'));
    CHECKED(WorkDir::writeText(u"test.dat"_qs, topics));
    RecordWriter scores;
    for (int k = 0; k < 25; ++k)
        scores.PrintRecord({qint64(k), qint64(100 + k)});
    CHECKED(WorkDir::write(u"Маша.dat"_qs, scores.bytes()));
    trainer.app->start();
    const auto before = snapshot();

    if (action == u"add")
        trainer.child<QLineEdit>(FormName::UsersForm, "Text1")->setText(u"Константин"_qs);
    QPushButton *command = button(trainer, FormName::UsersForm, action == u"add" ? "Command1" : "Command3");
    {
        CHECKED(FileSizeLimit fsize(limit));
        QVERIFY(fsize.active());
        QTest::mouseClick(command, Qt::LeftButton);
    }
    QCOMPARE(trainer.entries(FormName::UsersForm), entries);
    QCOMPARE(trainer.state().CurrentUser,
             trainer.entries(FormName::UsersForm).at(trainer.selectedRow(FormName::UsersForm)));
    if (notice.isEmpty()) {
        QVERIFY(trainer.notices.isEmpty());
        QCOMPARE(WorkDir::files(), (QStringList{u"test.dat"_qs, u"users.dat"_qs}));
        QCOMPARE(readUserList().names, entries);
        return;
    }
    QCOMPARE(trainer.notices, QStringList{notice});
    const auto after = snapshot();
    QCOMPARE(after.keys(), before.keys());
    QVERIFY(after == before);
}

void TstWriteFailures::resultWindow_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("saved");
    // The score file of 100 topics is rewritten whole, about 1.3 KB.
    QTest::newRow("nothing may be written") << qint64(0) << false;
    QTest::newRow("part-way") << qint64(500) << false;
    QTest::newRow("all but the last byte") << qint64(-1) << false;
    QTest::newRow("room enough") << qint64(1 << 20) << true;
}

void TstWriteFailures::resultWindow()
{
    QFETCH(qint64, limit);
    QFETCH(bool, saved);

    TrainerFixture trainer;
    QString topics;
    for (int k = 1; k <= 100; ++k)
        topics += u"%1 Тема\r\n"_qs.arg(k, 4, 10, QLatin1Char('0'));
    CHECKED(WorkDir::writeText(u"test.dat"_qs, topics));
    QList<ScoreRecord> records = manyScoreRecords(100);
    // Laid out by hand, not as the program writes it: a failed save must not even re-lay it.
    QByteArray old;
    for (const ScoreRecord &r : records)
        old += QByteArray::number(r.score) + "," + QByteArray::number(r.time) + "\n";
    CHECKED(WorkDir::write(u"Маша.dat"_qs, old));
    CHECKED(WorkDir::writeText(u"users.dat"_qs, u"Маша\r\n"_qs));
    const auto before = snapshot();

    records[7] = {200, 95};
    RecordWriter expected;
    for (const ScoreRecord &r : records)
        expected.PrintRecord({qint64(r.score), qint64(r.time)});
    if (limit < 0)
        limit = expected.bytes().size() - 1;

    bool clicked = false;
    CHECKED(trainer.endTest(
        [](MdlGlobal &g) {
            g.CurrentUser = u"Маша"_qs;
            g.TopicIndex = 7;
            g.Score = 200;
            g.ElapsedSeconds = 95;
        },
        [&] {
            CHECKED(FileSizeLimit fsize(limit));
            clicked = fsize.active();
            QTest::mouseClick(button(trainer, FormName::Result, "Command1"), Qt::LeftButton);
        }));
    QVERIFY(clicked);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Either way the learner is back at the topics, and told when nothing was saved.
    QVERIFY(!trainer.app->isLoaded(FormName::Result));
    QVERIFY(!trainer.app->isLoaded(FormName::FormTest));
    QVERIFY(trainer.form(FormName::MainForm)->isVisible());
    if (saved) {
        QVERIFY(trainer.notices.isEmpty());
        QCOMPARE(WorkDir::read(u"Маша.dat"_qs), expected.bytes());
        QVERIFY(trainer.entries(FormName::MainForm).at(7).endsWith(u" - 200б. - 95с."_qs));
        return;
    }
    QCOMPARE(trainer.notices,
             QStringList{u"Не удалось записать файл результатов Маша.dat. Прежние результаты в нём сохранились."_qs});
    const auto after = snapshot();
    QCOMPARE(after.keys(), before.keys());
    QVERIFY(after == before);
}

QTEST_MAIN(TstWriteFailures)
#include "tst_writefailures.moc"
