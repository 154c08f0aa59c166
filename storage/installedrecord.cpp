// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/installedrecord.h"

#include "storage/safefile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QList>

namespace storage
{

// Turns checksums and file states into lines of text and back, so each reader and its writer must
// keep to one format. The folder update compares freshly built lines with the bytes on disk, so a
// changed format makes it write again. A line that does not fit is skipped without an error, and
// its file then counts as not recorded.
QByteArray checksumOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QMultiHash<QString, QByteArray> readChecksumList(const QByteArray &bytes)
{
    // The name starts after the 64 digits and two blanks.
    QMultiHash<QString, QByteArray> sums;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // 64 digits, two blanks and at least one byte of name make 67; the digits themselves are
        // not checked.
        if (line.size() > 66 && line.mid(64, 2) == "  ")
            sums.insert(QString::fromUtf8(line.mid(66)), line.left(64));
    }
    return sums;
}

QByteArray checksumLine(const QByteArray &checksum, const QString &name)
{
    return checksum + "  " + name.toUtf8() + '\n';
}

QHash<QString, InstalledState> readInstalledState(const QByteArray &bytes)
{
    QHash<QString, InstalledState> seen;
    for (const QByteArray &line : bytes.split('\n')) {
        const qsizetype nameAt = line.indexOf("  ");
        // Without a double blank nameAt is -1 and left() gives the whole line, which the test
        // below drops.
        const QList<QByteArray> fields = line.left(nameAt).split(' ');
        bool sized = false;
        bool timed = false;
        if (nameAt < 0 || fields.size() != 3 || fields[0].size() != 64)
            continue;
        const InstalledState state{fields[0], fields[1].toLongLong(&sized), fields[2].toLongLong(&timed)};
        // The name runs from the first double blank to the line's end, so it may hold blanks; a
        // later line for the same name replaces the earlier.
        if (sized && timed)
            seen.insert(QString::fromUtf8(line.mid(nameAt + 2)), state);
    }
    return seen;
}

QByteArray installedStateLine(const InstalledState &state, const QString &name)
{
    return state.checksum + ' ' + QByteArray::number(state.size) + ' ' + QByteArray::number(state.time) + "  "
        + name.toUtf8() + '\n';
}

QStringList installedFileNames(const QString &folder)
{
    QByteArray bytes;
    readWholeFile(QDir(folder).filePath(QString::fromUtf16(InstalledRecordFileName)), &bytes);
    // A name listed twice comes out once, in no fixed order.
    return readChecksumList(bytes).uniqueKeys();
}

} // namespace storage
