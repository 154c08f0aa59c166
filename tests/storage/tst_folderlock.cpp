// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/folderlock.h"
#include "support/workdir.h"

#include <QFile>
#include <QTest>

#include <optional>

using namespace storage;
using namespace std::chrono_literals;

// Checks when a FolderLock on installed.lock can be had: at once if there is no lock file or a
// stale one, but not while another lock holds it. One test runs a table of files left behind; the
// other follows a single lock from being taken to being freed.
class TstFolderLock : public QObject
{
    Q_OBJECT

private slots:
    void takesFreeOrStaleLocks_data();
    void takesFreeOrStaleLocks();
    void heldLockIsFreedAtItsEnd();
};

// What the lock file is before the lock is asked for, and whether it is had
// at once.
void TstFolderLock::takesFreeOrStaleLocks_data()
{
    QTest::addColumn<QByteArray>("leftBehind");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("had");

    // An age of -1 means that no file is written.
    QTest::newRow("no lock file") << QByteArray() << -1 << true;
    // What an older start kept open for flock(): an empty file it never removed.
    QTest::newRow("empty, left long ago") << QByteArray() << 3600 << true;
    // Only the age differs from the row above, so an empty file must be old to count as abandoned.
    QTest::newRow("empty, made just now") << QByteArray() << 0 << false;
    // Just as fresh, yet the lock is had: here the content decides, not the age.
    QTest::newRow("its program gone") << QByteArray("999999999\nbukvoplet\n") << 0 << true;
}

void TstFolderLock::takesFreeOrStaleLocks()
{
    QFETCH(QByteArray, leftBehind);
    QFETCH(int, ageSeconds);
    QFETCH(bool, had);
    WorkDir dir;
    if (ageSeconds >= 0) {
        WorkDir::write(u"installed.lock"_qs, leftBehind);
        QFile file(u"installed.lock"_qs);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    }
    const FolderLock lock(u"installed.lock"_qs, 0ms);
    QCOMPARE(lock.isLocked(), had);
}

void TstFolderLock::heldLockIsFreedAtItsEnd()
{
    WorkDir dir;
    // Held in an optional so that reset() can end it in the middle of the test.
    std::optional<FolderLock> first(std::in_place, u"installed.lock"_qs);
    QVERIFY(first->isLocked());
    QVERIFY(!FolderLock(u"installed.lock"_qs, 100ms).isLocked());
    first.reset();
    QVERIFY(!QFile::exists(u"installed.lock"_qs));
    QVERIFY(FolderLock(u"installed.lock"_qs, 0ms).isLocked());
}

QTEST_GUILESS_MAIN(TstFolderLock)
#include "tst_folderlock.moc"
