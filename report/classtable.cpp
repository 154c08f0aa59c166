// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/classtable.h"

#include "storage/classfolder.h"
#include "storage/filenames.h"
#include "storage/topiclist.h"
#include "storage/userlist.h"

#include <QCollator>
#include <QDir>
#include <QLocale>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace report
{

// Turns the files of a class folder into a table of learners against topics, and supplies the
// notes, heading and folder checks a report needs around it. readClass reads the user list and
// then the topic list, gives up at the first that fails, and has learnerOf make a row for each
// user. The working directory must already be the class folder by then. topicOf cuts a topic line
// after its fourth character.
Topic topicOf(const QString &line)
{
    return {line.left(4), line.mid(4).trimmed()};
}

Learner learnerOf(const QString &name, const storage::ScoreFile &file)
{
    Learner learner;
    learner.name = name;
    learner.shortBy = file.shortBy;
    learner.damaged = file.unreadable();
    // Missing is tested first, so an absent file is never reported as unreadable, whatever its
    // status.
    if (file.missing)
        learner.problem = FileProblem::Missing;
    else if (file.status != storage::FileStatus::Ok)
        learner.problem = FileProblem::Unreadable;

    // The passes below overwrite cells by index. With 10 records and shortBy 3, cells 7 to 9
    // become NoRecord; a shortBy above the count starts at 0.
    const qsizetype count = file.records.size();
    learner.cells.reserve(count);
    for (const storage::ScoreRecord &record : file.records) {
        // A score of 0 with a time still counts as taken; only two zeros mean that it is not.
        const bool taken = record.score != 0 || record.time != 0;
        learner.cells.append({taken ? CellState::Taken : CellState::NotTaken, record.score, record.time});
    }
    // The reader counts from the end: once it meets the end, every later record is past it.
    for (qsizetype i = qMax<qsizetype>(0, count - file.shortBy); i < count; ++i)
        learner.cells[i] = {CellState::NoRecord, 0, 0};
    // Runs after the NoRecord pass, so a record named by both ends as Damaged. Indexes outside the
    // row are passed over.
    for (auto i = file.unreadableText.keyBegin(); i != file.unreadableText.keyEnd(); ++i) {
        if (*i >= 0 && *i < count)
            learner.cells[*i] = {CellState::Damaged, 0, 0};
    }
    // Summed only once the states are final, so damaged and absent records add nothing to the
    // totals.
    for (const Cell &cell : learner.cells) {
        if (cell.state != CellState::Taken)
            continue;
        learner.totalScore += cell.score;
        learner.totalTime += cell.time;
        ++learner.taken;
    }
    return learner;
}

namespace
{
// Reads of pupils' files in flight at once: enough to hide a school network's
// round trips, few enough for any file server.
constexpr qsizetype ParallelReads = 16;
} // namespace

ClassRead readClass(const QString &folder)
{
    ClassRead read;
    // The reader takes a missing user list for an empty one, as the program
    // must at its first start; here it means the wrong folder.
    const storage::UserList users = storage::readUserList(folder);
    if (!users.found)
        return {{}, ReadProblem::NoUserList};
    if (users.status != storage::FileStatus::Ok)
        return {{}, ReadProblem::UnreadableUserList};
    const storage::TopicList topics = storage::readTopicList(folder);
    switch (topics.status) {
    case storage::FileStatus::Ok:
        break;
    case storage::FileStatus::Missing:
        return {{}, ReadProblem::NoTopicList};
    case storage::FileStatus::OutOfRange:
        return {{}, ReadProblem::TooManyTopics};
    case storage::FileStatus::Unreadable:
    case storage::FileStatus::PastEnd:
    case storage::FileStatus::Unencodable:
    case storage::FileStatus::WriteFailed:
        return {{}, ReadProblem::UnreadableTopicList};
    }

    for (const QString &line : topics.lines)
        read.table.topics.append(topicOf(line));
    const int count = int(topics.lines.size());
    // As in the topic window: a hand-edited name must not reach a file
    // elsewhere, nor read a data file (test.dat, a word file) as scores.
    const QDir classFolder(folder);
    QList<bool> plain;
    QStringList paths;
    plain.reserve(users.names.size());
    paths.reserve(users.names.size());
    for (const QString &name : users.names) {
        plain.append(storage::checkUserName(name, topics.lines) == storage::NameProblem::None);
        paths.append(classFolder.filePath(storage::scoreFileName(name)));
    }
    // On a school's share each read waits for the server a few times; the
    // pupils' files are read side by side, so a class takes about as long as
    // its slowest few pupils rather than all of them in turn.
    QList<storage::ScoreFile> files(users.names.size());
    std::atomic<qsizetype> next = 0;
    auto readSome = [&] {
        for (qsizetype i = next++; i < users.names.size(); i = next++) {
            files[i] = plain[i] ? storage::readScoreFile(paths[i], count) : storage::ScoreFile::absent(count);
        }
    };
    {
        const qsizetype readers = std::min<qsizetype>(ParallelReads, users.names.size());
        std::vector<std::jthread> threads;
        for (qsizetype n = 1; n < readers; ++n)
            threads.emplace_back(readSome);
        readSome();
    }
    for (qsizetype i = 0; i < users.names.size(); ++i) {
        Learner learner = learnerOf(users.names[i], files[i]);
        if (!plain[i])
            learner.problem = FileProblem::NotPlainName;
        read.table.learners.append(learner);
    }
    sortByName(read.table.learners);
    return read;
}

QList<TopicTotal> topicTotals(const ClassTable &table)
{
    QList<TopicTotal> totals(table.topics.size());
    for (const Learner &learner : table.learners) {
        for (qsizetype t = 0; t < totals.size() && t < learner.cells.size(); ++t) {
            if (learner.cells[t].state != CellState::Taken)
                continue;
            ++totals[t].done;
            totals[t].totalScore += learner.cells[t].score;
        }
    }
    return totals;
}

void sortByName(QList<Learner> &learners)
{
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names that collate alike keep the order of users.dat.
    std::stable_sort(learners.begin(), learners.end(),
                     [&collator](const Learner &a, const Learner &b) { return collator.compare(a.name, b.name) < 0; });
}

QString fileNote(const Learner &learner)
{
    switch (learner.problem) {
    case FileProblem::Missing:
        return QStringLiteral("нет файла результатов");
    case FileProblem::NotPlainName:
        return QStringLiteral("имя не годится для файла");
    case FileProblem::Unreadable:
        return QStringLiteral("файл результатов не читается");
    case FileProblem::None:
        break;
    }
    // The count is told only when the file as a whole has no problem; otherwise that problem is
    // the note.
    if (learner.damaged > 0)
        return QStringLiteral("повреждено записей: %1").arg(learner.damaged);
    return {};
}

QString defaultClassFolder(const storage::ClassSettings &settings)
{
    if (const QString folder = storage::classFolderFor(settings, storage::accountGroups()); !folder.isEmpty())
        return folder;
    return storage::learnerFolder();
}

bool insideFolder(const QString &file, const QString &folder)
{
    // A relative name is taken from the working directory, so the check must come before the class
    // folder is entered, as it does in main.
    const QFileInfo target(file);
    // The folder must exist: canonicalFilePath is empty for a missing path, and that would equal
    // the empty resolved of a file not yet written.
    const QString classFolder = QFileInfo(folder).canonicalFilePath();
    // A link is written through, so where it leads counts too.
    const QString resolved = target.exists() ? QFileInfo(target.canonicalFilePath()).absolutePath() : QString();
    return QFileInfo(target.absolutePath()).canonicalFilePath() == classFolder || resolved == classFolder;
}

QString classHeading(const QString &className, const QDate &date)
{
    // Both values go in with one arg call, so a class name that contains %2 is not filled in with
    // the date.
    return u"Класс: %1, %2"_qs.arg(className, date.toString(u"dd.MM.yyyy"_qs));
}

} // namespace report
