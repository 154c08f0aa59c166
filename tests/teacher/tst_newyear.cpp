// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/notice.h"
#include "storage/folderlock.h"
#include "storage/scorefile.h"
#include "storage/topiclist.h"
#include "storage/userlist.h"
#include "teacher/newyeardialog.h"
#include "teachertest.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <sys/stat.h>

using namespace teacher;

// "Новый учебный год…" of the teacher's window, driven through its dialog.
class TstNewYear : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Qt Test runs this after each data row, also when a check has ended the test function early.
    void cleanup();
    void newYear_data();
    void newYear();
    void otherMachineMeanwhile_data();
    void otherMachineMeanwhile();

private:
    std::unique_ptr<WindowFixture> m_fixture;
};

void TstNewYear::init()
{
    m_fixture = std::make_unique<WindowFixture>();
}

void TstNewYear::cleanup()
{
    // The fixture must go here, not at the next init: the assignment there makes the new fixture
    // before it deletes the old one, whose WorkDir would then move the process out of the new
    // directory.
    m_fixture.reset();
}

// Rows with begun false are refusals: nothing may change on disk. The name 8б-taken also tells the
// test to make that folder beforehand, and 8/б holds the path separator.
void TstNewYear::newYear_data()
{
    QTest::addColumn<bool>("clearPupils");
    QTest::addColumn<QString>("newName"); // empty: not renamed
    QTest::addColumn<bool>("begun");
    QTest::newRow("results emptied") << false << QString() << true;
    QTest::newRow("pupil list emptied") << true << QString() << true;
    QTest::newRow("renamed 7б to 8б") << false << u"8б"_qs << true;
    QTest::newRow("a folder of the new name beside it") << true << u"8б-taken"_qs << false;
    QTest::newRow("a name no folder can bear") << false << u"8/б"_qs << false;
}

// The year that ends is kept whole and read-only beside the class; the
// class keeps its topics and loses what the teacher chose.
void TstNewYear::newYear()
{
    QFETCH(bool, clearPupils);
    QFETCH(QString, newName);
    QFETCH(bool, begun);
    // Mode 02770 gives owner and group full access and others none; its setgid bit lets new
    // entries inherit the folder's group.
    CHECKED(const QString folder = WorkDir::copyFixtureFolder(u"teacher/pupils"_qs, u"7б"_qs));
    // A class folder as the administrator makes it: the class group's alone.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 02770), 0);
    QDir(folder).mkdir(u"deleted-pupils"_qs);
    QCOMPARE(::chmod(QFile::encodeName(folder + u"/deleted-pupils"_qs).constData(), 02770), 0);
    // A file from an earlier deletion, which has to survive the new year beside those the new year
    // may add.
    CHECKED(WorkDir::write(folder + u"/deleted-pupils/20260110-091500 Петя.dat"_qs, " 4  31\r\n"));
    CHECKED(WorkDir::write(folder + u"/allow-list.txt"_qs, "столы\u0301  # учитель\n"));
    if (newName == u"8б-taken")
        QDir().mkdir(newName);
    m_fixture->window->setFolder(folder);
    // Taken once the setup is complete, with files of subfolders under keys such as
    // deleted-pupils/NAME; the copy is later compared with it byte for byte.
    const QMap<QString, QByteArray> before = snapshot(folder);
    // Read now, since one of the choices empties users.dat.
    const QStringList pupils = storage::readUserList(folder).names;

    // The test relies on trigger returning while the dialog is still open; one that blocked here
    // would never be answered.
    m_fixture->window->findChild<QAction *>(u"newYearAction"_qs)->trigger();
    auto *dialog = m_fixture->window->findChild<NewYearDialog *>(u"newYearDialog"_qs);
    QVERIFY(dialog);
    dialog->findChild<QRadioButton *>(clearPupils ? u"clearPupilsRadio"_qs : u"clearResultsRadio"_qs)->setChecked(true);
    if (!newName.isEmpty()) {
        dialog->findChild<QCheckBox *>(u"renameClassCheck"_qs)->setChecked(true);
        auto *name = dialog->findChild<QLineEdit *>(u"newClassNameEdit"_qs);
        name->clear();
        // Unlike setText, insert passes the text through a validator if the field has one, as
        // typing does.
        name->insert(newName);
    }
    QTest::mouseClick(dialog->findChild<QPushButton *>(u"startYearButton"_qs), Qt::LeftButton);

    // The class name, a space and the day, beside the class folder: on 1 September 2026 it would
    // be 7б 2026-09-01.
    const QString copy = QDir::current().absoluteFilePath(u"7б "_qs + QDate::currentDate().toString(u"yyyy-MM-dd"_qs));
    if (!begun) {
        QCOMPARE(m_fixture->notices.size(), 1);
        QVERIFY(!QFileInfo::exists(copy));
        // Locks are files too, so one left behind in the class folder would also fail this.
        QCOMPARE(snapshot(folder), before);
        QCOMPARE(m_fixture->window->folder(), folder);
        return;
    }
    // A begun year is silent unless the class was renamed, which gives one message.
    QCOMPARE(m_fixture->notices.size(), newName.isEmpty() ? 0 : 1);

    // The copy: every file of the year, and not one can be changed.
    QCOMPARE(snapshot(copy), before);
    QDirIterator it(copy, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFile::Permissions mode = QFileInfo(it.next()).permissions();
        QVERIFY2(!(mode & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)), qPrintable(it.filePath()));
    }
    // The iterator yields what lies under the copy, not the copy's own folder, so that is checked
    // apart.
    QVERIFY(!(QFileInfo(copy).permissions() & QFile::WriteOwner));
    // No account outside the class reads the year's copy either.
    for (const QString &kept : {copy, copy + u"/deleted-pupils"_qs})
        QVERIFY2(!(QFileInfo(kept).permissions() & (QFile::ReadOther | QFile::ExeOther)), qPrintable(kept));

    const QString now = newName.isEmpty() ? folder : QDir::current().absoluteFilePath(newName);
    QCOMPARE(m_fixture->window->folder(), now);
    QVERIFY(newName.isEmpty() || !QFileInfo::exists(folder));
    const QMap<QString, QByteArray> after = snapshot(now);
    for (const QString &kept : {u"test.dat"_qs, u"allow-list.txt"_qs, u"deleted-pupils/20260110-091500 Петя.dat"_qs})
        QCOMPARE(after.value(kept), before.value(kept));
    const storage::TopicList topics = storage::readTopicList(now);
    if (clearPupils) {
        QCOMPARE(after.value(u"users.dat"_qs), QByteArray());
        const QStringList deleted = QDir(now + u"/deleted-pupils"_qs).entryList(QDir::Files);
        // One file for each pupil, and the one of Петя that the setup put there.
        QCOMPARE(deleted.size(), pupils.size() + 1);
        for (const QString &name : pupils) {
            QVERIFY(!after.contains(name + u".dat"_qs));
            // The leading space ends the time stamp, so a longer name that merely ends in this one
            // does not match. The check for one match also needs a fixture list without Петя,
            // whose older file would be a second.
            const QStringList kept = deleted.filter(u' ' + name + u".dat"_qs);
            QCOMPARE(kept.size(), 1);
            // The results moved with their bytes unchanged, not emptied on the way.
            QCOMPARE(after.value(u"deleted-pupils/"_qs + kept[0]), before.value(name + u".dat"_qs));
        }
    } else {
        QCOMPARE(after.value(u"users.dat"_qs), before.value(u"users.dat"_qs));
        for (const QString &name : pupils) {
            const storage::ScoreFile scores = storage::readScoreFile(now + u'/' + name + u".dat"_qs, 3);
            QVERIFY(!scores.missing);
            QCOMPARE(scores.shortBy, 0);
            // As many default records as the class has topic lines: the file stays full length
            // with no result of the old year in it.
            QCOMPARE(scores.records, QList<storage::ScoreRecord>(topics.lines.size()));
        }
    }
}

void TstNewYear::otherMachineMeanwhile_data()
{
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("begun");
    // This machine stopped so long that another took the class folder's lock over.
    QTest::newRow("the class folder's lock taken over") << u"took over"_qs << false;
    QTest::newRow("a pupil's save ends within the wait") << u"saves"_qs << true;
    QTest::newRow("a pupil's save outlasts the wait") << u"holds"_qs << false;
}

// A pupil's save on another machine holds his own lock: the year's copy waits
// for it and keeps the saved results, or the year is not begun at all; a lock
// lost meanwhile begins nothing either.
void TstNewYear::otherMachineMeanwhile()
{
    QFETCH(QString, other);
    QFETCH(bool, begun);
    CHECKED(const QString folder = WorkDir::copyFixtureFolder(u"teacher/pupils"_qs, u"7б"_qs));
    m_fixture->window->setFolder(folder);
    const QByteArray saved(" 9  25\r\n 7  30\r\n 5  41\r\n");
    const QMap<QString, QByteArray> before = snapshot(folder);

    m_fixture->window->findChild<QAction *>(u"newYearAction"_qs)->trigger();
    auto *dialog = m_fixture->window->findChild<NewYearDialog *>(u"newYearDialog"_qs);
    QVERIFY(dialog);
    dialog->findChild<QRadioButton *>(u"clearResultsRadio"_qs)->setChecked(true);
    auto *start = dialog->findChild<QPushButton *>(u"startYearButton"_qs);
    if (other == u"holds") {
        // The test's own thread holds the pupil's lock during the click, so nobody can release it
        // and the wait must run out; 200 ms keeps that short. The times are shared by the whole
        // process, hence they are put back right after the click.
        storage::setLockTimes(std::chrono::milliseconds(200), storage::StaleLockTime);
        const storage::FolderLock save(folder + u'/' + storage::FolderLock::ofScoreFile(u"Вика.dat"_qs));
        QVERIFY(save.isLocked());
        QTest::mouseClick(start, Qt::LeftButton);
        storage::setLockTimes(storage::LockWaitTime, storage::StaleLockTime);
    } else {
        // Its constructor takes the pupil's lock before the click, so the change is sure to meet
        // it. Its thread waits up to 10 seconds (1000 times 10 ms) for the class folder's lock to
        // appear, then acts and lets go. Leaving this block joins the thread, so the checks below
        // do not race with its writes. The null QByteArray makes it write no scores.
        const OtherMachineSaving machine(folder, u"Вика.dat"_qs, other == u"took over",
                                         other == u"saves" ? saved : QByteArray());
        QVERIFY(machine.holds());
        QTest::mouseClick(start, Qt::LeftButton);
    }

    const QString copy = QDir::current().absoluteFilePath(u"7б "_qs + QDate::currentDate().toString(u"yyyy-MM-dd"_qs));
    if (!begun) {
        QCOMPARE(m_fixture->notices.size(), 1);
        QVERIFY2(m_fixture->notices[0].contains(other == u"holds" ? notice::busyFolder() : notice::lockTakenOver()),
                 qPrintable(m_fixture->notices[0]));
        QVERIFY(!QFileInfo::exists(copy));
        // Looks for anything else bearing the class's name, so a half-made copy under another such
        // name is found too.
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter(u"7б"_qs),
                 QStringList(u"7б"_qs));
        // The machine that took over wrote a lock file of its own, which may still lie there.
        QCOMPARE(withoutLocks(snapshot(folder)), before);
        return;
    }
    QVERIFY2(m_fixture->notices.isEmpty(), qPrintable(m_fixture->notices.join(u'\n')));
    QMap<QString, QByteArray> year = before;
    // The save came after the snapshot, so the copy must hold the new bytes for this pupil and the
    // old ones for the rest.
    year.insert(u"Вика.dat"_qs, saved);
    QCOMPARE(snapshot(copy), year);
    // The late save is cleared from the class as well: three records went in and three default
    // ones remain.
    QCOMPARE(storage::readScoreFile(folder + u"/Вика.dat"_qs, 3).records, QList<storage::ScoreRecord>(3));
}

// With Qt Widgets in the build this makes a QApplication, which the windows need. The moc file is
// included below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TstNewYear)
#include "tst_newyear.moc"
