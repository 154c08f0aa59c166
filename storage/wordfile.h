// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/filenames.h"
#include "storage/filestatus.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace storage
{

// A topic's word file, CODE.dat: records of three fields, the word with its
// gap "..", its group of letters and its right button.

struct WordRecord
{
    QString word;
    QString group;
    QString button;
};
struct WordFile
{
    QList<WordRecord> records;
    FileStatus status = FileStatus::Ok;
    int line = 0; // where the problem is, when status is not Ok
};
// Refuses a file whose group or button field holds no number or does not fit
// 16 bits, and a file of more records than a 16-bit count holds.
WordFile readWordFile(const QString &fileName);
// The number a group or button field stands for, or nothing when it holds none.
std::optional<qint16> wordNumber(const QString &field);

// The text a record is written as: "word,group,button".
QString wordRecordText(const QString &word, qint16 group, qint16 button);
// Writes the records, a line each; every group and button field must hold a number.
FileStatus writeWordFile(const QString &fileName, const QList<WordRecord> &records);

// How many fields one line of a word file holds, read alone by the record rules.
enum class WordLineFields
{
    Three,
    TooFew,
    TooMany,
};
// The line's record, when it holds exactly three fields.
WordLineFields readWordLine(const QByteArray &line, WordRecord *record);

} // namespace storage

// Three implicitly shared strings: a growing list of records may move them as bytes.
Q_DECLARE_TYPEINFO(storage::WordRecord, Q_RELOCATABLE_TYPE);
