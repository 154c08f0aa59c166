// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/pupils.h"

#include "storage/folderlock.h"
#include "storage/safefile.h"
#include "storage/topiclist.h"
#include "storage/undoabledelete.h"
#include "storage/userlist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <type_traits>

#include <sys/stat.h>
#include <unistd.h>

namespace storage
{

namespace
{
const QString StampFormat = QStringLiteral("yyyyMMdd-HHmmss");

template <typename Outcome>
PupilChange<Outcome> outcome(Outcome outcome, const std::optional<QStringList> &names = std::nullopt)
{
    PupilChange<Outcome> change;
    change.outcome = outcome;
    change.names = names;
    return change;
}

bool takenInAnyCase(const QStringList &names, const QString &name, qsizetype except = -1)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i != except && names[i].compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A new name for a pupil, checked as the trainer checks one at "Добавить";
// a file of that name (a score file no one lists) is not replaced either.
template <typename Outcome>
PupilChange<Outcome> checkNewName(const QString &folder, const QString &newName, const QStringList &names,
                                  const QStringList &topics, qsizetype except = -1)
{
    PupilChange<Outcome> change;
    change.names = names;
    change.problem = checkUserName(newName, topics);
    if (change.problem != NameProblem::None)
        change.outcome = Outcome::NameRefused;
    else if (takenInAnyCase(names, newName, except))
        change.outcome = Outcome::NameTaken;
    else if (const QFileInfo file(QDir(folder).filePath(scoreFileName(newName))); file.exists() || file.isSymLink())
        change.outcome = Outcome::NameTaken;
    return change;
}

// Checked before each write: a lock another machine took over while this one
// was stopped is no longer this change's, and what it read may be old.
bool held(const FolderLock &folder, const PupilLocks &pupils)
{
    return folder.stillHeld() && pupils.stillHeld();
}

// The change's outcomes are those of what `change` gives back.
template <typename Change> auto locked(const QString &folder, Change change)
{
    using Outcome = decltype(std::invoke_result_t<Change &, const FolderLock &, const QStringList &,
                                                  const QStringList &>::outcome);
    // A folder whose files cannot be reached by their names.
    if (!QFileInfo(folder).isDir() || ::access(QFile::encodeName(folder).constData(), X_OK) != 0)
        return outcome(Outcome::ListUnreadable);
    const FolderLock lock(FolderLock::fileIn(folder));
    if (!lock.isLocked())
        return outcome(notLockedOutcome(lock.outcome(), Outcome::ListNotWritten));
    const UserList users = readUserList(folder);
    if (users.status != FileStatus::Ok)
        return outcome(Outcome::ListUnreadable);
    const TopicList topics = readTopicList(folder);
    if (topics.status != FileStatus::Ok)
        return outcome(Outcome::TopicListUnreadable, users.names);
    return change(lock, users.names, topics.lines);
}
} // namespace

PupilLocks::PupilLocks(const QString &folder, const QStringList &scoreFiles)
    : m_folder(folder)
{
    for (const QString &file : scoreFiles) {
        const QString lockFile = QDir(folder).filePath(FolderLock::ofScoreFile(file));
        if (m_lockFiles.contains(lockFile))
            continue;
        m_lockFiles.append(lockFile);
        const FolderLock &lock = m_locks.emplace_back(lockFile);
        if (!lock.isLocked()) {
            m_outcome = lock.outcome();
            return;
        }
    }
}

bool PupilLocks::stillHeld() const
{
    return isLocked()
        && std::all_of(m_locks.cbegin(), m_locks.cend(), [](const FolderLock &lock) { return lock.stillHeld(); });
}

bool PupilLocks::stillHeld(const QString &scoreFile) const
{
    const qsizetype at = m_lockFiles.indexOf(QDir(m_folder).filePath(FolderLock::ofScoreFile(scoreFile)));
    return isLocked() && at >= 0 && m_locks[size_t(at)].stillHeld();
}

PupilRenaming renamePupil(const QString &folder, const QString &name, const QString &newName)
{
    return locked(folder, [&](const FolderLock &lock, const QStringList &names, const QStringList &topics) {
        const qsizetype at = names.indexOf(name);
        if (at < 0)
            return outcome(RenameOutcome::NotListed, names);
        if (newName == name)
            return outcome(RenameOutcome::Done, names);
        // The same pupil in other letters keeps his own file's name free.
        const bool sameFile = scoreFileName(newName).compare(scoreFileName(name), Qt::CaseInsensitive) == 0;
        PupilRenaming change = checkNewName<RenameOutcome>(folder, newName, names, topics, at);
        if (change.outcome == RenameOutcome::NameTaken && sameFile && !takenInAnyCase(names, newName, at))
            change.outcome = RenameOutcome::Done;
        if (change.outcome != RenameOutcome::Done)
            return change;

        // A name that never owned a file (a hand-edited list) has no results to carry.
        const QString from = QDir(folder).filePath(scoreFileName(name));
        const QString to = QDir(folder).filePath(scoreFileName(newName));
        // A save of either name on another machine would write the file back, or a new one;
        // the file is looked at once it is done.
        const PupilLocks pupils(folder, {scoreFileName(name), scoreFileName(newName)});
        if (!pupils.isLocked())
            return outcome(notLockedOutcome(pupils.outcome(), RenameOutcome::ListNotWritten), names);
        const bool moves = checkUserName(name, topics) == NameProblem::None && isRegularFile(from);
        if (!held(lock, pupils))
            return outcome(RenameOutcome::LockTakenOver, names);
        if (moves && !QFile::rename(from, to))
            return outcome(RenameOutcome::FileNotMoved, names);
        QStringList renamed = names;
        renamed[at] = newName;
        const bool stillHeld = held(lock, pupils);
        if (!stillHeld || writeUserList(renamed, folder) != FileStatus::Ok) {
            if (moves)
                QFile::rename(to, from);
            return outcome(stillHeld ? RenameOutcome::ListNotWritten : RenameOutcome::LockTakenOver, names);
        }
        return outcome(RenameOutcome::Done, renamed);
    });
}

QString deletedFileName(const QString &name, const QDateTime &when, int attempt)
{
    const QString stamp = when.toString(StampFormat);
    const QString prefix = (attempt <= 1 ? stamp : stamp + u'-' + QString::number(attempt)) + u' ';
    QString kept = name;
    while (kept.size() > 1 && QFile::encodeName(prefix + scoreFileName(kept)).size() > MaxFileNameBytes)
        kept.chop(kept.back().isLowSurrogate() ? 2 : 1);
    return prefix + scoreFileName(kept);
}

bool makeDeletedPupilsFolder(const QString &folder)
{
    const QDir dir(folder);
    const QString name = QString::fromUtf16(DeletedPupilsFolderName);
    const QFileInfo info(dir.filePath(name));
    if (info.isDir() && !info.isSymLink())
        return true;
    if (info.exists() || info.isSymLink() || !dir.mkdir(name))
        return false;
    struct stat shared = {};
    if (::stat(QFile::encodeName(dir.absolutePath()).constData(), &shared) != 0 || !(shared.st_mode & S_IWGRP))
        return true;
    // Every pupil's account of the class must be able to put a file there.
    const QByteArray path = QFile::encodeName(info.absoluteFilePath());
    if (chown(path.constData(), uid_t(-1), shared.st_gid) != 0) {
        // Not in the folder's group: the folder keeps the writer's.
    }
    struct stat made = {};
    if (::stat(path.constData(), &made) == 0)
        chmod(path.constData(), (made.st_mode & 07777) | S_IRWXG | S_ISGID);
    return true;
}

QString keepDeleted(const QString &folder, const QString &fileName, const QString &name, const QDateTime &now)
{
    if (!makeDeletedPupilsFolder(folder))
        return {};
    const QDir kept(QDir(folder).filePath(QString::fromUtf16(DeletedPupilsFolderName)));
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const QString target = deletedFileName(name, now, attempt);
        const QFileInfo info(kept.filePath(target));
        if (info.exists() || info.isSymLink())
            continue;
        return QFile::rename(QDir(folder).filePath(fileName), kept.filePath(target)) ? target : QString();
    }
    return {};
}

PupilDeletion deletePupil(const QString &folder, const QString &name, const QDateTime &now)
{
    return locked(folder, [&](const FolderLock &lock, const QStringList &names, const QStringList &topics) {
        const qsizetype at = names.indexOf(name);
        if (at < 0)
            return outcome(DeleteOutcome::NotListed, names);
        PupilDeletion change = outcome(DeleteOutcome::Done, names);
        const QString file = QDir(folder).filePath(scoreFileName(name));
        // A save on another machine would write the file back in the middle of its move.
        const PupilLocks pupils(folder, {scoreFileName(name)});
        if (!pupils.isLocked())
            return outcome(notLockedOutcome(pupils.outcome(), DeleteOutcome::ListNotWritten), names);
        if (!held(lock, pupils))
            return outcome(DeleteOutcome::LockTakenOver, names);
        // Aside as the trainer's "Удалить" puts it until users.dat is written:
        // cut short, the next reader of the pupil puts it where the list says.
        std::optional<UndoableDelete> deletion;
        if (checkUserName(name, topics) == NameProblem::None) {
            settleCutShortDeletion(folder, name, true);
            if (isRegularFile(file)) {
                deletion.emplace(file);
                if (deletion->status() != FileStatus::Ok)
                    return outcome(DeleteOutcome::FileNotMoved, names);
            }
        }
        QStringList left = names;
        left.removeAt(at);
        const bool stillHeld = held(lock, pupils);
        if (!stillHeld || writeUserList(left, folder) != FileStatus::Ok)
            return outcome(stillHeld ? DeleteOutcome::ListNotWritten : DeleteOutcome::LockTakenOver, names);
        if (deletion)
            change.keptAs = deletion->commit(now);
        change.names = left;
        return change;
    });
}

void settleCutShortDeletion(const QString &folder, const QString &name, bool listed)
{
    const QString scoreFile = folder.isEmpty() ? scoreFileName(name) : QDir(folder).filePath(scoreFileName(name));
    const QString aside = UndoableDelete::asideName(scoreFile);
    if (!isRegularFile(aside))
        return;
    if (listed && UndoableDelete::putBack(scoreFile))
        return;
    // Not listed: the deletion had written users.dat. Listed, with a score
    // file made since: neither file is his alone to keep, and neither is lost.
    const QFileInfo made(scoreFile);
    if (!listed || made.exists() || made.isSymLink())
        keepDeleted(folder.isEmpty() ? QStringLiteral(".") : folder, QFileInfo(aside).fileName(), name,
                    QDateTime::currentDateTime());
}

QList<DeletedPupil> deletedPupils(const QString &folder)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{8}-\\d{6})(-\\d+)? (.+)\\.dat$"));
    QList<DeletedPupil> pupils;
    const QDir kept(QDir(folder).filePath(QString::fromUtf16(DeletedPupilsFolderName)));
    for (const QString &fileName : kept.entryList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::Reversed)) {
        const QRegularExpressionMatch match = pattern.match(fileName);
        if (!match.hasMatch())
            continue;
        pupils.append({fileName, match.captured(3), QDateTime::fromString(match.captured(1), StampFormat)});
    }
    // Later copies of one second ("-2", "-3") come before the plain one.
    std::stable_sort(pupils.begin(), pupils.end(),
                     [](const DeletedPupil &a, const DeletedPupil &b) { return a.deleted > b.deleted; });
    return pupils;
}

PupilRestoring restorePupil(const QString &folder, const QString &fileName, const QString &asName)
{
    return locked(folder, [&](const FolderLock &lock, const QStringList &names, const QStringList &topics) {
        const QString kept
            = QDir(QDir(folder).filePath(QString::fromUtf16(DeletedPupilsFolderName))).filePath(fileName);
        if (fileName.contains(u'/') || !isRegularFile(kept))
            return outcome(RestoreOutcome::DeletedGone, names);
        PupilRestoring change = checkNewName<RestoreOutcome>(folder, asName, names, topics);
        if (change.outcome != RestoreOutcome::Done)
            return change;
        const QString file = QDir(folder).filePath(scoreFileName(asName));
        // A window still open elsewhere under that name saves under his lock alone.
        const PupilLocks pupils(folder, {scoreFileName(asName)});
        if (!pupils.isLocked())
            return outcome(notLockedOutcome(pupils.outcome(), RestoreOutcome::ListNotWritten), names);
        if (!held(lock, pupils))
            return outcome(RestoreOutcome::LockTakenOver, names);
        if (!QFile::rename(kept, file))
            return outcome(RestoreOutcome::FileNotMoved, names);
        const bool stillHeld = held(lock, pupils);
        if (!stillHeld || appendUser(asName, folder) != FileStatus::Ok) {
            QFile::rename(file, kept);
            return outcome(stillHeld ? RestoreOutcome::ListNotWritten : RestoreOutcome::LockTakenOver, names);
        }
        QStringList restored = names;
        restored.append(asName);
        return outcome(RestoreOutcome::Done, restored);
    });
}

} // namespace storage
