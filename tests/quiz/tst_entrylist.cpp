// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/entrylist.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

// Checks an EntryListModel against a plain QStringList that goes through the same appends and
// removals. One table supplies chunk sizes and positions; its test appends numbered texts, removes
// them one at a time and compares texts, row count and change signal. A second test asks for
// positions outside the list and expects empty answers.
class TstEntryList : public QObject
{
    Q_OBJECT

private slots:
    void keepsOrderAcrossBlocks_data();
    void keepsOrderAcrossBlocks();
    void outsideTheListIsEmpty();
};

namespace
{
QStringList numbered(int from, int count)
{
    QStringList texts;
    for (int i = from; i < from + count; ++i)
        texts.append(QString::number(i));
    return texts;
}

QStringList entries(const EntryListModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row).data().toString());
    return texts;
}
} // namespace

void TstEntryList::keepsOrderAcrossBlocks_data()
{
    // Appended in chunks, then taken out position by position.
    QTest::addColumn<QList<int>>("chunks");
    QTest::addColumn<QList<int>>("removals");
    QTest::newRow("one block") << QList<int>{10} << QList<int>{0, 4, 7};
    QTest::newRow("first of a block") << QList<int>{600} << QList<int>{256, 256, 0, 511};
    // Once 255 and 254 are gone, position 509 holds the text 511, so both shifts have to be
    // counted in.
    QTest::newRow("last of a block") << QList<int>{600} << QList<int>{255, 254, 509};
    QTest::newRow("a whole block emptied") << QList<int>{300} << QList<int>{299, 298, 297, 256, 256, 256};
    QTest::newRow("chunks fill the last block") << QList<int>{250, 10, 300, 1} << QList<int>{255, 260, 0, 557};
    QTest::newRow("everything") << QList<int>{3} << QList<int>{1, 0, 0};
    QTest::newRow("empty chunk") << QList<int>{0, 5} << QList<int>{4};
}

void TstEntryList::keepsOrderAcrossBlocks()
{
    QFETCH(QList<int>, chunks);
    QFETCH(QList<int>, removals);
    EntryListModel model;
    QStringList expected;
    for (int size : chunks) {
        // Numbering goes on from the current size, so no text occurs twice and an entry in the
        // wrong place shows up.
        const QStringList chunk = numbered(int(expected.size()), size);
        model.append(chunk);
        expected += chunk;
    }
    QCOMPARE(entries(model), expected);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    for (int row : removals) {
        QVERIFY(row < expected.size());
        QCOMPARE(model.entry(row), expected.at(row));
        model.removeAt(row);
        expected.removeAt(row);
        QCOMPARE(model.rowCount(), expected.size());
        // rowsRemoved carries parent, first and last; mid(1) drops the parent. Taking the signal
        // out of the spy lets the next pass read its own.
        QCOMPARE(removed.takeFirst().mid(1), QVariantList({row, row}));
    }
    QCOMPARE(entries(model), expected);
    // What comes after a removal still goes to the end.
    model.append({u"last"_qs});
    QCOMPARE(model.entry(model.rowCount() - 1), u"last"_qs);
}

void TstEntryList::outsideTheListIsEmpty()
{
    EntryListModel model;
    QCOMPARE(model.entry(0), QString());
    model.append({u"а"_qs, u"б"_qs});
    QCOMPARE(model.entry(-1), QString());
    QCOMPARE(model.entry(2), QString());
    // Position 2 is one past the end of two entries: nothing is removed and the count stays 2.
    model.removeAt(2);
    QCOMPARE(model.rowCount(), 2);
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.entry(0), QString());
}

QTEST_APPLESS_MAIN(TstEntryList)
#include "tst_entrylist.moc"
