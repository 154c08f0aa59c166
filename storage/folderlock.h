// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QString>

#include <chrono>

namespace storage
{

// Guards one read-modify-write of files in a folder that several programs,
// perhaps on several machines, may change at once. The lock is a file made
// with an exclusive create, which network file systems share where they do
// not share flock(). Held from construction to destruction, so never across a
// dialog; one left behind by a program that died is taken over once stale.
class FolderLock
{
public:
    static constexpr std::chrono::milliseconds DefaultWait{20000};
    static constexpr std::chrono::milliseconds DefaultStaleTime{30000};

    // Waits at most `wait` for the lock file `lockFileName`.
    explicit FolderLock(const QString &lockFileName, std::chrono::milliseconds wait = DefaultWait,
                        std::chrono::milliseconds staleTime = DefaultStaleTime);
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // False when the wait ran out or the lock file could not be made.
    bool isLocked() const { return m_lock.isLocked(); }

private:
    QLockFile m_lock;
};

} // namespace storage
