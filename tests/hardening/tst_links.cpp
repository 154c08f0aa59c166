// SPDX-License-Identifier: GPL-3.0-or-later
// A data file's name in the folder is a symbolic link, to a file outside it or
// to nowhere yet: the windows refuse it with a message and never write
// through it, and the file it leads to stays as it was (or is never made).
#include "support/trainerfixture.h"
#include "support/workdir.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

class TstLinks : public QObject
{
    Q_OBJECT

private slots:
    void neverWrittenThrough_data();
    void neverWrittenThrough();
};

void TstLinks::neverWrittenThrough_data()
{
    QTest::addColumn<QString>("action"); // "add" Петя, "ok" a result of Маша, "delete" Маша
    QTest::addColumn<QString>("link");   // the name in the folder that is a link
    QTest::addColumn<bool>("dangling");  // whether what it leads to is missing
    QTest::addColumn<QString>("notice");

    for (const bool dangling : {false, true}) {
        const char *to = dangling ? "to nowhere" : "to a file outside";
        QTest::addRow("Добавить, score file %s", to)
            << u"add"_qs << u"Петя.dat"_qs << dangling
            << u"Не удалось создать файл результатов: пользователь не добавлен."_qs;
        QTest::addRow("ОК, score file %s", to)
            << u"ok"_qs << u"Маша.dat"_qs << dangling
            << u"Не удалось прочитать файл результатов Маша.dat. Результат не сохранён."_qs;
        QTest::addRow("Добавить, user list %s", to)
            << u"add"_qs << u"users.dat"_qs << dangling << u"Не удалось прочитать список пользователей users.dat."_qs;
    }
    QTest::newRow("Удалить, user list to a file outside")
        << u"delete"_qs << u"users.dat"_qs << false << u"Не удалось прочитать список пользователей users.dat."_qs;
}

void TstLinks::neverWrittenThrough()
{
    QFETCH(QString, action);
    QFETCH(QString, link);
    QFETCH(bool, dangling);
    QFETCH(QString, notice);

    TrainerFixture trainer;
    QVERIFY(QDir().mkdir(u"folder"_qs) && QDir().mkdir(u"outside"_qs));
    const QString outside = QDir(u"outside"_qs).absoluteFilePath(u"target.dat"_qs);
    const QByteArray kept = "kept\r\n";
    if (!dangling) {
        CHECKED(WorkDir::write(outside, kept));
    }
    QVERIFY(QDir::setCurrent(u"folder"_qs));
    CHECKED(WorkDir::writeText(u"test.dat"_qs, u"0001 Тема\r\n"_qs));
    if (link != u"users.dat") {
        CHECKED(WorkDir::writeText(u"users.dat"_qs, u"Маша\r\n"_qs));
    }
    if (link != u"Маша.dat") {
        CHECKED(WorkDir::write(u"Маша.dat"_qs, " 1  10\r\n"));
    }
    QVERIFY(QFile::link(outside, link));
    QMap<QString, QByteArray> before;
    for (const QString &name : QDir().entryList(QDir::Files))
        before.insert(name, WorkDir::read(name));

    trainer.app->start();
    if (action == u"add") {
        trainer.child<QLineEdit>(FormName::UsersForm, "Text1")->setText(u"Петя"_qs);
        QTest::mouseClick(trainer.child<QPushButton>(FormName::UsersForm, "Command1"), Qt::LeftButton);
    } else if (action == u"delete") {
        QTest::mouseClick(trainer.child<QPushButton>(FormName::UsersForm, "Command3"), Qt::LeftButton);
    } else {
        CHECKED(trainer.endTest(
            [](MdlGlobal &g) {
                g.CurrentUser = u"Маша"_qs;
                g.TopicIndex = 0;
                g.Score = 5;
                g.ElapsedSeconds = 30;
            },
            [&] { QTest::mouseClick(trainer.child<QPushButton>(FormName::Result, "Command1"), Qt::LeftButton); }));
    }

    QVERIFY2(trainer.notices.join(u"\n"_qs).contains(notice), qPrintable(trainer.notices.join(u"\n"_qs)));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(outside).exists(), !dangling);
    if (!dangling)
        QCOMPARE(WorkDir::read(outside), kept);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(WorkDir::read(it.key()), it.value());
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden | QDir::System).size(), before.size() + (dangling ? 1 : 0));
}

QTEST_MAIN(TstLinks)
#include "tst_links.moc"
