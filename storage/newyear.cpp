// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/newyear.h"

#include "storage/datafiles.h"
#include "storage/folderlock.h"
#include "storage/pupils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

// Everything of the folder, links as links, each file read back; pipes and
// devices hold nothing of a year. The lock is this change's own, not the year's.
bool copyTree(const QString &from, const QString &to, bool top)
{
    if (!QDir().mkdir(to))
        return false;
    for (const QFileInfo &entry : entriesOf(from)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (top && entry.fileName().startsWith(QString::fromUtf16(FolderLockFileName)))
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

// Every listed pupil's results back to a zero record per topic; on a failure
// the files already rewritten get their bytes back.
bool clearResults(const QDir &folder, const QStringList &names, const QStringList &topics)
{
    QList<QPair<QString, QByteArray>> before;
    for (const QString &name : names) {
        if (checkUserName(name, topics) != NameProblem::None)
            continue;
        const QString file = folder.filePath(scoreFileName(name));
        QByteArray old;
        const FileStatus read = readWholeFile(file, &old);
        if (read != FileStatus::Ok && read != FileStatus::Missing)
            continue;
        before.append({file, old});
        if (writeScoreFile(file, QList<ScoreRecord>(topics.size())) != FileStatus::Ok) {
            before.removeLast();
            for (const auto &[written, bytes] : std::as_const(before))
                writeWholeFile(written, bytes);
            return false;
        }
    }
    return true;
}

// Every listed pupil goes to the deleted pupils, users.dat emptied last.
bool clearPupils(const QDir &folder, const QStringList &names, const QStringList &topics, const QDateTime &now)
{
    QList<QPair<QString, QString>> moved; // the kept name and the score file's
    auto putBack = [&] {
        const QDir kept(folder.filePath(QString::fromUtf16(DeletedPupilsFolderName)));
        for (const auto &[keptAs, file] : std::as_const(moved))
            QFile::rename(kept.filePath(keptAs), folder.filePath(file));
    };
    for (const QString &name : names) {
        const QString file = scoreFileName(name);
        if (checkUserName(name, topics) != NameProblem::None || !isRegularFile(folder.filePath(file)))
            continue;
        const QString keptAs = keepDeleted(folder.path(), file, name, now);
        if (keptAs.isEmpty()) {
            putBack();
            return false;
        }
        moved.append({keptAs, file});
    }
    if (writeWholeFile(folder.filePath(QString::fromUtf16(UserListFileName)), {}) != FileStatus::Ok) {
        putBack();
        return false;
    }
    return true;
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
            return result(lock.outcome() == FolderLock::Outcome::Busy ? YearOutcome::Busy : YearOutcome::CopyFailed,
                          folder);
        const UserList users = readUserList(folder);
        if (users.status != FileStatus::Ok)
            return result(YearOutcome::ListUnreadable, folder);
        const TopicList topics = readTopicList(folder);
        if (topics.status != FileStatus::Ok)
            return result(YearOutcome::TopicListUnreadable, folder);

        int attempt = 1;
        while (takenName(parent.filePath(yearCopyName(className, request.now.date(), attempt))))
            ++attempt;
        const QString name = yearCopyName(className, request.now.date(), attempt);
        // Under a hidden name until it is whole, so that no half copy passes for the year.
        const QString part = parent.filePath(u'.' + name + QStringLiteral(".part"));
        if (!removeLeftover(part) || !copyTree(folder, part, true)) {
            removeLeftover(part);
            return result(YearOutcome::CopyFailed, folder);
        }
        makeReadOnly(part, true);
        if (!parent.rename(u'.' + name + QStringLiteral(".part"), name)) {
            removeLeftover(part);
            return result(YearOutcome::CopyFailed, folder);
        }
        copy = parent.filePath(name);

        const bool cleared = request.clear == YearClear::Results
            ? clearResults(QDir(folder), users.names, topics.lines)
            : clearPupils(QDir(folder), users.names, topics.lines, request.now);
        if (!cleared)
            return result(YearOutcome::ClearFailed, folder, copy);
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
