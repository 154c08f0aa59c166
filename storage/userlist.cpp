// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/userlist.h"

#include "storage/safefile.h"
#include "storage/textfile.h"

namespace storage
{

UserList readUserList(const QString &folder)
{
    SequentialReader reader;
    UserList list;
    const FileStatus opened = reader.open(fileInFolder(folder, QString::fromUtf16(UserListFileName)));
    if (opened == FileStatus::Missing) {
        list.found = false;
        return list;
    }
    if (opened != FileStatus::Ok)
        return {{}, opened};
    while (!reader.AtEndOfFile()) {
        const Field<QString> name = reader.ReadField<QString>();
        if (!name.ok())
            return {list.names, name.status};
        list.names.append(name.value);
    }
    return list;
}

namespace
{
// A name as a field that reads back as the same name: quoted when it holds a
// comma or a blank at either end, which the reader would split or drop. A
// quote inside a quoted field would end it, so such a name stays bare.
QString userField(const QString &name)
{
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    const bool needsQuotes = name.contains(u',') || (!name.isEmpty() && (blank(name.front()) || blank(name.back())));
    if (!needsQuotes || name.contains(u'"'))
        return name;
    return u'"' + name + u'"';
}
} // namespace

FileStatus appendUser(const QString &name, const QString &folder)
{
    RecordWriter writer;
    if (!writer.PrintRecord({userField(name)}))
        return FileStatus::Unencodable;
    return appendToFile(fileInFolder(folder, QString::fromUtf16(UserListFileName)), writer.bytes());
}

FileStatus writeUserList(const QStringList &names, const QString &folder)
{
    const QString fileName = fileInFolder(folder, QString::fromUtf16(UserListFileName));
    RecordWriter writer;
    for (const QString &name : names) {
        if (!writer.PrintRecord({userField(name)}))
            return FileStatus::Unencodable;
    }
    // A hand-edited list may hold a name beginning "п»ї" past its first line;
    // put first, it would lose those letters. A blank in front is skipped.
    if (writer.bytes().startsWith(Utf8ByteOrderMark))
        return writeWholeFile(fileName, ' ' + writer.bytes());
    return writeWholeFile(fileName, writer.bytes());
}

} // namespace storage
