// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/trainerfixture.h"

#include "storage/filenames.h"
#include "storage/folderlock.h"
#include "storage/pupils.h"
#include "storage/scorefile.h"
#include "storage/sharedchanges.h"
#include "storage/textfile.h"
#include "storage/userlist.h"
#include "storage/workingfolder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

#include <sys/fsuid.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{
// Drives the user window through its widgets and checks, after an action, the names listed, the
// current user in the shared state, the notices the fixture collected and the files in the working
// directory. init() makes a fresh trainer for each test row, files are put in place next, and the
// program is started last, because it fills its list during the start. start() does the copying
// and starting for the tests; add(), button() and list() then act as a learner would. Tests of a
// refusal note names or bytes before the action and compare them afterwards, so a half-done change
// shows up.
const QString Users = u"users.dat"_s;
const QString Topics = u"test.dat"_s;
// Has to match the names and their order in choice/users.dat: expected lists, row numbers and the
// indexOf() lookup further down rely on it.
const QStringList ThreeUsers{u"Маша"_s, u"Петя"_s, u"Ваня"_s};

// Lines of a file as the program wrote them; a missing file has none.
QStringList linesOf(const QString &fileName)
{
    QString text = storage::decode(WorkDir::read(fileName));
    // One closing line end is cut before the split, since "a\r\nb\r\n" would otherwise give a
    // third, empty entry. Only one is cut, so a blank line at the end of a file still shows as an
    // empty entry.
    if (text.endsWith(u"\r\n"_s))
        text.chop(2);
    // Splitting an empty string gives a list with one empty entry, not an empty list, hence the
    // test. A file that holds a single line end therefore also counts as having no lines.
    return text.isEmpty() ? QStringList() : text.split(u"\r\n"_s);
}
// Every file of the working directory with its bytes, to see that nothing was written.

// Makes users.dat a file this process may write but not read. Root reads any
// file, so root takes another user's file system identity meanwhile, for which
// the working directory is opened to all.
class WriteOnlyUserList
{
public:
    // The permissions are changed first, while the process still has its full rights, and the
    // identity is lowered last.
    WriteOnlyUserList()
    {
        const bool root = getuid() == 0;
        // An ordinary user owns the file, so leaving only the owner's write bit already blocks
        // reading. Under the borrowed identity root is no longer the owner, so group and others
        // need the write bit as well.
        QFile::setPermissions(Users,
                              root ? QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther : QFile::WriteOwner);
        if (root) {
            // Qt's flags use one hex digit each for owner, user, group and other, so 0x7777 gives
            // read, write and execute to everyone. Without it the other identity might fail to
            // create files, and a test could take that failure for restraint.
            QFile::setPermissions(u"."_s, QFile::Permissions(0x7777));
            // Changes only the identity used for file access, and only for the calling thread. The
            // real and effective user stay root, which is what allows the switch back in the
            // destructor.
            setfsuid(65534);
            m_lowered = true;
        }
    }
    // Runs at the end of the enclosing block, also when a failed check returns early. Root's
    // identity has to come back before the permissions are changed, since only the owner or root
    // may change them.
    ~WriteOnlyUserList()
    {
        if (m_lowered)
            setfsuid(0);
        QFile::setPermissions(Users, QFile::ReadOwner | QFile::WriteOwner);
    }
    // A copy would run the destructor a second time and give read access back while the other
    // object still counts on its absence.
    WriteOnlyUserList(const WriteOnlyUserList &) = delete;
    WriteOnlyUserList &operator=(const WriteOnlyUserList &) = delete;

private:
    // True in the root case only, so that the destructor does not try to become root in an
    // ordinary user's run.
    bool m_lowered = false;
};
} // namespace

// Qt Test runs each private slot as a test, apart from init(), cleanup() and the slots ending in
// _data, which supply rows to the test of the same name. init() and cleanup() run around every
// single row, so rows share no trainer and no window state.
class TstUsersForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void load_data();
    void load();
    void selectionByTheLearner();
    void firstAdditionEnablesChoice();
    void refusedNames_data();
    void refusedNames();
    void addedUserGetsOneRecordPerTopic_data();
    void addedUserGetsOneRecordPerTopic();
    void failedAdditionLeavesNothingBehind_data();
    void failedAdditionLeavesNothingBehind();
    void deletion_data();
    void deletion();
    void deletedScoresAreKept();
    void shareComesBack_data();
    void shareComesBack();
    void refusedNameDeletesNoFile_data();
    void refusedNameDeletesNoFile();
    void failedDeletionKeepsTheUser_data();
    void failedDeletionKeepsTheUser();
    void chooseLeavesForGood();
    void additionEndsALastLineLeftOpen();
    void userNamedAfterADataFileIsNotChosen_data();
    void userNamedAfterADataFileIsNotChosen();
    void unreadableListIsNeverRewritten();
    void changesKeepAnotherMachinesChange_data();
    void changesKeepAnotherMachinesChange();

private:
    void start(const QString &usersFixture, const QString &topicsFixture = u"choice/test.dat"_s);
    // Goes through the text field and the button, so the window's own checks of the name run too.
    // It asserts nothing and leaves the field alone afterwards; the caller compares the outcome.
    void add(const QString &name)
    {
        m_trainer->child<QLineEdit>(FormName::UsersForm, "Text1")->setText(name);
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
    }
    // The object names do not tell the buttons apart: Command1 adds, Command2 chooses ("Выбрать")
    // and Command3 deletes ("Удалить").
    QPushButton *button(const char *name) const { return m_trainer->child<QPushButton>(FormName::UsersForm, name); }
    QListWidget *list() const { return m_trainer->child<QListWidget>(FormName::UsersForm, "List1"); }
    QStringList entries() const { return m_trainer->entries(FormName::UsersForm); }
    // Choosing and deleting both need an entry to act on, so the two buttons are expected to
    // change together. True means both are enabled; a disagreement is also written to the log,
    // where it explains a failing check.
    bool choiceEnabled() const
    {
        const bool remove = button("Command3")->isEnabled();
        const bool choose = button("Command2")->isEnabled();
        if (remove != choose)
            qWarning("\"Удалить\" and \"Выбрать\" disagree");
        return remove && choose;
    }

    // Exists between init() and cleanup() only; the helpers above dereference it without a check.
    std::unique_ptr<TrainerFixture> m_trainer;
};

void TstUsersForm::init()
{
    // The program is built but not started here, so a test can still put its files in place or
    // damage them first.
    m_trainer = std::make_unique<TrainerFixture>();
}

void TstUsersForm::cleanup()
{
    // Called after a failed test as well, so the next row does not meet this row's trainer.
    m_trainer.reset();
}

// Copies the fixtures to the names the program reads and starts it. The order matters: load()
// finds the names listed as soon as this returns, so a file copied later would be missed.
void TstUsersForm::start(const QString &usersFixture, const QString &topicsFixture)
{
    // An empty fixture name means no copy, which leaves the file missing; the "missing users.dat"
    // row relies on this.
    if (!usersFixture.isEmpty()) {
        CHECKED(WorkDir::copyFixture(usersFixture, Users));
    }
    if (!topicsFixture.isEmpty()) {
        CHECKED(WorkDir::copyFixture(topicsFixture, Topics));
    }
    // A marker that shows whether the start set a current user: it is replaced when an entry gets
    // selected and must survive when the list has none.
    m_trainer->state().CurrentUser = u"до старта"_s;
    m_trainer->app->start();
}

void TstUsersForm::load_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("currentUser");

    // Both rows without names expect the marker from start() back: there is no entry to select, so
    // nothing may overwrite the current user.
    QTest::newRow("missing users.dat") << QString() << QStringList() << u"до старта"_s;
    QTest::newRow("empty users.dat") << u"choice/empty.dat"_s << QStringList() << u"до старта"_s;
    // The first entry is selected at the start, so its name takes the marker's place.
    QTest::newRow("three users") << u"choice/users.dat"_s << ThreeUsers << u"Маша"_s;
}

void TstUsersForm::load()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, expected);
    QFETCH(QString, currentUser);
    CHECKED(start(fixture));

    QCOMPARE(entries(), expected);
    // Row 0 is selected without any click when there are names; -1 means no selection.
    QCOMPARE(m_trainer->selectedRow(FormName::UsersForm), expected.isEmpty() ? -1 : 0);
    QCOMPARE(m_trainer->state().CurrentUser, currentUser);
    // With no names, adding is the one action left open: choosing and deleting stay disabled,
    // while Command1 is enabled in every row.
    QCOMPARE(choiceEnabled(), !expected.isEmpty());
    QVERIFY(button("Command1")->isEnabled());
    QVERIFY(m_trainer->notices.isEmpty());
    // Loading writes nothing: a missing list stays missing.
    QCOMPARE(WorkDir::exists(Users), !fixture.isEmpty());
}

void TstUsersForm::selectionByTheLearner()
{
    CHECKED(start(u"choice/users.dat"_s));
    list()->setFocus();
    // Moves from row 0, selected at the start, to row 1. The current user has to follow the
    // selection at once, before any button is pressed.
    QTest::keyClick(list(), Qt::Key_Down);
    QCOMPARE(m_trainer->selectedRow(FormName::UsersForm), 1);
    QCOMPARE(m_trainer->state().CurrentUser, u"Петя"_s);
    // A Ctrl+click on the selected entry leaves it selected.
    const QRect third = list()->visualItemRect(list()->item(2));
    // visualItemRect() gives viewport coordinates, so the clicks go to the viewport and not to the
    // list widget around it.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, third.center());
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::ControlModifier, third.center());
    QCOMPARE(m_trainer->selectedRow(FormName::UsersForm), 2);
    QCOMPARE(m_trainer->state().CurrentUser, u"Ваня"_s);
}

void TstUsersForm::firstAdditionEnablesChoice()
{
    CHECKED(start(u"choice/empty.dat"_s));
    QVERIFY(!choiceEnabled());
    add(u"Маша"_s);
    QCOMPARE(entries(), QStringList(u"Маша"_s));
    // The new entry becomes the selected one, and that enables both buttons.
    QVERIFY(choiceEnabled());
    QCOMPARE(m_trainer->selectedRow(FormName::UsersForm), 0);
    QCOMPARE(m_trainer->state().CurrentUser, u"Маша"_s);
    QCOMPARE(linesOf(Users), QStringList(u"Маша"_s));
    // The text stays, so a second click finds the name already there.
    QCOMPARE(m_trainer->child<QLineEdit>(FormName::UsersForm, "Text1")->text(), u"Маша"_s);
    // Pressed directly and not through add(), which would type the name again and hide a field
    // that had been cleared.
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    QCOMPARE(entries(), QStringList(u"Маша"_s));
    QCOMPARE(m_trainer->notices, QStringList(u"Такой пользователь уже есть."_s));
}

void TstUsersForm::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("notice"); // empty: ignored without a word

    // The message lists nine characters. The eight rows that use it cover them all, with < and >
    // sharing a row, and place them at the start, inside or at the end of a name.
    const QString forbidden = u"В имени не должно быть знаков \\ / : * ? \" < > |."_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("spaces only") << u"   "_s << QString();
    QTest::newRow("slash") << u"Маша/Петя"_s << forbidden;
    QTest::newRow("backslash") << u"Маша\\Петя"_s << forbidden;
    QTest::newRow("colon") << u"C:Маша"_s << forbidden;
    QTest::newRow("asterisk") << u"Маша*"_s << forbidden;
    QTest::newRow("question mark") << u"Маша?"_s << forbidden;
    QTest::newRow("double quote") << u"\"Маша\""_s << forbidden;
    QTest::newRow("angle brackets") << u"<Маша>"_s << forbidden;
    QTest::newRow("vertical bar") << u"Маша|Петя"_s << forbidden;
    QTest::newRow("tab inside") << u"Маша\tПетя"_s << u"В имени не должно быть управляющих символов."_s;
    QTest::newRow("comma") << u"Маша, Петя"_s << u"В имени не должно быть запятой."_s;
    QTest::newRow("leading space") << u" Маша"_s << u"Имя не должно начинаться или кончаться пробелом."_s;
    QTest::newRow("trailing space") << u"Маша "_s << u"Имя не должно начинаться или кончаться пробелом."_s;
    QTest::newRow("no Windows-1251 code") << u"Маша☺"_s << u"В имени есть знаки, которые нельзя сохранить в файле."_s;
    // Names of data files are refused whatever their case: "USERS" stands against users.dat and
    // "Test" against test.dat.
    QTest::newRow("user list") << u"USERS"_s << u"Это имя совпадает с именем файла программы."_s;
    QTest::newRow("topic list") << u"Test"_s << u"Это имя совпадает с именем файла программы."_s;
    // start() copies no 0002.dat, so the refusal has to come from the form of the name and not
    // from finding such a file.
    QTest::newRow("word file") << u"0002"_s << u"Это имя совпадает с именем файла программы."_s;
    QTest::newRow("device") << u"con"_s << u"Это имя занято системой."_s;
    QTest::newRow("duplicate, same case") << u"Петя"_s << u"Такой пользователь уже есть."_s;
    // The comparison must ignore case for Cyrillic letters as well; one that folds Latin letters
    // only would accept "пЕТЯ" next to "Петя".
    QTest::newRow("duplicate, other case") << u"пЕТЯ"_s << u"Такой пользователь уже есть."_s;
    QTest::newRow("duplicate, capitals") << u"ВАНЯ"_s << u"Такой пользователь уже есть."_s;
}

void TstUsersForm::refusedNames()
{
    QFETCH(QString, name);
    QFETCH(QString, notice);
    CHECKED(start(u"choice/users.dat"_s));
    // Row 1 and not row 0, which is selected at the start anyway: a refusal that reset the
    // selection would go unnoticed there.
    list()->setCurrentRow(1);
    const QByteArray usersBefore = WorkDir::read(Users);
    // The bytes reveal a rewritten user list, the file names a score file created for a refused
    // name.
    const QStringList filesBefore = QDir::current().entryList(QDir::Files);

    add(name);
    QCOMPARE(entries(), ThreeUsers);
    QCOMPARE(m_trainer->selectedRow(FormName::UsersForm), 1);
    QCOMPARE(m_trainer->state().CurrentUser, u"Петя"_s);
    QCOMPARE(WorkDir::read(Users), usersBefore);
    QCOMPARE(QDir::current().entryList(QDir::Files), filesBefore);
    // Compares the number of notices too: none for an ignored name, exactly one for a refused
    // name.
    QCOMPARE(m_trainer->notices, notice.isEmpty() ? QStringList() : QStringList(notice));
    if (!notice.isEmpty())
        QCOMPARE(m_trainer->noticeWindows.first(), m_trainer->form(FormName::UsersForm));
    // The field keeps the text exactly as typed, spaces included, so the learner can correct it.
    QCOMPARE(m_trainer->child<QLineEdit>(FormName::UsersForm, "Text1")->text(), name);
}

void TstUsersForm::addedUserGetsOneRecordPerTopic_data()
{
    QTest::addColumn<QString>("topics");
    QTest::addColumn<int>("records");
    QTest::newRow("three topics") << u"choice/test.dat"_s << 3;
    // A topic list without topics is no error: the user gets an empty score file. A missing
    // test.dat, by contrast, refuses the addition, as failedAdditionLeavesNothingBehind() shows.
    QTest::newRow("empty topic list") << u"choice/empty.dat"_s << 0;
}

void TstUsersForm::addedUserGetsOneRecordPerTopic()
{
    QFETCH(QString, topics);
    QFETCH(int, records);
    CHECKED(start(u"choice/users.dat"_s, topics));
    // A leftover file of that name is emptied first.
    CHECKED(WorkDir::writeText(u"Коля.dat"_s, u" 7  7\r\n 7  7\r\n 7  7\r\n 7  7\r\n"_s));

    // One name without a file and one whose file already has four lines. Four is more than either
    // row expects, so old lines left in place would show in the size check.
    for (const QString &name : {u"Оля"_s, u"Коля"_s}) {
        add(name);
        QCOMPARE(entries().last(), name);
        QCOMPARE(m_trainer->state().CurrentUser, name);
        QCOMPARE(int(m_trainer->state().TopicCount), records);
        const QStringList lines = linesOf(storage::scoreFileName(name));
        QCOMPARE(lines.size(), records);
        // Asks for one record more than expected, so that shortBy gives away the real length: 3
        // records found of 4 asked for, or 0 of 1, both leave it at 1. A longer file would not.
        const storage::ScoreFile read = storage::readScoreFile(storage::scoreFileName(name), records + 1);
        QCOMPARE(read.shortBy, 1);
        for (int i = 0; i < records; ++i)
            QCOMPARE(read.records.at(i), storage::ScoreRecord{});
    }
    QCOMPARE(linesOf(Users), (ThreeUsers + QStringList{u"Оля"_s, u"Коля"_s}));
    // Three names were there and two were added, so the last one sits at row 4, and each new entry
    // is selected.
    QCOMPARE(m_trainer->selectedRow(FormName::UsersForm), 4);
    QVERIFY(m_trainer->notices.isEmpty());
}

void TstUsersForm::failedAdditionLeavesNothingBehind_data()
{
    // A key that the test compares word for word to choose the damage. The row with the long name
    // has an empty key: it matches no branch, because the name itself is the cause.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("notice");

    QTest::newRow("no topic list") << u"no test.dat"_s << u"Оля"_s
                                   << u"Нет файла тем test.dat: пользователь не добавлен."_s;
    // Read again before it is changed: a folder in its place holds no names to keep.
    QTest::newRow("user list not writable")
        << u"users.dat is a folder"_s << u"Оля"_s
        << u"Список пользователей users.dat не прочитан: добавлять и удалять пользователей нельзя."_s;
    // Longer than a file name may be: refused before the user list takes it.
    QTest::newRow("name too long for a file") << QString() << QString(300, u'я') << u"Имя слишком длинное."_s;
    // Put there by a pupil of the class: never read, never waited for.
    QTest::newRow("a link at the folder's lock")
        << u"lock is a link"_s << u"Оля"_s
        << u"Пользователь не добавлен. Папку с данными нельзя изменить: её замок испорчен (на его месте ссылка, "
           u"папка или канал, а не файл). Сообщите учителю: замок нужно удалить из папки класса."_s;
}

void TstUsersForm::failedAdditionLeavesNothingBehind()
{
    QFETCH(QString, failure);
    QFETCH(QString, name);
    QFETCH(QString, notice);
    CHECKED(start(u"choice/users.dat"_s));
    // The last row, so that neither a jump to the first entry nor to a new one could pass for the
    // old selection.
    list()->setCurrentRow(2);
    // The damage is done after the start, when the window already lists three names. The addition
    // itself has to discover it; what the window remembers is out of date.
    if (failure == u"no test.dat") {
        QVERIFY(QFile::remove(Topics));
    } else if (failure == u"users.dat is a folder") {
        QVERIFY(QFile::remove(Users));
        QVERIFY(QDir::current().mkdir(Users));
    } else if (failure == u"lock is a link") {
        // /dev/zero has no end, so a program that followed the link and read to the end would hang
        // here.
        QVERIFY(QFile::link(u"/dev/zero"_s, QString::fromUtf16(storage::FolderLockFileName)));
    }
    // Both are taken after the damage, so that only what the addition itself leaves behind counts
    // as a difference.
    const QByteArray usersBefore = WorkDir::read(Users);
    const QStringList filesBefore = QDir::current().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);

    add(name);
    QCOMPARE(m_trainer->notices, QStringList(notice));
    QCOMPARE(entries(), ThreeUsers);
    QCOMPARE(m_trainer->selectedRow(FormName::UsersForm), 2);
    QCOMPARE(m_trainer->state().CurrentUser, u"Ваня"_s);
    QVERIFY(choiceEnabled());
    // One row has a folder at this place; the folder has to remain as well, which the listing
    // below covers by including directories.
    QCOMPARE(WorkDir::read(Users), usersBefore);
    QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), filesBefore);
}

void TstUsersForm::deletion_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("currentUser");

    // Whichever entry goes, the first one left is selected: deleting row 0 passes the choice to
    // "Петя", deleting row 1 or 2 passes it to "Маша".
    QTest::newRow("first of three") << u"choice/users.dat"_s << 0 << QStringList{u"Петя"_s, u"Ваня"_s} << u"Петя"_s;
    QTest::newRow("second of three") << u"choice/users.dat"_s << 1 << QStringList{u"Маша"_s, u"Ваня"_s} << u"Маша"_s;
    QTest::newRow("last of three") << u"choice/users.dat"_s << 2 << QStringList{u"Маша"_s, u"Петя"_s} << u"Маша"_s;
    // Nothing can pass the deleted name on while "Выбрать" is disabled.
    QTest::newRow("only user") << u"choice/one-user.dat"_s << 0 << QStringList() << u"Маша"_s;
}

void TstUsersForm::deletion()
{
    QFETCH(QString, fixture);
    QFETCH(int, row);
    QFETCH(QStringList, left);
    QFETCH(QString, currentUser);
    CHECKED(start(fixture));
    // Kept because entries() is shorter after the deletion, while the deleted name and the second
    // user are still looked up by their old rows.
    const QStringList all = entries();
    // Every user has a score file except the second, whose missing file must not stop anything.
    for (int i = 0; i < all.size(); ++i) {
        // When row 1 is the one deleted, there is no score file to remove, and the deletion still
        // has to succeed without a notice.
        if (i != 1) {
            CHECKED(WorkDir::copyFixture(u"choice/zero.dat"_s, storage::scoreFileName(all.at(i))));
        }
    }
    list()->setCurrentRow(row);
    const QString name = all.at(row);

    QTest::mouseClick(button("Command3"), Qt::LeftButton);
    QVERIFY(m_trainer->notices.isEmpty());
    QCOMPARE(entries(), left);
    QCOMPARE(m_trainer->selectedRow(FormName::UsersForm), left.isEmpty() ? -1 : 0);
    QCOMPARE(m_trainer->state().CurrentUser, currentUser);
    QCOMPARE(choiceEnabled(), !left.isEmpty());
    QCOMPARE(linesOf(Users), left);
    // linesOf() reports no lines for a single line end as well, so an emptied list is also
    // compared by its bytes.
    if (left.isEmpty())
        QCOMPARE(WorkDir::read(Users), QByteArray());
    QVERIFY(!WorkDir::exists(storage::scoreFileName(name)));
    // A user who stays keeps the score file, and the second user still has none. With row 0
    // deleted, "Петя" is expected without a file and "Ваня" with one.
    for (const QString &other : left)
        QCOMPARE(WorkDir::exists(storage::scoreFileName(other)), other != all.value(1));
}

// Follows a deleted score file to where it is kept: deletedPupils() must list it once, with the
// pupil's name and a time within the click, and the kept copy must hold the same bytes. deletion()
// shows only that the file left its old place.
void TstUsersForm::deletedScoresAreKept()
{
    // A home of the test's own, whose trash would be on the working folder's file system.
    QTemporaryDir home;
    const QString data = home.filePath(u"share"_s);
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    // The environment belongs to the whole process and would carry over into later tests. The
    // guard runs on every way out, failed checks included, and, being declared after the temporary
    // directory, before that directory is removed.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        qputenv("XDG_DATA_HOME", oldData);
    });
    // Both are set because the desktop trash lies under XDG_DATA_HOME, and under HOME when that
    // variable is not used. Environment values are bytes, hence encodeName().
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));

    CHECKED(start(u"choice/users.dat"_s));
    const QString file = storage::scoreFileName(u"Петя"_s);
    CHECKED(WorkDir::copyFixture(u"choice/negative.dat"_s, file));
    const QByteArray scores = WorkDir::read(file);
    // A second is taken off because a stored time may be coarser than the clock: cut to whole
    // seconds, a click at 10:00:00.700 would be dated 10:00:00.000, earlier than the moment noted
    // here.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
    list()->setCurrentRow(1);
    QTest::mouseClick(button("Command3"), Qt::LeftButton);
    const QDateTime after = QDateTime::currentDateTime();

    QVERIFY(m_trainer->notices.isEmpty());
    QCOMPARE(entries(), (QStringList{u"Маша"_s, u"Ваня"_s}));
    // Hidden files are listed too, so a lock or temporary file left behind would show. Directories
    // are not, so deleted-pupils does not appear.
    QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden), (QStringList{u"test.dat"_s, Users}));
    // Never the trash, which the share's top may not take and a pupil may empty.
    QVERIFY(!QFileInfo::exists(data + u"/Trash"_s));
    const QList<storage::DeletedPupil> deleted = storage::deletedPupils(u"."_s);
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(deleted.first().name, u"Петя"_s);
    QVERIFY2(deleted.first().deleted >= before && deleted.first().deleted <= after,
             qPrintable(deleted.first().fileName));
    // The file name comes from the listed entry, so this also checks that the entry leads to the
    // right file.
    QCOMPARE(WorkDir::read(u"deleted-pupils/"_s + deleted.first().fileName), scores);
}

void TstUsersForm::shareComesBack_data()
{
    QTest::addColumn<bool>("back");
    QTest::newRow("mounted again") << true;
    QTest::newRow("not yet") << false;
}

void TstUsersForm::shareComesBack()
{
    QFETCH(bool, back);
    // The class folder on a share, entered at start by its path.
    const QString top = QDir::currentPath();
    const QString folder = top + u"/class"_s;
    QVERIFY(QDir().mkdir(folder));
    // Has to come before start(), which copies its fixtures to relative names: they resolve
    // against the current directory.
    QVERIFY(storage::enterWorkingFolder(folder));
    // The current directory belongs to the process and would otherwise leak into the next test.
    // The way back to the top comes first, because the class folder may be gone by then.
    const auto leave = qScopeGuard([&] {
        QDir::setCurrent(top);
        storage::enterWorkingFolder({});
    });
    CHECKED(start(u"choice/users.dat"_s));
    // The share goes, the program's working directory with it; mounted again,
    // the same path holds the class's files.
    QVERIFY(QDir(folder).removeRecursively());
    // The folder made again is a new directory under the old path. The process still stands in the
    // removed one, where relative names lead nowhere until the path is entered again.
    if (back) {
        QVERIFY(QDir().mkdir(folder));
        // Full paths are needed for the copies, as the current directory no longer exists at this
        // point.
        CHECKED(WorkDir::copyFixture(u"choice/test.dat"_s, folder + u"/test.dat"_s));
        CHECKED(WorkDir::copyFixture(u"choice/users.dat"_s, folder + u"/users.dat"_s));
    }
    add(u"Оля"_s);
    if (back) {
        QVERIFY(m_trainer->notices.isEmpty());
        // Read by its path, so the result does not depend on which directory the process is in.
        QCOMPARE(storage::readUserList(folder).names, ThreeUsers + QStringList{u"Оля"_s});
        // Shows that the addition also brought the process back into the folder by its path, not
        // just that the file was written there.
        QCOMPARE(QDir::currentPath(), folder);
    } else {
        QCOMPARE(m_trainer->notices,
                 QStringList{u"Папка "_s + folder
                             + u" недоступна: возможно, сетевой диск не подключён. Пользователь не добавлен."_s});
    }
}

void TstUsersForm::refusedNameDeletesNoFile_data()
{
    // Rows follow the order of names in choice/guarded.dat: "0001", "CON", "test", "Петя".
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("file");
    QTest::newRow("word file") << 0 << u"0001.dat"_s;
    QTest::newRow("device name") << 1 << u"CON.dat"_s;
    QTest::newRow("topic list") << 2 << u"test.dat"_s;
}

void TstUsersForm::refusedNameDeletesNoFile()
{
    QFETCH(int, row);
    QFETCH(QString, file);
    CHECKED(start(u"choice/guarded.dat"_s));
    // test.dat is already there from start(). The other two are given some content, so that a
    // removed or emptied file would be noticed.
    if (!WorkDir::exists(file)) {
        CHECKED(WorkDir::writeText(file, u"слово,1,1\r\n"_s));
    }
    const QByteArray kept = WorkDir::read(file);
    list()->setCurrentRow(row);

    QTest::mouseClick(button("Command3"), Qt::LeftButton);
    QStringList left{u"0001"_s, u"CON"_s, u"test"_s, u"Петя"_s};
    left.removeAt(row);
    // The entry goes and the file stays: deleting user "0001" takes the line out of users.dat but
    // must not touch 0001.dat, which is no score file. No notice is due, since the deletion itself
    // succeeded.
    QCOMPARE(entries(), left);
    QCOMPARE(linesOf(Users), left);
    QCOMPARE(WorkDir::read(file), kept);
    QVERIFY(m_trainer->notices.isEmpty());
}

void TstUsersForm::failedDeletionKeepsTheUser_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("notice");
    QTest::newRow("score file not removable")
        << u"score file"_s << u"Не удалось удалить файл результатов: пользователь не удалён."_s;
    QTest::newRow("user list not rewritable")
        << u"user list"_s << u"Список пользователей users.dat не прочитан: добавлять и удалять пользователей нельзя."_s;
}

void TstUsersForm::failedDeletionKeepsTheUser()
{
    QFETCH(QString, failure);
    QFETCH(QString, notice);
    CHECKED(start(u"choice/users.dat"_s));
    const QString scoreFile = storage::scoreFileName(u"Петя"_s);
    // Stays without a value in the row where a folder takes the score file's place: there are no
    // bytes to compare, and the last check branches on that.
    std::optional<QByteArray> scoresBefore;
    if (failure == u"score file") {
        // A folder of that name with something in it cannot be removed as a file.
        QVERIFY(QDir::current().mkpath(scoreFile + u"/inside"_s));
    } else {
        CHECKED(WorkDir::copyFixture(u"choice/negative.dat"_s, scoreFile));
        scoresBefore = WorkDir::read(scoreFile);
        // The list is written anew by replacing the file, which a folder in its place refuses.
        QVERIFY(QFile::remove(Users));
        QVERIFY(QDir::current().mkpath(Users + u"/inside"_s));
    }
    list()->setCurrentRow(1);

    QTest::mouseClick(button("Command3"), Qt::LeftButton);
    QCOMPARE(m_trainer->notices, QStringList(notice));
    QCOMPARE(entries(), ThreeUsers);
    QCOMPARE(m_trainer->selectedRow(FormName::UsersForm), 1);
    QCOMPARE(m_trainer->state().CurrentUser, u"Петя"_s);
    QVERIFY(choiceEnabled());
    // In the user list row this proves that the scores outlive a failed deletion. If the score
    // file went before the list was known to be changeable, the user would stay on the list
    // without results.
    if (scoresBefore)
        QCOMPARE(WorkDir::read(scoreFile), *scoresBefore);
    else
        QVERIFY(QFileInfo(scoreFile).isDir());
}

void TstUsersForm::chooseLeavesForGood()
{
    CHECKED(start(u"choice/users.dat"_s));
    list()->setCurrentRow(1);
    // Typed but not added: only the selected entry is passed on.
    m_trainer->child<QLineEdit>(FormName::UsersForm, "Text1")->setText(u"Оля"_s);
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    // The window is unloaded and not merely hidden, and the main window stands in its place.
    QVERIFY(!m_trainer->app->isLoaded(FormName::UsersForm));
    QVERIFY(m_trainer->form(FormName::MainForm)->isVisible());
    QCOMPARE(m_trainer->state().CurrentUser, u"Петя"_s);
    QCOMPARE(linesOf(Users), ThreeUsers);
    QVERIFY(!WorkDir::exists(u"Оля.dat"_s));
}

void TstUsersForm::additionEndsALastLineLeftOpen()
{
    // Saved by an editor without the line end after "Борис".
    CHECKED(start(u"choice/no-final-line-end.dat"_s));
    // The last line counts as a name even without its line end.
    QCOMPARE(entries(), (QStringList{u"Аня"_s, u"Борис"_s}));
    add(u"Вера"_s);
    QVERIFY(m_trainer->notices.isEmpty());
    // Compared as bytes because the line end matters: without one put in first, the new name would
    // run on from the last as "БорисВера".
    QCOMPARE(WorkDir::read(Users), storage::encode(u"Аня\r\nБорис\r\nВера\r\n"_s));
    QCOMPARE(storage::readUserList().names, (QStringList{u"Аня"_s, u"Борис"_s, u"Вера"_s}));
    QVERIFY(WorkDir::exists(u"Вера.dat"_s));
    // A list the program wrote itself gets no blank line.
    add(u"Гена"_s);
    QCOMPARE(WorkDir::read(Users), storage::encode(u"Аня\r\nБорис\r\nВера\r\nГена\r\n"_s));
}

void TstUsersForm::userNamedAfterADataFileIsNotChosen_data()
{
    // data-file-users.dat: "TEST", "users", "0001", "Петя", written by hand.
    QTest::addColumn<int>("row");
    QTest::newRow("topic list, in capitals") << 0;
    QTest::newRow("user list") << 1;
    QTest::newRow("word file") << 2;
}

void TstUsersForm::userNamedAfterADataFileIsNotChosen()
{
    QFETCH(int, row);
    CHECKED(start(u"choice/data-file-users.dat"_s));
    CHECKED(WorkDir::writeText(u"0001.dat"_s, u"к..рова,1,2\r\n"_s));
    // Holds the content as well as the names, so neither the data file of that name nor any other
    // may change.
    const auto before = WorkDir::snapshot();
    list()->setCurrentRow(row);
    // Taken from the list as written, because the notice repeats the user's own spelling: "TEST"
    // and not "test".
    const QString name = list()->item(row)->text();

    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    QCOMPARE(m_trainer->notices,
             QStringList{u"Пользователя «%1» выбрать нельзя. Это имя совпадает с именем файла программы."_s.arg(name)});
    QVERIFY(m_trainer->form(FormName::UsersForm)->isVisible());
    QVERIFY(!m_trainer->app->isLoaded(FormName::MainForm));
    QCOMPARE(WorkDir::snapshot(), before);

    // Any other user is chosen as usual.
    list()->setCurrentRow(3);
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    QVERIFY(m_trainer->form(FormName::MainForm)->isVisible());
    QCOMPARE(m_trainer->state().CurrentUser, u"Петя"_s);
}

// Does not use start(), since the list must already be unreadable when the program starts, yet its
// bytes have to be noted before that.
void TstUsersForm::unreadableListIsNeverRewritten()
{
    CHECKED(WorkDir::copyFixture(u"choice/users.dat"_s, Users));
    CHECKED(WorkDir::copyFixture(u"choice/test.dat"_s, Topics));
    const QByteArray listBefore = WorkDir::read(Users);
    {
        // The inner block ends this object's life before the final checks, which must be able to
        // read users.dat again.
        WriteOnlyUserList writeOnly;
        m_trainer->app->start();
        QCOMPARE(m_trainer->notices, QStringList{u"Не удалось прочитать список пользователей users.dat."_s});
        QCOMPARE(entries(), QStringList());

        // The window's list holds none of the file's names: writing it out would lose them all.
        add(u"Оля"_s);
        // A disabled button satisfies the test as well. If it is enabled, pressing it must change
        // nothing.
        if (button("Command3")->isEnabled())
            QTest::mouseClick(button("Command3"), Qt::LeftButton);
        // One notice from the start and one from the addition; a press of the delete button, if
        // there was one, may not add a third.
        QCOMPARE(m_trainer->notices.size(), 2);
        QCOMPARE(m_trainer->notices.last(),
                 u"Список пользователей users.dat не прочитан: добавлять и удалять пользователей нельзя."_s);
        QVERIFY(!choiceEnabled());
    }
    // The file could be written the whole time, so unchanged bytes show that the program held
    // back, not that the system stopped it.
    QCOMPARE(WorkDir::read(Users), listBefore);
    QVERIFY(!WorkDir::exists(u"Оля.dat"_s));
}

void TstUsersForm::changesKeepAnotherMachinesChange_data()
{
    // The window lists Маша, Петя, Ваня; another machine then adds Оля or deletes Петя.
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("notices");

    QTest::newRow("added there, added here")
        << u"add Оля"_s << u"add Гена"_s << QStringList{u"Маша"_s, u"Петя"_s, u"Ваня"_s, u"Оля"_s, u"Гена"_s}
        << u"Гена"_s << QStringList();
    QTest::newRow("added there, deleted here")
        << u"add Оля"_s << u"delete Ваня"_s << QStringList{u"Маша"_s, u"Петя"_s, u"Оля"_s} << u"Маша"_s
        << QStringList();
    // The window does not list the name yet, so the duplicate is found only by reading the file
    // again, and in spite of the case. The refusal still refreshes the window: "Оля" appears in
    // it.
    QTest::newRow("the same name added there")
        << u"add Оля"_s << u"add оля"_s << QStringList{u"Маша"_s, u"Петя"_s, u"Ваня"_s, u"Оля"_s} << u"Маша"_s
        << QStringList(u"Такой пользователь уже есть."_s);
    // A name already gone from the file counts as deleted: no notice, and the window drops it too.
    QTest::newRow("deleted there, deleted here")
        << u"delete Петя"_s << u"delete Петя"_s << QStringList{u"Маша"_s, u"Ваня"_s} << u"Маша"_s << QStringList();
    QTest::newRow("deleted there, another deleted here")
        << u"delete Петя"_s << u"delete Ваня"_s << QStringList{u"Маша"_s} << u"Маша"_s << QStringList();
}

void TstUsersForm::changesKeepAnotherMachinesChange()
{
    QFETCH(QString, other);
    QFETCH(QString, action);
    QFETCH(QStringList, after);
    QFETCH(QString, selected);
    QFETCH(QStringList, notices);
    CHECKED(start(u"choice/users.dat"_s));
    for (const QString &name : ThreeUsers) {
        CHECKED(WorkDir::copyFixture(u"choice/zero.dat"_s, storage::scoreFileName(name)));
    }
    const QString otherName = other.section(u' ', 1);
    // Calls the storage directly, past the window. The file changes and the window knows nothing
    // of it, just as when another machine writes to the folder.
    if (other.startsWith(u"add"))
        QCOMPARE(storage::addUser(otherName).outcome, storage::AddUserOutcome::Done);
    else
        QCOMPARE(storage::removeUser(otherName).outcome, storage::RemoveUserOutcome::Done);

    const QString name = action.section(u' ', 1);
    if (action.startsWith(u"add")) {
        add(name);
    } else {
        // The row is that of the outdated window. After "delete Петя" elsewhere, "Ваня" is still
        // at row 2 here but second in the file, so the deletion has to go by name and not by
        // position.
        list()->setCurrentRow(int(ThreeUsers.indexOf(name)));
        QTest::mouseClick(button("Command3"), Qt::LeftButton);
    }
    QCOMPARE(m_trainer->notices, notices);
    QCOMPARE(linesOf(Users), after);
    QCOMPARE(entries(), after);
    QCOMPARE(m_trainer->state().CurrentUser, selected);
    QCOMPARE(list()->currentItem()->text(), selected);
    // Exactly the users on the final list own a score file: names deleted on either side have lost
    // theirs, names added on either side have got one.
    for (const QString &user : ThreeUsers + QStringList{u"Оля"_s, u"Гена"_s})
        QCOMPARE(WorkDir::exists(storage::scoreFileName(user)), after.contains(user));
}

QTEST_MAIN(TstUsersForm)
#include "tst_usersform.moc"
