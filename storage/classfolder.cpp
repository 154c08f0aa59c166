// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/classfolder.h"

#include <QFile>
#include <QList>
#include <QRandomGenerator>

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace storage
{

QString classFolderSetting(const QByteArray &settings)
{
    QString folder;
    for (const QByteArray &raw : settings.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith("folder="))
            folder = QString::fromUtf8(line.mid(7)).trimmed();
    }
    return folder;
}

FolderProblem checkClassFolder(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat info = {};
    if (::stat(path.constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FolderProblem::Missing : FolderProblem::Unreadable;
    if (!S_ISDIR(info.st_mode))
        return FolderProblem::NotAFolder;
    // Tried, not asked: a network file system may answer access() for the
    // server without asking it (sshfs answers yes to everything), and only
    // the server knows what this account may do there.
    DIR *names = ::opendir(path.constData());
    if (!names)
        return FolderProblem::Unreadable;
    ::closedir(names);
    // A file made and removed again, of a name no file of the program has.
    const QByteArray probe = path + "/.write-test-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    const int handle = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (handle < 0)
        return FolderProblem::NotWritable;
    ::close(handle);
    return ::unlink(probe.constData()) == 0 ? FolderProblem::None : FolderProblem::NotWritable;
}

} // namespace storage
