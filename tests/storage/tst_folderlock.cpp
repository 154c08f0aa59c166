// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/folderlock.h"
#include "support/workdir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTest>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace storage;
using namespace std::chrono_literals;

namespace
{
const QString Lock = QString::fromUtf16(FolderLockFileName);

// The lock file's bytes, read without following a link.
QByteArray lockBytes()
{
    return QFileInfo(Lock).isSymLink() ? QByteArray() : WorkDir::read(Lock);
}
} // namespace

class TstFolderLock : public QObject
{
    Q_OBJECT

private slots:
    void takesOnlyFreeOrStaleLocks_data();
    void takesOnlyFreeOrStaleLocks();
    void refusesWhatIsNoLockFile_data();
    void refusesWhatIsNoLockFile();
    void liveHolderIsNeverOverrun();
    void lockTakenOverIsNoLongerHeld_data();
    void lockTakenOverIsNoLongerHeld();
    void heldLockIsFreedAtItsEnd();
    void pupilsHaveLocksOfTheirOwn();
};

// What stands at the lock's name before the lock is asked for, and whether it
// is had at once or only once it stayed unchanged for the stale time.
void TstFolderLock::takesOnlyFreeOrStaleLocks_data()
{
    QTest::addColumn<QByteArray>("leftBehind");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("atOnce");

    QTest::newRow("no lock file") << QByteArray() << -1 << true;
    // Machines imaged from one disk share host name and machine id, and their
    // process numbers repeat: nothing in a lock file tells a dead holder.
    QTest::newRow("a process of this machine's name gone")
        << (QByteArray("999999999\nbukvoplet\n") + QFile::encodeName(QSysInfo::machineHostName()) + '\n') << 0 << false;
    QTest::newRow("another lock's token") << QByteArray("0123456789abcdef0123456789abcdef\n") << 0 << false;
    QTest::newRow("empty, cut off as it was made") << QByteArray() << 0 << false;
    // Its time is the file server's, which this machine's clock may be far from.
    QTest::newRow("empty, of an hour ago by its own time") << QByteArray() << 3600 << false;
}

void TstFolderLock::takesOnlyFreeOrStaleLocks()
{
    QFETCH(QByteArray, leftBehind);
    QFETCH(int, ageSeconds);
    QFETCH(bool, atOnce);
    WorkDir dir;
    if (ageSeconds >= 0) {
        CHECKED(WorkDir::write(Lock, leftBehind));
        QFile file(Lock);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    }
    QCOMPARE(FolderLock(Lock, 0ms, 300ms).isLocked(), atOnce);
    if (atOnce)
        return;
    QElapsedTimer waited;
    waited.start();
    const FolderLock lock(Lock, 2s, 300ms);
    QVERIFY(lock.isLocked());
    QVERIFY2(waited.elapsed() >= 300, qPrintable(QString::number(waited.elapsed())));
    QVERIFY(lock.stillHeld());
}

// Anything but a plain file at the lock's name was put there by hand: it is
// never opened, followed, removed or waited for.
void TstFolderLock::refusesWhatIsNoLockFile_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("a pipe") << u"fifo"_qs;
    QTest::newRow("a link to nothing") << u"dangling"_qs;
    QTest::newRow("a link to an endless device") << u"/dev/zero"_qs;
    QTest::newRow("a link to another file") << u"private"_qs;
    QTest::newRow("a folder") << u"folder"_qs;
}

void TstFolderLock::refusesWhatIsNoLockFile()
{
    QFETCH(QString, what);
    WorkDir dir;
    CHECKED(WorkDir::write(u"private"_qs, "secret\n"));
    QVERIFY(QFile::setPermissions(u"private"_qs, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    if (what == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(Lock).constData(), 0664), 0);
    else if (what == u"folder")
        QVERIFY(QDir().mkdir(Lock));
    else
        QVERIFY(QFile::link(what == u"dangling" ? u"nowhere"_qs : what, Lock));
    struct stat before = {};
    QCOMPARE(::lstat(QFile::encodeName(Lock).constData(), &before), 0);

    QElapsedTimer waited;
    waited.start();
    const FolderLock lock(Lock, 2s, 300ms);
    QCOMPARE(lock.outcome(), FolderLock::Outcome::NotALock);
    QVERIFY(!lock.stillHeld());
    QVERIFY2(waited.elapsed() < 1000, qPrintable(QString::number(waited.elapsed())));
    struct stat after = {};
    QCOMPARE(::lstat(QFile::encodeName(Lock).constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(WorkDir::read(u"private"_qs), QByteArray("secret\n"));
    struct stat secret = {};
    QCOMPARE(::stat("private", &secret), 0);
    QCOMPARE(secret.st_mode & 07777, mode_t(0600));
}

// A holder slowed in the middle of its change, for much longer than the stale
// time, keeps its lock: it rewrites the file while it works.
void TstFolderLock::liveHolderIsNeverOverrun()
{
    WorkDir dir;
    const FolderLock holder(Lock, 0ms, 200ms);
    QVERIFY(holder.isLocked());
    const QByteArray first = lockBytes();
    QCOMPARE(FolderLock(Lock, 1500ms, 200ms).outcome(), FolderLock::Outcome::Busy);
    QVERIFY(holder.stillHeld());
    QCOMPARE(lockBytes().left(32), first.left(32));
}

// Another machine took the lock over while this one was stopped: the lock is
// no longer held, and letting it go leaves the other machine's file alone.
void TstFolderLock::lockTakenOverIsNoLongerHeld_data()
{
    QTest::addColumn<QString>("now");
    QTest::newRow("another machine's lock") << u"other"_qs;
    QTest::newRow("no lock at all") << u"none"_qs;
    QTest::newRow("a link put in its place") << u"link"_qs;
}

void TstFolderLock::lockTakenOverIsNoLongerHeld()
{
    QFETCH(QString, now);
    WorkDir dir;
    std::optional<FolderLock> holder(std::in_place, Lock, 0ms, 200ms);
    QVERIFY(holder->isLocked());
    QVERIFY(holder->stillHeld());
    QVERIFY(QFile::remove(Lock));
    const QByteArray other("fedcba9876543210fedcba9876543210\n");
    if (now == u"other") {
        CHECKED(WorkDir::write(Lock, other));
    } else if (now == u"link") {
        QVERIFY(QFile::link(u"/dev/zero"_qs, Lock));
    }
    QVERIFY(!holder->stillHeld());
    holder.reset();
    QCOMPARE(QFileInfo::exists(Lock) || QFileInfo(Lock).isSymLink(), now != u"none");
    if (now == u"other")
        QCOMPARE(WorkDir::read(Lock), other);
}

void TstFolderLock::heldLockIsFreedAtItsEnd()
{
    WorkDir dir;
    std::optional<FolderLock> first(std::in_place, Lock);
    QVERIFY(first->isLocked());
    // One change at a time, in this process too.
    QCOMPARE(FolderLock(Lock, 100ms).outcome(), FolderLock::Outcome::Busy);
    first.reset();
    QVERIFY(!QFile::exists(Lock));
    QVERIFY(FolderLock(Lock, 0ms).isLocked());
    // Nothing is left of the lock but its name, free again.
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// Saves of different pupils never wait for each other; one pupil's name in
// other letters is the same file where the file system ignores case.
void TstFolderLock::pupilsHaveLocksOfTheirOwn()
{
    WorkDir dir;
    const FolderLock folder(FolderLock::fileIn({}), 0ms);
    const FolderLock anya(FolderLock::ofScoreFile(u"Аня.dat"_qs), 0ms);
    QVERIFY(folder.isLocked());
    QVERIFY(anya.isLocked());
    QVERIFY(FolderLock(FolderLock::ofScoreFile(u"Борис.dat"_qs), 0ms).isLocked());
    QVERIFY(!FolderLock(FolderLock::ofScoreFile(u"АНЯ.dat"_qs), 0ms).isLocked());
    QVERIFY(FolderLock::ofScoreFile(QString(251, u'я') + u".dat"_qs).toUtf8().size() <= 255);
}

QTEST_GUILESS_MAIN(TstFolderLock)
#include "tst_folderlock.moc"
