// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/folderlock.h"

namespace storage
{

FolderLock::FolderLock(const QString &lockFileName, std::chrono::milliseconds wait, std::chrono::milliseconds staleTime)
    : m_lock(lockFileName)
{
    m_lock.setStaleLockTime(staleTime);
    m_lock.tryLock(wait);
}

} // namespace storage
