// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace storage
{

// The names of the folder's files and the rules a name must keep.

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

// The file of that name in the folder; with no folder, in the working directory.
QString fileInFolder(const QString &folder, const QString &name);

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
