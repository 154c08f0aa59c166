// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <chrono>
#include <memory>

class QLockFile;

namespace storage
{

// Guards one read-modify-write of a folder's shared files (users.dat, the score
// files, test.dat) against every other machine that mounts the same folder. A
// lock file created exclusively in the folder is the lock: file locks (flock,
// fcntl) are not shared between the clients of every network file system, an
// exclusive create is. Take it, re-read, change, write, let it go; never hold
// it while a window waits for the learner.
inline constexpr char16_t ChangeLockFileName[] = u"folder.lock";
// A lock unchanged for this long, watched on this machine's own clock, was left
// by a machine that crashed or lost power: a change takes milliseconds. Watching
// needs no agreement between the machines' clocks. A lock of a process of this
// machine that is gone is taken over at once.
inline constexpr std::chrono::milliseconds StaleLockTime{8000};
// How long a change waits for the lock before it gives up and writes nothing.
inline constexpr std::chrono::milliseconds LockWaitTime{10000};

// The times every lock of this process uses from now on (a test's shorter ones).
void setLockTimes(std::chrono::milliseconds wait, std::chrono::milliseconds staleTime);

class ChangeLock
{
public:
    enum class Outcome
    {
        Locked,
        Busy,        // still held by another machine when the wait ran out
        NotWritable, // the folder takes no new file
    };

    // Waits for the lock of the folder given, or of the working directory.
    explicit ChangeLock(const QString &folder = {});
    ChangeLock(const QString &folder, std::chrono::milliseconds wait, std::chrono::milliseconds staleTime);
    ~ChangeLock();
    ChangeLock(const ChangeLock &) = delete;
    ChangeLock &operator=(const ChangeLock &) = delete;

    Outcome outcome() const { return m_outcome; }
    bool isLocked() const { return m_outcome == Outcome::Locked; }

private:
    std::unique_ptr<QLockFile> m_file;
    Outcome m_outcome = Outcome::Busy;
};

} // namespace storage
