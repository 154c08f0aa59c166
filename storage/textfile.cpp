// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/textfile.h"
#include "storage/filestatus.h"

#include "storage/safefile.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <limits>

namespace storage
{

namespace
{
// Qt reaches this code page through ICU; encodingForName() does not know it.
constexpr const char CodePage[] = "windows-1251";

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}
} // namespace

// Gathers the digits as a positive magnitude and applies the sign at the end. With min -32768,
// "-32769" has limit 32768, so its last digit makes it out of range, while "-32768" still passes.
ScannedInteger scanInteger(QStringView text, qint64 min, qint64 max)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    const bool negative = i < text.size() && text[i] == u'-';
    if (negative)
        ++i;
    ScannedInteger scanned;
    // min must be zero or less and above the lowest qint64, whose negation does not fit.
    const qint64 limit = negative ? -min : max;
    qint64 magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        scanned.digits = true;
        magnitude = magnitude * 10 + (text[i].unicode() - u'0');
        // Tested after every digit, so a long run of digits stops here before it can overflow;
        // this needs a limit whose tenfold plus 9 fits qint64. The value returned is then 0, with
        // digits true.
        if (magnitude > limit) {
            scanned.inRange = false;
            return scanned;
        }
    }
    // "12abc" gives 12; "abc" or a lone "-" gives 0 with digits false and inRange still true.
    scanned.value = negative ? -magnitude : magnitude;
    return scanned;
}

SequentialReader::SequentialReader(const QByteArray &bytes)
    : m_text(decode(bytes))
{}

// A failed read returns before any member is touched, so the earlier text and position stay as
// they were.
FileStatus SequentialReader::open(const QString &fileName)
{
    QByteArray bytes;
    if (const FileStatus read = readWholeFile(fileName, &bytes); read != FileStatus::Ok)
        return read;
    // An editor that saved the file as UTF-8 put a byte-order mark in front.
    // It is no text of this code page ("п»ї"); read as such, it would shift
    // every number of a score file by one field.
    if (bytes.startsWith(Utf8ByteOrderMark))
        bytes.remove(0, 3);
    m_text = decode(bytes);
    m_pos = 0;
    // The line count belongs to the old text and has to start over with the position.
    m_countedTo = 0;
    m_countedLines = 1;
    return FileStatus::Ok;
}

bool SequentialReader::atLineEnd() const
{
    return m_pos < m_text.size() && isLineEnd(m_text[m_pos]);
}

// Takes one line end at most, CR LF counting as one, and does nothing elsewhere. Two line ends in
// a row therefore leave an empty line to be read.
void SequentialReader::consumeLineEnd()
{
    if (m_pos < m_text.size() && m_text[m_pos] == u'\r') {
        ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == u'\n')
            ++m_pos;
    } else if (m_pos < m_text.size() && m_text[m_pos] == u'\n') {
        ++m_pos;
    }
}

// Takes a single delimiter, so "a,,b" read as texts gives "a", an empty field and "b".
void SequentialReader::consumeDelimiter()
{
    if (m_pos < m_text.size() && m_text[m_pos] == u',')
        ++m_pos;
    else
        consumeLineEnd();
}

void SequentialReader::skipBlanks(bool lineEndsToo)
{
    while (m_pos < m_text.size() && (isBlank(m_text[m_pos]) || (lineEndsToo && isLineEnd(m_text[m_pos]))))
        ++m_pos;
}

bool SequentialReader::onlyBlankLeft() const
{
    return std::all_of(m_text.cbegin() + m_pos, m_text.cend(), [](QChar c) { return isBlank(c) || isLineEnd(c); });
}

int SequentialReader::lineNumberAt(qsizetype position) const
{
    position = std::clamp<qsizetype>(position, 0, m_text.size());
    // A CR LF pair counts once: count CRs, and LFs not preceded by a CR.
    if (m_countedTo > position) {
        m_countedTo = 0;
        m_countedLines = 1;
    }
    for (; m_countedTo < position; ++m_countedTo) {
        const QChar c = m_text[m_countedTo];
        if (c == u'\r' || (c == u'\n' && (m_countedTo == 0 || m_text[m_countedTo - 1] != u'\r')))
            ++m_countedLines;
    }
    return m_countedLines;
}

// Blanks, commas and quotes stay in the line. A line end closing the file adds no empty line:
// "a\r\n" gives "a", then PastEnd.
Field<QString> SequentialReader::ReadLine()
{
    if (AtEndOfFile())
        return {{}, FileStatus::PastEnd};
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && !isLineEnd(m_text[m_pos]))
        ++m_pos;
    Field<QString> line{m_text.mid(start, m_pos - start)};
    consumeLineEnd();
    return line;
}

// Quoted text is taken as it stands, commas, blanks and line ends included, and whatever follows
// the closing quote up to the delimiter is dropped: "\"a, b\"x,7" gives "a, b" and leaves the
// reader at 7. The view points into m_text.
Field<QStringView> SequentialReader::readTextField()
{
    if (AtEndOfFile())
        return {{}, FileStatus::PastEnd};
    // Stops at a line end, so an empty line reads as an empty field instead of being passed over.
    skipBlanks(false);
    QStringView value;
    if (m_pos < m_text.size() && m_text[m_pos] == u'"') {
        const qsizetype start = ++m_pos;
        // Without a closing quote the field runs to the end of the text; the std::min below then
        // keeps m_pos from going past it.
        qsizetype close = m_text.indexOf(u'"', start);
        if (close < 0)
            close = m_text.size();
        value = QStringView(m_text).mid(start, close - start);
        m_pos = std::min(close + 1, m_text.size());
        while (m_pos < m_text.size() && m_text[m_pos] != u',' && !isLineEnd(m_text[m_pos]))
            ++m_pos;
    } else {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != u',' && !isLineEnd(m_text[m_pos]))
            ++m_pos;
        qsizetype end = m_pos;
        // Blanks inside an unquoted text stay, those around it go: "  ab cd ," gives "ab cd".
        while (end > start && isBlank(m_text[end - 1]))
            --end;
        value = QStringView(m_text).mid(start, end - start);
    }
    consumeDelimiter();
    return {value};
}

Field<qint64> SequentialReader::readIntegerField(qint64 min, qint64 max)
{
    // Unlike a text field, a number may stand after empty lines. The end is tested after this
    // skip, so a file with nothing but blanks left gives PastEnd and not 0.
    skipBlanks(true);
    if (AtEndOfFile())
        return {0, FileStatus::PastEnd};
    QStringView token;
    if (m_text[m_pos] == u'"') {
        const qsizetype start = ++m_pos;
        qsizetype close = m_text.indexOf(u'"', start);
        if (close < 0)
            close = m_text.size();
        token = QStringView(m_text).mid(start, close - start);
        m_pos = std::min(close + 1, m_text.size());
        while (m_pos < m_text.size() && m_text[m_pos] != u',' && !isLineEnd(m_text[m_pos]))
            ++m_pos;
    } else {
        const qsizetype start = m_pos;
        // A blank ends a number too, so "5 7" holds two fields. In "12 ,3" the blank is skipped
        // below before the comma is consumed; otherwise the comma would give an extra 0 on the
        // next read.
        while (m_pos < m_text.size() && m_text[m_pos] != u',' && !isLineEnd(m_text[m_pos]) && !isBlank(m_text[m_pos]))
            ++m_pos;
        token = QStringView(m_text).mid(start, m_pos - start);
        // A number ended by blanks still owns the comma or line end after them.
        skipBlanks(false);
    }
    const ScannedInteger number = scanInteger(token, min, max);
    // Consumed before the range is judged, so after OutOfRange the next read starts on the
    // following field. A token without digits reads as 0 with Ok.
    consumeDelimiter();
    if (!number.inRange)
        return {0, FileStatus::OutOfRange};
    return {number.value, FileStatus::Ok};
}

template <> Field<QString> SequentialReader::ReadField<QString>()
{
    // toString() copies the characters, so this value outlives the next open().
    const Field<QStringView> field = readTextField();
    return {field.value.toString(), field.status};
}

template <> Field<QStringView> SequentialReader::ReadField<QStringView>()
{
    return readTextField();
}

template <> Field<qint16> SequentialReader::ReadField<qint16>()
{
    // The limits given here make the cast below lossless; an error brings 0.
    const auto f = readIntegerField(std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    return {static_cast<qint16>(f.value), f.status};
}

template <> Field<qint32> SequentialReader::ReadField<qint32>()
{
    const auto f = readIntegerField(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    return {static_cast<qint32>(f.value), f.status};
}

QString integerItemText(qint64 value)
{
    return value < 0 ? QString::number(value) : u' ' + QString::number(value);
}

// Puts no commas in: separators must come as text items. The integers 1 and 2 give " 1  2", and 1
// and -2 give " 1 -2"; readIntegerField() skips such blanks.
bool RecordWriter::PrintRecord(std::initializer_list<RecordItem> items)
{
    QString line;
    bool previousWasInteger = false;
    for (const RecordItem &item : items) {
        if (const auto *text = std::get_if<QString>(&item)) {
            line += *text;
            previousWasInteger = false;
        } else {
            // Keeps two numbers apart even when the second one is negative.
            if (previousWasInteger)
                line += u' ';
            line += integerItemText(std::get<qint64>(item));
            previousWasInteger = true;
        }
    }
    line += QStringLiteral("\r\n");
    // The whole line is checked before m_bytes grows, so a refused record leaves the earlier ones
    // unchanged.
    if (!isEncodable(line))
        return false;
    m_bytes += encode(line);
    return true;
}

bool isEncodable(const QString &text)
{
    // The code page has no character outside the basic plane, and the encoder
    // keeps a lone surrogate back in silence instead of reporting it.
    if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSurrogate(); }))
        return false;
    // A trial run whose bytes are thrown away; the encoder's error state is known once it has
    // encoded the text.
    QStringEncoder encoder(CodePage);
    const QByteArray bytes = encoder.encode(text);
    Q_UNUSED(bytes);
    return !encoder.hasError();
}

// Reports no error, so a caller that needs to know asks isEncodable() first, as PrintRecord()
// does.
QByteArray encode(const QString &text)
{
    QStringEncoder encoder(CodePage);
    return encoder.encode(text);
}

QString decode(const QByteArray &bytes)
{
    // A character a byte, but the decoder asks room for two: decoded in pieces,
    // the text takes its own size and not twice that.
    constexpr qsizetype Piece = 4096;
    QStringDecoder decoder(CodePage);
    // The extra piece covers the doubled room: for 5000 bytes there are 9096 places, and after the
    // first 4096 the other 904 bytes still find 5000. The resize below serves a decoder that asks
    // for more.
    QString text(bytes.size() + Piece, Qt::Uninitialized);
    qsizetype used = 0;
    for (qsizetype at = 0; at < bytes.size(); at += Piece) {
        const QByteArrayView piece = QByteArrayView(bytes).sliced(at, std::min(Piece, bytes.size() - at));
        const qsizetype room = decoder.requiredSpace(piece.size());
        if (text.size() - used < room)
            text.resize(used + room);
        // appendToBuffer() returns the place after the last character written, from which the
        // count used so far follows.
        used = decoder.appendToBuffer(text.data() + used, piece) - text.constData();
    }
    // Cuts off the places never filled, which hold no defined characters.
    text.truncate(used);
    return text;
}

TextLines readUtf8Lines(const QString &fileName)
{
    QByteArray bytes;
    if (const FileStatus read = readWholeFile(fileName, &bytes); read != FileStatus::Ok)
        return {read == FileStatus::Missing ? TextRead::Missing : TextRead::Unreadable, {}};
    // Stateless: a character cut short at the end is an error, not one kept back for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    // CR LF has to come first, or a pair would match as two line ends with an empty line between.
    // "a\r\nb\r\n" gives "a", "b" and an empty line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return {decoder.hasError() ? TextRead::NotUtf8 : TextRead::Read, text.split(lineEnd)};
}

} // namespace storage
