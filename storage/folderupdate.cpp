// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/folderupdate.h"

#include "storage/datafiles.h"
#include "storage/folderlock.h"
#include "storage/textfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cstdio>
#include <optional>
#include <unistd.h>

namespace storage
{

namespace
{
const QString PartSuffix = QStringLiteral(".part");

bool isThere(const QFileInfo &info)
{
    return info.exists() || info.isSymLink();
}

// The SHA-256 checksum in hexadecimal, as sha256sum prints it; nothing when
// the file cannot be read to its end.
std::optional<QByteArray> checksumOf(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return hash.result().toHex();
}

std::optional<QByteArray> contentsOf(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// Written under NAME.part and renamed into place: a start cut off part-way
// leaves each file either old or new, and the next start removes the part.
bool install(const QString &fileName, const QByteArray &bytes, const FolderLock &lock)
{
    const QString part = fileName + PartSuffix;
    QFile::remove(part);
    QFile file(part);
    // A new file of its own, never one a link leads to.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return false;
    const bool written
        = file.write(bytes) == bytes.size() && file.size() == bytes.size() && ::fsync(file.handle()) == 0;
    file.close();
    // QFile::rename() will not replace a file; rename() does so in one step.
    // Not after this machine was stopped so long that another took the lock over.
    if (!written || !lock.stillHeld()
        || std::rename(QFile::encodeName(part).constData(), QFile::encodeName(fileName).constData()) != 0) {
        QFile::remove(part);
        return false;
    }
    return true;
}

// "CHECKSUM  NAME" lines: the name starts after the 64 digits and two blanks.
QMultiHash<QString, QByteArray> readChecksumList(const QString &fileName)
{
    QMultiHash<QString, QByteArray> sums;
    if (!isRegularFile(fileName))
        return sums;
    for (QByteArray line : contentsOf(fileName).value_or(QByteArray()).split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() > 66 && line.mid(64, 2) == "  ")
            sums.insert(QString::fromUtf8(line.mid(66)), line.left(64));
    }
    return sums;
}

// True when a line added after these bytes starts a line of its own: the last
// one has its end, or there is no line at all (nothing, or nothing but the
// byte-order mark the reader skips, where an empty line would shift every topic).
bool endsWithLineEnd(const QByteArray &bytes)
{
    return bytes.isEmpty() || bytes == Utf8ByteOrderMark || bytes.endsWith('\r') || bytes.endsWith('\n');
}

class Update
{
public:
    Update(const QString &folder, const QString &content, const QString &earlierList, const FolderLock &lock)
        : m_lock(lock)
        , m_folder(folder)
        , m_content(content)
        , m_recorded(readChecksumList(m_folder.filePath(QString::fromUtf16(InstalledRecordFileName))))
        , m_earlier(readChecksumList(earlierList))
    {}

    FolderUpdate run()
    {
        const QString topicList = QString::fromUtf16(TopicListFileName);
        const QStringList shipped = m_content.entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name);
        // No shipped topics (a content folder gone, or misnamed) are no reason
        // to forget what was installed.
        if (!shipped.contains(topicList))
            return failed();
        // Left over from a start cut off; under the lock no one else writes them.
        QFile::remove(m_folder.filePath(QString::fromUtf16(InstalledRecordFileName) + PartSuffix));
        for (const QString &name : shipped)
            QFile::remove(m_folder.filePath(name + PartSuffix));

        // Word files first: a topic line is added only once its words are in place.
        for (const QString &name : shipped) {
            if (name != topicList && !bringUpToDate(name))
                return failed();
        }
        if (!bringUpToDate(topicList))
            return failed();
        if (!install(m_folder.filePath(QString::fromUtf16(InstalledRecordFileName)), m_record, m_lock))
            return failed();
        return m_result;
    }

private:
    FolderUpdate failed()
    {
        m_result.done = false;
        return m_result;
    }

    void note(UpdateNote::Kind kind, const QString &name, const QString &shipped)
    {
        m_result.notes.append({kind, name, shipped});
    }

    // Brings one shipped file up to date and records it; false when a write failed.
    bool bringUpToDate(const QString &name)
    {
        const QString source = m_content.filePath(name);
        const QString target = m_folder.filePath(name);
        const std::optional<QByteArray> shipped = checksumOf(source);
        if (!shipped)
            return false;
        m_record += *shipped + "  " + name.toUtf8() + '\n';
        const bool topicList = name == QString::fromUtf16(TopicListFileName);
        const QByteArray last = m_recorded.value(name);
        // This shipped version was dealt with at an earlier start: say nothing again.
        const bool seen = last == *shipped;

        const QFileInfo info(target);
        if (!isThere(info)) {
            const std::optional<QByteArray> bytes = contentsOf(source);
            if (!bytes || !install(target, *bytes, m_lock))
                return false;
            m_inPlace.insert(name);
            return true;
        }
        // A file whose checksum cannot be taken is not known to be the one installed;
        // a link (which may lead out of the folder) or a pipe is never read.
        const std::optional<QByteArray> mine = isRegularFile(target) ? checksumOf(target) : std::nullopt;
        if (!mine) {
            if (!seen)
                note(UpdateNote::Kind::Unreadable, name, source);
            return true;
        }
        if (*mine == *shipped) {
            m_inPlace.insert(name);
            return true;
        }
        if (topicList)
            return mergeTopics(source, target, !seen);
        if (seen)
            return true;
        if (*mine == last || m_earlier.contains(name, *mine)) {
            const std::optional<QByteArray> bytes = contentsOf(source);
            if (!bytes || !install(target, *bytes, m_lock))
                return false;
            m_inPlace.insert(name);
            return true;
        }
        note(UpdateNote::Kind::Edited, name, source);
        return true;
    }

    // Appends the shipped topic lines whose codes (the first four characters)
    // the learner's list lacks, changing no byte of the lines there: a line's
    // position is its record number in every score file. The lists are read
    // as the program reads them. Runs at every start, so a topic held back
    // while a file of its name was not its words is added once it is.
    bool mergeTopics(const QString &source, const QString &target, bool tell)
    {
        const TopicList shipped = readTopicList(m_content.path());
        if (shipped.status != FileStatus::Ok)
            return false;
        const TopicList mine = readTopicList(m_folder.path());
        const std::optional<QByteArray> bytes = contentsOf(target);
        if (mine.status != FileStatus::Ok || !bytes) {
            if (tell)
                note(UpdateNote::Kind::Unreadable, QFileInfo(target).fileName(), source);
            return true;
        }
        QSet<QString> codes;
        for (const QString &line : mine.lines)
            codes.insert(line.left(4));
        QByteArray added;
        qsizetype count = mine.lines.size();
        for (const QString &line : shipped.lines) {
            const QString code = line.left(4);
            if (line.isEmpty() || codes.contains(code))
                continue;
            codes.insert(code);
            if (!m_inPlace.contains(wordFileName(line))) {
                if (tell)
                    note(UpdateNote::Kind::TopicHeldBack, wordFileName(line), source);
                continue;
            }
            // The program refuses a longer list.
            if (count == MaxCount)
                break;
            added += encode(line) + "\r\n";
            ++count;
        }
        if (added.isEmpty())
            return true;
        return install(target, endsWithLineEnd(*bytes) ? *bytes + added : *bytes + "\r\n" + added, m_lock);
    }

    const FolderLock &m_lock;
    QDir m_folder;
    QDir m_content;
    QMultiHash<QString, QByteArray> m_recorded;
    QMultiHash<QString, QByteArray> m_earlier;
    QByteArray m_record;
    QSet<QString> m_inPlace; // shipped word files the folder holds as shipped
    FolderUpdate m_result;
};
} // namespace

FolderUpdate updateFolder(const QString &folder, const QString &content, const QString &earlierList)
{
    // The lock of every change of the folder: an import or a trainer writing
    // test.dat meanwhile would lose the appended topics, or have them lose its own.
    const FolderLock lock(FolderLock::fileIn(folder));
    if (!lock.isLocked())
        return {{}, false, lock.outcome()};
    return Update(folder, content, earlierList, lock).run();
}

QStringList installedFileNames(const QString &folder)
{
    return readChecksumList(QDir(folder).filePath(QString::fromUtf16(InstalledRecordFileName))).uniqueKeys();
}

} // namespace storage
