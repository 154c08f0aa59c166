// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/toolmessages.h"

#include <QTest>

class TstToolMessages : public QObject
{
    Q_OBJECT

private slots:
    void messageLocaleName_data();
    void messageLocaleName();
};

void TstToolMessages::messageLocaleName_data()
{
    QTest::addColumn<QString>("language"); // LANGUAGE
    QTest::addColumn<QString>("all");      // LC_ALL
    QTest::addColumn<QString>("messages"); // LC_MESSAGES
    QTest::addColumn<QString>("lang");     // LANG
    QTest::addColumn<QString>("name");

    QTest::newRow("nothing set") << QString() << QString() << QString() << QString() << u"C"_qs;
    QTest::newRow("LANG, codeset dropped") << QString() << QString() << QString() << u"ru_RU.UTF-8"_qs << u"ru_RU"_qs;
    QTest::newRow("modifier dropped") << QString() << QString() << QString() << u"ru_UA.UTF-8@euro"_qs << u"ru_UA"_qs;
    QTest::newRow("LC_MESSAGES before LANG")
        << QString() << QString() << u"ru_RU.UTF-8"_qs << u"en_GB.UTF-8"_qs << u"ru_RU"_qs;
    QTest::newRow("LC_ALL before both") << QString() << u"C.UTF-8"_qs << u"ru_RU.UTF-8"_qs << u"ru_RU.UTF-8"_qs
                                        << u"C"_qs;
    QTest::newRow("POSIX") << QString() << QString() << QString() << u"POSIX"_qs << u"C"_qs;
    QTest::newRow("LANGUAGE's first before the locale")
        << u"ru:en"_qs << QString() << QString() << u"en_US.UTF-8"_qs << u"ru"_qs;
    QTest::newRow("LANGUAGE ignored under C") << u"ru"_qs << u"C"_qs << QString() << QString() << u"C"_qs;
}

void TstToolMessages::messageLocaleName()
{
    QFETCH(QString, language);
    QFETCH(QString, all);
    QFETCH(QString, messages);
    QFETCH(QString, lang);
    QFETCH(QString, name);
    QCOMPARE(tools::messageLocaleName(language, all, messages, lang), name);
}

QTEST_GUILESS_MAIN(TstToolMessages)
#include "tst_toolmessages.moc"
