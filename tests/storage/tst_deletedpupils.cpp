// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/pupils.h"
#include "storage/sharedchanges.h"
#include "storage/undoabledelete.h"
#include "storage/userlist.h"
#include "storage/workingfolder.h"
#include "support/workdir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using storage::AddUserOutcome;
using storage::RemoveUserOutcome;
using storage::SaveScoreOutcome;

namespace
{
const QString Deleted = QString::fromUtf16(storage::DeletedPupilsFolderName);
const QByteArray Scores = " 3  40\r\n-2  17\r\n";

// The name a score file bears while its deletion is under way. A test that writes a file there by
// hand brings about the state of a deletion cut short.
QString asideOf(const QString &name)
{
    return storage::UndoableDelete::asideName(storage::scoreFileName(name));
}

QStringList deletedNames()
{
    QStringList names;
    for (const storage::DeletedPupil &pupil : storage::deletedPupils(u"."_s))
        names.append(pupil.name);
    return names;
}

// Deleted is a relative path, so this fits only pupils listed from the working folder.
// deletionNames() works in a class folder below it and reads by full path instead.
QByteArray deletedFile(const storage::DeletedPupil &pupil)
{
    return WorkDir::read(Deleted + u'/' + pupil.fileName);
}
} // namespace

// Each test function, and each row of its data, gets a WorkDir of its own: QTest calls init()
// before it and cleanup() after it, even when it failed. A score file can be in three places:
// under its own name, under its aside name, or among the deleted pupils. The tests plant files in
// the first two and then look where the bytes ended up.
class TstDeletedPupils : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cutShortDeletionIsSettled_data();
    void cutShortDeletionIsSettled();
    void saveForAnUnlistedUser_data();
    void saveForAnUnlistedUser();
    void addKeepsAnUnlistedFile();
    void longNameIsKeptShortened();
    void workingFolderIsEnteredAgain_data();
    void workingFolderIsEnteredAgain();
    void deletionNames();

private:
    std::unique_ptr<WorkDir> m_dir;
};

void TstDeletedPupils::init()
{
    m_dir = std::make_unique<WorkDir>();
    // The two topics set the length of a score file: Scores has two records to match, and a new
    // user gets two of zeros. Two tests also copy this list into folders of their own.
    CHECKED(WorkDir::writeText(u"test.dat"_s, u"0001 Тема один\r\n0002 Тема два\r\n"_s));
}

void TstDeletedPupils::cleanup()
{
    m_dir.reset();
}

void TstDeletedPupils::cutShortDeletionIsSettled_data()
{
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("madeSince"); // a score file of his made after the deletion was cut
    // An empty value means that no score file may be there, not that an empty one is expected.
    QTest::addColumn<QByteArray>("scoreFile");
    QTest::addColumn<QStringList>("deleted");
    // Cut before users.dat was written: the pupil stays, with his results.
    QTest::newRow("still listed") << true << false << Scores << QStringList{};
    // Cut after: the deletion is finished.
    QTest::newRow("no longer listed") << false << false << QByteArray() << QStringList{u"Аня"_s};
    // Two files claim his name here. The newer one stays in place and the one aside goes to the
    // deleted pupils, so neither overwrites the other.
    QTest::newRow("listed, a new file since") << true << true << QByteArray(" 0  0\r\n") << QStringList{u"Аня"_s};
}

void TstDeletedPupils::cutShortDeletionIsSettled()
{
    QFETCH(bool, listed);
    QFETCH(bool, madeSince);
    QFETCH(QByteArray, scoreFile);
    QFETCH(QStringList, deleted);
    CHECKED(WorkDir::write(asideOf(u"Аня"_s), Scores));
    if (madeSince) {
        CHECKED(WorkDir::write(u"Аня.dat"_s, " 0  0\r\n"));
    }
    storage::settleCutShortDeletion({}, u"Аня"_s, listed);
    QVERIFY(!WorkDir::exists(asideOf(u"Аня"_s)));
    QCOMPARE(WorkDir::exists(u"Аня.dat"_s), !scoreFile.isEmpty());
    if (!scoreFile.isEmpty())
        QCOMPARE(WorkDir::read(u"Аня.dat"_s), scoreFile);
    QCOMPARE(deletedNames(), deleted);
    // Where a pupil is listed as deleted, the bytes kept must be the older results, not the zeros
    // written since. In the row that expects nobody the loop has nothing to check.
    for (const storage::DeletedPupil &pupil : storage::deletedPupils(u"."_s))
        QCOMPARE(deletedFile(pupil), Scores);
}

void TstDeletedPupils::saveForAnUnlistedUser_data()
{
    QTest::addColumn<QString>("users");
    QTest::addColumn<bool>("aside"); // his score file left aside by a deletion cut short
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QByteArray>("scoreFile");
    QTest::addColumn<QStringList>("deleted");
    QTest::newRow("deleted on another machine")
        << u"Борис\r\n"_s << false << int(SaveScoreOutcome::UserGone) << QByteArray() << QStringList{};
    QTest::newRow("a deletion cut short after the list was written")
        << u"Борис\r\n"_s << true << int(SaveScoreOutcome::UserGone) << QByteArray() << QStringList{u"Аня"_s};
    // The older results are put back first and the save goes into them.
    QTest::newRow("a deletion cut short before the list was written")
        << u"Аня\r\nБорис\r\n"_s << true << int(SaveScoreOutcome::Done) << QByteArray(" 3  40\r\n 5  30\r\n")
        << QStringList{};
}

void TstDeletedPupils::saveForAnUnlistedUser()
{
    QFETCH(QString, users);
    QFETCH(bool, aside);
    QFETCH(int, outcome);
    QFETCH(QByteArray, scoreFile);
    QFETCH(QStringList, deleted);
    CHECKED(WorkDir::writeText(u"users.dat"_s, users));
    if (aside) {
        CHECKED(WorkDir::write(asideOf(u"Аня"_s), Scores));
    }
    // Topics count from 0, so topic 1 is the second record. With the file put back from aside, " 3
    // 40" stays as it was and "-2  17" becomes " 5  30".
    const storage::ScoreChange change
        = storage::changeScoreRecord(u"Аня"_s, 1, [](QList<storage::ScoreRecord> &records) {
              records[1] = {5, 30};
          });
    QCOMPARE(int(change.outcome), outcome);
    // When the user is gone the save may not make a score file for him, or he would have results
    // again without a line in users.dat.
    QCOMPARE(WorkDir::exists(u"Аня.dat"_s), !scoreFile.isEmpty());
    if (!scoreFile.isEmpty())
        QCOMPARE(WorkDir::read(u"Аня.dat"_s), scoreFile);
    QVERIFY(!WorkDir::exists(asideOf(u"Аня"_s)));
    QCOMPARE(deletedNames(), deleted);
}

void TstDeletedPupils::addKeepsAnUnlistedFile()
{
    // A score file users.dat does not list: the new user starts afresh, and the old results are kept.
    CHECKED(WorkDir::writeText(u"users.dat"_s, u"Борис\r\n"_s));
    CHECKED(WorkDir::write(u"Аня.dat"_s, Scores));
    QCOMPARE(storage::addUser(u"Аня"_s).outcome, AddUserOutcome::Done);
    // Two topics give two records of zeros. Had the file found there been taken over, Аня would
    // begin with the 3 and -2 of Scores.
    QCOMPARE(WorkDir::read(u"Аня.dat"_s), QByteArray(" 0  0\r\n 0  0\r\n"));
    const QList<storage::DeletedPupil> deleted = storage::deletedPupils(u"."_s);
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(deletedFile(deleted.first()), Scores);
}

void TstDeletedPupils::longNameIsKeptShortened()
{
    // 125 letters of two bytes each: a name a file may bear, but not with the time in front.
    const QString name(125, u'ж');
    CHECKED(WorkDir::writeText(u"users.dat"_s, name + u"\r\n"_s));
    // The 125 letters take 250 bytes and .dat brings them to 254, within the 255 a file name may
    // have. A time such as 20270531-140509 and its blank add 16, which makes 270, so the name has
    // to be cut.
    CHECKED(WorkDir::write(storage::scoreFileName(name), Scores));
    QCOMPARE(storage::removeUser(name).outcome, RemoveUserOutcome::Done);
    const QList<storage::DeletedPupil> deleted = storage::deletedPupils(u"."_s);
    QCOMPARE(deleted.size(), 1);
    QVERIFY(name.startsWith(deleted.first().name));
    QVERIFY(QFile::encodeName(deleted.first().fileName).size() <= storage::MaxFileNameBytes);
    QCOMPARE(deletedFile(deleted.first()), Scores);
}

void TstDeletedPupils::workingFolderIsEnteredAgain_data()
{
    QTest::addColumn<bool>("back");      // a folder at the path again
    // A folder without test.dat does not count as the working folder, which is how a bare mount
    // point is told from the share.
    QTest::addColumn<bool>("topicList"); // holding its topic list
    QTest::newRow("the share back") << true << true;
    QTest::newRow("not back yet") << false << false;
    QTest::newRow("an empty mount point") << true << false;
}

void TstDeletedPupils::workingFolderIsEnteredAgain()
{
    QFETCH(bool, back);
    QFETCH(bool, topicList);
    const QString top = QDir::currentPath();
    const QString folder = top + u"/class"_s;
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(storage::enterWorkingFolder(folder));
    CHECKED(WorkDir::writeText(u"test.dat"_s, u"0001 Тема\r\n"_s));
    CHECKED(WorkDir::writeText(u"users.dat"_s, u"Аня\r\n"_s));
    QVERIFY(storage::reachWorkingFolder());
    // The folder the program stands in goes, as a share's does with its mount.
    QVERIFY(QDir(folder).removeRecursively());
    if (back) {
        // The path is the same but the folder is new: the process still stands in the removed one
        // until reachWorkingFolder() enters the path again.
        QVERIFY(QDir().mkdir(folder));
        if (topicList)
            QVERIFY(QFile::copy(top + u"/test.dat"_s, folder + u"/test.dat"_s));
    }
    QCOMPARE(storage::reachWorkingFolder(), back && topicList);
    if (back && topicList) {
        QCOMPARE(storage::addUser(u"Борис"_s).outcome, AddUserOutcome::Done);
        QCOMPARE(storage::readUserList(folder).names, QStringList{u"Борис"_s});
    } else {
        QCOMPARE(storage::addUser(u"Борис"_s).outcome, AddUserOutcome::FolderGone);
    }
    // Where the share did not come back, the process still stands in a removed folder, so it has
    // to leave by an absolute path before the next row.
    QVERIFY(QDir::setCurrent(top));
    QVERIFY(storage::enterWorkingFolder({}));
}

// Two deletions of one name in one second keep both files; the name is
// everything after the first blank. In a class folder its group may write,
// the deleted pupils' folder is the group's too, setgid so that what goes
// there stays the group's.
void TstDeletedPupils::deletionNames()
{
    const QString classFolder = QDir::current().absoluteFilePath(u"7б"_s);
    QVERIFY(QDir().mkdir(classFolder));
    QVERIFY(QFile::copy(u"test.dat"_s, classFolder + u"/test.dat"_s));
    CHECKED(WorkDir::write(classFolder + u"/Вика.dat"_s, Scores));
    // Sets the mode outright, since mkdir() leaves out what the umask forbids. The check of the
    // deleted pupils' folder at the end depends on group write here.
    QVERIFY(chmod(QFile::encodeName(classFolder).constData(), 0770) == 0);
    const QDateTime when(QDate(2027, 5, 31), QTime(14, 5, 9));
    // Вика is listed twice and аня has a small first letter: after the deletions no line of Вика
    // may be left, and the others keep their order and letters.
    CHECKED(WorkDir::write(classFolder + u"/users.dat"_s, cp1251(u"Вика\r\nаня\r\nБорис\r\nВика\r\n"_s)));
    QCOMPARE(storage::deletePupil(classFolder, u"Вика"_s, when).keptAs, u"20270531-140509 Вика.dat"_s);
    CHECKED(WorkDir::write(classFolder + u"/Вика.dat"_s, " 1  1\r\n"));
    // The 2 joins the time, in front of the blank. Placed behind the blank it would be read back
    // as part of the name.
    QCOMPARE(storage::deletePupil(classFolder, u"Вика"_s, when).keptAs, u"20270531-140509-2 Вика.dat"_s);
    QCOMPARE(storage::readUserList(classFolder).names, (QStringList{u"аня"_s, u"Борис"_s}));
    const QList<storage::DeletedPupil> listed = storage::deletedPupils(classFolder);
    QCOMPARE(listed.size(), 2);
    for (const storage::DeletedPupil &pupil : listed) {
        QCOMPARE(pupil.name, u"Вика"_s);
        QCOMPARE(pupil.deleted, when);
    }
    QCOMPARE(WorkDir::read(classFolder + u"/deleted-pupils/20270531-140509-2 Вика.dat"_s), " 1  1\r\n");
    struct stat folder = {};
    struct stat kept = {};
    QVERIFY(stat(QFile::encodeName(classFolder).constData(), &folder) == 0);
    QVERIFY(stat(QFile::encodeName(classFolder + u"/deleted-pupils"_s).constData(), &kept) == 0);
    QCOMPARE(kept.st_gid, folder.st_gid);
    // Only the setgid bit and the group's three bits are compared, 02070 together. What the owner
    // and others may do is left open.
    QCOMPARE(kept.st_mode & (S_ISGID | S_IRWXG), mode_t(S_ISGID | S_IRWXG));
}

QTEST_MAIN(TstDeletedPupils)
#include "tst_deletedpupils.moc"
