// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/folderupdate.h"

#include "storage/filenames.h"
#include "storage/folderlock.h"
#include "storage/safefile.h"
#include "storage/topiclist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <optional>

#include <sys/stat.h>

namespace storage
{

namespace
{
const QString PartSuffix = QStringLiteral(".part");

QString recordName()
{
    return QString::fromUtf16(InstalledRecordFileName);
}

QString stateName()
{
    return QString::fromUtf16(InstalledStateFileName);
}

// What says, without reading it, that a file of the folder is the one seen
// before: its size and its time to the second, which every kind of mount
// shows alike. Nothing for what is no regular file.
struct Stamp
{
    qint64 size = 0;
    qint64 time = 0;
    friend bool operator==(const Stamp &, const Stamp &) = default;
};

std::optional<Stamp> stampOf(const QString &fileName)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(fileName).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return Stamp{qint64(info.st_size), qint64(info.st_mtim.tv_sec)};
}

QByteArray fileBytes(const QString &fileName, Links links = Links::Refused)
{
    QByteArray bytes;
    readWholeFile(fileName, &bytes, MaxFileBytes, links);
    return bytes;
}

// One update of the folder, run first only to see whether anything is to be
// written (no lock, nothing written), then, if so, again under the lock.
class Update
{
public:
    // Writes nothing without a lock (`lock` null).
    Update(const QString &folder, const QString &content, const QString &earlierList, const FolderLock *lock)
        : m_lock(lock)
        , m_folder(folder)
        , m_content(content)
        , m_writing(lock != nullptr)
        , m_recordBytes(fileBytes(m_folder.filePath(recordName())))
        , m_stateBytes(fileBytes(m_folder.filePath(stateName())))
        , m_recorded(readChecksumList(m_recordBytes))
        , m_state(readInstalledState(m_stateBytes))
        , m_earlier(readChecksumList(fileBytes(earlierList, Links::Followed)))
    {}

    // Something is to be written: a file to install, a topic to add, a record to change.
    bool mustWrite() const { return m_mustWrite; }

    FolderUpdate run()
    {
        const QString topicList = QString::fromUtf16(TopicListFileName);
        const QStringList shipped = m_content.entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name);
        // No shipped topics (a content folder gone, or misnamed) are no reason
        // to forget what was installed.
        if (!shipped.contains(topicList))
            return failed();
        if (m_writing) {
            // Left over from a start of an older version cut off; under the lock no one else writes them.
            QFile::remove(m_folder.filePath(recordName() + PartSuffix));
            for (const QString &name : shipped)
                QFile::remove(m_folder.filePath(name + PartSuffix));
        }

        // Word files first: a topic line is added only once its words are in place.
        for (const QString &name : shipped) {
            if (name != topicList && !bringUpToDate(name))
                return failed();
        }
        if (!bringUpToDate(topicList))
            return failed();
        // Rewritten only when it changes: an unchanged folder takes no write at all.
        if (m_record != m_recordBytes && !write(recordName(), m_record))
            return failed();
        QByteArray state;
        for (const QString &name : shipped) {
            const auto sum = m_sums.constFind(name);
            const std::optional<Stamp> stamp
                = m_written.contains(name) ? stampOf(m_folder.filePath(name)) : m_stamps.value(name);
            if (sum != m_sums.constEnd() && stamp)
                state += installedStateLine({*sum, stamp->size, stamp->time}, name);
        }
        // A cache only: a state that cannot be written costs the next start its checksums.
        if (state != m_stateBytes)
            write(stateName(), state);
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

    // By the one writer of every file of the folder, which keeps mode and
    // group of what it replaces and gives a new file the folder's.
    bool write(const QString &name, const QByteArray &bytes)
    {
        m_mustWrite = true;
        m_changed = true;
        if (!m_writing)
            return true;
        // Not after this machine was stopped so long that another took the lock over.
        if (!m_lock->stillHeld() || writeWholeFile(m_folder.filePath(name), bytes) != FileStatus::Ok)
            return false;
        m_written.insert(name);
        m_sums.insert(name, checksumOf(bytes));
        return true;
    }

    bool install(const QString &name, const QByteArray &bytes)
    {
        if (!write(name, bytes))
            return false;
        m_inPlace.insert(name);
        return true;
    }

    // The checksum of the folder's file, taken from the state when its size
    // and time are those seen after the last update; nothing when it cannot
    // be read (a link, which may lead out of the folder, or a pipe is never read).
    std::optional<QByteArray> folderChecksum(const QString &name)
    {
        const auto seen = m_state.constFind(name);
        const std::optional<Stamp> stamp = m_stamps.value(name);
        if (stamp && seen != m_state.constEnd() && Stamp{seen->size, seen->time} == *stamp)
            return m_sums[name] = seen->checksum;
        m_changed = true;
        QByteArray bytes;
        if (readWholeFile(m_folder.filePath(name), &bytes) != FileStatus::Ok)
            return std::nullopt;
        return m_sums[name] = checksumOf(bytes);
    }

    // Brings one shipped file up to date and records it; false when a write failed.
    bool bringUpToDate(const QString &name)
    {
        const QString source = m_content.filePath(name);
        const QString target = m_folder.filePath(name);
        QByteArray shippedBytes;
        if (readWholeFile(source, &shippedBytes, MaxFileBytes, Links::Followed) != FileStatus::Ok)
            return false;
        const QByteArray shipped = checksumOf(shippedBytes);
        m_record += checksumLine(shipped, name);
        const bool topicList = name == QString::fromUtf16(TopicListFileName);
        const QByteArray last = m_recorded.value(name);
        // This shipped version was dealt with at an earlier start: say nothing again.
        const bool seen = last == shipped;

        struct stat info = {};
        if (::lstat(QFile::encodeName(target).constData(), &info) != 0 && errno == ENOENT)
            return install(name, shippedBytes);
        if (!seen)
            m_changed = true;
        if (S_ISREG(info.st_mode))
            m_stamps.insert(name, Stamp{qint64(info.st_size), qint64(info.st_mtim.tv_sec)});
        const std::optional<QByteArray> mine = folderChecksum(name);
        if (!mine) {
            if (!seen)
                note(UpdateNote::Kind::Unreadable, name, source);
            return true;
        }
        if (*mine == shipped) {
            m_inPlace.insert(name);
            return true;
        }
        // Nothing changed since the last update added what it could: it would add nothing now.
        if (topicList && seen && !m_changed)
            return true;
        if (topicList)
            return mergeTopics(source, target, !seen);
        if (seen)
            return true;
        if (*mine == last || m_earlier.contains(name, *mine))
            return install(name, shippedBytes);
        note(UpdateNote::Kind::Edited, name, source);
        return true;
    }

    // Appends the shipped topic lines whose codes (the first four characters)
    // the learner's list lacks, changing no byte of the lines there: a line's
    // position is its record number in every score file. The lists are read
    // as the program reads them. Runs at every start that finds a file
    // changed, so a topic held back while a file of its name was not its
    // words is added once it is.
    bool mergeTopics(const QString &source, const QString &target, bool tell)
    {
        const TopicList shipped = readTopicList(m_content.path());
        if (shipped.status != FileStatus::Ok)
            return false;
        const TopicList mine = readTopicList(m_folder.path());
        QByteArray bytes;
        if (mine.status != FileStatus::Ok || readWholeFile(target, &bytes) != FileStatus::Ok) {
            if (tell)
                note(UpdateNote::Kind::Unreadable, QFileInfo(target).fileName(), source);
            return true;
        }
        QSet<QString> codes;
        for (const QString &line : mine.lines)
            codes.insert(line.left(4));
        QStringList added;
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
            added.append(line);
            ++count;
        }
        if (added.isEmpty())
            return true;
        return write(QFileInfo(target).fileName(), withLinesAdded(bytes, topicLineBytes(added)));
    }

    const FolderLock *m_lock;
    QDir m_folder;
    QDir m_content;
    bool m_writing;
    bool m_mustWrite = false;
    bool m_changed = false; // a file found other than after the last update, or written now
    QByteArray m_recordBytes;
    QByteArray m_stateBytes;
    QMultiHash<QString, QByteArray> m_recorded;
    QHash<QString, InstalledState> m_state;
    QMultiHash<QString, QByteArray> m_earlier;
    QByteArray m_record;
    QHash<QString, Stamp> m_stamps;    // of the folder's regular files as found
    QHash<QString, QByteArray> m_sums; // of the folder's files as they are now
    QSet<QString> m_written;
    QSet<QString> m_inPlace; // shipped word files the folder holds as shipped
    FolderUpdate m_result;
};
} // namespace

FolderUpdate updateFolder(const QString &folder, const QString &content, const QString &earlierList)
{
    // Nearly every start finds nothing to do, and takes no lock for it: the
    // files are judged by their size and time first, and read only when these
    // changed. All writes are whole files renamed into place, so what is read
    // without the lock is whole.
    Update look(folder, content, earlierList, nullptr);
    const FolderUpdate found = look.run();
    if (!look.mustWrite())
        return found;
    // The lock of every change of the folder: an import or a trainer writing
    // test.dat meanwhile would lose the appended topics, or have them lose its
    // own. Under it, everything is judged again: another start may have done
    // the work meanwhile.
    const FolderLock lock(FolderLock::fileIn(folder));
    if (!lock.isLocked())
        return {{}, false, lock.outcome()};
    return Update(folder, content, earlierList, &lock).run();
}

} // namespace storage
