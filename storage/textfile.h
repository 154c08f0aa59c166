// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/filestatus.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <variant>

namespace storage
{

// The program's text files: Windows-1251, a character a byte, records of
// fields separated by commas or line ends, optional double quotes, integers by
// their leading digits.

// An integer as the program reads one: blanks, an optional minus sign, then
// its leading digits; what follows them is no part of it.
struct ScannedInteger
{
    qint64 value = 0; // 0 when there are no digits
    bool digits = false;
    bool inRange = true; // false: the digits give a number outside [min, max]
};
ScannedInteger scanInteger(QStringView text, qint64 min, qint64 max);

// Reads one file front to back by the record rules above. The whole file is
// decoded at open; data files are small.
class SequentialReader
{
public:
    SequentialReader() = default;
    // Reads the bytes as a Windows-1251 file would be read.
    explicit SequentialReader(const QByteArray &bytes);

    // Open for input: the file must exist. A UTF-8 byte-order mark in front is
    // skipped. Anything but a regular file, or one larger than MaxFileBytes, is
    // Unreadable.
    FileStatus open(const QString &fileName);

    bool AtEndOfFile() const { return m_pos >= m_text.size(); }

    // The characters up to the next line end (CR LF, lone CR or lone LF);
    // the line end is consumed.
    Field<QString> ReadLine();

    // ReadField<QString>, ReadField<qint16>, ReadField<qint32>; ReadField<QStringView>
    // reads a text field as ReadField<QString> does, as a view that holds until the next open.
    template <typename T> Field<T> ReadField();

    // LFs left to read (a line each in the usual CR LF layout), to make room in advance.
    qsizetype lineEndsLeft() const { return QStringView(m_text).sliced(m_pos).count(u'\n'); }

    // True when nothing but blanks and line ends is left.
    bool onlyBlankLeft() const;

    // Number of the line (from 1) that the next read starts on, or that a read
    // started on at an earlier position.
    int lineNumber() const { return lineNumberAt(m_pos); }
    int lineNumberAt(qsizetype position) const;

    // Where the next read starts, and the text read between two such places.
    qsizetype position() const { return m_pos; }
    QString textBetween(qsizetype from, qsizetype to) const { return m_text.mid(from, to - from); }

private:
    Field<QStringView> readTextField();
    Field<qint64> readIntegerField(qint64 min, qint64 max);
    void skipBlanks(bool lineEndsToo);
    bool atLineEnd() const;
    void consumeLineEnd();
    void consumeDelimiter();

    QString m_text;
    qsizetype m_pos = 0;
    // Lines counted so far: asking for the line number as a file is read
    // costs only what was read since the last time.
    mutable qsizetype m_countedTo = 0;
    mutable int m_countedLines = 1;
};

template <> Field<QString> SequentialReader::ReadField<QString>();
template <> Field<QStringView> SequentialReader::ReadField<QStringView>();
template <> Field<qint16> SequentialReader::ReadField<qint16>();
template <> Field<qint32> SequentialReader::ReadField<qint32>();

using RecordItem = std::variant<QString, qint64>;

// Collects records in memory; the file is written in one go afterwards, so a
// record that cannot be encoded leaves no half-written file behind.
class RecordWriter
{
public:
    // Texts are written unchanged; an integer gets a blank (or a minus sign)
    // in front; the record ends with CR LF. False, and nothing added, when a
    // text holds a character with no Windows-1251 code.
    bool PrintRecord(std::initializer_list<RecordItem> items);

    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Text of an integer item as written to files: " 5", " 0", "-3".
QString integerItemText(qint64 value);

bool isEncodable(const QString &text);
QByteArray encode(const QString &text);
QString decode(const QByteArray &bytes);

// The teacher's own text files of a folder (its rules, its accepted words)
// are UTF-8, read by their lines: CR LF, a lone CR or a lone LF ends one, and
// a last line end leaves an empty last line.
enum class TextRead
{
    Read,
    Missing,
    Unreadable, // no lines: a link, a pipe, a file too large, or the disk refused
    NotUtf8,    // the lines as decoded all the same, for a caller that still shows them
};
struct TextLines
{
    TextRead status = TextRead::Read;
    QStringList lines;
};
TextLines readUtf8Lines(const QString &fileName);

} // namespace storage
