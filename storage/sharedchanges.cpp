// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/sharedchanges.h"

#include "storage/folderlock.h"
#include "storage/pupils.h"
#include "storage/safefile.h"
#include "storage/topiclist.h"
#include "storage/undoabledelete.h"
#include "storage/userlist.h"
#include "storage/workingfolder.h"

#include <QDir>
#include <QFileInfo>

namespace storage
{

namespace
{
template <typename Change> Change outcomeOnly(decltype(Change::outcome) outcome)
{
    Change change;
    change.outcome = outcome;
    return change;
}

// Checked before each write: a lock another machine took over while this one
// was stopped is no longer this change's, and what it read may be old.
bool held(const FolderLock &folder, const FolderLock *pupil = nullptr)
{
    return folder.stillHeld() && (!pupil || pupil->stillHeld());
}

template <typename Outcome> Outcome topicListProblem(FileStatus status)
{
    if (status == FileStatus::Missing)
        return Outcome::TopicListMissing;
    if (status == FileStatus::OutOfRange)
        return Outcome::TopicListTooLong;
    return Outcome::TopicListUnreadable;
}

UserAddition addUserLocked(const FolderLock &lock, const QString &name)
{
    UserAddition result;
    const UserList users = readUserList();
    if (users.status != FileStatus::Ok)
        return outcomeOnly<UserAddition>(AddUserOutcome::ListUnreadable);
    result.names = users.names;
    // The topic list is read before anything changes: its word file names are
    // part of the naming rule and its length is the number of score records.
    const TopicList topics = readTopicList();
    if (topics.status != FileStatus::Ok) {
        result.outcome = topicListProblem<AddUserOutcome>(topics.status);
        return result;
    }
    result.problem = checkUserName(name, topics.lines);
    if (result.problem != NameProblem::None) {
        result.outcome = AddUserOutcome::NameRefused;
        return result;
    }
    for (const QString &listed : users.names) {
        if (listed.compare(name, Qt::CaseInsensitive) == 0) {
            result.outcome = AddUserOutcome::NameTaken;
            return result;
        }
    }
    // A save from a window still open elsewhere writes the score file under this lock alone.
    const FolderLock pupil(FolderLock::ofScoreFile(scoreFileName(name)));
    if (!pupil.isLocked()) {
        result.outcome = notLockedOutcome(pupil.outcome(), AddUserOutcome::ListNotWritten);
        return result;
    }
    if (!held(lock, &pupil)) {
        result.outcome = AddUserOutcome::LockTakenOver;
        return result;
    }
    // A file of that name left by a deletion cut short, or one users.dat no
    // longer lists, holds someone's results: it is kept with the deleted
    // pupils, and the new user starts afresh.
    const QString fileName = scoreFileName(name);
    settleCutShortDeletion({}, name, false);
    if (isRegularFile(fileName)
        && keepDeleted(QStringLiteral("."), fileName, name, QDateTime::currentDateTime()).isEmpty()) {
        result.outcome = AddUserOutcome::ScoreFileNotWritten;
        return result;
    }
    if (appendUser(name) != FileStatus::Ok) {
        result.outcome = AddUserOutcome::ListNotWritten;
        return result;
    }
    result.names->append(name);
    result.topicCount = int(topics.lines.size());
    // Listed without a score file, which reads as no result yet.
    if (!held(lock, &pupil)) {
        result.outcome = AddUserOutcome::LockTakenOver;
        return result;
    }
    if (writeScoreFile(fileName, QList<ScoreRecord>(result.topicCount)) != FileStatus::Ok) {
        // Taken out of the user list again, so that no user is left without a score file.
        if (!held(lock) || writeUserList(users.names) != FileStatus::Ok) {
            result.outcome = AddUserOutcome::ScoreFileLeftOut;
            return result;
        }
        result.names = users.names;
        result.outcome = AddUserOutcome::ScoreFileNotWritten;
    }
    return result;
}

UserRemoval removeUserLocked(const FolderLock &lock, const QString &name, const QStringList &listed, int row)
{
    UserRemoval result;
    const UserList users = readUserList();
    if (users.status != FileStatus::Ok)
        return outcomeOnly<UserRemoval>(RemoveUserOutcome::ListUnreadable);
    result.names = users.names;
    const qsizetype at = users.names == listed && row >= 0 && row < listed.size() && listed.at(row) == name
        ? row
        : users.names.indexOf(name);
    if (at < 0)
        return result;

    // The word file names of the topics belong to the naming rule; without a
    // topic list only the program's own two files are protected.
    const bool ownsFile = checkUserName(name, readTopicList().lines) == NameProblem::None;
    // A save of this pupil in the middle of its change would write the file back.
    std::optional<FolderLock> pupil;
    // The score file is only renamed aside until users.dat is written: putting
    // it back needs no room on the disk, which may be just what is lacking.
    // Put back, if it must be, before the pupil's lock goes.
    std::optional<UndoableDelete> deletion;
    if (ownsFile) {
        pupil.emplace(FolderLock::ofScoreFile(scoreFileName(name)));
        if (!pupil->isLocked()) {
            result.outcome = notLockedOutcome(pupil->outcome(), RemoveUserOutcome::ScoreFileNotRemoved);
            return result;
        }
    }
    if (!held(lock, pupil ? &*pupil : nullptr)) {
        result.outcome = RemoveUserOutcome::LockTakenOver;
        return result;
    }
    if (ownsFile) {
        // An earlier deletion of the user cut short: his results go with him.
        settleCutShortDeletion({}, name, true);
        deletion.emplace(scoreFileName(name));
        if (deletion->status() != FileStatus::Ok) {
            result.outcome = RemoveUserOutcome::ScoreFileNotRemoved;
            return result;
        }
    }
    QStringList names = users.names;
    names.removeAt(at);
    if (!held(lock)) {
        // The file is put back as the deletion goes out of scope.
        result.outcome = RemoveUserOutcome::LockTakenOver;
        return result;
    }
    if (writeUserList(names) != FileStatus::Ok) {
        // users.dat is untouched, so the user stays, with the score file as it was.
        result.outcome = RemoveUserOutcome::ListNotWritten;
        return result;
    }
    if (deletion)
        deletion->commit();
    result.names = names;
    return result;
}

ScoreChange changeScoreRecordLocked(const FolderLock &lock, const QString &user, int topicIndex,
                                    const std::function<void(QList<ScoreRecord> &records)> &change)
{
    ScoreChange result;
    const TopicList topics = readTopicList();
    if (topics.status != FileStatus::Ok)
        return outcomeOnly<ScoreChange>(topicListProblem<SaveScoreOutcome>(topics.status));
    result.topicCount = int(topics.lines.size());
    // The topic list may have been shortened while the test ran.
    if (topicIndex < 0 || topicIndex >= result.topicCount) {
        result.outcome = SaveScoreOutcome::TopicGone;
        return result;
    }
    const QString fileName = scoreFileName(user);
    // Never a data file, whatever a hand-edited user list holds.
    if (checkUserName(user, topics.lines) != NameProblem::None) {
        result.outcome = SaveScoreOutcome::NameRefused;
        return result;
    }
    // Deleted on another machine while the test ran: a score file made now
    // would belong to no listed user and show in no report.
    const UserList users = readUserList();
    if (users.status != FileStatus::Ok) {
        result.outcome = SaveScoreOutcome::ListUnreadable;
        return result;
    }
    const bool listed = users.names.contains(user);
    // A deletion of his cut short is settled first, so that the save goes into his results;
    // those files are renamed only while his lock is still this machine's.
    if (isRegularFile(UndoableDelete::asideName(fileName))) {
        if (!lock.stillHeld()) {
            result.outcome = SaveScoreOutcome::LockTakenOver;
            return result;
        }
        settleCutShortDeletion({}, user, listed);
    }
    if (!listed) {
        result.outcome = SaveScoreOutcome::UserGone;
        return result;
    }
    // A missing file, or one short of records, holds no result yet for those
    // topics; nor does a record that cannot be read.
    const ScoreFile scores = readScoreFile(fileName, result.topicCount);
    if (scores.status != FileStatus::Ok) {
        result.outcome = SaveScoreOutcome::ScoreFileUnreadable;
        return result;
    }
    QList<ScoreRecord> records = scores.records;
    change(records);
    // Every other record as the file holds it now: a result another machine
    // saved a moment ago for another topic stays.
    for (int k = 0; k < result.topicCount; ++k) {
        if (k != topicIndex)
            records[k] = scores.records[k];
    }
    KeptRecords kept = scores.unreadableText;
    kept.remove(topicIndex);
    // What was read may be old by now: another machine may have saved meanwhile.
    if (!lock.stillHeld()) {
        result.outcome = SaveScoreOutcome::LockTakenOver;
        return result;
    }
    if (writeScoreFile(fileName, records, kept) != FileStatus::Ok)
        result.outcome = SaveScoreOutcome::ScoreFileNotSaved;
    return result;
}
} // namespace

namespace
{
// A change of the working folder, made where the folder answers (entered again
// by its path after its share came back). A change that failed because the
// share went away meanwhile says so.
template <typename Change, typename Make> Change inReachableFolder(Make make)
{
    using Outcome = decltype(Change::outcome);
    const Change gone = outcomeOnly<Change>(Outcome::FolderGone);
    if (!reachWorkingFolder())
        return gone;
    Change made = make();
    return made.outcome == Outcome::Done || reachWorkingFolder() ? made : gone;
}
} // namespace

UserAddition addUser(const QString &name)
{
    return inReachableFolder<UserAddition>([&] {
        const FolderLock lock(FolderLock::fileIn({}));
        return lock.isLocked()
            ? addUserLocked(lock, name)
            : outcomeOnly<UserAddition>(notLockedOutcome(lock.outcome(), AddUserOutcome::ListNotWritten));
    });
}

UserRemoval removeUser(const QString &name, const QStringList &listed, int row)
{
    return inReachableFolder<UserRemoval>([&] {
        const FolderLock lock(FolderLock::fileIn({}));
        return lock.isLocked()
            ? removeUserLocked(lock, name, listed, row)
            : outcomeOnly<UserRemoval>(notLockedOutcome(lock.outcome(), RemoveUserOutcome::ListNotWritten));
    });
}

void putBackCutShortDeletions()
{
    if (!reachWorkingFolder())
        return;
    // Nearly always there is nothing aside, and the start waits for no lock.
    if (QDir().entryList({QStringLiteral(".deleting-*")}, QDir::Files | QDir::Hidden).isEmpty())
        return;
    const FolderLock lock(FolderLock::fileIn({}));
    if (!lock.isLocked())
        return;
    const UserList users = readUserList();
    if (users.status != FileStatus::Ok)
        return;
    for (const QString &name : users.names)
        settleCutShortDeletion({}, name, true);
}

void putBackCutShortDeletion(const QString &user)
{
    if (!QFileInfo::exists(UndoableDelete::asideName(scoreFileName(user))))
        return;
    const FolderLock lock(FolderLock::fileIn({}));
    if (!lock.isLocked())
        return;
    const UserList users = readUserList();
    if (users.status == FileStatus::Ok)
        settleCutShortDeletion({}, user, users.names.contains(user));
}

ScoreChange changeScoreRecord(const QString &user, int topicIndex,
                              const std::function<void(QList<ScoreRecord> &records)> &change)
{
    return inReachableFolder<ScoreChange>([&] {
        // Only this pupil's file changes: saves of the others go on meanwhile.
        const FolderLock lock(FolderLock::ofScoreFile(scoreFileName(user)));
        return lock.isLocked()
            ? changeScoreRecordLocked(lock, user, topicIndex, change)
            : outcomeOnly<ScoreChange>(notLockedOutcome(lock.outcome(), SaveScoreOutcome::ScoreFileNotSaved));
    });
}

} // namespace storage
