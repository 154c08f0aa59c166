// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/allowlist.h"

#include "storage/folderlock.h"
#include "storage/safefile.h"

#include <QDir>

#include <functional>
#include <optional>

namespace storage
{

namespace
{
// A line's entry and reason, or nothing for a blank or comment line.
std::optional<AllowEntry> entryOf(const QString &line, int number)
{
    const QString text = line.trimmed();
    if (text.isEmpty() || text.startsWith(u'#'))
        return std::nullopt;
    const qsizetype hash = text.indexOf(u'#');
    return AllowEntry{text.left(hash).trimmed(), hash < 0 ? QString() : text.mid(hash + 1).trimmed(), number};
}

// The list's new bytes from its bytes now (nothing when it was not there), or
// nothing for a list left as it is.
using Edit = std::function<std::optional<QByteArray>(const QByteArray &bytes, bool found)>;

AllowListChange changeLocked(const QString &folder, const Edit &edit)
{
    const QString path = QDir(folder).filePath(QString::fromUtf16(AllowListFileName));
    const FolderLock lock(FolderLock::fileIn(folder));
    switch (lock.outcome()) {
    case FolderLock::Outcome::Locked:
        break;
    case FolderLock::Outcome::Busy:
        return AllowListChange::Busy;
    case FolderLock::Outcome::NotALock:
        return AllowListChange::LockNotAFile;
    case FolderLock::Outcome::NotWritable:
        return AllowListChange::NotLockable;
    }
    QByteArray bytes;
    const FileStatus read = readWholeFile(path, &bytes);
    if (read != FileStatus::Ok && read != FileStatus::Missing)
        return AllowListChange::Unreadable;
    const std::optional<QByteArray> changed = edit(bytes, read == FileStatus::Ok);
    if (!changed)
        return read == FileStatus::Ok ? AllowListChange::Done : AllowListChange::Unreadable;
    // What was read may be old by now: another machine may have changed the list meanwhile.
    if (!lock.stillHeld())
        return AllowListChange::LockTakenOver;
    return writeWholeFile(path, *changed) == FileStatus::Ok ? AllowListChange::Done : AllowListChange::NotWritten;
}
} // namespace

AllowListFile readAllowList(const QString &fileName)
{
    const TextLines text = readUtf8Lines(fileName);
    AllowListFile list{text.status, {}};
    for (int i = 0; i < text.lines.size(); ++i) {
        if (const auto entry = entryOf(text.lines[i], i + 1))
            list.entries.append(*entry);
    }
    return list;
}

AllowListChange addAllowEntry(const QString &folder, const QString &entry, const QString &reason)
{
    return changeLocked(folder, [&](const QByteArray &bytes, bool) -> std::optional<QByteArray> {
        return withLinesAdded(bytes, (entry + QStringLiteral("  # ") + reason + u'\n').toUtf8(), "\n");
    });
}

AllowListChange takeBackAllowEntry(const QString &folder, const QString &entry)
{
    return changeLocked(folder, [&](const QByteArray &bytes, bool found) -> std::optional<QByteArray> {
        if (!found)
            return std::nullopt;
        // Line by line with each line's own end, so that the rest keeps its bytes.
        QByteArray kept;
        qsizetype start = 0;
        while (start < bytes.size()) {
            qsizetype end = bytes.indexOf('\n', start);
            end = end < 0 ? bytes.size() : end + 1;
            const QByteArray line = bytes.mid(start, end - start);
            const auto written = entryOf(QString::fromUtf8(line), 0);
            if (!written || written->entry != entry)
                kept += line;
            start = end;
        }
        if (kept == bytes)
            return std::nullopt;
        return kept;
    });
}

} // namespace storage
