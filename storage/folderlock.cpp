// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/folderlock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace storage
{

namespace
{
// What tells one lock from the next: its file's identity, size and times. A
// lock taken anew differs in these even when its text is the same. Read
// without opening the file: on a network mount, a file another process of this
// machine removes while it is open here is kept as a hidden file instead.
QByteArray lockIdentity(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return QByteArray::number(qulonglong(info.st_ino)) + ' ' + QByteArray::number(qlonglong(info.st_size)) + ' '
        + QByteArray::number(qlonglong(info.st_mtim.tv_sec)) + '.' + QByteArray::number(qlonglong(info.st_mtim.tv_nsec))
        + ' ' + QByteArray::number(qlonglong(info.st_ctim.tv_sec)) + '.'
        + QByteArray::number(qlonglong(info.st_ctim.tv_nsec));
}

struct LockTimes
{
    std::chrono::milliseconds wait = LockWaitTime;
    std::chrono::milliseconds stale = StaleLockTime;
};
LockTimes &lockTimes()
{
    static LockTimes times;
    return times;
}
} // namespace

void setLockTimes(std::chrono::milliseconds wait, std::chrono::milliseconds staleTime)
{
    lockTimes() = {wait, staleTime};
}

FolderLock::FolderLock(const QString &lockFileName)
    : FolderLock(lockFileName, lockTimes().wait, lockTimes().stale)
{}

QString FolderLock::fileIn(const QString &folder)
{
    return folder.isEmpty() ? QString::fromUtf16(FolderLockFileName)
                            : QDir(folder).filePath(QString::fromUtf16(FolderLockFileName));
}

FolderLock::FolderLock(const QString &lockFileName, std::chrono::milliseconds wait, std::chrono::milliseconds staleTime)
{
    const QString &path = lockFileName;
    m_file = std::make_unique<QLockFile>(path);
    // Qt judges a lock's age by its file time, which the server sets and this
    // machine's clock may be far from: only a leftover's, by a wide margin.
    // The watch below judges a lock left by a machine gone.
    m_file->setStaleLockTime(std::chrono::duration_cast<std::chrono::milliseconds>(LeftoverLockAge));

    QElapsedTimer waited;
    waited.start();
    QByteArray watched;
    QElapsedTimer unchanged;
    for (;;) {
        if (m_file->tryLock(0)) {
            m_outcome = Outcome::Locked;
            // Another pupil's account may then take over the lock should this
            // machine go down, as Qt opens the file for writing to do so.
            struct stat folderInfo = {};
            if (::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &folderInfo) == 0
                && (folderInfo.st_mode & S_IWGRP))
                ::chmod(QFile::encodeName(path).constData(), 0664);
            return;
        }
        const QByteArray identity = lockIdentity(path);
        // An SFTP server answers a create of a file that is there with a
        // failure of no kind, which arrives as "not permitted": with the lock
        // file there, that is another machine's lock.
        if (m_file->error() != QLockFile::LockFailedError && identity.isEmpty()) {
            m_outcome = Outcome::NotWritable;
            return;
        }
        if (identity.isEmpty() || identity != watched) {
            watched = identity;
            unchanged.start();
        } else if (unchanged.hasExpired(staleTime.count())) {
            // Removed only when it is still the one watched, so that a lock
            // just taken by another machine is left alone. Qt's removal keeps
            // a lock whose process still holds it on this machine, but needs
            // to open the file for writing, which a lock of another pupil's
            // account refuses: that one goes by the folder's group write.
            if (lockIdentity(path) == watched) {
                if (::access(QFile::encodeName(path).constData(), W_OK) == 0)
                    m_file->removeStaleLockFile();
                else
                    QFile::remove(path);
            }
            watched.clear();
            continue;
        }
        if (waited.hasExpired(wait.count())) {
            m_outcome = Outcome::Busy;
            return;
        }
        // Short and uneven, so that machines waiting together do not wake in step.
        QThread::msleep(15 + QRandomGenerator::global()->bounded(30));
    }
}

FolderLock::~FolderLock() = default;

} // namespace storage
