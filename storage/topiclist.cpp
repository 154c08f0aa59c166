// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/topiclist.h"

#include "storage/safefile.h"
#include "storage/textfile.h"

namespace storage
{

TopicList readTopicList(const QString &folder)
{
    SequentialReader reader;
    TopicList list;
    list.status = reader.open(fileInFolder(folder, QString::fromUtf16(TopicListFileName)));
    if (list.status != FileStatus::Ok)
        return list;
    while (!reader.AtEndOfFile()) {
        // Tested before a line is added: exactly MaxCount lines are accepted, and one more gives
        // back an empty list with OutOfRange.
        if (list.lines.size() == MaxCount)
            return {{}, FileStatus::OutOfRange};
        list.lines.append(reader.ReadLine().value);
    }
    return list;
}

QStringList topicLines(const QByteArray &bytes)
{
    // This constructor decodes the bytes as they are, while open() takes a byte-order mark off
    // first.
    SequentialReader reader(bytes);
    QStringList lines;
    while (!reader.AtEndOfFile())
        lines.append(reader.ReadLine().value);
    return lines;
}

// Ends every line with CR LF, the last one too, so topicLines() gives the same lines back. An
// empty list gives no bytes.
QByteArray topicLineBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += encode(line) + "\r\n";
    return bytes;
}

FileStatus appendTopicLines(const QString &folder, const QStringList &lines)
{
    return appendToFile(fileInFolder(folder, QString::fromUtf16(TopicListFileName)), topicLineBytes(lines));
}

} // namespace storage
