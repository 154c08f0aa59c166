// SPDX-License-Identifier: GPL-3.0-or-later
// One machine of a class working on the shared folder as fast as it can:
//   stressworker FOLDER users ID COUNT   adds COUNT users "уID-K", deletes every
//                                        third one's predecessor, and races the
//                                        other machines for "общийK" each time
//   stressworker FOLDER saves USER ID COUNT  saves COUNT results of USER, topic K % 2
//   stressworker FOLDER add NAME | delete NAME | save USER TOPIC SCORE TIME [PAUSE]
//                                        one change, which must be made; a save
//                                        with PAUSE says "changing" once it has
//                                        read the score file under the lock and
//                                        waits PAUSE seconds before it writes
//   stressworker FOLDER hold             takes the folder's lock, says "held" and
//                                        keeps it until it is killed
//   stressworker FOLDER lock-of USER     says the name of USER's lock file
//   stressworker FOLDER session          enters the folder by its path as the
//                                        trainer does, then makes the changes
//                                        standard input names, one a line
//                                        ("add NAME", "delete NAME", "save USER
//                                        TOPIC SCORE TIME"), saying each outcome
// Prints each change that did not come out as it must and exits 1 then; a
// single change says its outcome on standard output ("done", "busy", ...).
#include "rules/bestresult.h"
#include "storage/folderlock.h"
#include "storage/sharedchanges.h"
#include "storage/workingfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <unistd.h>

#include <thread>

using namespace Qt::StringLiterals;
using storage::AddUserOutcome;
using storage::RemoveUserOutcome;
using storage::SaveScoreOutcome;

namespace
{
int failures = 0;

// The outcomes every change of the shared folder has, by the names the scripts read.
template <typename Outcome> QString outcomeName(Outcome outcome)
{
    if (outcome == Outcome::Done)
        return QStringLiteral("done");
    if (outcome == Outcome::Busy)
        return QStringLiteral("busy");
    if (outcome == Outcome::LockTakenOver)
        return QStringLiteral("lock taken over");
    if (outcome == Outcome::LockNotAFile)
        return QStringLiteral("lock not a file");
    if (outcome == Outcome::FolderGone)
        return QStringLiteral("folder gone");
    return QStringLiteral("outcome %1").arg(int(outcome));
}

template <typename Outcome> void expect(Outcome outcome, std::initializer_list<Outcome> allowed, const QString &what)
{
    for (Outcome a : allowed) {
        if (outcome == a)
            return;
    }
    QTextStream(stderr) << what << ": " << outcomeName(outcome) << Qt::endl;
    ++failures;
}

void users(const QString &id, int count)
{
    for (int k = 1; k <= count; ++k) {
        const QString name = QStringLiteral("у%1-%2").arg(id).arg(k);
        expect(storage::addUser(name).outcome, {AddUserOutcome::Done}, QStringLiteral("add ") + name);
        if (k % 3 == 0) {
            const QString before = QStringLiteral("у%1-%2").arg(id).arg(k - 1);
            expect(storage::removeUser(before).outcome, {RemoveUserOutcome::Done}, QStringLiteral("delete ") + before);
        }
        // Every machine adds the same name: one of them only may get it.
        const QString shared = QStringLiteral("общий%1").arg(k);
        expect(storage::addUser(shared).outcome, {AddUserOutcome::Done, AddUserOutcome::NameTaken},
               QStringLiteral("add ") + shared);
    }
}

// Score and time of save K of machine ID, as the checking script computes them too.
storage::ScoreRecord outcomeOf(int id, int k)
{
    return {qint16((id * 7 + k * 13) % 40 - 5), qint32(20 + (id * 11 + k * 3) % 50)};
}

void saves(const QString &user, int id, int count)
{
    for (int k = 1; k <= count; ++k) {
        const int topic = k % 2;
        const storage::ScoreRecord result = outcomeOf(id, k);
        const storage::ScoreChange change
            = storage::changeScoreRecord(user, topic, [&](QList<storage::ScoreRecord> &r) {
                  r[topic] = rules::bestResult(r[topic], result.score, result.time);
              });
        expect(change.outcome, {SaveScoreOutcome::Done}, QStringLiteral("save %1 of %2").arg(k).arg(user));
    }
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(2) == u"hold" && QDir::setCurrent(args.at(1))) {
        const storage::FolderLock lock(storage::FolderLock::fileIn({}));
        QTextStream(stdout) << (lock.isLocked() ? "held" : "not held") << Qt::endl;
        for (;;)
            pause();
    }
    if (args.size() == 3 && args.at(2) == u"session" && storage::enterWorkingFolder(args.at(1))) {
        QTextStream in(stdin);
        QTextStream out(stdout);
        for (QString line; in.readLineInto(&line);) {
            const QStringList words = line.split(u' ');
            QString outcome = outcomeName(SaveScoreOutcome::NameRefused);
            if (words.size() == 2 && words.at(0) == u"add")
                outcome = outcomeName(storage::addUser(words.at(1)).outcome);
            else if (words.size() == 2 && words.at(0) == u"delete")
                outcome = outcomeName(storage::removeUser(words.at(1)).outcome);
            else if (words.size() == 5 && words.at(0) == u"save")
                outcome = outcomeName(
                    storage::changeScoreRecord(words.at(1), words.at(2).toInt(), [&](QList<storage::ScoreRecord> &r) {
                        r[words.at(2).toInt()] = rules::bestResult(r[words.at(2).toInt()], qint16(words.at(3).toInt()),
                                                                   words.at(4).toInt());
                    }).outcome);
            out << line << ": " << outcome << Qt::endl;
        }
        return 0;
    }
    const QStringList single{u"lock-of"_s, u"add"_s, u"delete"_s, u"save"_s};
    if (args.size() >= 4 && single.contains(args.at(2)) && QDir::setCurrent(args.at(1))) {
        const QString &command = args.at(2);
        QTextStream out(stdout);
        QString outcome;
        if (command == u"lock-of") {
            out << storage::FolderLock::ofScoreFile(storage::scoreFileName(args.at(3))) << Qt::endl;
            return 0;
        }
        if (command == u"add")
            outcome = outcomeName(storage::addUser(args.at(3)).outcome);
        else if (command == u"delete")
            outcome = outcomeName(storage::removeUser(args.at(3)).outcome);
        else if (command == u"save" && (args.size() == 7 || args.size() == 8)) {
            const int topic = args.at(4).toInt();
            const storage::ScoreRecord result{qint16(args.at(5).toInt()), args.at(6).toInt()};
            const int pause = args.size() == 8 ? args.at(7).toInt() : 0;
            const auto change = [&](QList<storage::ScoreRecord> &r) {
                r[topic] = rules::bestResult(r[topic], result.score, result.time);
                if (pause > 0) {
                    out << "changing" << Qt::endl;
                    std::this_thread::sleep_for(std::chrono::seconds(pause));
                }
            };
            outcome = outcomeName(storage::changeScoreRecord(args.at(3), topic, change).outcome);
        } else {
            return 2;
        }
        out << outcome << Qt::endl;
        if (outcome == u"done")
            return 0;
        QTextStream(stderr) << command << ": " << outcome << Qt::endl;
        return 1;
    }
    if (args.size() < 5 || !QDir::setCurrent(args.at(1))) {
        QTextStream(stderr) << "usage: stressworker FOLDER users ID COUNT | FOLDER saves USER ID COUNT" << Qt::endl;
        return 2;
    }
    if (args.at(2) == u"users")
        users(args.at(3), args.at(4).toInt());
    else if (args.at(2) == u"saves" && args.size() == 6)
        saves(args.at(3), args.at(4).toInt(), args.at(5).toInt());
    else
        return 2;
    return failures == 0 ? 0 : 1;
}
