// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/textfile.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace storage
{

inline constexpr char16_t UserListFileName[] = u"users.dat";
inline constexpr char16_t TopicListFileName[] = u"test.dat";
inline constexpr int MaxCount = 32767; // counts and positions are 16-bit
// Longest file name, in the bytes the file system stores (UTF-8 here), that
// the usual file systems take.
inline constexpr int MaxFileNameBytes = 255;

// The user's score file: the name as typed, with ".dat".
QString scoreFileName(const QString &userName);
// A topic's word file: the first four characters of the entry, with ".dat".
QString wordFileName(const QString &topicEntry);

// The lists are read from the working directory, or from the folder given.

// User list. A missing file is an empty list.
struct UserList
{
    QStringList names;
    FileStatus status = FileStatus::Ok;
    // A missing list reads as an empty one (a first start); the report tells them apart.
    bool found = true;
};
UserList readUserList(const QString &folder = {});
FileStatus appendUser(const QString &name);
FileStatus writeUserList(const QStringList &names);

// Topic list: one topic per line. More lines than a 16-bit count holds is OutOfRange.
struct TopicList
{
    QStringList lines;
    FileStatus status = FileStatus::Ok;
};
TopicList readTopicList(const QString &folder = {});

// Word file: records of three text fields.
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

// Score file: one record per topic line, best score and its time.
struct ScoreRecord
{
    qint16 score = 0;
    qint32 time = 0;
    friend bool operator==(const ScoreRecord &, const ScoreRecord &) = default;
};
// The text of records that could not be read, by position, to be written back as they stand.
using KeptRecords = QMap<int, QString>;
struct ScoreFile
{
    QList<ScoreRecord> records; // always exactly the number asked for
    bool missing = false;       // no file: every record is 0 0
    int shortBy = 0;            // records past the end of the file, read as 0 0
    KeptRecords unreadableText; // records whose numbers do not fit, read as 0 0: their text as the file holds it
    FileStatus status = FileStatus::Ok;
    int unreadable() const { return int(unreadableText.size()); }
    // No file, or none that may be read: every record 0 0.
    static ScoreFile absent(int recordCount)
    {
        ScoreFile file;
        file.records.resize(recordCount);
        file.missing = true;
        return file;
    }
};
ScoreFile readScoreFile(const QString &fileName, int recordCount);
// Each record in the program's layout, but a kept one in its own text.
FileStatus writeScoreFile(const QString &fileName, const QList<ScoreRecord> &records, const KeptRecords &kept = {});

// Why a user name cannot name its own score file.
enum class NameProblem
{
    None,
    ForbiddenCharacter, // \ / : * ? " < > |
    ControlCharacter,
    Comma,             // would come back from the user list as two names
    SurroundingBlanks, // would come back from the user list without them
    NotEncodable,      // no Windows-1251 code
    TooLong,           // with ".dat", longer than a file name may be
    DataFileName,      // users.dat, test.dat or a topic's word file
    DeviceName,        // CON, PRN, AUX, NUL, COM1-9, LPT1-9
};
// topicLines: the lines of the topic list, whose word files a score file must not replace.
NameProblem checkUserName(const QString &name, const QStringList &topicLines);

// True when the name holds none of the characters a plain file name in the
// working directory cannot hold (separators, wildcards, control characters).
bool isPlainFileName(const QString &fileName);

} // namespace storage

// Three implicitly shared strings: a growing list of records may move them as bytes.
Q_DECLARE_TYPEINFO(storage::WordRecord, Q_RELOCATABLE_TYPE);
