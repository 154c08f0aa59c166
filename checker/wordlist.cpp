// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker/wordlist.h"

#include "checker/brackets.h"
#include "checker/linechecks.h"
#include "storage/filenames.h"
#include "storage/filestatus.h"
#include "storage/safefile.h"
#include "storage/textfile.h"
#include "storage/wordfile.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

namespace checker
{

namespace
{
// The messages of the import, one context for the translators.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Import)
};

enum class Encoding
{
    Ascii,
    Utf8,
    Windows1251,
};

QString encodingName(Encoding encoding)
{
    return encoding == Encoding::Utf8 ? u"UTF-8"_qs : u"Windows-1251"_qs;
}

Encoding encodingOf(const QByteArray &line)
{
    if (std::all_of(line.cbegin(), line.cend(), [](char b) { return uchar(b) < 0x80; }))
        return Encoding::Ascii;
    return looksLikeUtf8(line) ? Encoding::Utf8 : Encoding::Windows1251;
}

// Each line through the trainer's record reader, as the checker reads a word file's.
void readRecord(WordList &list, int number, const QString &text, const QList<qint16> &ruleGroups,
                const QHash<int, qint16> &chosen)
{
    if (const QString c = firstUnencodable(text); !c.isEmpty()) {
        list.lineRefusals.append({QString(), number, Text::tr("%1 has no Windows-1251 code").arg(c), text});
        return;
    }
    storage::WordRecord record;
    if (isBracketLine(text)) {
        const BracketWord read = readBracketLine(text, ruleGroups, chosen.value(number));
        if (!read.ok()) {
            list.lineRefusals.append({QString(), number, read.error, text});
            if (!read.groups.isEmpty()) {
                list.lineRefusals.last().advice
                    = Text::tr("choose the group of buttons in this word's line of the list above, or the rule");
                list.lines.append({number, read.word, 0, 0, read.groups});
            }
            return;
        }
        record = {read.word, QString::number(read.group), QString::number(read.button)};
        // Still the teacher's to change, and the window offers the choice again.
        const QList<qint16> choice = readBracketLine(text, ruleGroups).groups;
        list.lines.append({number, read.word, read.group, read.button, choice});
    } else if (const storage::WordLineFields shape = storage::readWordLine(storage::encode(text), &record);
               shape != storage::WordLineFields::Three) {
        // A line with no comma was meant as a word of the blackboard.
        const bool bare = !text.contains(u',');
        list.lineRefusals.append(
            {QString(), number,
             bare ? Text::tr("no letters in brackets in '%1': write the missing letters in brackets, as in "
                             "к(о)рова")
                        .arg(text)
                 : shape == storage::WordLineFields::TooMany ? Text::tr("more than three fields (word,group,button)")
                                                             : Text::tr("fewer than three fields (word,group,button)"),
             text});
        return;
    } else {
        list.lines.append({number,
                           record.word,
                           storage::wordNumber(record.group).value_or(0),
                           storage::wordNumber(record.button).value_or(0),
                           {}});
    }
    list.records.append({number, record});
}

} // namespace

QList<QByteArray> splitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.append(bytes.mid(start));
    return lines;
}

QString firstUnencodable(const QString &text)
{
    for (const char32_t c : text.toUcs4()) {
        if (!storage::isEncodable(QString::fromUcs4(&c, 1)))
            return characterName(c);
    }
    return {};
}

WordList readWordList(const QString &file, const QList<qint16> &ruleGroups, const QHash<int, qint16> &chosen)
{
    WordList list;
    const auto refuse = [&list](const QString &what, int line = 0) { list.refusals.append({QString(), line, what}); };
    // The teacher's own file, which may well be a link; a pipe or a device is never waited on.
    QByteArray bytes;
    if (storage::readWholeFile(file, &bytes, storage::MaxFileBytes, storage::Links::Followed)
        != storage::FileStatus::Ok) {
        refuse(Text::tr("cannot read %1").arg(file));
        return list;
    }
    // Notepad and others mark UTF-8 so; the mark then speaks for the whole file.
    const bool marked = bytes.startsWith(storage::Utf8ByteOrderMark);
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        refuse(Text::tr("the file is UTF-16; save it as UTF-8 or Windows-1251"), 1);
        return list;
    }
    const QList<QByteArray> lines = splitLines(marked ? bytes.mid(sizeof storage::Utf8ByteOrderMark - 1) : bytes);
    // Too long a list is refused before its words are checked, which takes a while for each.
    const qsizetype words
        = std::count_if(lines.cbegin(), lines.cend(), [](const QByteArray &line) { return !line.trimmed().isEmpty(); });
    if (words > storage::MaxCount) {
        refuse(Text::tr("%1 holds %2 words; the trainer takes %3 at most").arg(file).arg(words).arg(storage::MaxCount));
        return list;
    }
    std::optional<Encoding> encoding;
    int encodingLine = 0; // none: the mark's
    if (marked)
        encoding = Encoding::Utf8;
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        // A line of ASCII alone reads alike in both.
        const Encoding here = encodingOf(lines[i]);
        if (here != Encoding::Ascii && !encoding) {
            encoding = here;
            encodingLine = number;
        } else if (here != Encoding::Ascii && here != *encoding && encodingLine == 0) {
            refuse(Text::tr("Windows-1251, but the file begins with UTF-8's byte-order mark; save the "
                            "whole file in one encoding"),
                   number);
            return list;
        } else if (here != Encoding::Ascii && here != *encoding) {
            refuse(Text::tr("%1, but line %2 is %3; save the whole file in one encoding")
                       .arg(encodingName(here))
                       .arg(encodingLine)
                       .arg(encodingName(*encoding)),
                   number);
            return list;
        }
        const QString text = here == Encoding::Windows1251 ? storage::decode(lines[i]) : QString::fromUtf8(lines[i]);
        if (text.trimmed().isEmpty())
            continue; // the word file is written anew, without them
        readRecord(list, number, text, ruleGroups, chosen);
    }
    // The records that could be read are checked all the same, so that one run tells every problem.
    if (list.records.isEmpty() && list.lineRefusals.isEmpty())
        refuse(Text::tr("%1 holds no words").arg(file));
    list.read = true;
    return list;
}

} // namespace checker
