// SPDX-License-Identifier: GPL-3.0-or-later
// The naming rule: any name it accepts, with ".dat", names one plain file
// directly inside the working directory, never one of the data files, and
// comes back unchanged from the user list.
#include "common.h"
#include "nameinput.h"

#include "storage/filenames.h"
#include "storage/filestatus.h"
#include "storage/safefile.h"
#include "storage/scorefile.h"
#include "storage/textfile.h"
#include "storage/userlist.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

using namespace storage;

namespace
{
const QStringList topicLines{QStringLiteral("0001 Безударные гласные"), QStringLiteral("АБВГ Другая тема"),
                             QStringLiteral("ab"), QStringLiteral("Ёлка"), QStringLiteral("x.y")};
const QByteArray userList = encode(QStringLiteral("Маша\r\n"));

// The data files a score file must never replace, with their contents.
QMap<QString, QByteArray> dataFiles()
{
    QMap<QString, QByteArray> files;
    files.insert(QStringLiteral("users.dat"), userList);
    files.insert(QStringLiteral("test.dat"), encode(topicLines.join(QStringLiteral("\r\n"))));
    for (const QString &line : topicLines) {
        files.insert(wordFileName(line), encode(line));
        files.insert(wordFileName(line + QStringLiteral(" - ")), encode(line));
    }
    return files;
}

QSet<QString> entries()
{
    const QStringList list
        = QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return QSet<QString>(list.cbegin(), list.cend());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    enterScratchDirectory();
    const auto files = dataFiles();
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        writeFile(it.key(), it.value());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QString name = nameFromFuzzInput(bytesOf(data, size));
    if (checkUserName(name, topicLines) != NameProblem::None)
        return 0;

    const QString file = scoreFileName(name);
    FUZZ_CHECK(isPlainFileName(file));
    FUZZ_CHECK(!file.contains(u'/') && !file.contains(u'\\') && !file.contains(QChar(0)));
    FUZZ_CHECK(file != u"." && file != u"..");
    FUZZ_CHECK(isEncodable(name) && decode(encode(name)) == name);
    // The bytes the file system gets name the same file.
    FUZZ_CHECK(QFile::decodeName(QFile::encodeName(file)) == file);
    const QFileInfo info(QDir::current(), file);
    FUZZ_CHECK(info.fileName() == file);
    FUZZ_CHECK(info.absolutePath() == QDir::currentPath());
    FUZZ_CHECK(QDir::cleanPath(info.absoluteFilePath()) == QDir::currentPath() + u'/' + file);

    const auto files = dataFiles();
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // Nor on a file system that ignores letter case.
        FUZZ_CHECK(file.compare(it.key(), Qt::CaseInsensitive) != 0);
        FUZZ_CHECK(file.toCaseFolded() != it.key().toCaseFolded());
    }

    // Created for real, it is one new entry of exactly that name, and the data
    // files are as they were.
    const QSet<QString> before = entries();
    FUZZ_CHECK(!before.contains(file));
    FUZZ_CHECK(writeScoreFile(file, {{1, 2}}) == FileStatus::Ok);
    QSet<QString> after = entries();
    FUZZ_CHECK(after.size() == before.size() + 1 && after.contains(file));
    after.remove(file);
    FUZZ_CHECK(after == before);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile data(it.key());
        FUZZ_CHECK(data.open(QIODevice::ReadOnly) && data.readAll() == it.value());
    }
    const ScoreFile back = readScoreFile(file, 1);
    FUZZ_CHECK(!back.missing && back.records == (QList<ScoreRecord>{{1, 2}}));
    FUZZ_CHECK(deleteFile(file) == FileStatus::Ok && entries() == before);

    // Added to the user list, the name comes back as it was typed.
    FUZZ_CHECK(appendUser(name) == FileStatus::Ok);
    FUZZ_CHECK(readUserList().names == (QStringList{QStringLiteral("Маша"), name}));
    FUZZ_CHECK(writeUserList({name, name}) == FileStatus::Ok);
    FUZZ_CHECK(readUserList().names == (QStringList{name, name}));
    writeFile(QStringLiteral("users.dat"), userList);
    return 0;
}
