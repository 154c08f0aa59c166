// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/datafiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <optional>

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

namespace
{
QString inFolder(const QString &folder, const char16_t *name)
{
    return folder.isEmpty() ? QString::fromUtf16(name) : QDir(folder).filePath(QString::fromUtf16(name));
}
} // namespace

UserList readUserList(const QString &folder)
{
    SequentialReader reader;
    UserList list;
    const FileStatus opened = reader.open(inFolder(folder, UserListFileName));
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

FileStatus appendUser(const QString &name)
{
    RecordWriter writer;
    if (!writer.PrintRecord({userField(name)}))
        return FileStatus::Unencodable;
    return appendToFile(QString::fromUtf16(UserListFileName), writer.bytes());
}

FileStatus writeUserList(const QStringList &names)
{
    RecordWriter writer;
    for (const QString &name : names) {
        if (!writer.PrintRecord({userField(name)}))
            return FileStatus::Unencodable;
    }
    // A hand-edited list may hold a name beginning "п»ї" past its first line;
    // put first, it would lose those letters. A blank in front is skipped.
    if (writer.bytes().startsWith(Utf8ByteOrderMark))
        return writeWholeFile(QString::fromUtf16(UserListFileName), ' ' + writer.bytes());
    return writeWholeFile(QString::fromUtf16(UserListFileName), writer.bytes());
}

TopicList readTopicList(const QString &folder)
{
    SequentialReader reader;
    TopicList list;
    list.status = reader.open(inFolder(folder, TopicListFileName));
    if (list.status != FileStatus::Ok)
        return list;
    while (!reader.AtEndOfFile()) {
        if (list.lines.size() == MaxCount)
            return {{}, FileStatus::OutOfRange};
        list.lines.append(reader.ReadLine().value);
    }
    return list;
}

std::optional<qint16> wordNumber(const QString &field)
{
    // A field holds a number when it starts with digits, after blanks and an
    // optional minus sign; its leading digits give the value, as an integer
    // field is read. Parsed in place: a full word file asks this 65 534 times.
    auto digit = [&field](qsizetype i) { return i < field.size() && field[i] >= u'0' && field[i] <= u'9'; };
    qsizetype i = 0;
    while (i < field.size() && (field[i] == u' ' || field[i] == u'\t'))
        ++i;
    const bool negative = i < field.size() && field[i] == u'-';
    if (negative)
        ++i;
    if (!digit(i))
        return std::nullopt;
    const qint32 limit = negative ? 32768 : 32767;
    qint32 magnitude = 0;
    for (; digit(i); ++i) {
        magnitude = magnitude * 10 + (field[i].unicode() - u'0');
        if (magnitude > limit)
            return std::nullopt;
    }
    return qint16(negative ? -magnitude : magnitude);
}

namespace
{
// The group and button fields of a word file hold a handful of different
// texts: each is made, and checked for its number, once and shared by the
// records, not for every one.
class SharedTexts
{
public:
    struct Text
    {
        QString text;
        bool number = false;
    };

    const Text &text(QStringView field)
    {
        Text &slot = m_slots[slotOf(field)];
        if (slot.text.size() == field.size() && std::equal(field.begin(), field.end(), slot.text.constBegin())
            && !slot.text.isNull())
            return slot;
        // A text whose place another holds is made on its own.
        Text &made = slot.text.isNull() ? slot : m_other;
        made.text = field.toString();
        made.number = wordNumber(made.text).has_value();
        return made;
    }

private:
    static qsizetype slotOf(QStringView field)
    {
        size_t hash = size_t(field.size());
        for (QChar c : field.first(std::min<qsizetype>(field.size(), 4)))
            hash = hash * 31 + c.unicode();
        return qsizetype(hash % Slots);
    }

    static constexpr qsizetype Slots = 61;
    std::array<Text, Slots> m_slots;
    Text m_other;
};

// A file's words are copied into a few large blocks that they share, each
// word ended by a NUL as a string's own text is: a full file then takes a
// handful of allocations instead of one a word, and hands its memory back to
// the C library in pieces small enough to be kept for the next file.
class WordBlocks
{
public:
    QString text(QStringView word)
    {
        if (word.isEmpty() || word.size() >= BlockSize)
            return word.toString();
        if (m_used + word.size() + 1 > BlockSize) {
            m_block = QString(BlockSize, Qt::Uninitialized);
            m_used = 0;
        }
        QString::DataPointer &block = m_block.data_ptr();
        char16_t *at = block.data() + m_used;
        std::copy(word.utf16(), word.utf16() + word.size(), at);
        at[word.size()] = u'\0';
        m_used += word.size() + 1;
        // The word holds the block alive; the block itself is never changed
        // where a word already lies, so sharing it needs no copy.
        block.d_ptr()->ref();
        return QString(QString::DataPointer(block.d_ptr(), at, word.size()));
    }

private:
    // Characters a block: below the size the C library maps apart from its heap.
    static constexpr qsizetype BlockSize = 24 * 1024;
    QString m_block;
    qsizetype m_used = BlockSize;
};
} // namespace

WordFile readWordFile(const QString &fileName)
{
    SequentialReader reader;
    WordFile file;
    file.status = reader.open(fileName);
    if (file.status != FileStatus::Ok)
        return file;
    SharedTexts numbers;
    WordBlocks words;
    // The usual layout is a record a line: room for them all at once.
    file.records.reserve(std::min<qsizetype>(MaxCount, reader.lineEndsLeft() + 1));
    // Blank lines after the last record are an editor's leftovers, not a record.
    while (!reader.AtEndOfFile() && !reader.onlyBlankLeft()) {
        // Counted only for a refusal, which names the record's first line.
        const qsizetype start = reader.position();
        if (file.records.size() == MaxCount)
            return {{}, FileStatus::OutOfRange, reader.lineNumberAt(start)};
        Field<QStringView> fields[3];
        for (Field<QStringView> &field : fields) {
            field = reader.ReadField<QStringView>();
            if (!field.ok())
                return {{}, field.status, reader.lineNumberAt(start)};
        }
        const SharedTexts::Text &group = numbers.text(fields[1].value);
        if (!group.number)
            return {{}, FileStatus::Unreadable, reader.lineNumberAt(start)};
        QString groupText = group.text;
        const SharedTexts::Text &button = numbers.text(fields[2].value);
        if (!button.number)
            return {{}, FileStatus::Unreadable, reader.lineNumberAt(start)};
        file.records.append({words.text(fields[0].value), std::move(groupText), button.text});
    }
    return file;
}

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
QString recordText(const SequentialReader &reader, qsizetype start, const Field<qint16> &score,
                   Field<qint32> time)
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
