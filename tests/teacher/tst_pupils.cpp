// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/notice.h"
#include "storage/folderlock.h"
#include "storage/pupils.h"
#include "storage/userlist.h"
#include "teachertest.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace teacher;

namespace
{
// Reads the list from the folder itself, not from the window's model, so a change that was shown
// but not stored makes a comparison with it fail.
QStringList userList(const QString &folder)
{
    return storage::readUserList(folder).names;
}
} // namespace

// "Ученики" of the teacher's window, driven through its widgets.
class TstPupils : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sortedWithTopicsDone();
    void rename_data();
    void rename();
    void deleteAndRestore_data();
    void deleteAndRestore();
    void busyFolder_data();
    void busyFolder();
    void lockTakenOver_data();
    void lockTakenOver();
    void pupilSavedMeanwhile_data();
    void pupilSavedMeanwhile();

private:
    QTableView *pupils() const { return m_fixture->window->findChild<QTableView *>(u"pupilsView"_qs); }
    QTableView *deleted() const { return m_fixture->window->findChild<QTableView *>(u"deletedPupilsView"_qs); }
    // The click is delivered directly, and the slots joined to the button have run when this
    // returns. That is why the tests look at the folder and the notices on the very next line.
    void click(const QString &button) const
    {
        QTest::mouseClick(m_fixture->window->findChild<QPushButton *>(button), Qt::LeftButton);
    }
    // The comparison is exact, letter case included, so "аня" and "Аня" are different rows. A name
    // that is not in the view leaves the earlier selection as it was; nothing here reports it.
    void select(QTableView *view, const QString &name) const
    {
        const auto *model = view->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == name)
                view->selectRow(row);
        }
    }

    // Owns the window and its doubles. The view pointers handed out above belong to that window,
    // so they must not be kept past cleanup().
    std::unique_ptr<WindowFixture> m_fixture;
    QString m_folder;
};

// Qt Test runs this before every data row, so a rename or deletion in one row cannot reach the
// next: the window and the class folder are both new. The tests click buttons of the pupils' page,
// so that page is brought to the front last, once the folder is loaded.
void TstPupils::init()
{
    m_fixture = std::make_unique<WindowFixture>();
    CHECKED(m_folder = WorkDir::copyFixtureFolder(u"teacher/pupils"_qs, u"7б"_qs));
    m_fixture->window->setFolder(m_folder);
    auto *tabs = m_fixture->window->findChild<QTabWidget *>(u"tabs"_qs);
    tabs->setCurrentWidget(m_fixture->window->findChild<QWidget *>(u"pupilsPage"_qs));
}

// Qt Test calls this after a failed row too, so the window goes away even where a comparison
// returned early from the test.
void TstPupils::cleanup()
{
    m_fixture.reset();
}

// By name in the Russian alphabet whatever the letter case; a short score
// file counts the topics it holds.
void TstPupils::sortedWithTopicsDone()
{
    const auto *model = pupils()->model();
    QCOMPARE(model->rowCount(), 3);
    // Comparing by character code would put аня last, since the small а (U+0430) comes after Б
    // (U+0411) and В (U+0412). Борис, with 0, shows that a pupil without results is still listed.
    const QList<QPair<QString, QString>> expected{{u"аня"_qs, u"1"_qs}, {u"Борис"_qs, u"0"_qs}, {u"Вика"_qs, u"2"_qs}};
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(model->index(row, 0).data().toString(), expected[row].first);
        QCOMPARE(model->index(row, 1).data().toString(), expected[row].second);
    }
    QCOMPARE(deleted()->model()->rowCount(), 0);
}

void TstPupils::rename_data()
{
    QTest::addColumn<QString>("pupil");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("done");
    QTest::newRow("a new name") << u"Вика"_qs << u"Виктория"_qs << true;
    // Without regard to letter case the new name equals the pupil's own, which must not count as a
    // name already taken.
    QTest::newRow("only the letter case") << u"аня"_qs << u"Аня"_qs << true;
    // The opposite case: БОРИС differs from Борис in letter case alone and belongs to someone
    // else, so it is refused.
    QTest::newRow("another pupil's in other letters") << u"Вика"_qs << u"БОРИС"_qs << false;
    QTest::newRow("a name no file can bear") << u"Вика"_qs << u"Ви/ка"_qs << false;
    // A score file is named after its pupil, so this name would give 0002.dat, which is the name
    // of a topic's words.
    QTest::newRow("a topic's word file") << u"Вика"_qs << u"0002"_qs << false;
    QTest::newRow("a score file no one lists") << u"Вика"_qs << u"Гена"_qs << false;
}

// A rename carries every result with it, in the pupil's place in the list;
// a refused one changes nothing.
void TstPupils::rename()
{
    QFETCH(QString, pupil);
    QFETCH(QString, newName);
    QFETCH(bool, done);
    // Гена.dat is put in the folder without a line in the users' list, for the row that asks for
    // that name. In the other rows it is a bystander whose bytes must survive, because the
    // snapshot below includes it.
    CHECKED(WorkDir::write(m_folder + u"/Гена.dat"_qs, " 9  9\r\n"));
    m_fixture->window->setFolder(m_folder);
    const QMap<QString, QByteArray> before = snapshot(m_folder);
    const QStringList names = userList(m_folder);

    select(pupils(), pupil);
    // The answer has to be in place before the click, because the name is asked for while the
    // click is being handled.
    m_fixture->dialogs.textAnswers = {newName};
    click(u"renamePupilButton"_qs);
    // A refusal gives one notice and leaves the same files with the same bytes. These snapshots do
    // not go through withoutLocks(), so a lock file left behind would show as a difference too.
    if (!done) {
        QCOMPARE(m_fixture->notices.size(), 1);
        QCOMPARE(snapshot(m_folder), before);
        return;
    }
    QVERIFY2(m_fixture->notices.isEmpty(), qPrintable(m_fixture->notices.join(u'\n')));
    QStringList renamed = names;
    // The new name takes the old one's index: with Вика third, Виктория is expected third, not
    // sorted in or appended.
    renamed[names.indexOf(pupil)] = newName;
    QCOMPARE(userList(m_folder), renamed);
    QMap<QString, QByteArray> expected = before;
    // take() removes the old file's entry and hands its bytes to the new name, so the expectation
    // has one file moved and no copy left. users.dat is dropped from both sides because its bytes
    // must change; its names were compared above.
    expected.insert(newName + u".dat"_qs, expected.take(pupil + u".dat"_qs));
    expected.remove(u"users.dat"_qs);
    QMap<QString, QByteArray> after = snapshot(m_folder);
    after.remove(u"users.dat"_qs);
    QCOMPARE(after, expected);
    // Finds the pupil again under the new name. Had the view kept the old one, select() would
    // match nothing and the current row would not bear newName.
    select(pupils(), newName);
    QCOMPARE(pupils()->currentIndex().siblingAtColumn(0).data().toString(), newName);
}

void TstPupils::deleteAndRestore_data()
{
    QTest::addColumn<bool>("nameTaken"); // a new pupil of his name came meanwhile
    QTest::newRow("under his own name") << false;
    QTest::newRow("under another where his is taken") << true;
}

// Deleted after a question, the score file waits byte for byte among the
// deleted pupils and comes back so.
void TstPupils::deleteAndRestore()
{
    QFETCH(bool, nameTaken);
    const QByteArray results = WorkDir::read(m_folder + u"/Вика.dat"_qs);

    select(pupils(), u"Вика"_qs);
    // First the question is answered with no: it must have been asked once, and the folder must be
    // untouched.
    m_fixture->dialogs.askAnswer = false;
    const QMap<QString, QByteArray> before = snapshot(m_folder);
    click(u"deletePupilButton"_qs);
    QCOMPARE(m_fixture->dialogs.questions.size(), 1);
    QCOMPARE(snapshot(m_folder), before);

    // The second click relies on Вика still being selected after the refusal; the test does not
    // select the row again.
    m_fixture->dialogs.askAnswer = true;
    click(u"deletePupilButton"_qs);
    QVERIFY2(m_fixture->notices.isEmpty(), qPrintable(m_fixture->notices.join(u'\n')));
    QCOMPARE(userList(m_folder), (QStringList{u"аня"_qs, u"Борис"_qs}));
    QVERIFY(!QFile::exists(m_folder + u"/Вика.dat"_qs));
    const QStringList kept = QDir(m_folder + u"/deleted-pupils"_qs).entryList(QDir::Files);
    QCOMPARE(kept.size(), 1);
    // The time of deletion is not known beforehand, so its shape is checked: eight digits, a
    // hyphen, six digits, a space and the score file's name, as in "20260110-091500 Петя.dat". The
    // view below shows the name without stamp or ending.
    QVERIFY2(QRegularExpression(u"^\\d{8}-\\d{6} Вика\\.dat$"_qs).match(kept[0]).hasMatch(), qPrintable(kept[0]));
    QCOMPARE(WorkDir::read(m_folder + u"/deleted-pupils/"_qs + kept[0]), results);
    QCOMPARE(pupils()->model()->rowCount(), 2);
    QCOMPARE(deleted()->model()->rowCount(), 1);
    QCOMPARE(deleted()->model()->index(0, 0).data().toString(), u"Вика"_qs);

    QString restoredAs = u"Вика"_qs;
    QStringList listed{u"аня"_qs, u"Борис"_qs};
    // The list and the new pupil's file are written behind the window's back, with no setFolder()
    // after them, so the restore has to notice the clash in the folder itself. The newcomer is
    // вика, which differs from Вика by letter case alone and still counts as taken.
    if (nameTaken) {
        CHECKED(WorkDir::write(m_folder + u"/users.dat"_qs, cp1251(u"аня\r\nБорис\r\nвика\r\n"_qs)));
        CHECKED(WorkDir::write(m_folder + u"/вика.dat"_qs, " 0  0\r\n"));
        listed.append(u"вика"_qs);
        restoredAs = u"Вика Б."_qs;
        m_fixture->dialogs.textAnswers = {restoredAs};
    }
    // The deletion's questions are cleared so that the count below belongs to the restore: none
    // when the name is free, one when another has to be asked for.
    m_fixture->dialogs.questions.clear();
    click(u"restorePupilButton"_qs);
    QVERIFY2(m_fixture->notices.isEmpty(), qPrintable(m_fixture->notices.join(u'\n')));
    QCOMPARE(m_fixture->dialogs.questions.size(), nameTaken ? 1 : 0);
    // The operator appends to listed itself, so the row count checked at the end includes the
    // restored pupil: 2 + 1 = 3 under his own name, 3 + 1 = 4 where the name was taken.
    QCOMPARE(userList(m_folder), listed << restoredAs);
    QCOMPARE(WorkDir::read(m_folder + u'/' + restoredAs + u".dat"_qs), results);
    QVERIFY(QDir(m_folder + u"/deleted-pupils"_qs).isEmpty());
    QCOMPARE(deleted()->model()->rowCount(), 0);
    QCOMPARE(pupils()->model()->rowCount(), listed.size());
}

void TstPupils::busyFolder_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("rename") << u"renamePupilButton"_qs;
    QTest::newRow("delete") << u"deletePupilButton"_qs;
    QTest::newRow("restore") << u"restorePupilButton"_qs;
}

// Another machine holds the class folder for longer than a change waits:
// nothing is written, and the teacher is told to try again.
void TstPupils::busyFolder()
{
    QFETCH(QString, button);
    QDir(m_folder).mkdir(u"deleted-pupils"_qs);
    // Gives the restore row something to bring back; the rename and delete rows carry it along
    // unused. The window is given the folder again afterwards so that it reads the new entry.
    CHECKED(WorkDir::write(m_folder + u"/deleted-pupils/20260110-091500 Петя.dat"_qs, " 4  31\r\n"));
    m_fixture->window->setFolder(m_folder);
    m_fixture->dialogs.textAnswers = {u"Виктория"_qs};
    // The wait is cut to 200 ms to keep the test short. The stale time stays as it is, so the lock
    // held below is not taken for an abandoned one.
    storage::setLockTimes(std::chrono::milliseconds(200), storage::StaleLockTime);
    {
        const storage::FolderLock held(storage::FolderLock::fileIn(m_folder));
        QVERIFY(held.isLocked());
        // Taken while the lock is held, so that the lock file stands in both snapshots and does
        // not count as a change.
        const QMap<QString, QByteArray> before = snapshot(m_folder);
        click(button);
        QCOMPARE(snapshot(m_folder), before);
    }
    // The times are set for the whole process, so the ordinary ones are put back for the tests
    // that follow.
    storage::setLockTimes(storage::LockWaitTime, storage::StaleLockTime);
    QCOMPARE(m_fixture->notices.size(), 1);
    QVERIFY2(m_fixture->notices[0].contains(notice::busyFolder()), qPrintable(m_fixture->notices[0]));
}

void TstPupils::lockTakenOver_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("scoreFile"); // whose lock the other machine holds
    QTest::newRow("rename") << u"renamePupilButton"_qs << u"Вика.dat"_qs;
    // A rename touches two score files, the old name's and the new one's, so being held up at
    // either lock has a row of its own.
    QTest::newRow("rename, the new name's lock") << u"renamePupilButton"_qs << u"Виктория.dat"_qs;
    QTest::newRow("delete") << u"deletePupilButton"_qs << u"Вика.dat"_qs;
    QTest::newRow("restore") << u"restorePupilButton"_qs << u"Петя.dat"_qs;
}

// This machine stopped in the middle of a change for so long that another took
// the class folder's lock over: what it read may be old, so it writes nothing,
// and the teacher is told why.
void TstPupils::lockTakenOver()
{
    QFETCH(QString, button);
    QFETCH(QString, scoreFile);
    QDir(m_folder).mkdir(u"deleted-pupils"_qs);
    CHECKED(WorkDir::write(m_folder + u"/deleted-pupils/20260110-091500 Петя.dat"_qs, " 4  31\r\n"));
    m_fixture->window->setFolder(m_folder);
    select(pupils(), u"Вика"_qs);
    m_fixture->dialogs.textAnswers = {u"Виктория"_qs};
    // The other machine's lock files come and go around the click, so both snapshots are compared
    // without them. The one in busyFolder() needs no such filter, since the same lock stands on
    // both sides there.
    const QMap<QString, QByteArray> before = withoutLocks(snapshot(m_folder));
    {
        const OtherMachineSaving other(m_folder, scoreFile, true);
        QVERIFY(other.holds());
        click(button);
    }
    QCOMPARE(withoutLocks(snapshot(m_folder)), before);
    QCOMPARE(m_fixture->notices.size(), 1);
    // The wording matters: a lock lost in the middle of a change must not be reported as a folder
    // that is merely busy.
    QVERIFY2(m_fixture->notices[0].contains(notice::lockTakenOver()), qPrintable(m_fixture->notices[0]));
}

void TstPupils::pupilSavedMeanwhile_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("saveEnds"); // within the change's wait
    QTest::newRow("rename waits for the save") << u"renamePupilButton"_qs << true;
    QTest::newRow("delete waits for the save") << u"deletePupilButton"_qs << true;
    QTest::newRow("rename, the save outlasts the wait") << u"renamePupilButton"_qs << false;
    QTest::newRow("delete, the save outlasts the wait") << u"deletePupilButton"_qs << false;
}

// A pupil's save on another machine holds his own lock: the teacher's change
// of his file waits for it and carries the saved results along, or writes
// nothing where the save outlasts the wait; it never writes over the save.
void TstPupils::pupilSavedMeanwhile()
{
    QFETCH(QString, button);
    QFETCH(bool, saveEnds);
    // Three records, where the fixture's file for Вика counts two topics done, so results read
    // before the save cannot pass for the saved ones.
    const QByteArray saved(" 9  25\r\n 7  30\r\n 5  41\r\n");
    select(pupils(), u"Вика"_qs);
    m_fixture->dialogs.textAnswers = {u"Виктория"_qs};
    if (!saveEnds) {
        storage::setLockTimes(std::chrono::milliseconds(200), storage::StaleLockTime);
        // Holds the lock of this one score file, not the class folder's, and keeps it until the
        // return below, well past the shortened wait.
        const storage::FolderLock save(m_folder + u'/' + storage::FolderLock::ofScoreFile(u"Вика.dat"_qs));
        QVERIFY(save.isLocked());
        const QMap<QString, QByteArray> before = snapshot(m_folder);
        click(button);
        QCOMPARE(snapshot(m_folder), before);
        storage::setLockTimes(storage::LockWaitTime, storage::StaleLockTime);
        QCOMPARE(m_fixture->notices.size(), 1);
        QVERIFY2(m_fixture->notices[0].contains(notice::busyFolder()), qPrintable(m_fixture->notices[0]));
        return;
    }
    {
        // The save goes on while the click blocks this thread, and it lets go within the ordinary
        // wait. The click then returns with the change done on the newly saved bytes.
        const OtherMachineSaving other(m_folder, u"Вика.dat"_qs, false, saved);
        QVERIFY(other.holds());
        click(button);
    }
    QVERIFY2(m_fixture->notices.isEmpty(), qPrintable(m_fixture->notices.join(u'\n')));
    // For rename and delete alike the old file must be gone; a change that wrote over the save or
    // came too early would leave one under the old name.
    QVERIFY(!QFile::exists(m_folder + u"/Вика.dat"_qs));
    if (button == u"renamePupilButton") {
        QCOMPARE(WorkDir::read(m_folder + u"/Виктория.dat"_qs), saved);
        return;
    }
    const QStringList kept = QDir(m_folder + u"/deleted-pupils"_qs).entryList(QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(WorkDir::read(m_folder + u"/deleted-pupils/"_qs + kept[0]), saved);
}

// The widgets need the QApplication this macro creates. The moc file is included after it because
// a Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstPupils)
#include "tst_pupils.moc"
