// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/workingfolder.h"

#include "storage/filenames.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace storage
{

namespace
{
struct Entered
{
    QString path;
    dev_t device = 0;
    ino_t inode = 0;
};
Entered &entered()
{
    static Entered folder;
    return folder;
}

bool enterAndKeep(const QString &path)
{
    struct stat here = {};
    if (!QDir::setCurrent(path) || ::stat(".", &here) != 0)
        return false;
    entered() = {path, here.st_dev, here.st_ino};
    return true;
}
} // namespace

bool enterWorkingFolder(const QString &folder)
{
    if (folder.isEmpty()) {
        entered() = {};
        return true;
    }
    return enterAndKeep(QFileInfo(folder).absoluteFilePath());
}

QString workingFolder()
{
    return entered().path;
}

bool reachWorkingFolder()
{
    const Entered &folder = entered();
    if (folder.path.isEmpty())
        return true;
    // One call on the share while all is well.
    struct stat here = {};
    // A folder removed while the program stood in it still answers, with no link left to it.
    if (::stat(".", &here) == 0 && here.st_nlink > 0 && here.st_dev == folder.device && here.st_ino == folder.inode)
        return true;
    // An empty mount point where the share was is not the folder: files made
    // there would hide the class from itself.
    if (!QFileInfo::exists(QDir(folder.path).filePath(QString::fromUtf16(TopicListFileName))))
        return false;
    return enterAndKeep(folder.path);
}

} // namespace storage
