// SPDX-License-Identifier: GPL-3.0-or-later
// The disk refuses a write part-way: the files the learner had are still
// there byte for byte, nothing half-written is left, and the caller hears of it.
#include "storage/filestatus.h"
#include "storage/pupils.h"
#include "storage/scorefile.h"
#include "storage/textfile.h"
#include "storage/undoabledelete.h"
#include "storage/userlist.h"
#include "support/filesizelimit.h"
#include "support/scorerecords.h"
#include "support/workdir.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace storage;

// FileSizeLimit stands in for the full disk by capping the bytes this process may write to one
// file. Each test sets it in an inner block and looks at the folder after that block, when the
// limit is lifted.
class TstFullDisk : public QObject
{
    Q_OBJECT

private slots:
    void rewrite_data();
    void rewrite();
    void appendUserCutBack();
    void newScoreFileLeavesNothing();
    void undoableDelete_data();
    void undoableDelete();
};

void TstFullDisk::rewrite_data()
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
        // -1 is no limit in itself: rewrite() replaces it with one byte less than the new
        // contents, whose size is known only there.
        QTest::addRow("%s: all but the last byte", tag.constData()) << file << qint64(-1) << false;
        QTest::addRow("%s: room enough", tag.constData()) << file << qint64(1 << 20) << true;
    }
}

void TstFullDisk::rewrite()
{
    QFETCH(QString, file);
    QFETCH(qint64, limit);
    QFETCH(bool, saved);

    WorkDir dir;
    const bool scores = file != u"users.dat";
    const QByteArray old = scores ? cp1251(u" 3  40\r\n-2  0\r\n"_qs) : cp1251(u"Маша\r\nПетя\r\n"_qs);
    CHECKED(WorkDir::write(file, old));
    // Compared again after the write, so that a temporary file left beside the old one shows up.
    const QStringList before = WorkDir::files();

    const QList<ScoreRecord> records = manyScoreRecords(120);
    QStringList names;
    for (int k = 0; k < 120; ++k)
        names.append(u"Ученик %1"_qs.arg(k));
    RecordWriter expected;
    for (const ScoreRecord &r : records)
        expected.PrintRecord({qint64(r.score), qint64(r.time)});
    // A letter is one byte in Windows-1251, so characters count as bytes. The 120 names have 1090,
    // the 119 line ends between them 238 and the last one 2: 1330 in all, which gives a limit of
    // 1329.
    if (limit < 0)
        limit = (scores ? expected.bytes().size() : names.join(u"\r\n"_qs).size() + 2) - 1;

    FileStatus status;
    {
        CHECKED(FileSizeLimit fsize(limit));
        QVERIFY(fsize.active());
        status = scores ? writeScoreFile(file, records) : writeUserList(names);
    }
    QCOMPARE(status, saved ? FileStatus::Ok : FileStatus::WriteFailed);
    QCOMPARE(WorkDir::files(), before);
    if (saved) {
        QVERIFY(WorkDir::read(file) != old);
        if (scores)
            QCOMPARE(readScoreFile(file, 120).records, records);
        else
            QCOMPARE(readUserList().names, names);
    } else {
        // The old bytes must be whole even when only the last new byte was refused, so the old
        // file may not be touched before the new one is complete.
        QCOMPARE(WorkDir::read(file), old);
    }
}

void TstFullDisk::appendUserCutBack()
{
    WorkDir dir;
    // Two names of four letters with their line ends make 12 bytes, so the limit below is 15. The
    // line for Константин needs 12 more, of which 3 fit, and those may not stay behind.
    const QByteArray old = cp1251(u"Маша\r\nПетя\r\n"_qs);
    CHECKED(WorkDir::write(u"users.dat"_qs, old));
    FileStatus status;
    {
        // Room for part of the new line only.
        CHECKED(FileSizeLimit fsize(old.size() + 3));
        QVERIFY(fsize.active());
        status = appendUser(u"Константин"_qs);
    }
    QCOMPARE(status, FileStatus::WriteFailed);
    QCOMPARE(WorkDir::read(u"users.dat"_qs), old);
    QCOMPARE(readUserList().names, (QStringList{u"Маша"_qs, u"Петя"_qs}));
}

void TstFullDisk::newScoreFileLeavesNothing()
{
    WorkDir dir;
    FileStatus status;
    {
        // A record such as " 3  40" takes 8 bytes with its line end, so 20 records cannot fit in
        // 10. With no old file to keep, the folder has to end up empty.
        CHECKED(FileSizeLimit fsize(10));
        QVERIFY(fsize.active());
        status = writeScoreFile(u"Новый.dat"_qs, manyScoreRecords(20));
    }
    QCOMPARE(status, FileStatus::WriteFailed);
    QVERIFY(WorkDir::files().isEmpty());
}

void TstFullDisk::undoableDelete_data()
{
    QTest::addColumn<QString>("present"); // "file", "folder" or "none"
    QTest::addColumn<bool>("commit");
    QTest::addColumn<FileStatus>("status");
    QTest::newRow("file, taken back") << u"file"_qs << false << FileStatus::Ok;
    QTest::newRow("file, committed") << u"file"_qs << true << FileStatus::Ok;
    QTest::newRow("no file") << u"none"_qs << true << FileStatus::Ok;
    QTest::newRow("a folder of that name") << u"folder"_qs << true << FileStatus::WriteFailed;
}

// The constructor of UndoableDelete moves the file away at once, and its end puts the file back
// unless commit() was called. The inner block brings about that end before the folder is listed.
void TstFullDisk::undoableDelete()
{
    QFETCH(QString, present);
    QFETCH(bool, commit);
    QFETCH(FileStatus, status);

    WorkDir dir;
    const QString name = u"Маша.dat"_qs;
    const QByteArray old = cp1251(u" 3  40\r\n"_qs);
    if (present == u"file") {
        CHECKED(WorkDir::write(name, old));
    } else if (present == u"folder") {
        QVERIFY(QDir::current().mkdir(name));
    }
    {
        UndoableDelete deletion(name);
        QCOMPARE(deletion.status(), status);
        if (status == FileStatus::Ok)
            QVERIFY(!QFileInfo::exists(name));
        // Renaming needs no room, so taking it back works on a full disk too.
        CHECKED(FileSizeLimit fsize(0));
        // commit() runs while not one byte may be written, so the file can reach the deleted
        // pupils only by being renamed, not copied. It is also called after a failed start, and
        // must then leave the folder of that name alone.
        if (commit)
            deletion.commit();
    }
    // Hidden entries count because the aside name begins with a dot: a file forgotten there would
    // not show in a plain listing.
    const QStringList left = QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (present == u"folder") {
        QCOMPARE(left, QStringList{name});
    } else if (present == u"file" && !commit) {
        QCOMPARE(left, QStringList{name});
        QCOMPARE(WorkDir::read(name), old);
    } else if (present == u"file") {
        // Kept with the deleted pupils, byte for byte.
        QCOMPARE(left, QStringList{u"deleted-pupils"_qs});
        const QList<storage::DeletedPupil> deleted = storage::deletedPupils(u"."_qs);
        QCOMPARE(deleted.size(), 1);
        QCOMPARE(deleted.first().name, u"Маша"_qs);
        QCOMPARE(WorkDir::read(u"deleted-pupils/"_qs + deleted.first().fileName), old);
    } else {
        // With no file to keep, not even the folder for deleted pupils may be made.
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u", "_qs)));
    }
}

QTEST_GUILESS_MAIN(TstFullDisk)
#include "tst_fulldisk.moc"
