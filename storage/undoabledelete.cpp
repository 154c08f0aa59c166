// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/undoabledelete.h"

#include "storage/pupils.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace storage
{

UndoableDelete::UndoableDelete(const QString &fileName)
    : m_fileName(fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return;
    // A folder of that name is no file to delete, and renaming would carry it off whole.
    if (info.isDir()) {
        m_status = FileStatus::WriteFailed;
        return;
    }
    const QString aside = asideName(fileName);
    // One left by a deletion cut short and never settled holds results too:
    // it is kept with the deleted pupils, never removed.
    if (QFileInfo(aside).isFile() && keepAside(aside, fileName, QDateTime::currentDateTime()).isEmpty()) {
        m_status = FileStatus::WriteFailed;
        return;
    }
    if (QFile::rename(fileName, aside))
        m_aside = aside;
    else
        m_status = FileStatus::WriteFailed;
}

QString UndoableDelete::asideName(const QString &fileName)
{
    // Short whatever the name's length, one per name, and like no file of the
    // program: those all end in ".dat". Beside the file, named by its name alone.
    const QFileInfo info(fileName);
    const QString aside = QStringLiteral(".deleting-")
        + QString::fromLatin1(QCryptographicHash::hash(info.fileName().toUtf8(), QCryptographicHash::Sha1).toHex());
    return fileName.contains(u'/') ? info.dir().filePath(aside) : aside;
}

bool UndoableDelete::putBack(const QString &fileName)
{
    const QString aside = asideName(fileName);
    const QFileInfo info(fileName);
    if (info.exists() || info.isSymLink() || !QFileInfo(aside).isFile())
        return false;
    return QFile::rename(aside, fileName);
}

UndoableDelete::~UndoableDelete()
{
    if (!m_aside.isEmpty())
        QFile::rename(m_aside, m_fileName);
}

QString UndoableDelete::keepAside(const QString &aside, const QString &fileName, const QDateTime &now)
{
    const QFileInfo info(fileName);
    const QString folder = fileName.contains(u'/') ? info.path() : QStringLiteral(".");
    QString name = info.fileName();
    if (name.endsWith(QStringLiteral(".dat")))
        name.chop(4);
    return keepDeleted(folder, QFileInfo(aside).fileName(), name, now);
}

QString UndoableDelete::commit(const QDateTime &now)
{
    if (m_aside.isEmpty())
        return {};
    // Where even that fails (the share lost), the file stays aside: whichever
    // machine next reads that pupil finishes the deletion.
    const QString keptAs = keepAside(m_aside, m_fileName, now);
    m_aside.clear();
    return keptAs;
}

} // namespace storage
