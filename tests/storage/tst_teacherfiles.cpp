// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's own files of a folder, UTF-8 by lines: the accepted words and the rules.
#include "storage/allowlist.h"
#include "storage/rulesfile.h"
#include "storage/textfile.h"
#include "support/workdir.h"

#include <QTest>

using namespace storage;

// Checks, row by row, how UTF-8 text is cut into lines, how an entry enters or leaves the allow
// list on disk, and how a topic line is put into the rules. Each _data method fills a table, and
// QtTest runs the slot of the same name once for each row. The two checks of changed text compare
// whole byte strings, so a line end altered anywhere in the text fails them. The topic check works
// on bytes in memory, while the others go through files in a fresh WorkDir.
Q_DECLARE_METATYPE(storage::TextRead)

class TstTeacherFiles : public QObject
{
    Q_OBJECT

private slots:
    void utf8Lines_data();
    void utf8Lines();
    void allowListChanged_data();
    void allowListChanged();
    void topicDeclared_data();
    void topicDeclared();
};

void TstTeacherFiles::utf8Lines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextRead>("status");
    QTest::addColumn<QStringList>("lines");

    // CR LF counts as one line end: cut at both characters, this text would give five lines, not
    // four.
    QTest::newRow("every line end") << "a\r\nb\rc\nd"_qba << TextRead::Read
                                    << QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs};
    QTest::newRow("a last line end leaves an empty line")
        << "a\n"_qba << TextRead::Read << QStringList{u"a"_qs, u""_qs};
    QTest::newRow("the byte-order mark in front is skipped")
        << "\xEF\xBB\xBF\xD0\xB0"_qba << TextRead::Read << QStringList{u"а"_qs};
    // E0 opens a three-byte UTF-8 sequence that LF cannot continue. The lines still come back
    // beside NotUtf8, with U+FFFD for the bad byte and the LF still ending its line.
    QTest::newRow("Windows-1251") << "\xE0\n"_qba << TextRead::NotUtf8 << QStringList{u"\uFFFD"_qs, u""_qs};
    // The decoder kept such a tail back for more bytes and called the rest good.
    QTest::newRow("a letter cut short at the end")
        << "\xD0\xB0\xD0"_qba << TextRead::NotUtf8 << QStringList{u"а\uFFFD"_qs};
}

void TstTeacherFiles::utf8Lines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TextRead, status);
    QFETCH(QStringList, lines);

    WorkDir dir;
    CHECKED(WorkDir::write(u"rules.txt"_qs, bytes));
    const TextLines read = readUtf8Lines(u"rules.txt"_qs);
    QCOMPARE(read.status, status);
    QCOMPARE(read.lines, lines);
}

void TstTeacherFiles::allowListChanged_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("takenBack"); // empty: "новое  # учитель" added
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("added to an empty list") << QByteArray() << QString() << u"новое  # учитель\n"_qs.toUtf8();
    QTest::newRow("added after an open last line")
        << "# слова"_qba << QString() << u"# слова\nновое  # учитель\n"_qs.toUtf8();
    // The CR already closes the line, so no LF goes in before the entry.
    QTest::newRow("added after a line ended by CR alone")
        << "# слова\r"_qba << QString() << u"# слова\rновое  # учитель\n"_qs.toUtf8();
    QTest::newRow("taken back with every line of it") << "a # x\r\nb # y\r\na # z"_qba << u"a"_qs << "b # y\r\n"_qba;
    // A line ended by CR alone once went with the entry before it.
    QTest::newRow("taken back from lines ended by CR alone") << "a # x\rb # y\r"_qba << u"a"_qs << "b # y\r"_qba;
    // The literal is split because a hex escape takes every hex digit after it, and the a would
    // join the BF.
    QTest::newRow("taken back after the byte-order mark") << "\xEF\xBB\xBF"
                                                             "a # x\nb # y\n"_qba
                                                          << u"a"_qs << "b # y\n"_qba;
}

void TstTeacherFiles::allowListChanged()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, takenBack);
    QFETCH(QByteArray, after);

    WorkDir dir;
    const QString list = QString::fromUtf16(AllowListFileName);
    // The row with empty bytes makes no file, so adding has to create the list itself.
    if (!before.isEmpty()) {
        CHECKED(WorkDir::write(list, before));
    }
    const AllowListChange change = takenBack.isEmpty() ? addAllowEntry(dir.path(), u"новое"_qs, u"учитель"_qs)
                                                       : takeBackAllowEntry(dir.path(), takenBack);
    QCOMPARE(change, AllowListChange::Done);
    QCOMPARE(WorkDir::read(list), after);
}

void TstTeacherFiles::topicDeclared_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("after an open last line") << "rule a\n  groups 1"_qba
                                             << "rule a\n  groups 1\ntopic 0003 a\n"_qba;
    // 0002 goes with its trailing comment, the blank line stays, and 0003 is put at the end.
    QTest::newRow("a topic an import cut short goes") << "topic 0001 a\ntopic 0002 a  # left\n\n"_qba
                                                      << "topic 0001 a\n\ntopic 0003 a\n"_qba;
    // cutShort is true for 0002 here as well, yet the line stays because its leading blanks keep
    // it from being a declaration.
    QTest::newRow("an indented line declares nothing") << "  topic 0002 a\n"_qba
                                                       << "  topic 0002 a\ntopic 0003 a\n"_qba;
}

void TstTeacherFiles::topicDeclared()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    auto cutShort = [](const QString &code) { return code == u"0002"; };
    QCOMPARE(withTopicDeclared(before, u"0003"_qs, u"a"_qs, cutShort), after);
}

QTEST_GUILESS_MAIN(TstTeacherFiles)
#include "tst_teacherfiles.moc"
