// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/textfile.h"

#include "storage/pupils.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Leading digits of a token, with an optional minus sign; no digits give 0.
Field<qint64> parseInteger(QStringView token, qint64 min, qint64 max)
{
    qsizetype i = 0;
    while (i < token.size() && isBlank(token[i]))
        ++i;
    bool negative = false;
    if (i < token.size() && token[i] == u'-') {
        negative = true;
        ++i;
    }
    qint64 magnitude = 0;
    const qint64 limit = negative ? -min : max;
    for (; i < token.size() && token[i] >= u'0' && token[i] <= u'9'; ++i) {
        magnitude = magnitude * 10 + (token[i].unicode() - u'0');
        if (magnitude > limit)
            return {0, FileStatus::OutOfRange};
    }
    return {negative ? -magnitude : magnitude, FileStatus::Ok};
}
} // namespace

SequentialReader::SequentialReader(const QByteArray &bytes)
    : m_text(decode(bytes))
{}

bool isRegularFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    return !info.isSymLink() && info.isFile();
}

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
    m_countedTo = 0;
    m_countedLines = 1;
    return FileStatus::Ok;
}

bool SequentialReader::atLineEnd() const
{
    return m_pos < m_text.size() && isLineEnd(m_text[m_pos]);
}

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

Field<QStringView> SequentialReader::readTextField()
{
    if (AtEndOfFile())
        return {{}, FileStatus::PastEnd};
    skipBlanks(false);
    QStringView value;
    if (m_pos < m_text.size() && m_text[m_pos] == u'"') {
        const qsizetype start = ++m_pos;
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
        while (end > start && isBlank(m_text[end - 1]))
            --end;
        value = QStringView(m_text).mid(start, end - start);
    }
    consumeDelimiter();
    return {value};
}

Field<qint64> SequentialReader::readIntegerField(qint64 min, qint64 max)
{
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
        while (m_pos < m_text.size() && m_text[m_pos] != u',' && !isLineEnd(m_text[m_pos]) && !isBlank(m_text[m_pos]))
            ++m_pos;
        token = QStringView(m_text).mid(start, m_pos - start);
        // A number ended by blanks still owns the comma or line end after them.
        skipBlanks(false);
    }
    const Field<qint64> number = parseInteger(token, min, max);
    consumeDelimiter();
    return number;
}

template <> Field<QString> SequentialReader::ReadField<QString>()
{
    const Field<QStringView> field = readTextField();
    return {field.value.toString(), field.status};
}

template <> Field<QStringView> SequentialReader::ReadField<QStringView>()
{
    return readTextField();
}

template <> Field<qint16> SequentialReader::ReadField<qint16>()
{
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
    QStringEncoder encoder(CodePage);
    const QByteArray bytes = encoder.encode(text);
    Q_UNUSED(bytes);
    return !encoder.hasError();
}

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
    QString text(bytes.size() + Piece, Qt::Uninitialized);
    qsizetype used = 0;
    for (qsizetype at = 0; at < bytes.size(); at += Piece) {
        const QByteArrayView piece = QByteArrayView(bytes).sliced(at, std::min(Piece, bytes.size() - at));
        const qsizetype room = decoder.requiredSpace(piece.size());
        if (text.size() - used < room)
            text.resize(used + room);
        used = decoder.appendToBuffer(text.data() + used, piece) - text.constData();
    }
    text.truncate(used);
    return text;
}

namespace
{
// On a class's shared folder every machine writes as another pupil's account
// of one group: a file must stay writable for the next one. A file written
// anew keeps the group and permissions of the one it replaces; a new file in
// a group-writable folder gets the folder's group and group read and write,
// as a setgid folder expects. Best effort: a group the writer is not in stays
// as the system gives it. Made on the open file, never by name, which another
// account could have pointed elsewhere meanwhile; no data file is ever made
// executable or set-id, whatever the one it replaces was.
void shareLikeBefore(int handle, const QString &fileName, const struct stat *replaced)
{
    if (replaced) {
        if (fchown(handle, uid_t(-1), replaced->st_gid) != 0) {
            // Not in that group: the permissions are kept all the same.
        }
        fchmod(handle, replaced->st_mode & 0666);
        return;
    }
    struct stat folder = {};
    if (::stat(QFile::encodeName(QFileInfo(fileName).absolutePath()).constData(), &folder) != 0
        || !(folder.st_mode & S_IWGRP))
        return;
    struct stat created = {};
    if (fstat(handle, &created) != 0)
        return;
    if (created.st_gid != folder.st_gid && fchown(handle, uid_t(-1), folder.st_gid) != 0) {
        // Not in the folder's group: the file keeps the writer's.
    }
    fchmod(handle, (created.st_mode & 0666) | S_IRGRP | S_IWGRP);
}

bool writeAll(int handle, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(handle, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The part of a temporary name before its random letters. A name too long to
// take seven more bytes gets one of its own checksum instead.
QByteArray temporaryStem(const QByteArray &baseName)
{
    if (baseName.size() + 7 <= 255)
        return baseName;
    return ".saving-" + QCryptographicHash::hash(baseName, QCryptographicHash::Sha1).toHex();
}

constexpr int RandomLetters = 6;

// STEM.XXXXXX, six ASCII letters (or digits), as QSaveFile, which earlier
// versions wrote with, also names its files.
bool isTemporaryName(const char *name, const QByteArray &stem)
{
    const qsizetype length = qsizetype(std::strlen(name));
    if (length != stem.size() + 1 + RandomLetters || std::memcmp(name, stem.constData(), size_t(stem.size())) != 0
        || name[stem.size()] != '.')
        return false;
    return std::all_of(name + stem.size() + 1, name + length, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// What a write of the file cut short (a program killed, a machine off) left.
// Called under the lock of the file's change, so no write of it is under way.
void removeLeftovers(const QString &fileName)
{
    const QFileInfo info(fileName);
    DIR *folder = ::opendir(QFile::encodeName(info.path()).constData());
    if (!folder)
        return;
    const QByteArray stem = temporaryStem(QFile::encodeName(info.fileName()));
    while (const dirent *entry = ::readdir(folder)) {
        if (isTemporaryName(entry->d_name, stem))
            ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::closedir(folder);
}

// A descriptor of a file of the folder: a link there is refused (ELOOP),
// a pipe opens at once, for fstat() to refuse it.
constexpr int NoFollow = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Reads what an open regular file holds, which its fstat() gave as `size`
// bytes: one read of a byte more, which a regular file answers short at its
// end. Over a network file system the name may have been looked up as one
// file and opened by the server as another, a link swapped in meanwhile
// (sshfs, SMB open by name): the bytes read through the open file must then
// come to the size the name showed, or the file is read anew.
enum class Read
{
    Whole,
    Changed,
    Failed,
};
Read readOpened(int handle, qint64 size, QByteArray *bytes)
{
    bytes->resize(qsizetype(size) + 1);
    for (;;) {
        const ssize_t n = ::read(handle, bytes->data(), size_t(bytes->size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Read::Failed;
        bytes->truncate(n);
        return n == size ? Read::Whole : Read::Changed;
    }
}
} // namespace

FileStatus readWholeFile(const QString &fileName, QByteArray *bytes, qint64 maxBytes, Links links)
{
    const QByteArray path = QFile::encodeName(fileName);
    const int flags = O_RDONLY | (links == Links::Refused ? NoFollow : O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A file another machine replaces just then is read again; one that keeps changing under the read is refused.
    for (int tries = 0; tries < 3; ++tries) {
        const int handle = ::open(path.constData(), flags);
        if (handle < 0) {
            bytes->clear();
            return errno == ENOENT ? FileStatus::Missing : FileStatus::Unreadable;
        }
        struct stat info = {};
        const bool readable = ::fstat(handle, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= maxBytes;
        const Read read = readable ? readOpened(handle, info.st_size, bytes) : Read::Failed;
        ::close(handle);
        if (read == Read::Whole)
            return FileStatus::Ok;
        if (read == Read::Failed)
            break;
    }
    bytes->clear();
    return FileStatus::Unreadable;
}

FileStatus writeWholeFile(const QString &fileName, const QByteArray &bytes)
{
    const QByteArray path = QFile::encodeName(fileName);
    struct stat replaced = {};
    const bool replacing = ::lstat(path.constData(), &replaced) == 0;
    if (replacing ? !S_ISREG(replaced.st_mode) : errno != ENOENT)
        return FileStatus::WriteFailed;
    removeLeftovers(fileName);

    const QFileInfo info(fileName);
    const QByteArray stem = QFile::encodeName(info.path()) + '/' + temporaryStem(QFile::encodeName(info.fileName()));
    QByteArray temporary;
    int handle = -1;
    for (int tries = 0; handle < 0 && tries < 100; ++tries) {
        temporary = stem + '.';
        for (int i = 0; i < RandomLetters; ++i) {
            const quint32 letter = QRandomGenerator::global()->bounded(52);
            temporary += char(letter < 26 ? 'A' + letter : 'a' + letter - 26);
        }
        // A name of its own, made here: O_EXCL never opens a link's target.
        handle = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | NoFollow, 0666);
        if (handle < 0 && errno != EEXIST)
            return FileStatus::WriteFailed;
    }
    if (handle < 0)
        return FileStatus::WriteFailed;
    // Before the first byte, so that no other account reads what it may not.
    shareLikeBefore(handle, fileName, replacing ? &replaced : nullptr);
    bool written = writeAll(handle, bytes) && ::fsync(handle) == 0;
    written = ::close(handle) == 0 && written;
    // rename() replaces whatever stands at the name, a link too, never what it leads to.
    if (!written || ::rename(temporary.constData(), path.constData()) != 0) {
        ::unlink(temporary.constData());
        return FileStatus::WriteFailed;
    }
    return FileStatus::Ok;
}

FileStatus appendToFile(const QString &fileName, const QByteArray &bytes)
{
    // Written anew with its old bytes, never added to in place: a file opened
    // by name on a network file system may be another than this machine
    // looked up, and the new file is whole or not there at all. The caller
    // holds the lock of the change, so nothing is written in between.
    QByteArray before;
    const FileStatus read = readWholeFile(fileName, &before);
    if (read != FileStatus::Ok && read != FileStatus::Missing)
        return FileStatus::WriteFailed;
    // A file saved by an editor may lack the line end after its last line;
    // without one the new record would run on into that line. Nothing but the
    // UTF-8 byte-order mark, which the reader skips, is no line to end.
    const bool lineEnded
        = before.isEmpty() || before == Utf8ByteOrderMark || before.endsWith('\r') || before.endsWith('\n');
    return writeWholeFile(fileName, lineEnded ? before + bytes : before + "\r\n" + bytes);
}

FileStatus deleteFile(const QString &fileName)
{
    if (!QFile::exists(fileName))
        return FileStatus::Ok;
    return QFile::remove(fileName) ? FileStatus::Ok : FileStatus::WriteFailed;
}

UndoableDelete::UndoableDelete(const QString &fileName)
    : m_fileName(fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return;
    // A folder of that name is no file to delete, and renaming would carry it off whole.
    if (info.isDir()) {
        m_status = FileStatus::WriteFailed;
        return;
    }
    const QString aside = asideName(fileName);
    // One left by a deletion cut short and never settled holds results too:
    // it is kept with the deleted pupils, never removed.
    if (QFileInfo(aside).isFile() && keepAside(aside, fileName, QDateTime::currentDateTime()).isEmpty()) {
        m_status = FileStatus::WriteFailed;
        return;
    }
    if (QFile::rename(fileName, aside))
        m_aside = aside;
    else
        m_status = FileStatus::WriteFailed;
}

QString UndoableDelete::asideName(const QString &fileName)
{
    // Short whatever the name's length, one per name, and like no file of the
    // program: those all end in ".dat". Beside the file, named by its name alone.
    const QFileInfo info(fileName);
    const QString aside = QStringLiteral(".deleting-")
        + QString::fromLatin1(QCryptographicHash::hash(info.fileName().toUtf8(), QCryptographicHash::Sha1).toHex());
    return fileName.contains(u'/') ? info.dir().filePath(aside) : aside;
}

bool UndoableDelete::putBack(const QString &fileName)
{
    const QString aside = asideName(fileName);
    const QFileInfo info(fileName);
    if (info.exists() || info.isSymLink() || !QFileInfo(aside).isFile())
        return false;
    return QFile::rename(aside, fileName);
}

UndoableDelete::~UndoableDelete()
{
    if (!m_aside.isEmpty())
        QFile::rename(m_aside, m_fileName);
}

QString UndoableDelete::keepAside(const QString &aside, const QString &fileName, const QDateTime &now)
{
    const QFileInfo info(fileName);
    const QString folder = fileName.contains(u'/') ? info.path() : QStringLiteral(".");
    QString name = info.fileName();
    if (name.endsWith(QStringLiteral(".dat")))
        name.chop(4);
    return keepDeleted(folder, QFileInfo(aside).fileName(), name, now);
}

QString UndoableDelete::commit(const QDateTime &now)
{
    if (m_aside.isEmpty())
        return {};
    // Where even that fails (the share lost), the file stays aside: whichever
    // machine next reads that pupil finishes the deletion.
    const QString keptAs = keepAside(m_aside, m_fileName, now);
    m_aside.clear();
    return keptAs;
}

} // namespace storage
