// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <initializer_list>
#include <optional>
#include <variant>

namespace storage
{

// Outcome of a file operation or of one field read. Every caller decides what
// the learner is told; nothing here shows anything.
enum class FileStatus
{
    Ok,
    Missing,     // opened for input but not there
    Unreadable,  // there, but could not be read
    PastEnd,     // a read found no byte left
    OutOfRange,  // a number that does not fit its width
    Unencodable, // a text with a character Windows-1251 has no code for
    WriteFailed, // the disk refused; the old file is untouched
};

template <typename T> struct Field
{
    T value{};
    FileStatus status = FileStatus::Ok;
    bool ok() const { return status == FileStatus::Ok; }
};

// Reads one file front to back by the program's record rules: fields separated
// by commas or line ends, optional double quotes, integers by their leading
// digits. The whole file is decoded at open; data files are small.
// What an editor that saved a file as UTF-8 may put in front of it. The
// reader skips it there, so no file written here may begin with these bytes.
inline constexpr char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";

// No data file of the program comes near this size (a full word file of long
// words is a few megabytes); a larger one is not read into memory.
inline constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;

// True for a plain file of that name, not a link (which may lead out of the
// folder), a pipe (which may never end) or a device.
bool isRegularFile(const QString &fileName);

// Whether a read may follow a link: never in a folder that pupils share, where
// another account can swap one in; a file the teacher picked herself may be one.
enum class Links
{
    Refused,
    Followed,
};

// Reads a whole file in four calls (open, fstat, read, close), never waiting
// on a pipe: Missing when no such name, Unreadable when it is not a regular
// file (or a link, when refused) or larger than maxBytes, which is judged
// before a byte is read.
FileStatus readWholeFile(const QString &fileName, QByteArray *bytes, qint64 maxBytes = MaxFileBytes,
                         Links links = Links::Refused);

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

// Open for output: replaces the file as a whole or not at all. The bytes go to
// a new file of a temporary name, NAME.XXXXXX, made in the folder (never one a
// link leads to), which takes the mode and group of the file it replaces, or
// the folder's group and group write; it is then renamed over the name, which
// replaces a link rather than following it. Refuses a name that is anything
// but a regular file now. Removes what earlier writes of the file cut short
// left under such names.
FileStatus writeWholeFile(const QString &fileName, const QByteArray &bytes);
// Open for append: a last line left without its line end gets CR LF first.
// The file is written anew by writeWholeFile() with the bytes added, so it is
// whole or as before; never through a link, never into anything but a
// regular file. Called under the lock of the change.
FileStatus appendToFile(const QString &fileName, const QByteArray &bytes);
// Removes one plain file; a file that is not there is no error.
FileStatus deleteFile(const QString &fileName);

// Deletes one pupil's score file so that the deletion can be taken back: the
// file is renamed aside at once, which needs no room on the disk, and moved
// into the deleted pupils' folder by commit(), never destroyed. Without
// commit() it is put back under its name.
class UndoableDelete
{
public:
    explicit UndoableDelete(const QString &fileName);
    ~UndoableDelete();
    UndoableDelete(const UndoableDelete &) = delete;
    UndoableDelete &operator=(const UndoableDelete &) = delete;

    // Ok when the name is free now (a file that was not there is no error).
    FileStatus status() const { return m_status; }
    // The file's name with the deleted pupils, the pupil's name taken from the
    // file's and `now` naming it; empty when it stays aside (the share lost).
    QString commit(const QDateTime &now = QDateTime::currentDateTime());

    // Puts back a file a deletion cut short (the program killed before its
    // end) left aside, when nothing has taken its name since. True when it did.
    static bool putBack(const QString &fileName);
    // Where the file waits aside, beside it.
    static QString asideName(const QString &fileName);

private:
    // Keeps the file aside of fileName with the deleted pupils: its name there, or empty.
    static QString keepAside(const QString &aside, const QString &fileName, const QDateTime &now);

    QString m_fileName;
    QString m_aside; // empty when nothing was renamed
    FileStatus m_status = FileStatus::Ok;
};

} // namespace storage
