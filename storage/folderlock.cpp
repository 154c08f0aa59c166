// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/folderlock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace storage
{

namespace
{
constexpr qsizetype TokenLength = 32; // hex digits of 128 random bits
// A lock file is a token and a line end; anything larger is none of ours.
constexpr off_t MaxLockBytes = 256;
// How often a waiting machine looks at the lock file's state; between looks
// it only tries to make the file, so that a lock let go is had at once.
constexpr std::chrono::milliseconds LookInterval{25};
// Tries a machine makes to create a lock file where the folder says "not
// permitted" and no file is there: an SFTP server answers a create that meets
// a file just made with a failure of no kind, which arrives as that.
constexpr int CreateFailuresToGiveUp = 3;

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

// What tells one state of a lock file from the next, read without opening it.
// No change time: the rename of a take-over changes it.
struct Identity
{
    ino_t inode = 0;
    off_t size = 0;
    time_t seconds = 0;
    long nanoseconds = 0;
    friend bool operator==(const Identity &, const Identity &) = default;
};

enum class Found
{
    Nothing,
    Lock,
    NotALock,
    Unknown, // the look itself failed
};

struct Look
{
    Found found = Found::Unknown;
    Identity identity;
};

// Never follows a link: a link at the lock's name is no lock, wherever it leads.
Look look(const QByteArray &path)
{
    struct stat info = {};
    if (::lstat(path.constData(), &info) != 0)
        return {errno == ENOENT ? Found::Nothing : Found::Unknown, {}};
    if (!S_ISREG(info.st_mode))
        return {Found::NotALock, {}};
    return {Found::Lock, {info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec}};
}

// Opens a lock file without following a link and without waiting on a pipe;
// anything but a small plain file is closed again unread.
int openLockFile(const QByteArray &path, int flags)
{
    const int fd = ::open(path.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > MaxLockBytes) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    return ::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0) == ssize_t(bytes.size());
}

// The lock file's text: the token, and on every other rewrite one character
// more, so that the file's size changes too where the file system keeps its
// times in whole seconds (SFTP does).
QByteArray lockText(const QByteArray &token, quint64 generation)
{
    return token + (generation % 2 ? " +\n" : "\n");
}

enum class Owner
{
    This,
    Other,   // another lock's file, or none at all
    Unknown, // the file could not be read (a share that hangs)
};
} // namespace

void setLockTimes(std::chrono::milliseconds wait, std::chrono::milliseconds staleTime)
{
    lockTimes() = {wait, staleTime};
}

// The held lock: its token and the thread that rewrites its file.
struct FolderLock::Lease
{
    Lease(QByteArray filePath, QByteArray ownToken, std::chrono::milliseconds staleTime)
        : path(std::move(filePath))
        , token(std::move(ownToken))
        // Many rewrites within the stale time, so that a waiting machine whose
        // look at the file is cached for a while still sees it change.
        , interval(std::max(staleTime / 8, std::chrono::milliseconds(10)))
        , stale(staleTime)
        , confirmed(std::chrono::steady_clock::now())
    {}

    ~Lease()
    {
        {
            const std::lock_guard guard(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (thread.joinable())
            thread.join();
        const std::lock_guard guard(mutex);
        // A lock another machine took over is its own now, and stays. None
        // can have been taken over since the file was last found and rewritten
        // well within the stale time: every waiting machine's watch started
        // again then. That spares a look on the share at every change.
        if (!lost && (std::chrono::steady_clock::now() - confirmed < stale / 2 || owner(false) == Owner::This))
            ::unlink(path.constData());
    }

    void start()
    {
        thread = std::thread([this] {
            std::unique_lock guard(mutex);
            while (!wake.wait_for(guard, interval, [this] { return stopping; })) {
                if (owner(true) == Owner::Other)
                    return;
            }
        });
    }

    // Whether the file holds this lock's token; with `rewrite`, rewritten when it does.
    // Called with the mutex held.
    Owner owner(bool rewrite)
    {
        if (lost)
            return Owner::Other;
        const int fd = openLockFile(path, rewrite ? O_RDWR : O_RDONLY);
        if (fd < 0) {
            if (errno == ENOENT || errno == EINVAL || errno == ELOOP) {
                lost = true;
                return Owner::Other;
            }
            return Owner::Unknown;
        }
        char held[TokenLength] = {};
        const ssize_t got = ::pread(fd, held, sizeof held, 0);
        Owner result = Owner::Unknown;
        if (got == ssize_t(sizeof held)) {
            result = QByteArray(held, sizeof held) == token ? Owner::This : Owner::Other;
        } else if (got >= 0) {
            result = Owner::Other;
        }
        struct stat written = {};
        if (result == Owner::This && rewrite) {
            const QByteArray text = lockText(token, ++generation);
            if (!writeAll(fd, text) || ::ftruncate(fd, off_t(text.size())) != 0 || ::fstat(fd, &written) != 0)
                result = Owner::Unknown;
        }
        if (::close(fd) != 0 && result == Owner::This && rewrite)
            result = Owner::Unknown;
        // Stopped between the read and the write, this lock may have been taken
        // over meanwhile, and the write gone to the file renamed aside: the
        // file under the lock's name must be the one written.
        if (result == Owner::This && rewrite) {
            struct stat there = {};
            if (::lstat(path.constData(), &there) != 0)
                result = errno == ENOENT ? Owner::Other : Owner::Unknown;
            else if (!S_ISREG(there.st_mode) || there.st_ino != written.st_ino)
                result = Owner::Other;
        }
        if (result == Owner::Other)
            lost = true;
        else if (result == Owner::This && rewrite)
            confirmed = std::chrono::steady_clock::now();
        return result;
    }

    const QByteArray path;
    const QByteArray token;
    const std::chrono::milliseconds interval;
    const std::chrono::milliseconds stale;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    bool lost = false;
    quint64 generation = 0;
    // When the file was last made or rewritten by this lock.
    std::chrono::steady_clock::time_point confirmed;
    std::thread thread;
};

FolderLock::FolderLock(const QString &lockFileName)
    : FolderLock(lockFileName, lockTimes().wait, lockTimes().stale)
{}

QString FolderLock::fileIn(const QString &folder)
{
    return folder.isEmpty() ? QString::fromUtf16(FolderLockFileName)
                            : QDir(folder).filePath(QString::fromUtf16(FolderLockFileName));
}

QString FolderLock::ofScoreFile(const QString &scoreFileName)
{
    const QByteArray sum = QCryptographicHash::hash(scoreFileName.toCaseFolded().toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("pupil-%1.lock").arg(QString::fromLatin1(sum.left(16).toHex()));
}

namespace
{
enum class Made
{
    Made,
    Exists,
    Refused, // the folder takes no new file, or no file that could be written whole
};

Made makeLockFile(const QByteArray &path, const QByteArray &text)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno == EEXIST ? Made::Exists : Made::Refused;
    // Like every file the program makes in a folder of the class's group.
    struct stat folderInfo = {};
    if (::stat(QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath()).constData(), &folderInfo) == 0
        && (folderInfo.st_mode & S_IWGRP))
        ::fchmod(fd, 0664);
    const bool written = writeAll(fd, text);
    if (::close(fd) != 0 || !written) {
        // Just made, and no one takes over a lock this young.
        ::unlink(path.constData());
        return Made::Refused;
    }
    return Made::Made;
}

// Moves a lock that stayed as `watched` out of the way. Renamed aside first, so
// that a lock another machine took over a moment ago is never removed: if the
// file renamed is not the one watched, it is put back under its name.
void takeOver(const QByteArray &path, const Identity &watched, const QByteArray &token)
{
    const QByteArray aside = path + ".stale-" + token.left(8);
    if (::rename(path.constData(), aside.constData()) != 0)
        return;
    const Look moved = look(aside);
    if (moved.found == Found::Lock && moved.identity == watched) {
        ::unlink(aside.constData());
        return;
    }
    // A link never replaces a lock made meanwhile; where the file system has
    // none, a rename puts it back if the name is still free.
    if (::link(aside.constData(), path.constData()) != 0 && errno != EEXIST && look(path).found == Found::Nothing)
        ::rename(aside.constData(), path.constData());
    ::unlink(aside.constData());
}
} // namespace

FolderLock::FolderLock(const QString &lockFileName, std::chrono::milliseconds wait, std::chrono::milliseconds staleTime)
{
    const QByteArray path = QFile::encodeName(lockFileName);
    QByteArray token(TokenLength / 2, Qt::Uninitialized);
    QRandomGenerator::system()->generate(token.begin(), token.end());
    token = token.toHex();

    QElapsedTimer waited;
    waited.start();
    Identity watched;
    QElapsedTimer unchanged; // invalid while nothing is watched
    QElapsedTimer sinceLook;
    int refusals = 0;
    for (bool first = true;; first = false) {
        const Made made = makeLockFile(path, lockText(token, 0));
        if (made == Made::Made) {
            m_lease = std::make_unique<Lease>(path, token, staleTime);
            m_lease->start();
            m_outcome = Outcome::Locked;
            return;
        }
        if (made == Made::Refused || first || sinceLook.hasExpired(LookInterval.count())) {
            const Look now = look(path);
            sinceLook.start();
            if (now.found == Found::NotALock) {
                m_outcome = Outcome::NotALock;
                return;
            }
            if (made == Made::Refused && now.found != Found::Lock) {
                if (++refusals >= CreateFailuresToGiveUp) {
                    m_outcome = Outcome::NotWritable;
                    return;
                }
            } else if (now.found == Found::Nothing) {
                continue; // let go this moment
            } else if (now.found == Found::Lock) {
                refusals = 0;
                if (!unchanged.isValid() || watched != now.identity) {
                    watched = now.identity;
                    unchanged.start();
                } else if (unchanged.hasExpired(staleTime.count())) {
                    takeOver(path, watched, token);
                    unchanged.invalidate();
                    continue;
                }
            }
        }
        if (waited.hasExpired(wait.count())) {
            m_outcome = Outcome::Busy;
            return;
        }
        // Short and uneven, so that machines waiting together do not try in step.
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + QRandomGenerator::global()->bounded(3000)));
    }
}

FolderLock::~FolderLock() = default;

bool FolderLock::stillHeld() const
{
    if (!m_lease)
        return false;
    const std::lock_guard guard(m_lease->mutex);
    return m_lease->owner(true) == Owner::This;
}

} // namespace storage
