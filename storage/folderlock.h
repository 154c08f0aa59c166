// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <chrono>
#include <memory>

namespace storage
{

// The lock of a folder: every change of users.dat, test.dat, the shipped
// topics' update and the teacher's lists is made under it by every program,
// on every machine that mounts the folder. A pupil's score file has a lock of
// its own (FolderLock::ofScoreFile), so that saves of different pupils never
// wait for each other.
inline constexpr char16_t FolderLockFileName[] = u"folder.lock";
// A lock whose file stays unchanged for this long, watched on this machine's
// own clock, was left by a machine that stopped (crashed, lost power, was
// suspended): a live holder rewrites its lock many times within it. Watching
// needs no agreement between the machines' clocks.
inline constexpr std::chrono::milliseconds StaleLockTime{8000};
// How long a change waits for the lock before it gives up and writes nothing.
inline constexpr std::chrono::milliseconds LockWaitTime{10000};

// The times every lock of this process uses from now on (a test's shorter ones).
void setLockTimes(std::chrono::milliseconds wait, std::chrono::milliseconds staleTime);

// Guards one read-modify-write of files in a folder that several programs,
// perhaps on several machines, may change at once. The lock is a lease, as the
// dotlock files of mail spools on NFS are: a file made with an exclusive
// create (which network file systems share between machines where they do not
// share flock() or fcntl() locks), holding a random token of this lock alone.
// A thread rewrites it while the lock is held, so that a holder slowed in the
// middle of its change keeps it; only a file that stays unchanged for the
// stale time is taken over. Host names, machine ids and process numbers tell
// nothing on machines imaged from one disk, so none of them is looked at.
// Held from construction to destruction: take it, re-read, change, check
// stillHeld(), write, let it go; never hold it while a window waits.
class FolderLock
{
public:
    enum class Outcome
    {
        Locked,
        Busy,        // still held by another program when the wait ran out
        NotWritable, // the folder takes no new file (read-only, or full)
        NotALock,    // something that is no plain file (a link, a pipe, a folder) stands at the lock's name
    };

    // Waits for the lock file `lockFileName` for the process's wait time.
    explicit FolderLock(const QString &lockFileName);
    FolderLock(const QString &lockFileName, std::chrono::milliseconds wait,
               std::chrono::milliseconds staleTime = StaleLockTime);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // The lock file of a folder (empty: the working directory).
    static QString fileIn(const QString &folder);
    // The lock file of one score file of the working directory. Named by a
    // checksum of the name in any letter case, as a file system that ignores
    // case sees it, so that it fits wherever the score file's name fits.
    static QString ofScoreFile(const QString &scoreFileName);

    Outcome outcome() const { return m_outcome; }
    // False when the wait ran out or the lock file could not be made.
    bool isLocked() const { return m_outcome == Outcome::Locked; }

    // True when the lock file still holds this lock's token, which it then
    // rewrites, so that every waiting machine's watch starts again: called
    // before each write that commits a change. False once another machine
    // took the lock over (this one was stopped too long): nothing may be written.
    bool stillHeld() const;

private:
    struct Lease;
    std::unique_ptr<Lease> m_lease;
    Outcome m_outcome = Outcome::Busy;
};

// What a change says where it could not take its lock, in the change's own
// outcome type: its Busy, its LockNotAFile, and `notWritable` where the folder
// takes no lock file.
template <typename Outcome> Outcome notLockedOutcome(FolderLock::Outcome outcome, Outcome notWritable)
{
    switch (outcome) {
    case FolderLock::Outcome::Busy:
        return Outcome::Busy;
    case FolderLock::Outcome::NotALock:
        return Outcome::LockNotAFile;
    case FolderLock::Outcome::Locked: // asked only of a lock not had
    case FolderLock::Outcome::NotWritable:
        break;
    }
    return notWritable;
}

} // namespace storage
