// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/safefile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace storage
{

bool isRegularFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    return !info.isSymLink() && info.isFile();
}

namespace
{
// On a class's shared folder every machine writes as another pupil's account
// of one group: a file must stay writable for the next one. A file written
// anew keeps the group and permissions of the one it replaces; a new file in
// a group-writable folder gets the folder's group and group read and write,
// as a setgid folder expects. Best effort: a group the writer is not in stays
// as the system gives it. Made on the open file, never by name, which another
// account could have pointed elsewhere meanwhile; no data file is ever made
// executable or set-id, whatever the one it replaces was.
void shareLikeBefore(int handle, const QString &fileName, const struct stat *replaced)
{
    if (replaced) {
        if (fchown(handle, uid_t(-1), replaced->st_gid) != 0) {
            // Not in that group: the permissions are kept all the same.
        }
        fchmod(handle, replaced->st_mode & 0666);
        return;
    }
    struct stat folder = {};
    if (::stat(QFile::encodeName(QFileInfo(fileName).absolutePath()).constData(), &folder) != 0
        || !(folder.st_mode & S_IWGRP))
        return;
    struct stat created = {};
    if (fstat(handle, &created) != 0)
        return;
    if (created.st_gid != folder.st_gid && fchown(handle, uid_t(-1), folder.st_gid) != 0) {
        // Not in the folder's group: the file keeps the writer's.
    }
    fchmod(handle, (created.st_mode & 0666) | S_IRGRP | S_IWGRP);
}

bool writeAll(int handle, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(handle, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The part of a temporary name before its random letters. A name too long to
// take seven more bytes gets one of its own checksum instead.
QByteArray temporaryStem(const QByteArray &baseName)
{
    if (baseName.size() + 7 <= 255)
        return baseName;
    return ".saving-" + QCryptographicHash::hash(baseName, QCryptographicHash::Sha1).toHex();
}

constexpr int RandomLetters = 6;

// STEM.XXXXXX, six ASCII letters (or digits), as QSaveFile, which earlier
// versions wrote with, also names its files.
bool isTemporaryName(const char *name, const QByteArray &stem)
{
    const qsizetype length = qsizetype(std::strlen(name));
    if (length != stem.size() + 1 + RandomLetters || std::memcmp(name, stem.constData(), size_t(stem.size())) != 0
        || name[stem.size()] != '.')
        return false;
    return std::all_of(name + stem.size() + 1, name + length, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// What a write of the file cut short (a program killed, a machine off) left.
// Called under the lock of the file's change, so no write of it is under way.
void removeLeftovers(const QString &fileName)
{
    const QFileInfo info(fileName);
    DIR *folder = ::opendir(QFile::encodeName(info.path()).constData());
    if (!folder)
        return;
    const QByteArray stem = temporaryStem(QFile::encodeName(info.fileName()));
    while (const dirent *entry = ::readdir(folder)) {
        if (isTemporaryName(entry->d_name, stem))
            ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::closedir(folder);
}

// A descriptor of a file of the folder: a link there is refused (ELOOP),
// a pipe opens at once, for fstat() to refuse it.
constexpr int NoFollow = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Reads what an open regular file holds, which its fstat() gave as `size`
// bytes: one read of a byte more, which a regular file answers short at its
// end. Over a network file system the name may have been looked up as one
// file and opened by the server as another, a link swapped in meanwhile
// (sshfs, SMB open by name): the bytes read through the open file must then
// come to the size the name showed, or the file is read anew.
enum class Read
{
    Whole,
    Changed,
    Failed,
};
Read readOpened(int handle, qint64 size, QByteArray *bytes)
{
    bytes->resize(qsizetype(size) + 1);
    for (;;) {
        const ssize_t n = ::read(handle, bytes->data(), size_t(bytes->size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Read::Failed;
        bytes->truncate(n);
        return n == size ? Read::Whole : Read::Changed;
    }
}
} // namespace

FileStatus readWholeFile(const QString &fileName, QByteArray *bytes, qint64 maxBytes, Links links)
{
    const QByteArray path = QFile::encodeName(fileName);
    const int flags = O_RDONLY | (links == Links::Refused ? NoFollow : O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A file another machine replaces just then is read again; one that keeps changing under the read is refused.
    for (int tries = 0; tries < 3; ++tries) {
        const int handle = ::open(path.constData(), flags);
        if (handle < 0) {
            bytes->clear();
            return errno == ENOENT ? FileStatus::Missing : FileStatus::Unreadable;
        }
        struct stat info = {};
        const bool readable = ::fstat(handle, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= maxBytes;
        const Read read = readable ? readOpened(handle, info.st_size, bytes) : Read::Failed;
        ::close(handle);
        if (read == Read::Whole)
            return FileStatus::Ok;
        if (read == Read::Failed)
            break;
    }
    bytes->clear();
    return FileStatus::Unreadable;
}

FileStatus writeWholeFile(const QString &fileName, const QByteArray &bytes)
{
    const QByteArray path = QFile::encodeName(fileName);
    struct stat replaced = {};
    const bool replacing = ::lstat(path.constData(), &replaced) == 0;
    if (replacing ? !S_ISREG(replaced.st_mode) : errno != ENOENT)
        return FileStatus::WriteFailed;
    removeLeftovers(fileName);

    const QFileInfo info(fileName);
    const QByteArray stem = QFile::encodeName(info.path()) + '/' + temporaryStem(QFile::encodeName(info.fileName()));
    QByteArray temporary;
    int handle = -1;
    for (int tries = 0; handle < 0 && tries < 100; ++tries) {
        temporary = stem + '.';
        for (int i = 0; i < RandomLetters; ++i) {
            const quint32 letter = QRandomGenerator::global()->bounded(52);
            temporary += char(letter < 26 ? 'A' + letter : 'a' + letter - 26);
        }
        // A name of its own, made here: O_EXCL never opens a link's target.
        handle = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | NoFollow, 0666);
        if (handle < 0 && errno != EEXIST)
            return FileStatus::WriteFailed;
    }
    if (handle < 0)
        return FileStatus::WriteFailed;
    // Before the first byte, so that no other account reads what it may not.
    shareLikeBefore(handle, fileName, replacing ? &replaced : nullptr);
    bool written = writeAll(handle, bytes) && ::fsync(handle) == 0;
    written = ::close(handle) == 0 && written;
    // rename() replaces whatever stands at the name, a link too, never what it leads to.
    if (!written || ::rename(temporary.constData(), path.constData()) != 0) {
        ::unlink(temporary.constData());
        return FileStatus::WriteFailed;
    }
    return FileStatus::Ok;
}

bool lineEndedAt(const QByteArray &bytes, qsizetype at)
{
    return at == 0 || bytes[at - 1] == '\r' || bytes[at - 1] == '\n'
        || (at == qsizetype(sizeof Utf8ByteOrderMark - 1) && bytes.startsWith(Utf8ByteOrderMark));
}

QByteArray withLinesAdded(const QByteArray &bytes, const QByteArray &lines, const QByteArray &lineEnd)
{
    return lineEndedAt(bytes, bytes.size()) ? bytes + lines : bytes + lineEnd + lines;
}

FileStatus appendToFile(const QString &fileName, const QByteArray &lines, const QByteArray &lineEnd)
{
    // Written anew with its old bytes, never added to in place: a file opened
    // by name on a network file system may be another than this machine
    // looked up, and the new file is whole or not there at all. The caller
    // holds the lock of the change, so nothing is written in between.
    QByteArray before;
    const FileStatus read = readWholeFile(fileName, &before);
    if (read != FileStatus::Ok && read != FileStatus::Missing)
        return FileStatus::WriteFailed;
    return writeWholeFile(fileName, withLinesAdded(before, lines, lineEnd));
}

FileStatus deleteFile(const QString &fileName)
{
    if (!QFile::exists(fileName))
        return FileStatus::Ok;
    return QFile::remove(fileName) ? FileStatus::Ok : FileStatus::WriteFailed;
}

} // namespace storage
