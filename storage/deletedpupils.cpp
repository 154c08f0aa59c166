// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/deletedpupils.h"

#include "storage/folderlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace storage
{

namespace
{
const QString TimeFormat = QStringLiteral("yyyyMMdd-HHmmss");

QString inFolder(const QString &folder, const QString &file)
{
    return folder.isEmpty() ? file : QDir(folder).filePath(file);
}

// The folder a file of the folder is in, as the file names it.
QString folderOf(const QString &file)
{
    return file.contains(u'/') ? QFileInfo(file).path() : QString();
}

bool isPlainFile(const QString &path)
{
    const QFileInfo info(path);
    return !info.isSymLink() && info.isFile();
}

bool isTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// deleted-pupils/ of the folder, made on demand with the folder's group and
// group write, setgid, as a setgid class folder gives every pupil's account
// of the class the right to add to it. A link or a file of that name is no
// folder to put pupils' results in.
bool makeDeletedPupilsFolder(const QString &folder)
{
    const QString path = inFolder(folder, QString::fromUtf16(DeletedPupilsFolderName));
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0775) != 0 && errno != EEXIST)
        return false;
    const int handle = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0)
        return false;
    struct stat parent = {};
    struct stat made = {};
    const QByteArray parentName = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (::stat(parentName.constData(), &parent) == 0 && (parent.st_mode & S_IWGRP) && ::fstat(handle, &made) == 0) {
        if (made.st_gid != parent.st_gid && ::fchown(handle, uid_t(-1), parent.st_gid) != 0) {
            // Not in the folder's group: the folder keeps the writer's.
        }
        const mode_t shared = (made.st_mode & 07777) | S_IRWXG | S_ISGID;
        if (shared != (made.st_mode & 07777))
            ::fchmod(handle, shared);
    }
    ::close(handle);
    return true;
}
} // namespace

QString deletedFileName(const QString &scoreFile, const QDateTime &when, int number)
{
    const QString prefix
        = when.toString(TimeFormat) + (number > 1 ? QStringLiteral("-%1").arg(number) : QString()) + u' ';
    const QString dat = QStringLiteral(".dat");
    QString name = scoreFile.endsWith(dat) ? scoreFile.chopped(dat.size()) : scoreFile;
    while (!name.isEmpty() && QFile::encodeName(prefix + name + dat).size() > MaxFileNameBytes)
        name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
    return prefix + name + dat;
}

FileStatus moveToDeletedPupils(const QString &file, const QString &scoreFile)
{
    const QString folder = folderOf(file);
    if (!makeDeletedPupilsFolder(folder))
        return FileStatus::WriteFailed;
    const QDir deleted(inFolder(folder, QString::fromUtf16(DeletedPupilsFolderName)));
    const QDateTime now = QDateTime::currentDateTime();
    // Two deletions of one name within a second, on this machine or another.
    for (int number = 1; number <= MaxCount; ++number) {
        const QString target = deleted.filePath(deletedFileName(scoreFile, now, number));
        if (isTaken(target))
            continue;
        // Qt renames without replacing: a name taken meanwhile is tried with the next number.
        if (QFile::rename(file, target))
            return FileStatus::Ok;
        if (!isTaken(target))
            return FileStatus::WriteFailed;
    }
    return FileStatus::WriteFailed;
}

QList<DeletedPupil> listDeletedPupils(const QString &folder)
{
    static const QRegularExpression named(QStringLiteral("^(\\d{8}-\\d{6})(?:-(\\d+))? (.+)\\.dat$"));
    struct Entry
    {
        DeletedPupil pupil;
        int number;
    };
    QList<Entry> entries;
    const QDir deleted(inFolder(folder, QString::fromUtf16(DeletedPupilsFolderName)));
    for (const QString &fileName : deleted.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = named.match(fileName);
        const QString path = deleted.filePath(fileName);
        if (!match.hasMatch() || !isPlainFile(path))
            continue;
        const QDateTime when = QDateTime::fromString(match.captured(1), TimeFormat);
        if (!when.isValid())
            continue;
        entries.append({{match.captured(3), when, path}, match.hasCaptured(2) ? match.captured(2).toInt() : 1});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.pupil.deleted != b.pupil.deleted ? a.pupil.deleted < b.pupil.deleted : a.number < b.number;
    });
    QList<DeletedPupil> pupils;
    pupils.reserve(entries.size());
    for (const Entry &entry : entries)
        pupils.append(entry.pupil);
    return pupils;
}

void settleCutShortDeletion(const QString &folder, const QString &name, bool listed)
{
    const QString scoreFile = inFolder(folder, scoreFileName(name));
    const QString aside = UndoableDelete::asideName(scoreFile);
    if (!isPlainFile(aside))
        return;
    if (listed && UndoableDelete::putBack(scoreFile))
        return;
    // Not listed: the deletion had written users.dat. Listed, with a score
    // file made since: neither file is his alone to keep, and neither is lost.
    if (!listed || isTaken(scoreFile))
        moveToDeletedPupils(aside, scoreFileName(name));
}

UserChange restoreDeletedPupil(const QString &folder, const QString &deletedFile, const QString &name)
{
    UserChange result;
    const FolderLock lock(FolderLock::fileIn(folder));
    if (!lock.isLocked()) {
        result.outcome = lock.outcome() == FolderLock::Outcome::Busy ? Change::Busy : Change::ListNotWritten;
        return result;
    }
    result = checkNewUser(folder, name);
    if (result.outcome != Change::Done)
        return result;
    const QString scoreFile = inFolder(folder, scoreFileName(name));
    if (isTaken(scoreFile)) {
        result.outcome = Change::NameTaken;
        return result;
    }
    // Only a file of this folder's deleted pupils, whatever path the caller gives.
    const QString deleted = QDir(inFolder(folder, QString::fromUtf16(DeletedPupilsFolderName)))
                                .filePath(QFileInfo(deletedFile).fileName());
    if (!isPlainFile(deleted)) {
        result.outcome = Change::DeletedPupilGone;
        return result;
    }
    // Through the place aside a deletion uses: cut short anywhere, the next
    // reader of the pupil puts the file where users.dat says it belongs.
    settleCutShortDeletion(folder, name, false);
    const QString aside = UndoableDelete::asideName(scoreFile);
    if (isTaken(aside) || !QFile::rename(deleted, aside)) {
        result.outcome = Change::ScoreFileNotWritten;
        return result;
    }
    if (appendUser(name, folder) != FileStatus::Ok) {
        // Should even that fail, the next reader of the pupil finds him unlisted and files it back.
        QFile::rename(aside, deleted);
        result.outcome = Change::ListNotWritten;
        return result;
    }
    result.names->append(name);
    if (!UndoableDelete::putBack(scoreFile))
        result.outcome = Change::ScoreFileLeftOut;
    return result;
}

} // namespace storage
