// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/allowlist.h"

#include "storage/folderlock.h"
#include "storage/safefile.h"

#include <QDir>
#include <QStringDecoder>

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
    if (lock.outcome() != FolderLock::Outcome::Locked)
        return notLockedOutcome(lock.outcome(), AllowListChange::NotLockable);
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
        // Line by line with each line's own end, so that the rest keeps its
        // bytes; the lines end where the reader ends them, a lone CR too, or
        // the entry would take a line after it along.
        QByteArray kept;
        for (qsizetype start = 0; start < bytes.size();) {
            qsizetype end = start;
            while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
                ++end;
            QByteArrayView text = QByteArrayView(bytes).sliced(start, end - start);
            // The reader skips a byte-order mark in front.
            if (start == 0 && text.startsWith(Utf8ByteOrderMark))
                text = text.sliced(sizeof Utf8ByteOrderMark - 1);
            if (end < bytes.size())
                end += bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1;
            // A mark further on is a character of the line, as the reader keeps it.
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
            const auto written = entryOf(decoder.decode(text), 0);
            if (!written || written->entry != entry)
                kept += QByteArrayView(bytes).sliced(start, end - start);
            start = end;
        }
        if (kept == bytes)
            return std::nullopt;
        return kept;
    });
}

} // namespace storage
