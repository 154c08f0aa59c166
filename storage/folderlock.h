// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <chrono>
#include <memory>

class QLockFile;

namespace storage
{

// The one lock of a folder: every change of its shared files (users.dat, the
// score files, test.dat, the shipped topics' update) is made under it by every
// program, on every machine that mounts the folder.
inline constexpr char16_t FolderLockFileName[] = u"folder.lock";
// A lock unchanged for this long, watched on this machine's own clock, was left
// by a machine that crashed or lost power: a change takes milliseconds.
// Watching needs no agreement between the machines' clocks. A lock of a
// process of this machine that has gone is taken over at once.
inline constexpr std::chrono::milliseconds StaleLockTime{8000};
// How long a change waits for the lock before it gives up and writes nothing.
inline constexpr std::chrono::milliseconds LockWaitTime{10000};
// A lock file this old by its own time is a leftover (an older start's, kept
// for flock) whatever the watch says: only a machine whose clock is this far
// off the file server's would misjudge a fresh one so.
inline constexpr std::chrono::minutes LeftoverLockAge{10};

// The times every lock of this process uses from now on (a test's shorter ones).
void setLockTimes(std::chrono::milliseconds wait, std::chrono::milliseconds staleTime);

// Guards one read-modify-write of files in a folder that several programs,
// perhaps on several machines, may change at once. The lock is a file made
// with an exclusive create (Qt's QLockFile), which network file systems share
// between machines where they do not share flock() or fcntl() locks. Held from
// construction to destruction: take it, re-read, change, write, let it go;
// never hold it while a window waits for the learner.
class FolderLock
{
public:
    enum class Outcome
    {
        Locked,
        Busy,        // still held by another program when the wait ran out
        NotWritable, // the folder takes no new file (read-only, or full)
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

    Outcome outcome() const { return m_outcome; }
    // False when the wait ran out or the lock file could not be made.
    bool isLocked() const { return m_outcome == Outcome::Locked; }

private:
    std::unique_ptr<QLockFile> m_file;
    Outcome m_outcome = Outcome::Busy;
};

} // namespace storage
