// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/newyear.h"

#include "storage/filenames.h"
#include "storage/folderlock.h"
#include "storage/pupils.h"
#include "storage/safefile.h"
#include "storage/scorefile.h"
#include "storage/topiclist.h"
#include "storage/userlist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace storage
{

namespace
{
bool sameBytes(const QString &a, const QString &b)
{
    QFile one(a);
    QFile other(b);
    return one.open(QIODevice::ReadOnly) && other.open(QIODevice::ReadOnly) && one.readAll() == other.readAll();
}

QFileInfoList entriesOf(const QString &folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The folder's lock and the pupils' own (FolderLock::ofScoreFile), with the
// names a take-over renames them to for a moment.
bool isLockFile(const QString &fileName)
{
    static const QRegularExpression pupilLock(QStringLiteral("^pupil-[0-9a-f]{32}\\.lock(\\.stale-.*)?$"));
    return fileName.startsWith(QString::fromUtf16(FolderLockFileName)) || pupilLock.match(fileName).hasMatch();
}

// Everything of the folder, links as links, each file read back; pipes and
// devices hold nothing of a year. The locks are this change's own, not the year's.
bool copyTree(const QString &from, const QString &to, bool top)
{
    if (!QDir().mkdir(to))
        return false;
    // The year's copy is as closed as the class: a 2770 class folder must not leave a copy every account reads.
    struct stat source = {};
    if (stat(QFile::encodeName(from).constData(), &source) != 0
        || chmod(QFile::encodeName(to).constData(), source.st_mode & 07777) != 0)
        return false;
    for (const QFileInfo &entry : entriesOf(from)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (top && isLockFile(entry.fileName()))
            continue;
        if (entry.isSymLink()) {
            const QByteArray link = QFile::encodeName(entry.filePath());
            QByteArray points(4096, '\0');
            const ssize_t length = readlink(link.constData(), points.data(), size_t(points.size()));
            if (length < 0 || symlink(points.left(length).constData(), QFile::encodeName(target).constData()) != 0)
                return false;
        } else if (entry.isDir()) {
            if (!copyTree(entry.filePath(), target, false))
                return false;
        } else if (entry.isFile()) {
            if (!QFile::copy(entry.filePath(), target) || !sameBytes(entry.filePath(), target))
                return false;
        }
    }
    return true;
}

// No write permission for anyone, folders after what they hold.
void makeReadOnly(const QString &path, bool readOnly)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    if (lstat(name.constData(), &info) != 0 || S_ISLNK(info.st_mode))
        return;
    if (S_ISDIR(info.st_mode)) {
        // A folder made writable first, so that what it holds can be changed.
        if (!readOnly)
            chmod(name.constData(), (info.st_mode & 07777) | S_IWUSR);
        for (const QFileInfo &entry : entriesOf(path))
            makeReadOnly(entry.filePath(), readOnly);
    }
    if (readOnly)
        chmod(name.constData(), info.st_mode & 07777 & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH));
}

// A copy cut short (a machine switched off) is the program's own, under a hidden name.
bool removeLeftover(const QString &path)
{
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return true;
    makeReadOnly(path, false);
    return QDir(path).removeRecursively();
}

bool takenName(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool validFolderName(const QString &name)
{
    auto blank = [](QChar c) { return c.isSpace(); };
    return isPlainFileName(name) && !name.startsWith(u'.') && !blank(name.front()) && !blank(name.back())
        && QFile::encodeName(name).size() <= MaxFileNameBytes;
}

NewYear result(YearOutcome outcome, const QString &folder, const QString &copy = {})
{
    return {outcome, copy, folder};
}

enum class Cleared
{
    Done,
    Failed,   // the disk refused: the class is as it was
    LockLost, // the folder's lock or a pupil's was taken over: the class is as it was, where it could be put back
};

// Every listed pupil's results back to a zero record per topic; on a failure
// the files already rewritten get their bytes back, under their pupils' locks
// where those still hold. `held` is checked before each write of a pupil's file.
Cleared clearResults(const QDir &folder, const QStringList &names, const QStringList &topics,
                     const std::function<bool(const QString &)> &held, const PupilLocks &pupils)
{
    QList<QPair<QString, QByteArray>> before; // the file's path and its bytes
    QStringList written;                      // its score file's name
    auto putBack = [&](Cleared why) {
        for (qsizetype k = 0; k < before.size(); ++k) {
            if (why == Cleared::Failed || pupils.stillHeld(written[k]))
                writeWholeFile(before[k].first, before[k].second);
        }
        return why;
    };
    for (const QString &name : names) {
        if (checkUserName(name, topics) != NameProblem::None)
            continue;
        const QString file = folder.filePath(scoreFileName(name));
        QByteArray old;
        const FileStatus read = readWholeFile(file, &old);
        if (read != FileStatus::Ok && read != FileStatus::Missing)
            continue;
        if (!held(scoreFileName(name)))
            return putBack(Cleared::LockLost);
        if (writeScoreFile(file, QList<ScoreRecord>(topics.size())) != FileStatus::Ok)
            return putBack(Cleared::Failed);
        before.append({file, old});
        written.append(scoreFileName(name));
    }
    return Cleared::Done;
}

// Every listed pupil goes to the deleted pupils, users.dat emptied last.
Cleared clearPupils(const QDir &folder, const QStringList &names, const QStringList &topics, const QDateTime &now,
                    const std::function<bool(const QString &)> &held)
{
    QList<QPair<QString, QString>> moved; // the kept name and the score file's
    auto putBack = [&](Cleared why) {
        const QDir kept(folder.filePath(QString::fromUtf16(DeletedPupilsFolderName)));
        for (const auto &[keptAs, file] : std::as_const(moved))
            QFile::rename(kept.filePath(keptAs), folder.filePath(file));
        return why;
    };
    for (const QString &name : names) {
        const QString file = scoreFileName(name);
        if (checkUserName(name, topics) != NameProblem::None || !isRegularFile(folder.filePath(file)))
            continue;
        if (!held(file))
            return putBack(Cleared::LockLost);
        const QString keptAs = keepDeleted(folder.path(), file, name, now);
        if (keptAs.isEmpty())
            return putBack(Cleared::Failed);
        moved.append({keptAs, file});
    }
    if (!held({}))
        return putBack(Cleared::LockLost);
    if (writeUserList({}, folder.path()) != FileStatus::Ok)
        return putBack(Cleared::Failed);
    return Cleared::Done;
}

} // namespace

QString yearCopyName(const QString &className, const QDate &day, int attempt)
{
    const QString dated = className + u' ' + day.toString(QStringLiteral("yyyy-MM-dd"));
    return attempt <= 1 ? dated : dated + u'-' + QString::number(attempt);
}

bool mayRenameFolder(const QString &folder)
{
    const QFileInfo info(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    const QFileInfo parent(info.absolutePath());
    return info.isDir() && parent.isDir() && parent.isWritable() && info.absolutePath() != info.absoluteFilePath();
}

NewYear startNewYear(const QString &folderPath, const NewYearRequest &request)
{
    const QString folder = QDir::cleanPath(QFileInfo(folderPath).absoluteFilePath());
    const QString className = QFileInfo(folder).fileName();
    QDir parent = QFileInfo(folder).dir();
    if (!mayRenameFolder(folder))
        return result(YearOutcome::ParentNotWritable, folder);
    const bool renames = !request.newName.isEmpty() && request.newName != className;
    if (renames && !validFolderName(request.newName))
        return result(YearOutcome::NameRefused, folder);
    if (renames && takenName(parent.filePath(request.newName)))
        return result(YearOutcome::NameTaken, folder);

    QString copy;
    {
        const FolderLock lock(FolderLock::fileIn(folder));
        if (!lock.isLocked())
            return result(notLockedOutcome(lock.outcome(), YearOutcome::CopyFailed), folder);
        const UserList users = readUserList(folder);
        if (users.status != FileStatus::Ok)
            return result(YearOutcome::ListUnreadable, folder);
        const TopicList topics = readTopicList(folder);
        if (topics.status != FileStatus::Ok)
            return result(YearOutcome::TopicListUnreadable, folder);
        // Every pupil's own lock too, before anything is copied: a save on
        // another machine neither lands in the middle of the copy nor is
        // emptied or moved away half written.
        QStringList scoreFiles;
        for (const QString &name : users.names) {
            if (checkUserName(name, topics.lines) == NameProblem::None)
                scoreFiles.append(scoreFileName(name));
        }
        const PupilLocks pupils(folder, scoreFiles);
        if (!pupils.isLocked())
            return result(notLockedOutcome(pupils.outcome(), YearOutcome::CopyFailed), folder);
        // The folder's lock, and the pupil's where one pupil's file is written.
        const auto held = [&](const QString &scoreFile) {
            return lock.stillHeld() && (scoreFile.isEmpty() ? pupils.stillHeld() : pupils.stillHeld(scoreFile));
        };

        int attempt = 1;
        while (takenName(parent.filePath(yearCopyName(className, request.now.date(), attempt))))
            ++attempt;
        const QString name = yearCopyName(className, request.now.date(), attempt);
        // Under a hidden name until it is whole, so that no half copy passes for the year.
        const QString part = parent.filePath(u'.' + name + QStringLiteral(".part"));
        if (!held({}))
            return result(YearOutcome::LockTakenOver, folder);
        if (!removeLeftover(part) || !copyTree(folder, part, true)) {
            removeLeftover(part);
            return result(YearOutcome::CopyFailed, folder);
        }
        makeReadOnly(part, true);
        // What was copied may be old by now where another machine took the lock over meanwhile.
        if (!held({})) {
            removeLeftover(part);
            return result(YearOutcome::LockTakenOver, folder);
        }
        if (!parent.rename(u'.' + name + QStringLiteral(".part"), name)) {
            removeLeftover(part);
            return result(YearOutcome::CopyFailed, folder);
        }
        copy = parent.filePath(name);

        const Cleared cleared = request.clear == YearClear::Results
            ? clearResults(QDir(folder), users.names, topics.lines, held, pupils)
            : clearPupils(QDir(folder), users.names, topics.lines, request.now, held);
        if (cleared != Cleared::Done)
            return result(cleared == Cleared::LockLost ? YearOutcome::LockTakenOver : YearOutcome::ClearFailed, folder,
                          copy);
    }
    // Outside the lock, whose file lies in the folder renamed.
    if (renames) {
        if (!parent.rename(className, request.newName))
            return result(YearOutcome::RenameFailed, folder, copy);
        return result(YearOutcome::Done, parent.filePath(request.newName), copy);
    }
    return result(YearOutcome::Done, folder, copy);
}

} // namespace storage
