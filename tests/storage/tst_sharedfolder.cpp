// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/classfolder.h"
#include "storage/folderlock.h"
#include "storage/folderupdate.h"
#include "storage/safefile.h"
#include "storage/sharedchanges.h"
#include "storage/textfile.h"
#include "storage/topicfiles.h"
#include "support/othermachine.h"
#include "support/workdir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using storage::AddUserOutcome;
using storage::RemoveUserOutcome;
using storage::SaveScoreOutcome;

namespace
{
// Exercises the storage code that lets several machines work in one folder: taking the lock file,
// changing the user list under it, keeping permissions usable by a group, and finding and checking
// the folder itself. Each test runs inside a fresh WorkDir made current by init(), so bare names
// such as LockFile land there. Another machine is played by a lock file written by hand, by a
// QLockFile held alongside, or by a change made between reading a list and using it. Lock times,
// umask and file-access identity belong to the whole process, so a test that alters them sets them
// back.
const QString LockFile = QString::fromUtf16(storage::FolderLockFileName);

// A lock file as QLockFile writes it: process, program, machine.
void leaveLock(qint64 pid, const QString &host)
{
    CHECKED(WorkDir::write(LockFile, QByteArray::number(pid) + "\nbukvoplet\n" + host.toUtf8() + '\n'));
}

// A process id no process has: one that just ended.
qint64 endedProcess()
{
    // The child leaves by _exit, which runs no exit handlers and flushes no buffers copied from
    // the test process.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    // Until it is waited for, an ended child stays a zombie whose id still answers as a live
    // process, and the lock would look held.
    waitpid(child, &status, 0);
    return child;
}

struct stat statusOf(const QString &fileName)
{
    // Zeroed first, so a file that cannot be examined reports mode 0, which matches none of the
    // expected modes.
    struct stat info = {};
    stat(QFile::encodeName(fileName).constData(), &info);
    return info;
}

QStringList lines(const QString &fileName)
{
    QString text = storage::decode(WorkDir::read(fileName));
    // Drops the final CR LF, which would otherwise give an empty last entry: "Аня\r\nБорис\r\n"
    // becomes two names, not three. The file must therefore end in CR LF; a missing or empty one
    // gives an empty list.
    text.chop(2);
    return text.isEmpty() ? QStringList() : text.split(u"\r\n"_s);
}
} // namespace

class TstSharedFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lock_data();
    void lock();
    void heldLockIsLetGoOfAtTheEnd();
    void changesKeepWhatAnotherMachineWrote_data();
    void changesKeepWhatAnotherMachineWrote();
    void busyFolderIsNotChanged();
    void lockTakenOverWritesNothing();
    void sharedPermissions_data();
    void sharedPermissions();
    void cutShortDeletionIsPutBackUnderTheLock_data();
    void cutShortDeletionIsPutBackUnderTheLock();
    void classFolderProblems_data();
    void classFolderProblems();
    void updateWritesOnlyWhatChanged();
    void lockTakenOverMidChange();

private:
    // Made anew for every data row, not just for every test function, so no row sees files left by
    // the one before.
    std::unique_ptr<WorkDir> m_dir;
};

void TstSharedFolder::init()
{
    m_dir = std::make_unique<WorkDir>();
}

void TstSharedFolder::cleanup()
{
    m_dir.reset();
}

void TstSharedFolder::lock_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("afterStaleTime");

    QTest::newRow("free") << QString() << true << false;
    // Its holder keeps it fresh: however long, a live lock is not taken from it.
    QTest::newRow("held by a running program") << u"running"_s << false << false;
    // Machines imaged from one disk share the name and reuse process numbers:
    // only the time the lock stays unchanged tells that its holder is gone.
    QTest::newRow("left by a program of this machine that ended") << u"ended"_s << true << true;
    // Nothing can tell whether that machine still runs: only the time the lock stays unchanged.
    QTest::newRow("left by another machine") << u"other machine"_s << true << true;
    QTest::newRow("cut off as it was written") << u"empty"_s << true << true;
}

void TstSharedFolder::lock()
{
    QFETCH(QString, left);
    QFETCH(bool, locked);
    QFETCH(bool, afterStaleTime);
    std::optional<storage::FolderLock> holder;
    if (left == u"running") {
        holder.emplace(LockFile, 0ms, 400ms);
        QVERIFY(holder->isLocked());
    } else if (left == u"ended") {
        CHECKED(leaveLock(endedProcess(), QSysInfo::machineHostName()));
    } else if (left == u"other machine") {
        // Its own process id, so that only the machine's name tells it from this one's.
        CHECKED(leaveLock(QCoreApplication::applicationPid(), u"class-pc-07"_s));
    } else if (left == u"empty") {
        CHECKED(WorkDir::write(LockFile, {}));
    }

    QElapsedTimer waited;
    waited.start();
    const storage::FolderLock lock(LockFile, 1500ms, 400ms);
    QCOMPARE(lock.isLocked(), locked);
    QCOMPARE(lock.outcome(), locked ? storage::FolderLock::Outcome::Locked : storage::FolderLock::Outcome::Busy);
    if (afterStaleTime)
        QVERIFY2(waited.elapsed() >= 400, qPrintable(QString::number(waited.elapsed())));
    else if (locked)
        QVERIFY2(waited.elapsed() < 400, qPrintable(QString::number(waited.elapsed())));
    else
        QVERIFY(waited.elapsed() >= 1500);
}

void TstSharedFolder::heldLockIsLetGoOfAtTheEnd()
{
    {
        const storage::FolderLock lock(LockFile);
        QVERIFY(lock.isLocked());
        QVERIFY(WorkDir::exists(LockFile));
        // One change at a time, in this process too.
        QCOMPARE(storage::FolderLock(LockFile, 100ms, 5s).outcome(), storage::FolderLock::Outcome::Busy);
    }
    // The lock's destructor removes the file at the end of the block; one left behind would hold
    // up the next change.
    QVERIFY(!WorkDir::exists(LockFile));
}

void TstSharedFolder::changesKeepWhatAnotherMachineWrote_data()
{
    // Each change is made from a list read before another machine changed users.dat.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("scoreFiles");

    // users.dat before: Аня, Борис; the other machine then added Вера.
    QTest::newRow("add") << u"add"_s << u"Гена"_s << int(AddUserOutcome::Done)
                         << QStringList{u"Аня"_s, u"Борис"_s, u"Вера"_s, u"Гена"_s}
                         << QStringList{u"Аня.dat"_s, u"Борис.dat"_s, u"Вера.dat"_s, u"Гена.dat"_s};
    QTest::newRow("delete") << u"delete"_s << u"Борис"_s << int(RemoveUserOutcome::Done)
                            << QStringList{u"Аня"_s, u"Вера"_s} << QStringList{u"Аня.dat"_s, u"Вера.dat"_s};
    QTest::newRow("add the name just added, in other letters")
        << u"add"_s << u"ВЕРА"_s << int(AddUserOutcome::NameTaken) << QStringList{u"Аня"_s, u"Борис"_s, u"Вера"_s}
        << QStringList{u"Аня.dat"_s, u"Борис.dat"_s, u"Вера.dat"_s};
    QTest::newRow("delete a name already deleted")
        << u"delete"_s << u"Дима"_s << int(RemoveUserOutcome::Done) << QStringList{u"Аня"_s, u"Борис"_s, u"Вера"_s}
        << QStringList{u"Аня.dat"_s, u"Борис.dat"_s, u"Вера.dat"_s};
}

void TstSharedFolder::changesKeepWhatAnotherMachineWrote()
{
    QFETCH(QString, change);
    QFETCH(QString, name);
    QFETCH(int, outcome);
    QFETCH(QStringList, after);
    QFETCH(QStringList, scoreFiles);
    CHECKED(WorkDir::writeText(u"test.dat"_s, u"0001 Тема\r\n0002 Тема\r\n"_s));
    const QStringList seen{u"Аня"_s, u"Борис"_s, u"Дима"_s};
    CHECKED(WorkDir::writeText(u"users.dat"_s, u"Аня\r\nБорис\r\n"_s));
    for (const QString &user : {u"Аня"_s, u"Борис"_s}) {
        CHECKED(WorkDir::writeText(storage::scoreFileName(user), u" 3  40\r\n 0  0\r\n"_s));
    }
    QCOMPARE(storage::addUser(u"Вера"_s).outcome, AddUserOutcome::Done);

    const auto [result, names] = [&] {
        if (change == u"add") {
            const storage::UserAddition added = storage::addUser(name);
            return std::pair(int(added.outcome), added.names);
        }
        const storage::UserRemoval removed = storage::removeUser(name, seen, int(seen.indexOf(name)));
        return std::pair(int(removed.outcome), removed.names);
    }();
    QCOMPARE(result, outcome);
    QCOMPARE(lines(u"users.dat"_s), after);
    QVERIFY(names);
    QCOMPARE(*names, after);
    QStringList files = QDir().entryList(QStringList(u"*.dat"_s), QDir::Files);
    QStringList expected = scoreFiles + QStringList(u"test.dat"_s) + QStringList(u"users.dat"_s);
    files.sort();
    expected.sort();
    QCOMPARE(files, expected);
    QVERIFY(!WorkDir::exists(LockFile));
}

void TstSharedFolder::busyFolderIsNotChanged()
{
    CHECKED(WorkDir::writeText(u"test.dat"_s, u"0001 Тема\r\n"_s));
    CHECKED(WorkDir::writeText(u"users.dat"_s, u"Аня\r\nВера\r\n"_s));
    CHECKED(WorkDir::writeText(u"Аня.dat"_s, u" 3  40\r\n"_s));
    CHECKED(WorkDir::writeText(u"Вера.dat"_s, u" 3  40\r\n"_s));
    const storage::FolderLock other(LockFile);
    QVERIFY(other.isLocked());
    // The pupil's own lock, which a save takes, and a deletion too.
    const storage::FolderLock pupil(storage::FolderLock::ofScoreFile(u"Аня.dat"_s));
    QVERIFY(pupil.isLocked());
    // Each change waits its whole time and then touches nothing the lock guards.
    storage::setLockTimes(300ms, 5s);
    QElapsedTimer waited;
    waited.start();
    QCOMPARE(storage::addUser(u"Борис"_s).outcome, AddUserOutcome::Busy);
    QVERIFY(waited.elapsed() >= 300);
    QCOMPARE(storage::removeUser(u"Аня"_s).outcome, RemoveUserOutcome::Busy);
    const auto better = [](QList<storage::ScoreRecord> &records) { records[0] = storage::ScoreRecord{9, 9}; };
    QCOMPARE(storage::changeScoreRecord(u"Аня"_s, 0, better).outcome, SaveScoreOutcome::Busy);
    QCOMPARE(lines(u"users.dat"_s), (QStringList{u"Аня"_s, u"Вера"_s}));
    QCOMPARE(WorkDir::read(u"Аня.dat"_s), QByteArray(" 3  40\r\n"));
    QVERIFY(!WorkDir::exists(u"Борис.dat"_s));
    // Another pupil's save waits for neither.
    waited.start();
    QCOMPARE(storage::changeScoreRecord(u"Вера"_s, 0, better).outcome, SaveScoreOutcome::Done);
    QVERIFY2(waited.elapsed() < 300, qPrintable(QString::number(waited.elapsed())));
    QCOMPARE(WorkDir::read(u"Вера.dat"_s), QByteArray(" 9  9\r\n"));
    storage::setLockTimes(storage::LockWaitTime, storage::StaleLockTime);
}

// "Добавить" waits for the new pupil's own lock (a save of a window still open
// elsewhere); this machine stopped meanwhile so long that another took the
// folder's lock over: nothing is written, and it says so.
void TstSharedFolder::lockTakenOverWritesNothing()
{
    CHECKED(WorkDir::writeText(u"test.dat"_s, u"0001 Тема\r\n"_s));
    CHECKED(WorkDir::writeText(u"users.dat"_s, u"Аня\r\n"_s));
    {
        const OtherMachineSaving other({}, u"Гена.dat"_s, true);
        QVERIFY(other.holds());
        QCOMPARE(storage::addUser(u"Гена"_s).outcome, AddUserOutcome::LockTakenOver);
    }
    QCOMPARE(lines(u"users.dat"_s), QStringList(u"Аня"_s));
    QVERIFY(!WorkDir::exists(u"Гена.dat"_s));
    // The lock is the other machine's now, and stays.
    QCOMPARE(WorkDir::read(LockFile), QByteArray("fedcba9876543210fedcba9876543210\n"));
}

void TstSharedFolder::sharedPermissions_data()
{
    QTest::addColumn<uint>("folderMode");
    QTest::addColumn<bool>("replacing");
    QTest::addColumn<uint>("oldMode");
    QTest::addColumn<uint>("expectedMode");
    QTest::addColumn<bool>("folderGroup");

    // Written under umask 022, as a desktop session has it.
    QTest::newRow("replaced: group write kept") << 02775u << true << 0664u << 0664u << false;
    QTest::newRow("replaced: private kept private") << 0755u << true << 0600u << 0600u << false;
    // Planted by another account: a data file is never made executable or set-id.
    QTest::newRow("replaced: set-id and execution dropped") << 02775u << true << 06777u << 0666u << false;
    QTest::newRow("new in a setgid group folder") << 02775u << false << 0u << 0664u << true;
    QTest::newRow("new in a group folder without setgid") << 0775u << false << 0u << 0664u << true;
    QTest::newRow("new in a folder of one's own") << 0755u << false << 0u << 0644u << false;
}

void TstSharedFolder::sharedPermissions()
{
    QFETCH(uint, folderMode);
    QFETCH(bool, replacing);
    QFETCH(uint, oldMode);
    QFETCH(uint, expectedMode);
    QFETCH(bool, folderGroup);
    // Root may give a file any group; another writer only its own.
    const gid_t classGroup = getuid() == 0 ? 4242 : getegid();
    QVERIFY(QDir().mkdir(u"class"_s));
    const QByteArray folder = QFile::encodeName(u"class"_s);
    QCOMPARE(chown(folder.constData(), uid_t(-1), classGroup), 0);
    QCOMPARE(chmod(folder.constData(), folderMode), 0);
    const QString file = u"class/users.dat"_s;
    gid_t oldGroup = getegid();
    if (replacing) {
        CHECKED(WorkDir::writeText(file, u"Аня\r\n"_s));
        oldGroup = getuid() == 0 ? 4343 : getegid();
        QCOMPARE(chown(QFile::encodeName(file).constData(), uid_t(-1), oldGroup), 0);
        QCOMPARE(chmod(QFile::encodeName(file).constData(), oldMode), 0);
    }

    const mode_t umaskBefore = umask(022);
    const storage::FileStatus written = storage::writeWholeFile(file, "\xC0\xED\xFF\r\n\xC2\xE5\xF0\xE0\r\n");
    umask(umaskBefore);
    QCOMPARE(written, storage::FileStatus::Ok);
    const struct stat info = statusOf(file);
    QCOMPARE(uint(info.st_mode & 07777), expectedMode);
    QCOMPARE(info.st_gid, replacing ? oldGroup : folderGroup ? classGroup : info.st_gid);

    // An append that makes the file is a new file too.
    QVERIFY(QFile::remove(file));
    const mode_t umaskAgain = umask(022);
    QCOMPARE(storage::appendToFile(file, "\xC0\xED\xFF\r\n"), storage::FileStatus::Ok);
    umask(umaskAgain);
    if (!replacing) {
        QCOMPARE(uint(statusOf(file).st_mode & 07777), expectedMode);
        if (folderGroup)
            QCOMPARE(statusOf(file).st_gid, classGroup);
    }
}

void TstSharedFolder::cutShortDeletionIsPutBackUnderTheLock_data()
{
    QTest::addColumn<QString>("listed");
    QTest::addColumn<bool>("lockHeld");
    // Whether the score file gets its own name back; if not, it stays set aside.
    QTest::addColumn<bool>("putBack");
    QTest::newRow("listed still") << u"Аня\r\nБорис\r\n"_s << false << true;
    // Another machine is deleting Борис: users.dat no longer lists him, and his file goes.
    QTest::newRow("no longer listed") << u"Аня\r\n"_s << false << false;
    // That machine holds the lock still: the file is left for it, or for the next start.
    QTest::newRow("lock held") << u"Аня\r\nБорис\r\n"_s << true << false;
}

void TstSharedFolder::cutShortDeletionIsPutBackUnderTheLock()
{
    QFETCH(QString, listed);
    QFETCH(bool, lockHeld);
    QFETCH(bool, putBack);
    CHECKED(WorkDir::writeText(u"users.dat"_s, listed));
    const QString aside = u".deleting-"_s
        + QString::fromLatin1(QCryptographicHash::hash(u"Борис.dat"_s.toUtf8(), QCryptographicHash::Sha1).toHex());
    CHECKED(WorkDir::writeText(aside, u" 3  40\r\n"_s));
    std::optional<QLockFile> other;
    if (lockHeld) {
        other.emplace(LockFile);
        QVERIFY(other->tryLock(0));
    }
    storage::setLockTimes(200ms, 5s);
    storage::putBackCutShortDeletions();
    storage::setLockTimes(storage::LockWaitTime, storage::StaleLockTime);
    QCOMPARE(WorkDir::exists(u"Борис.dat"_s), putBack);
    QCOMPARE(WorkDir::exists(aside), !putBack);
}

void TstSharedFolder::classFolderProblems_data()
{
    QTest::addColumn<QString>("made");
    QTest::addColumn<uint>("mode");
    QTest::addColumn<int>("problem");
    QTest::newRow("usable") << u"folder"_s << 0775u << int(storage::FolderProblem::None);
    QTest::newRow("missing") << QString() << 0u << int(storage::FolderProblem::Missing);
    QTest::newRow("a file") << u"file"_s << 0664u << int(storage::FolderProblem::NotAFolder);
    // 0333 allows writing and entering but not listing.
    QTest::newRow("unreadable") << u"folder"_s << 0333u << int(storage::FolderProblem::Unreadable);
    QTest::newRow("read-only") << u"folder"_s << 0555u << int(storage::FolderProblem::NotWritable);
}

void TstSharedFolder::classFolderProblems()
{
    QFETCH(QString, made);
    QFETCH(uint, mode);
    QFETCH(int, problem);
    const QString path = QDir::current().filePath(u"class"_s);
    if (made == u"folder")
        QVERIFY(QDir().mkdir(path));
    else if (made == u"file") {
        CHECKED(WorkDir::write(u"class"_s, "x"));
    }
    if (!made.isEmpty())
        QCOMPARE(chmod(QFile::encodeName(path).constData(), mode), 0);
    // Root may read and write anything: the check runs as nobody then.
    const bool root = geteuid() == 0;
    if (root) {
        QCOMPARE(chmod(".", 0777), 0);
        if (!made.isEmpty())
            QCOMPARE(chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        setfsuid(65534);
        setfsgid(65534);
    }
    const storage::FolderProblem found = storage::checkClassFolder(path);
    if (root) {
        setfsuid(0);
        setfsgid(0);
    }
    QCOMPARE(int(found), problem);
}

// A start finds the shipped topics as it left them: it takes no lock (another
// machine's holds it meanwhile) and rewrites nothing. A new version of a word
// file waits for the lock, and replaces the file keeping its mode and group.
void TstSharedFolder::updateWritesOnlyWhatChanged()
{
    QVERIFY(QDir().mkdir(u"content"_s) && QDir().mkdir(u"class"_s));
    CHECKED(WorkDir::writeText(u"content/test.dat"_s, u"0001 Тема\r\n"_s));
    CHECKED(WorkDir::writeText(u"content/0001.dat"_s, u"ко..т,1,2\r\n"_s));
    const QString folder = QDir::current().filePath(u"class"_s);
    const QString content = QDir::current().filePath(u"content"_s);
    QVERIFY(storage::updateFolder(folder, content, QString()).done);
    const QString words = u"class/0001.dat"_s;
    const gid_t classGroup = getuid() == 0 ? 4242 : getegid();
    QCOMPARE(chown(QFile::encodeName(words).constData(), uid_t(-1), classGroup), 0);
    QCOMPARE(chmod(QFile::encodeName(words).constData(), 0664), 0);
    const QStringList records{u"class/installed.sha256"_s, u"class/installed.state"_s, u"class/test.dat"_s, words};
    QList<ino_t> before;
    for (const QString &file : records)
        before.append(statusOf(file).st_ino);

    storage::setLockTimes(300ms, 60s);
    {
        const storage::FolderLock other(storage::FolderLock::fileIn(folder));
        QVERIFY(other.isLocked());
        const storage::FolderUpdate again = storage::updateFolder(folder, content, QString());
        QVERIFY(again.done);
        QVERIFY(again.notes.isEmpty());
        for (int k = 0; k < records.size(); ++k)
            QCOMPARE(statusOf(records[k]).st_ino, before[k]);

        CHECKED(WorkDir::writeText(u"content/0001.dat"_s, u"ко..т,1,2\r\nдо..м,1,1\r\n"_s));
        QVERIFY(!storage::updateFolder(folder, content, QString()).done);
        QCOMPARE(lines(words), QStringList{u"ко..т,1,2"_s});
    }
    const mode_t umaskBefore = umask(022);
    const bool done = storage::updateFolder(folder, content, QString()).done;
    umask(umaskBefore);
    storage::setLockTimes(storage::LockWaitTime, storage::StaleLockTime);
    QVERIFY(done);
    QCOMPARE(lines(words), (QStringList{u"ко..т,1,2"_s, u"до..м,1,1"_s}));
    QCOMPARE(uint(statusOf(words).st_mode & 07777), 0664u);
    QCOMPARE(statusOf(words).st_gid, classGroup);
}

// This machine stopped in the middle of a fix, after it took the lock and
// before it wrote, for so long that another took the class folder's lock
// over: what it read may be old by now, so it writes nothing and says why.
void TstSharedFolder::lockTakenOverMidChange()
{
    CHECKED(const QString folder = WorkDir::copyFixtureFolder(u"storage/class"_s, u"class"_s));
    const QString wordFile = folder + u"/0043.dat"_s;
    const QByteArray before = WorkDir::read(wordFile);
    const QString shown = QDir::current().absoluteFilePath(u"shown.dat"_s);
    QVERIFY(QFile::copy(wordFile, shown));
    const QString lock = storage::FolderLock::fileIn(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"LD_PRELOAD"_s, QString::fromUtf8(FAULT_SHIM));
    environment.insert(u"BUKVOPLET_FAULT"_s, u"open:0043.dat:sleep=3"_s);
    // A sanitized build's runtime would refuse to come after the shim.
    QStringList sanitizer = environment.value(u"ASAN_OPTIONS"_s).split(u':', Qt::SkipEmptyParts);
    environment.insert(u"ASAN_OPTIONS"_s, (sanitizer << u"verify_asan_link_order=0"_s).join(u':'));
    QProcess change;
    change.setProcessEnvironment(environment);
    change.start(QString::fromUtf8(WORD_CHANGE_PROGRAM), {folder, u"0043.dat"_s, shown, u"з..лотой,1,2"_s});
    QVERIFY(change.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(lock), 10000);
    QVERIFY(QFile::remove(lock));
    CHECKED(WorkDir::write(lock, "fedcba9876543210fedcba9876543210\n"));
    QVERIFY(change.waitForFinished(30000));
    QCOMPARE(change.exitStatus(), QProcess::NormalExit);
    QCOMPARE(change.exitCode(), int(storage::TopicChange::LockTakenOver));
    QCOMPARE(WorkDir::read(wordFile), before);
    QCOMPARE(WorkDir::read(lock), QByteArray("fedcba9876543210fedcba9876543210\n"));
}

QTEST_MAIN(TstSharedFolder)
#include "tst_sharedfolder.moc"
