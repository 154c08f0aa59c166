// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/toolmessages.h"

#include <QTest>

#include <cstdio>
#include <unistd.h>

// Checks how the message language is chosen from four locale variables, and which bytes the output
// functions really put on a descriptor. Each slot ending in _data fills a table, and Qt Test runs
// the slot of the same name once for each row. The printing tests write through a real pipe, since
// the code under test goes past stdio to the descriptor. The last of them closes the reading end
// first, to see the failure reported rather than the process ended.
class TstToolMessages : public QObject
{
    Q_OBJECT

private slots:
    void messageLocaleName_data();
    void messageLocaleName();
    void printLine_data();
    void printLine();
    void printLineToAClosedPipe();
};

void TstToolMessages::messageLocaleName_data()
{
    QTest::addColumn<QString>("language"); // LANGUAGE
    QTest::addColumn<QString>("all");      // LC_ALL
    QTest::addColumn<QString>("messages"); // LC_MESSAGES
    QTest::addColumn<QString>("lang");     // LANG
    QTest::addColumn<QString>("name");

    // A null string plays an unset variable here; messageLocaleName() tests with isEmpty(), so a
    // variable set to nothing counts the same.
    QTest::newRow("nothing set") << QString() << QString() << QString() << QString() << u"C"_qs;
    QTest::newRow("LANG, codeset dropped") << QString() << QString() << QString() << u"ru_RU.UTF-8"_qs << u"ru_RU"_qs;
    QTest::newRow("modifier dropped") << QString() << QString() << QString() << u"ru_UA.UTF-8@euro"_qs << u"ru_UA"_qs;
    QTest::newRow("LC_MESSAGES before LANG")
        << QString() << QString() << u"ru_RU.UTF-8"_qs << u"en_GB.UTF-8"_qs << u"ru_RU"_qs;
    // The codeset has to be cut off before the name is compared with C: C.UTF-8 in LC_ALL then
    // settles it, though both other variables name Russian.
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

void TstToolMessages::printLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("UTF-8, with its line end") << u"ёж"_qs << QByteArray("\xd1\x91\xd0\xb6\n");
    // EF BF BD is U+FFFD in UTF-8. Only the ESC is replaced; the "[2J" after it is plain text and
    // stays.
    QTest::newRow("an escape does not reach the terminal") << u"\x1b[2J"_qs << QByteArray("\xef\xbf\xbd[2J\n");
    // The literal is split before the b because a hex escape takes every hex digit that follows:
    // "\xbdb" would be one escape, too large for a char.
    QTest::newRow("nor a carriage return") << u"a\rb"_qs
                                           << QByteArray("a\xef\xbf\xbd"
                                                         "b\n");
    QTest::newRow("lines of one text") << u"a\nb"_qs << QByteArray("a\nb\n");
}

void TstToolMessages::printLine()
{
    QFETCH(QString, line);
    QFETCH(QByteArray, bytes);

    int ends[2];
    QVERIFY(::pipe(ends) == 0);
    FILE *stream = ::fdopen(ends[1], "w");
    QVERIFY(stream);
    QVERIFY(tools::printLine(stream, line));
    std::fclose(stream);
    // The 16 spare bytes let output longer than expected show up as a difference, instead of being
    // cut to the length that matches.
    QByteArray written(bytes.size() + 16, '\0');
    const ssize_t n = ::read(ends[0], written.data(), size_t(written.size()));
    ::close(ends[0]);
    // A failed read() gives -1, taken as no bytes, so the comparison fails in place of a resize to
    // a negative size.
    written.resize(qMax<ssize_t>(n, 0));
    QCOMPARE(written, bytes);
}

// The reader of a pipe has gone (a pager closed): the line is lost, and the
// program lives on to end with its own status.
void TstToolMessages::printLineToAClosedPipe()
{
    int ends[2];
    QVERIFY(::pipe(ends) == 0);
    ::close(ends[0]);
    FILE *stream = ::fdopen(ends[1], "w");
    QVERIFY(stream);
    QVERIFY(!tools::printLine(stream, u"lost"_qs));
    // The first call has put the old signal handling back, so the second must ignore SIGPIPE anew
    // to survive.
    QVERIFY(!tools::writeBytes(stream, "lost too"));
    std::fclose(stream);
}

QTEST_GUILESS_MAIN(TstToolMessages)
#include "tst_toolmessages.moc"
