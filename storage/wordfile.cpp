// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/wordfile.h"

#include "storage/safefile.h"
#include "storage/textfile.h"

#include <algorithm>
#include <array>

namespace storage
{

std::optional<qint16> wordNumber(const QString &field)
{
    // A field holds a number when it starts with digits, after blanks and an
    // optional minus sign; its leading digits give the value, as an integer
    // field is read.
    const ScannedInteger number = scanInteger(field, -32768, 32767);
    if (!number.digits || !number.inRange)
        return std::nullopt;
    return qint16(number.value);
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

QString wordRecordText(const QString &word, qint16 group, qint16 button)
{
    return word + u',' + QString::number(group) + u',' + QString::number(button);
}

FileStatus writeWordFile(const QString &fileName, const QList<WordRecord> &records)
{
    QByteArray bytes;
    for (const WordRecord &record : records) {
        const QString text
            = wordRecordText(record.word, wordNumber(record.group).value_or(0), wordNumber(record.button).value_or(0));
        if (!isEncodable(text))
            return FileStatus::Unencodable;
        bytes += encode(text) + "\r\n";
    }
    return writeWholeFile(fileName, bytes);
}

WordLineFields readWordLine(const QByteArray &line, WordRecord *record)
{
    SequentialReader reader(line + "\r\n");
    Field<QString> fields[3];
    for (auto &field : fields) {
        field = reader.ReadField<QString>();
        if (!field.ok())
            return WordLineFields::TooFew;
    }
    if (!reader.AtEndOfFile())
        return WordLineFields::TooMany;
    *record = {fields[0].value, fields[1].value, fields[2].value};
    return WordLineFields::Three;
}

} // namespace storage
