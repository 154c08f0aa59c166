// SPDX-License-Identifier: GPL-3.0-or-later
// One pupil's "ОК" on one machine, timed alone:
//   bench_network_saver FOLDER USER TOPIC SCORE TIME
// enters the folder by its path as the trainer does, says "ready", waits for a
// line on standard input (so that many machines save at the same moment), then
// saves and prints the milliseconds the save took and its outcome.
#include "rules/bestresult.h"
#include "storage/sharedchanges.h"
#include "storage/workingfolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6 || !storage::enterWorkingFolder(args.at(1))) {
        QTextStream(stderr) << "usage: bench_network_saver FOLDER USER TOPIC SCORE TIME" << Qt::endl;
        return 2;
    }
    const QString &user = args.at(2);
    const int topic = args.at(3).toInt();
    const qint16 score = qint16(args.at(4).toInt());
    const qint32 time = args.at(5).toInt();
    QTextStream out(stdout);
    QTextStream in(stdin);
    out << "ready" << Qt::endl;
    in.readLine();
    QElapsedTimer timer;
    timer.start();
    const storage::ScoreChange change = storage::changeScoreRecord(
        user, topic, [&](QList<storage::ScoreRecord> &r) { r[topic] = rules::bestResult(r[topic], score, time); });
    out << timer.nsecsElapsed() / 1e6 << ' ' << int(change.outcome) << Qt::endl;
    return change.outcome == storage::SaveScoreOutcome::Done ? 0 : 1;
}
