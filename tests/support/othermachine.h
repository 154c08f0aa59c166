// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/folderlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <optional>
#include <thread>

// Another machine, saving one pupil of a class folder: it holds his own lock
// as a change of this machine starts, and lets it go once the change has taken
// the class folder's lock and waits for his. With `takeOver` it took the
// folder's lock over first, as a machine does from one that stopped; with
// `saved`, it wrote his score file so first.
class OtherMachineSaving
{
public:
    OtherMachineSaving(const QString &folder, const QString &scoreFile, bool takeOver, const QByteArray &saved = {})
        : m_lock(std::in_place, QDir(folder).filePath(storage::FolderLock::ofScoreFile(scoreFile)))
        , m_held(m_lock->isLocked())
    {
        const QString folderLock = storage::FolderLock::fileIn(folder);
        const QString file = QDir(folder).filePath(scoreFile);
        // Plain writes: Qt Test's checks belong to the test's own thread.
        auto write = [](const QString &path, const QByteArray &bytes) {
            QFile out(path);
            if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                out.write(bytes);
        };
        m_thread = std::thread([=, this] {
            for (int k = 0; k < 1000 && !QFileInfo::exists(folderLock); ++k)
                QThread::msleep(10);
            if (takeOver) {
                QFile::remove(folderLock);
                write(folderLock, "fedcba9876543210fedcba9876543210\n");
            }
            if (!saved.isNull())
                write(file, saved);
            m_lock.reset();
        });
    }
    ~OtherMachineSaving() { m_thread.join(); }
    OtherMachineSaving(const OtherMachineSaving &) = delete;
    OtherMachineSaving &operator=(const OtherMachineSaving &) = delete;
    bool holds() const { return m_held; }

private:
    std::optional<storage::FolderLock> m_lock;
    const bool m_held;
    std::thread m_thread;
};
