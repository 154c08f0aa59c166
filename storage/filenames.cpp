// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/filenames.h"

#include "storage/safefile.h"
#include "storage/textfile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace storage
{

QString scoreFileName(const QString &userName)
{
    return userName + QStringLiteral(".dat");
}

QString wordFileName(const QString &topicEntry)
{
    return topicEntry.left(4) + QStringLiteral(".dat");
}

QString fileInFolder(const QString &folder, const QString &name)
{
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

bool isPlainFileName(const QString &fileName)
{
    if (fileName.isEmpty() || fileName == u"." || fileName == u"..")
        return false;
    for (const QChar c : fileName) {
        if (QStringView(u"\\/:*?\"<>|").contains(c) || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

NameProblem checkUserName(const QString &name, const QStringList &topicLines)
{
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return NameProblem::ControlCharacter;
        if (QStringView(u"\\/:*?\"<>|").contains(c))
            return NameProblem::ForbiddenCharacter;
    }
    if (name.contains(u','))
        return NameProblem::Comma;
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    if (name.isEmpty() || blank(name.front()) || blank(name.back()))
        return NameProblem::SurroundingBlanks;
    // A name whose bytes begin as a UTF-8 byte-order mark ("п»ї") would lose
    // them when it comes first in the user list.
    if (!isEncodable(name) || encode(name).startsWith(Utf8ByteOrderMark))
        return NameProblem::NotEncodable;

    const QString file = scoreFileName(name);
    // Otherwise the user would be listed but the score file never created.
    if (QFile::encodeName(file).size() > MaxFileNameBytes)
        return NameProblem::TooLong;
    auto same = [&file](const QString &other) { return file.compare(other, Qt::CaseInsensitive) == 0; };
    if (same(QString::fromUtf16(UserListFileName)) || same(QString::fromUtf16(TopicListFileName)))
        return NameProblem::DataFileName;
    // A word file name is a code of four characters with ".dat": only a name
    // of that length can take one. Compared in place, as a full topic list
    // asks this 32 767 times on every return to the topic window.
    const QStringView code = QStringView(file).chopped(4);
    // A first letter outside a surrogate pair folds alone: where those differ, so do the codes.
    auto differsAtOnce = [&code](QStringView other) {
        return !code[0].isSurrogate() && !other[0].isSurrogate() && code[0].toCaseFolded() != other[0].toCaseFolded();
    };
    for (const QString &line : topicLines) {
        if (line.size() >= 4) {
            if (code.size() == 4 && !differsAtOnce(line)
                && code.compare(QStringView(line).first(4), Qt::CaseInsensitive) == 0)
                return NameProblem::DataFileName;
            continue;
        }
        // A line shorter than four characters takes its code from the start of
        // the list entry, which goes on with " - ".
        if (same(wordFileName(line)) || same(wordFileName(line + QStringLiteral(" - "))))
            return NameProblem::DataFileName;
    }

    // Windows reserves these names, with any extension after them.
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])[ ]*(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (device.match(name).hasMatch())
        return NameProblem::DeviceName;
    return NameProblem::None;
}

} // namespace storage
