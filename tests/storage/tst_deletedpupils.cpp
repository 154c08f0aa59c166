// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/deletedpupils.h"
#include "storage/workingfolder.h"
#include "support/workdir.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using storage::Change;

namespace
{
const QString Deleted = QString::fromUtf16(storage::DeletedPupilsFolderName);
const QByteArray Scores = " 3  40\r\n-2  17\r\n";

QString asideOf(const QString &name)
{
    return storage::UndoableDelete::asideName(storage::scoreFileName(name));
}

QStringList deletedNames()
{
    QStringList names;
    for (const storage::DeletedPupil &pupil : storage::listDeletedPupils())
        names.append(pupil.name);
    return names;
}

QStringList folderFiles()
{
    return QDir().entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
} // namespace

class TstDeletedPupils : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fileName_data();
    void fileName();
    void listed_data();
    void listed();
    void movedUnderAFreeName();
    void folderIsShared();
    void cutShortDeletionIsSettled_data();
    void cutShortDeletionIsSettled();
    void restore_data();
    void restore();
    void saveForAnUnlistedUser_data();
    void saveForAnUnlistedUser();
    void addKeepsAnUnlistedFile();
    void workingFolderIsEnteredAgain_data();
    void workingFolderIsEnteredAgain();

private:
    std::unique_ptr<WorkDir> m_dir;
};

void TstDeletedPupils::init()
{
    m_dir = std::make_unique<WorkDir>();
    WorkDir::writeText(u"test.dat"_s, u"0001 Тема один\r\n0002 Тема два\r\n"_s);
}

void TstDeletedPupils::cleanup()
{
    m_dir.reset();
}

void TstDeletedPupils::fileName_data()
{
    QTest::addColumn<QString>("scoreFile");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first") << u"Аня.dat"_s << 1 << u"20270102-093005 Аня.dat"_s;
    QTest::newRow("taken once") << u"Аня.dat"_s << 2 << u"20270102-093005-2 Аня.dat"_s;
    QTest::newRow("blanks in the name") << u"Иванов Петя.dat"_s << 3 << u"20270102-093005-3 Иванов Петя.dat"_s;
    // 120 letters of two bytes each: with the time in front, past a file name's 255 bytes.
    QTest::newRow("too long") << QString(120, u'ж') + u".dat"_s << 1
                              << u"20270102-093005 "_s + QString(117, u'ж') + u".dat"_s;
}

void TstDeletedPupils::fileName()
{
    QFETCH(QString, scoreFile);
    QFETCH(int, number);
    QFETCH(QString, expected);
    const QDateTime when(QDate(2027, 1, 2), QTime(9, 30, 5));
    const QString name = storage::deletedFileName(scoreFile, when, number);
    QCOMPARE(name, expected);
    QVERIFY(QFile::encodeName(name).size() <= storage::MaxFileNameBytes);
}

void TstDeletedPupils::listed_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("oldest first, numbered after their time")
        << QStringList{u"20270102-093005-2 Аня.dat"_s, u"20261231-235959 Борис.dat"_s, u"20270102-093005 Аня.dat"_s}
        << QStringList{u"Борис"_s, u"Аня"_s, u"Аня"_s};
    QTest::newRow("the name after the first blank")
        << QStringList{u"20270102-093005 Иванов Петя.dat"_s} << QStringList{u"Иванов Петя"_s};
    QTest::newRow("named otherwise") << QStringList{u"Аня.dat"_s,
                                                    u"20270102-093005Аня.dat"_s,
                                                    u"20271302-093005 Аня.dat"_s,
                                                    u"20270102-093005 Аня"_s,
                                                    u"20270102-093005 .dat"_s,
                                                    u"x20270102-093005 Аня.dat"_s}
                                     << QStringList{};
}

void TstDeletedPupils::listed()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, names);
    QVERIFY(QDir().mkdir(Deleted));
    for (const QString &file : files)
        WorkDir::write(Deleted + u'/' + file, Scores);
    // Neither a link nor a folder is a deleted pupil's file.
    QVERIFY(QFile::link(u"../test.dat"_s, Deleted + u"/20270102-093006 Ссылка.dat"_s));
    QVERIFY(QDir().mkdir(Deleted + u"/20270102-093007 Папка.dat"_s));
    QCOMPARE(deletedNames(), names);
    for (const storage::DeletedPupil &pupil : storage::listDeletedPupils())
        QCOMPARE(WorkDir::read(pupil.fileName), Scores);
    // And the folder's own lists never read them.
    QCOMPARE(storage::readUserList().names, QStringList());
}

void TstDeletedPupils::movedUnderAFreeName()
{
    // The names of the seconds around this one are taken: the move takes the next number.
    QVERIFY(QDir().mkdir(Deleted));
    const QDateTime now = QDateTime::currentDateTime();
    for (int second = -1; second <= 2; ++second)
        WorkDir::write(Deleted + u'/' + storage::deletedFileName(u"Аня.dat"_s, now.addSecs(second)), "earlier");
    WorkDir::write(u"Аня.dat"_s, Scores);
    QCOMPARE(storage::moveToDeletedPupils(u"Аня.dat"_s, u"Аня.dat"_s), storage::FileStatus::Ok);
    QVERIFY(!WorkDir::exists(u"Аня.dat"_s));
    const QList<storage::DeletedPupil> deleted = storage::listDeletedPupils();
    QCOMPARE(deleted.size(), 5);
    int kept = 0;
    for (const storage::DeletedPupil &pupil : deleted) {
        if (WorkDir::read(pupil.fileName) == Scores) {
            ++kept;
            QVERIFY2(pupil.fileName.contains(u"-2 Аня.dat"_s), qPrintable(pupil.fileName));
        }
    }
    QCOMPARE(kept, 1);
}

void TstDeletedPupils::folderIsShared()
{
    // A group-writable folder of the class's group; not setgid, so that what
    // the subfolder gets is the program's doing, not the system's.
    const gid_t group = geteuid() == 0 ? 65534 : getegid();
    QCOMPARE(chown(".", uid_t(-1), group), 0);
    QCOMPARE(chmod(".", 0775), 0);
    WorkDir::writeText(u"users.dat"_s, u"Аня\r\n"_s);
    WorkDir::write(u"Аня.dat"_s, Scores);
    QCOMPARE(storage::removeUser(u"Аня"_s).outcome, Change::Done);
    struct stat made = {};
    QCOMPARE(stat(QFile::encodeName(Deleted).constData(), &made), 0);
    QVERIFY(S_ISDIR(made.st_mode));
    QCOMPARE(made.st_mode & (S_IRWXG | S_ISGID), mode_t(S_IRWXG | S_ISGID));
    QCOMPARE(made.st_gid, group);
    QCOMPARE(deletedNames(), QStringList{u"Аня"_s});
}

void TstDeletedPupils::cutShortDeletionIsSettled_data()
{
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("madeSince"); // a score file of his made after the deletion was cut
    QTest::addColumn<QByteArray>("scoreFile");
    QTest::addColumn<QStringList>("deleted");
    // Cut before users.dat was written: the pupil stays, with his results.
    QTest::newRow("still listed") << true << false << Scores << QStringList{};
    // Cut after: the deletion is finished.
    QTest::newRow("no longer listed") << false << false << QByteArray() << QStringList{u"Аня"_s};
    QTest::newRow("listed, a new file since") << true << true << QByteArray(" 0  0\r\n") << QStringList{u"Аня"_s};
}

void TstDeletedPupils::cutShortDeletionIsSettled()
{
    QFETCH(bool, listed);
    QFETCH(bool, madeSince);
    QFETCH(QByteArray, scoreFile);
    QFETCH(QStringList, deleted);
    WorkDir::write(asideOf(u"Аня"_s), Scores);
    if (madeSince)
        WorkDir::write(u"Аня.dat"_s, " 0  0\r\n");
    storage::settleCutShortDeletion({}, u"Аня"_s, listed);
    QVERIFY(!WorkDir::exists(asideOf(u"Аня"_s)));
    QCOMPARE(WorkDir::exists(u"Аня.dat"_s), !scoreFile.isEmpty());
    if (!scoreFile.isEmpty())
        QCOMPARE(WorkDir::read(u"Аня.dat"_s), scoreFile);
    QCOMPARE(deletedNames(), deleted);
    for (const storage::DeletedPupil &pupil : storage::listDeletedPupils())
        QCOMPARE(WorkDir::read(pupil.fileName), Scores);
}

void TstDeletedPupils::restore_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("present"); // a score file there before
    QTest::addColumn<bool>("gone");       // the deleted file restored meanwhile elsewhere
    QTest::addColumn<int>("outcome");
    QTest::newRow("under his own name") << u"Аня"_s << QString() << false << int(Change::Done);
    QTest::newRow("under another name") << u"Анна Петрова"_s << QString() << false << int(Change::Done);
    QTest::newRow("a name listed, in another case") << u"БОРИС"_s << QString() << false << int(Change::NameTaken);
    QTest::newRow("a score file of that name there") << u"Вера"_s << u"Вера.dat"_s << false << int(Change::NameTaken);
    QTest::newRow("a topic's word file") << u"0001"_s << QString() << false << int(Change::NameRefused);
    QTest::newRow("no file name") << u"a/b"_s << QString() << false << int(Change::NameRefused);
    QTest::newRow("restored meanwhile") << u"Аня"_s << QString() << true << int(Change::DeletedPupilGone);
}

void TstDeletedPupils::restore()
{
    QFETCH(QString, name);
    QFETCH(QString, present);
    QFETCH(bool, gone);
    QFETCH(int, outcome);
    // The user list as an editor left it: no line end after its last line.
    WorkDir::write(u"users.dat"_s, storage::encode(u"Борис"_s));
    QVERIFY(QDir().mkdir(Deleted));
    // Bytes as the program never writes them: a restore copies nothing anew.
    const QByteArray bytes = "3,40\n\"-2\",17";
    const QString file = Deleted + u"/20270102-093005 Аня.dat"_s;
    WorkDir::write(file, bytes);
    if (!present.isEmpty())
        WorkDir::write(present, "other");
    if (gone)
        QVERIFY(QFile::remove(file));
    const QStringList before = folderFiles();

    const storage::UserChange change = storage::restoreDeletedPupil({}, file, name);
    QCOMPARE(int(change.outcome), outcome);
    if (outcome != int(Change::Done)) {
        QCOMPARE(folderFiles(), before);
        QCOMPARE(WorkDir::read(u"users.dat"_s), storage::encode(u"Борис"_s));
        QCOMPARE(WorkDir::exists(file), !gone);
        return;
    }
    QCOMPARE(change.names, (QStringList{u"Борис"_s, name}));
    QCOMPARE(storage::readUserList().names, (QStringList{u"Борис"_s, name}));
    QCOMPARE(WorkDir::read(storage::scoreFileName(name)), bytes);
    QVERIFY(!WorkDir::exists(file));
    QCOMPARE(storage::listDeletedPupils().size(), 0);
    QCOMPARE(folderFiles().size(), before.size() + 1);
}

void TstDeletedPupils::saveForAnUnlistedUser_data()
{
    QTest::addColumn<QString>("users");
    QTest::addColumn<bool>("aside"); // his score file left aside by a deletion cut short
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QByteArray>("scoreFile");
    QTest::addColumn<QStringList>("deleted");
    QTest::newRow("deleted on another machine")
        << u"Борис\r\n"_s << false << int(Change::UserGone) << QByteArray() << QStringList{};
    QTest::newRow("a deletion cut short after the list was written")
        << u"Борис\r\n"_s << true << int(Change::UserGone) << QByteArray() << QStringList{u"Аня"_s};
    // The older results are put back first and the save goes into them.
    QTest::newRow("a deletion cut short before the list was written")
        << u"Аня\r\nБорис\r\n"_s << true << int(Change::Done) << QByteArray(" 3  40\r\n 5  30\r\n") << QStringList{};
}

void TstDeletedPupils::saveForAnUnlistedUser()
{
    QFETCH(QString, users);
    QFETCH(bool, aside);
    QFETCH(int, outcome);
    QFETCH(QByteArray, scoreFile);
    QFETCH(QStringList, deleted);
    WorkDir::writeText(u"users.dat"_s, users);
    if (aside)
        WorkDir::write(asideOf(u"Аня"_s), Scores);
    const storage::ScoreChange change
        = storage::changeScoreRecord(u"Аня"_s, 1, [](QList<storage::ScoreRecord> &records) {
              records[1] = {5, 30};
          });
    QCOMPARE(int(change.outcome), outcome);
    QCOMPARE(WorkDir::exists(u"Аня.dat"_s), !scoreFile.isEmpty());
    if (!scoreFile.isEmpty())
        QCOMPARE(WorkDir::read(u"Аня.dat"_s), scoreFile);
    QVERIFY(!WorkDir::exists(asideOf(u"Аня"_s)));
    QCOMPARE(deletedNames(), deleted);
}

void TstDeletedPupils::addKeepsAnUnlistedFile()
{
    // A score file users.dat does not list: the new user starts afresh, and the old results are kept.
    WorkDir::writeText(u"users.dat"_s, u"Борис\r\n"_s);
    WorkDir::write(u"Аня.dat"_s, Scores);
    QCOMPARE(storage::addUser(u"Аня"_s).outcome, Change::Done);
    QCOMPARE(WorkDir::read(u"Аня.dat"_s), QByteArray(" 0  0\r\n 0  0\r\n"));
    const QList<storage::DeletedPupil> deleted = storage::listDeletedPupils();
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(WorkDir::read(deleted.first().fileName), Scores);
}

void TstDeletedPupils::workingFolderIsEnteredAgain_data()
{
    QTest::addColumn<bool>("back");      // a folder at the path again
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
    WorkDir::writeText(u"test.dat"_s, u"0001 Тема\r\n"_s);
    WorkDir::writeText(u"users.dat"_s, u"Аня\r\n"_s);
    QVERIFY(storage::reachWorkingFolder());
    // The folder the program stands in goes, as a share's does with its mount.
    QVERIFY(QDir(folder).removeRecursively());
    if (back) {
        QVERIFY(QDir().mkdir(folder));
        if (topicList)
            QVERIFY(QFile::copy(top + u"/test.dat"_s, folder + u"/test.dat"_s));
    }
    QCOMPARE(storage::reachWorkingFolder(), back && topicList);
    if (back && topicList) {
        QCOMPARE(storage::addUser(u"Борис"_s).outcome, Change::Done);
        QCOMPARE(storage::readUserList(folder).names, QStringList{u"Борис"_s});
    } else {
        QCOMPARE(storage::addUser(u"Борис"_s).outcome, Change::FolderGone);
    }
    QVERIFY(QDir::setCurrent(top));
    QVERIFY(storage::enterWorkingFolder({}));
}

QTEST_MAIN(TstDeletedPupils)
#include "tst_deletedpupils.moc"
