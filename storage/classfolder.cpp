// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/classfolder.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <fcntl.h>
#include <unistd.h>

namespace storage
{

// Takes the class folder's path from settings text, where a later "folder=" line replaces an
// earlier one even when empty, and checks that a folder exists and grants the needed rights.
QString classFolderSetting(const QByteArray &settings)
{
    QString folder;
    for (const QByteArray &raw : settings.split('\n')) {
        // Trimming drops indentation and a CR; "#folder=/a" and "folder = /a" still do not match.
        const QByteArray line = raw.trimmed();
        if (line.startsWith("folder="))
            folder = QString::fromUtf8(line.mid(7)).trimmed();
    }
    return folder;
}

FolderProblem checkClassFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return FolderProblem::Missing;
    if (!info.isDir())
        return FolderProblem::NotAFolder;
    const QByteArray path = QFile::encodeName(folder);
    // AT_EACCESS tests the effective user's rights, as opening a file does. Listing names needs
    // R_OK, reaching the files X_OK.
    if (::faccessat(AT_FDCWD, path.constData(), R_OK | X_OK, AT_EACCESS) != 0)
        return FolderProblem::Unreadable;
    if (::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0)
        return FolderProblem::NotWritable;
    return FolderProblem::None;
}

} // namespace storage
