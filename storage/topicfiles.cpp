// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/topicfiles.h"

#include "storage/filenames.h"
#include "storage/filestatus.h"
#include "storage/folderlock.h"
#include "storage/safefile.h"
#include "storage/textfile.h"
#include "storage/wordfile.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace storage
{

namespace
{
// Where each record or line lies in the file's bytes. Windows-1251 is a
// character a byte, so a place in the text read is a place in the bytes.
struct Span
{
    // Byte range from `from` up to but not including `to`; for a record it takes in the delimiter
    // after its last field.
    qsizetype from = 0;
    qsizetype to = 0;
};

bool readBytes(const QString &path, QByteArray *bytes)
{
    return readWholeFile(path, bytes) == FileStatus::Ok;
}

// A byte-order mark in front is skipped by the reader, and kept here.
qsizetype markLength(const QByteArray &bytes)
{
    // The reader is given the bytes without the mark, so this length is added to its positions:
    // with a mark of 3, position 10 is byte 13.
    return bytes.startsWith(Utf8ByteOrderMark) ? qsizetype(sizeof Utf8ByteOrderMark - 1) : 0;
}

// Holds the lock from before the read until the write is over, as `lock` lives to the end of the
// function. `change` gets the bytes as read and returns the new whole file, or nothing to refuse,
// which is reported as Changed.
TopicChange changeLocked(const QString &folder, const QString &fileName,
                         const std::function<std::optional<QByteArray>(const QByteArray &)> &change)
{
    const FolderLock lock(FolderLock::fileIn(folder));
    if (lock.outcome() != FolderLock::Outcome::Locked)
        return notLockedOutcome(lock.outcome(), TopicChange::NotWritten);
    const QString path = QDir(folder).filePath(fileName);
    QByteArray bytes;
    if (!readBytes(path, &bytes))
        return TopicChange::Unreadable;
    const std::optional<QByteArray> changed = change(bytes);
    if (!changed)
        return TopicChange::Changed;
    // What was read may be old by now: another machine may have changed the file meanwhile.
    if (!lock.stillHeld())
        return TopicChange::LockTakenOver;
    return writeWholeFile(path, *changed) == FileStatus::Ok ? TopicChange::Done : TopicChange::NotWritten;
}
} // namespace

// Reads the file again, compares all its records with `shown`, and then edits the raw bytes at the
// record's span instead of writing the records out anew, which would lose the quoting and spacing
// of the others.
TopicChange changeWordRecord(const QString &folder, const QString &wordFileName, const QList<WordRecord> &shown,
                             int index, const std::optional<QString> &replacement)
{
    return changeLocked(folder, wordFileName, [&](const QByteArray &bytes) -> std::optional<QByteArray> {
        // The records as readWordFile reads them, with where each lies.
        const qsizetype mark = markLength(bytes);
        SequentialReader reader(bytes.mid(mark));
        QList<Span> spans;
        QList<WordRecord> records;
        // onlyBlankLeft() keeps blank lines at the end from being read as a record of empty
        // fields.
        while (!reader.AtEndOfFile() && !reader.onlyBlankLeft()) {
            const qsizetype from = reader.position();
            WordRecord record;
            for (QString *field : {&record.word, &record.group, &record.button}) {
                const Field<QString> read = reader.ReadField<QString>();
                // A file that ends in the middle of a record cannot match what was shown, so it is
                // refused.
                if (!read.ok())
                    return std::nullopt;
                *field = read.value;
            }
            records.append(record);
            spans.append({mark + from, mark + reader.position()});
        }
        auto same = [](const WordRecord &a, const WordRecord &b) {
            return a.word == b.word && a.group == b.group && a.button == b.button;
        };
        // The sizes are compared first because std::equal takes as many elements from `shown` as
        // there are records. An index equal to the size means adding, which needs a replacement.
        if (records.size() != shown.size() || !std::equal(records.cbegin(), records.cend(), shown.cbegin(), same)
            || index < 0 || index > records.size() || (index == records.size() && !replacement))
            return std::nullopt;
        // The replacement comes without a line end. An empty text takes the record out together
        // with its delimiter, so no blank line stays behind.
        const QByteArray text = replacement ? encode(*replacement) + "\r\n" : QByteArray();
        QByteArray changed = bytes;
        if (index < records.size()) {
            changed.replace(spans[index].from, spans[index].to - spans[index].from, text);
            return changed;
        }
        // After the last record, before any blank lines an editor left at the end.
        const qsizetype at = spans.isEmpty() ? mark : spans.last().to;
        // Where the last record has no line end, one is put in first, or the new record would run
        // on in the same line.
        changed.insert(at, lineEndedAt(bytes, at) ? text : "\r\n" + text);
        return changed;
    });
}

// Counts lines with ReadLine() after the mark, as readTopicList() does, so an index into that list
// means the same line here.
TopicChange changeTopicLine(const QString &folder, int index, const QString &shown, const QString &line)
{
    return changeLocked(folder, QString::fromUtf16(TopicListFileName),
                        [&](const QByteArray &bytes) -> std::optional<QByteArray> {
                            const qsizetype mark = markLength(bytes);
                            SequentialReader reader(bytes.mid(mark));
                            for (int k = 0; !reader.AtEndOfFile(); ++k) {
                                const qsizetype from = reader.position();
                                const QString text = reader.ReadLine().value;
                                if (k < index)
                                    continue;
                                if (text != shown)
                                    return std::nullopt;
                                QByteArray changed = bytes;
                                // The length is that of the old text alone, so the line keeps the
                                // line end it had, even a lone LF.
                                changed.replace(mark + from, text.size(), encode(line));
                                return changed;
                            }
                            // The file now has too few lines to reach the index, which counts as
                            // Changed.
                            return std::nullopt;
                        });
}

} // namespace storage
