// The disk refuses a write part-way: the files the learner had are still
// there byte for byte, nothing half-written is left, and the caller hears of it.
#include "filesizelimit.h"

#include "storage/datafiles.h"
#include "support/workdir.h"

#include <QDir>
#include <QTest>

using namespace storage;

namespace
{
QStringList entries()
{
    return QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QList<ScoreRecord> manyRecords(int count)
{
    QList<ScoreRecord> records;
    for (int k = 0; k < count; ++k)
        records.append({qint16(k - 50), qint32(1000 + k)});
    return records;
}
} // namespace

class TstWriteFailures : public QObject
{
    Q_OBJECT

private slots:
    void rewrite_data();
    void rewrite();
    void appendUserCutBack();
    void newScoreFileLeavesNothing();
};

void TstWriteFailures::rewrite_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("limit"); // bytes this process may write to one file
    QTest::addColumn<bool>("saved");

    // The new contents are about 1.2 KB (score file) and 1.1 KB (user list).
    for (const QString &file : {u"Маша.dat"_qs, u"users.dat"_qs}) {
        const QByteArray tag = file.toUtf8();
        QTest::addRow("%s: nothing may be written", tag.constData()) << file << qint64(0) << false;
        QTest::addRow("%s: one byte", tag.constData()) << file << qint64(1) << false;
        QTest::addRow("%s: part-way", tag.constData()) << file << qint64(500) << false;
        QTest::addRow("%s: all but the last byte", tag.constData()) << file << qint64(-1) << false;
        QTest::addRow("%s: room enough", tag.constData()) << file << qint64(1 << 20) << true;
    }
}

void TstWriteFailures::rewrite()
{
    QFETCH(QString, file);
    QFETCH(qint64, limit);
    QFETCH(bool, saved);

    WorkDir dir;
    const bool scores = file != u"users.dat";
    const QByteArray old = scores ? cp1251(u" 3  40\r\n-2  0\r\n"_qs) : cp1251(u"Маша\r\nПетя\r\n"_qs);
    WorkDir::write(file, old);
    const QStringList before = entries();

    const QList<ScoreRecord> records = manyRecords(120);
    QStringList names;
    for (int k = 0; k < 120; ++k)
        names.append(u"Ученик %1"_qs.arg(k));
    RecordWriter expected;
    for (const ScoreRecord &r : records)
        expected.PrintRecord({qint64(r.score), qint64(r.time)});
    if (limit < 0)
        limit = (scores ? expected.bytes().size() : names.join(u"\r\n"_qs).size() + 2) - 1;

    FileStatus status;
    {
        FileSizeLimit fsize(limit);
        QVERIFY(fsize.active());
        status = scores ? writeScoreFile(file, records) : writeUserList(names);
    }
    QCOMPARE(status, saved ? FileStatus::Ok : FileStatus::WriteFailed);
    QCOMPARE(entries(), before);
    if (saved) {
        QVERIFY(WorkDir::read(file) != old);
        if (scores)
            QCOMPARE(readScoreFile(file, 120).records, records);
        else
            QCOMPARE(readUserList().names, names);
    } else {
        QCOMPARE(WorkDir::read(file), old);
    }
}

void TstWriteFailures::appendUserCutBack()
{
    WorkDir dir;
    const QByteArray old = cp1251(u"Маша\r\nПетя\r\n"_qs);
    WorkDir::write(u"users.dat"_qs, old);
    FileStatus status;
    {
        // Room for part of the new line only.
        FileSizeLimit fsize(old.size() + 3);
        QVERIFY(fsize.active());
        status = appendUser(u"Константин"_qs);
    }
    QCOMPARE(status, FileStatus::WriteFailed);
    QCOMPARE(WorkDir::read(u"users.dat"_qs), old);
    QCOMPARE(readUserList().names, (QStringList{u"Маша"_qs, u"Петя"_qs}));
}

void TstWriteFailures::newScoreFileLeavesNothing()
{
    WorkDir dir;
    FileStatus status;
    {
        FileSizeLimit fsize(10);
        QVERIFY(fsize.active());
        status = writeScoreFile(u"Новый.dat"_qs, manyRecords(20));
    }
    QCOMPARE(status, FileStatus::WriteFailed);
    QVERIFY(entries().isEmpty());
}

QTEST_GUILESS_MAIN(TstWriteFailures)
#include "tst_writefailures.moc"
