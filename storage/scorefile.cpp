// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/scorefile.h"

#include "storage/safefile.h"
#include "storage/textfile.h"

#include <QStringList>

namespace storage
{

namespace
{
// True when the text, written as a record with another one after it, reads
// back as these two fields and leaves that other record whole.
bool readsBackAs(const QString &text, const Field<qint16> &score, const Field<qint32> &time)
{
    SequentialReader reader(encode(text + QStringLiteral("\r\n 0  0\r\n")));
    const Field<qint16> score2 = reader.ReadField<qint16>();
    const Field<qint32> time2 = reader.ReadField<qint32>();
    const Field<qint16> nextScore = reader.ReadField<qint16>();
    const Field<qint32> nextTime = reader.ReadField<qint32>();
    return score2.status == score.status && score2.value == score.value && time2.status == time.status
        && time2.value == time.value && nextScore.ok() && nextScore.value == 0 && nextTime.ok() && nextTime.value == 0
        && reader.AtEndOfFile();
}

// The text of the record just read, which began at `start`: from its first
// field, with the blanks in front of it on its line, to the end of its second
// field, as written back it reads the same and leaves the next record whole.
QString recordText(const SequentialReader &reader, qsizetype start, const Field<qint16> &score, Field<qint32> time)
{
    QString text = reader.textBetween(start, reader.position());
    auto isLineEnd = [](QChar c) { return c == u'\r' || c == u'\n'; };
    const bool endedByComma = text.endsWith(u',');
    if (endedByComma)
        text.chop(1);
    else if (text.endsWith(u"\r\n"))
        text.chop(2);
    else if (!text.isEmpty() && isLineEnd(text.back()))
        text.chop(1);
    // Line ends before the record belong to no record; blanks after the last of them stay.
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size() && (isLineEnd(text[i]) || text[i] == u' ' || text[i] == u'\t'); ++i) {
        if (isLineEnd(text[i]))
            from = i + 1;
    }
    text.remove(0, from);

    // An empty second field needs its comma, or the next line would fill it;
    // a quote left open ran on to the end of the file and would swallow the
    // records written after it, while closed it reads the same.
    QStringList candidates{text};
    if (endedByComma)
        candidates.append(text + u',');
    candidates.append(text + u'"');
    // A damaged last record without its time gets one, after a comma that
    // also ends a quote left open, or the record written after it would lend
    // it its time.
    if (time.status == FileStatus::PastEnd) {
        // Nothing but the comma that ended its score, blanks and line ends follows it.
        while (!text.isEmpty() && (isLineEnd(text.back()) || QStringView(u" \t,").contains(text.back())))
            text.chop(1);
        candidates = {text + QStringLiteral(", 0"), text + QStringLiteral("\", 0")};
        time = {0, FileStatus::Ok};
    }
    for (const QString &candidate : candidates) {
        if (readsBackAs(candidate, score, time))
            return candidate;
    }
    // Nothing else is known to need it; the record is lost rather than the ones after it.
    return QStringLiteral(" 0  0");
}
} // namespace

ScoreFile readScoreFile(const QString &fileName, int recordCount)
{
    SequentialReader reader;
    const FileStatus opened = reader.open(fileName);
    if (opened == FileStatus::Missing)
        return ScoreFile::absent(recordCount);
    ScoreFile file;
    file.records.resize(recordCount);
    if (opened != FileStatus::Ok) {
        file.status = opened;
        return file;
    }
    for (int k = 0; k < recordCount; ++k) {
        const qsizetype start = reader.position();
        const Field<qint16> score = reader.ReadField<qint16>();
        const Field<qint32> time = reader.ReadField<qint32>();
        // A score that cannot be read is damage even when the file ends before its time.
        if (score.status == FileStatus::PastEnd || (time.status == FileStatus::PastEnd && score.ok())) {
            ++file.shortBy;
            continue;
        }
        if (!score.ok() || !time.ok()) {
            file.unreadableText.insert(k, recordText(reader, start, score, time));
            continue;
        }
        file.records[k] = {score.value, time.value};
    }
    return file;
}

FileStatus writeScoreFile(const QString &fileName, const QList<ScoreRecord> &records, const KeptRecords &kept)
{
    RecordWriter writer;
    for (int k = 0; k < records.size(); ++k) {
        if (const auto found = kept.constFind(k); found != kept.constEnd()) {
            if (!writer.PrintRecord({*found}))
                return FileStatus::Unencodable;
        } else {
            writer.PrintRecord({qint64(records[k].score), qint64(records[k].time)});
        }
    }
    // A kept record whose text begins "п»ї" would, first in the file, be read
    // as a byte-order mark and lose it; an empty line in front belongs to no record.
    if (writer.bytes().startsWith(Utf8ByteOrderMark))
        return writeWholeFile(fileName, "\r\n" + writer.bytes());
    return writeWholeFile(fileName, writer.bytes());
}

} // namespace storage
