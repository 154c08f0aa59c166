// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/workdir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// The machine's setting as the trainer meets it: each line an administrator
// may write, right or slipped, and the folder the trainer then starts in or
// the message it stops with.
class TstClassSettings : public QObject
{
    Q_OBJECT

private slots:
    void settings_data();
    void settings();
    void twoClassGroups();
};

namespace
{
// No account of this machine has it.
const char ForeignGroup[] = "4294967294";

struct Run
{
    // A program that exits by itself never gives -1 here, so a run that hung or crashed matches
    // neither the 0 nor the 1 a row expects.
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(const QString &program, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With no display and no platform named, the runs do not depend on the desktop the tests are
    // started from.
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(variable));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A setting that hangs the start fails here rather than holding the test for good.
    if (!process.waitForFinished(20'000)) {
        // kill() only asks for the end; the second wait lets the process be gone before QProcess
        // is destroyed.
        process.kill();
        process.waitForFinished();
        return {};
    }
    // After a crash the exit code means nothing, so the empty Run is given instead.
    if (process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
} // namespace

void TstClassSettings::settings_data()
{
    QTest::addColumn<QString>("kind");    // of the settings file: text, none, folder, fifo, unreadable, dangling
    QTest::addColumn<QByteArray>("text"); // DIR is the test's folder, GID the account's group
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("startsIn"); // under DIR; empty for none
    QTest::addColumn<QString>("said");

    const QString text = u"text"_qs;
    const QString learner = u"learner"_qs;
    // A good setting ends with 0, prints the folder and says nothing on the error stream.
    auto good = [&](const char *name, const QByteArray &settings, const QString &folder) {
        QTest::newRow(name) << text << settings << QStringList() << 0 << folder << QString();
    };
    // A slip ends with 1, prints no folder, and its message contains the given words.
    auto slip = [&](const char *name, const QByteArray &settings, const QString &said) {
        QTest::newRow(name) << text << settings << QStringList() << 1 << QString() << said;
    };
    // Fragments of the messages, sought anywhere in the error text, so a row does not fix the full
    // wording.
    const QString noFolder = u"не указана папка"_qs;
    const QString relative = u"не от корня"_qs;
    const QString notUnderstood = u"непонятна"_qs;
    const QString unreadable = u"нельзя прочитать"_qs;

    QTest::newRow("no settings file") << u"none"_qs << QByteArray() << QStringList() << 0 << learner << QString();
    good("an empty file", "", learner);
    good("comment lines only", "# folder=DIR/5a\n   # class GID DIR/5a\n\n", learner);
    good("folder=", "# the lab's share\nfolder=DIR/5a\n", u"5a"_qs);
    good("blanks around =", "  folder = DIR/5a  \n", u"5a"_qs);
    // The literal is broken after the mark because a hex escape takes every hex digit that
    // follows: the f of "folder" would be read as part of \xBF.
    good("a byte-order mark and CR LF",
         "\xEF\xBB\xBF"
         "folder=DIR/5a\r\n",
         u"5a"_qs);
    good("the key in capitals", "FOLDER=DIR/5a\n", u"5a"_qs);
    good("no = at all", "folder DIR/5a\n", u"5a"_qs);
    // Among folder= lines the last one counts, while among class lines that apply it is the first,
    // as a row below shows.
    good("the last folder= counts", "folder=DIR/6b\nfolder=DIR/5a\n", u"5a"_qs);
    good("a folder with a blank and a trailing slash", "folder=DIR/7 в/\n", u"7 в"_qs);
    // A class line that applies beats folder= wherever it stands: the result is 5a although
    // folder=DIR/6b comes first. The line of the foreign group is passed over.
    good("the class of the account's group before folder=",
         "folder=DIR/6b\nclass " + QByteArray(ForeignGroup) + " DIR/6b\nclass GID DIR/5a\n", u"5a"_qs);
    good("the first class that applies", "class GID DIR/5a\nclass GID DIR/6b\n", u"5a"_qs);
    good("class = GROUP DIR, tabs, capitals", "Class =\tGID\tDIR/7 в\n", u"7 в"_qs);
    good("no class applies: folder=", "class " + QByteArray(ForeignGroup) + " DIR/6b\nfolder=DIR/5a\n", u"5a"_qs);
    good("no class applies and no folder=: the learner's own", "class " + QByteArray(ForeignGroup) + " DIR/6b\n",
         learner);

    // The empty line still counts as the last one: the trainer stops rather than going back to the
    // 5a above it.
    slip("an empty last folder=", "folder=DIR/5a\nfolder=\n", noFolder);
    slip("FOLDER= with nothing", "FOLDER=  \n", noFolder);
    slip("a relative folder", "folder = klass/5a\n", relative);
    // The tilde is not expanded, so this is a relative path like the one above.
    slip("a folder from the home", "folder=~/klass\n", relative);
    slip("class without a folder", "class GID\n", noFolder);
    slip("class with nothing", "class\n", noFolder);
    slip("class with a relative folder", "class GID 5a\n", relative);
    slip("a mistyped key", "folders=DIR/5a\n", notUnderstood);
    // The first line alone would give 5a; a line that is not understood stops the start even after
    // a class that applies.
    slip("a slip after a good line", "class GID DIR/5a\nfolder: DIR/6b\n", notUnderstood);
    slip("a tab inside the folder", "class GID DIR/7\tв\n", notUnderstood);
    // The length is given because a QByteArray made from the bare literal would end at the NUL and
    // leave folder=DIR/5a, a good line. The 17 bytes are 13 up to 5a, the NUL, /x and the line
    // end.
    slip("a NUL inside the folder", QByteArray("folder=DIR/5a\0/x\n", 17), notUnderstood);
    slip("a class folder that is not there", "folder=DIR/unmounted\n", u"не найдена"_qs);
    // A comment of over 70 KiB followed by a good line: nothing but the size can be the reason for
    // the refusal.
    slip("larger than any setting", "#" + QByteArray(70 * 1024, 'x') + "\nfolder=DIR/5a\n", unreadable);
    // The text is a good line, so only the state of the file can stop the trainer. It is written
    // for "unreadable" alone; the other kinds put something else in the file's place.
    for (const char *kind : {"folder", "fifo", "unreadable", "dangling"})
        QTest::addRow("the settings file is %s", kind) << QString::fromLatin1(kind) << QByteArray("folder=DIR/5a\n")
                                                       << QStringList() << 1 << QString() << unreadable;
    QTest::newRow("an empty --class-folder")
        << text << QByteArray("folder=DIR/5a\n") << QStringList{u"--class-folder="_qs} << 1 << QString()
        << u"Папка класса не указана."_qs;
    // The setting holds a relative folder, which would stop the trainer by itself. Ending with 0
    // in 6b shows that the argument is taken before that slip matters.
    QTest::newRow("--class-folder before the setting")
        << text << QByteArray("folder = nowhere\n") << QStringList{u"--class-folder=DIR/6b"_qs} << 0 << u"6b"_qs
        << QString();
}

void TstClassSettings::settings()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, text);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, startsIn);
    QFETCH(QString, said);

    WorkDir dir;
    // The only folders a row can start in besides the learner's. DIR/unmounted is left out on
    // purpose of its row, and the learner's folder is not made here, so that its absence can be
    // checked after a refusal.
    for (const QString &folder : {u"5a"_qs, u"6b"_qs, u"7 в"_qs})
        QVERIFY(QDir().mkdir(folder));
    // The program inherits the group of this process, so a "class GID" line applies to whoever
    // runs the test.
    text.replace("DIR", QFile::encodeName(dir.path())).replace("GID", QByteArray::number(::getegid()));
    arguments.replaceInStrings(u"DIR"_qs, dir.path());
    const QString settings = dir.path() + u"/bukvoplet.conf"_qs;
    QString program = QString::fromUtf8(TRAINER_PROGRAM);
    if (kind == u"folder") {
        QVERIFY(QDir().mkdir(settings));
    } else if (kind == u"fifo") {
        // Opening a pipe that nobody writes to would block a plain read; the time limit in run()
        // turns such a hang into a failure.
        QCOMPARE(::mkfifo(QFile::encodeName(settings).constData(), 0644), 0);
    } else if (kind == u"dangling") {
        // The target is never made. A setting that is absent is no error, as the "none" row shows,
        // but a link leading nowhere is.
        QVERIFY(QFile::link(dir.path() + u"/nowhere.conf"_qs, settings));
    } else if (kind != u"none") {
        CHECKED(WorkDir::write(u"bukvoplet.conf"_qs, text));
    }
    if (kind == u"unreadable") {
        QVERIFY(QFile::setPermissions(settings, {}));
        // Root reads any file: the program then runs as an account of no group.
        if (::geteuid() == 0) {
            if (QStandardPaths::findExecutable(u"setpriv"_qs).isEmpty())
                QSKIP("setpriv missing");
            // The program's path must go into the arguments before `program` is overwritten below:
            // setpriv takes its own options first, then the command to run.
            arguments
                = QStringList{u"--reuid=52301"_qs, u"--regid=52301"_qs, u"--clear-groups"_qs, program} + arguments;
            program = u"setpriv"_qs;
        }
    }

    const QString learnerFolder = dir.path() + u"/learner"_qs;
    const Run result = run(
        program,
        arguments + QStringList{u"--settings="_qs + settings, u"--folder="_qs + learnerFolder, u"--update-only"_qs});
    QVERIFY2(result.exitCode == exitCode, qPrintable(result.err));
    if (startsIn.isEmpty()) {
        QCOMPARE(result.out, QString());
        // Never the learner's own folder in place of the class's.
        QVERIFY(!QFile::exists(learnerFolder));
    } else {
        // Compared whole, to the line end, so for "DIR/7 в/" the trailing slash must be gone from
        // the output.
        QCOMPARE(result.out, dir.path() + u'/' + startsIn + u'\n');
    }
    if (said.isEmpty())
        QCOMPARE(result.err, QString());
    else
        QVERIFY2(result.err.startsWith(u"bukvoplet: "_qs) && result.err.contains(said), qPrintable(result.err));
}

// One lab, two classes: a pupil of 5а and one of 6б start from one setting,
// each in his class's folder; a teacher of both in the first; an account of
// neither class in its own folder. The accounts and the groups are made up:
// the groups' names live in a group file of the test's own, mounted over
// /etc/group for the program alone.
void TstClassSettings::twoClassGroups()
{
    if (::geteuid() != 0 || QStandardPaths::findExecutable(u"setpriv"_qs).isEmpty()
        || QStandardPaths::findExecutable(u"unshare"_qs).isEmpty())
        QSKIP("other accounts need root, setpriv and unshare");
    WorkDir dir;
    // The accounts below are not root, and they have to pass through this folder to reach the
    // setting and the class folders.
    QVERIFY(QFile::setPermissions(dir.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                      | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    const QList<std::pair<QString, uint>> classes{{u"5a"_qs, 52110}, {u"6b"_qs, 52120}};
    for (const auto &[name, group] : classes) {
        QVERIFY(QDir().mkdir(name));
        const QByteArray path = QFile::encodeName(name);
        QCOMPARE(::chown(path.constData(), 0, group), 0);
        // Owner and group may do everything, others nothing, so a pupil started in the wrong
        // class's folder could not even enter it. The leading 2 gives new files the folder's
        // group.
        QCOMPARE(::chmod(path.constData(), 02770), 0);
    }
    QVERIFY(QDir().mkdir(u"homes"_qs));
    // As on /tmp: any account may make its own folder here, and none may remove another's.
    QCOMPARE(::chmod("homes", 01777), 0);
    CHECKED(WorkDir::write(u"group"_qs, "root:x:0:\nklass-5a:x:52110:\nklass-6b:x:52120:\n"));
    // The setting names the groups, not their numbers, so it works only through the group file
    // above. The line of 5a stands first, which decides the teacher's case.
    CHECKED(WorkDir::write(u"bukvoplet.conf"_qs,
                           "# Кабинет 12: 5а и 6б\nclass klass-5a " + QFile::encodeName(dir.path())
                               + "/5a\nclass klass-6b " + QFile::encodeName(dir.path()) + "/6b\n"));

    // The teacher's groups are listed with 6b first and the result is still 5a: the order of the
    // setting counts, not that of the account's groups. Group 52130 has no class line and there is
    // no folder= either, so the last account gets the folder given by --folder.
    const QList<std::tuple<const char *, uint, QString, QString>> accounts{
        {"a pupil of 5а", 52101, u"52110"_qs, u"5a"_qs},
        {"a pupil of 6б", 52102, u"52120"_qs, u"6b"_qs},
        {"a teacher of both", 52103, u"52120,52110"_qs, u"5a"_qs},
        {"an account of neither", 52104, u"52130"_qs, u"homes/52104"_qs},
    };
    for (const auto &[who, uid, groups, folder] : accounts) {
        // The mount needs root, so it comes before setpriv gives root up; && keeps the trainer
        // from running against the real group file if it fails. The main group is the account's
        // own number, so a class is found only through the groups of --groups. With exec the exit
        // code is the trainer's.
        const QString script = u"mount --bind \"$1\" /etc/group && exec setpriv --reuid=$2 --regid=$2 --groups=$3 "
                               u"\"$4\" --settings=\"$5\" --folder=\"$6\" --update-only"_qs;
        // unshare --mount gives the shell mounts of its own, so the machine's /etc/group stays as
        // it is for everyone else. The second "sh" becomes $0, which makes the group file $1.
        const Run result = run(u"unshare"_qs,
                               {u"--mount"_qs, u"sh"_qs, u"-c"_qs, script, u"sh"_qs, dir.path() + u"/group"_qs,
                                QString::number(uid), groups, QString::fromUtf8(TRAINER_PROGRAM),
                                dir.path() + u"/bukvoplet.conf"_qs, dir.path() + u"/homes/"_qs + QString::number(uid)});
        QVERIFY2(result.exitCode == 0, qPrintable(QString::fromLatin1(who) + u": "_qs + result.err));
        QVERIFY2(result.out == dir.path() + u'/' + folder + u'\n',
                 qPrintable(QString::fromLatin1(who) + u": "_qs + result.out));
    }
}

QTEST_GUILESS_MAIN(TstClassSettings)
#include "tst_classsettings.moc"
