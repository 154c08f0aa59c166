// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QMultiHash>
#include <QString>
#include <QStringList>

namespace storage
{

// The checksum of every shipped file as last installed in a learner's folder,
// one "CHECKSUM  NAME" line each; the program never reads it as data, and its
// name can be neither a topic nor a score file.
inline constexpr char16_t InstalledRecordFileName[] = u"installed.sha256";
// Beside it, "CHECKSUM SIZE TIME  NAME" lines: each shipped file as the folder
// held it after the last update, so that a start reads only what changed since.
inline constexpr char16_t InstalledStateFileName[] = u"installed.state";

// The SHA-256 checksum in hexadecimal, as sha256sum prints it.
QByteArray checksumOf(const QByteArray &bytes);

// "CHECKSUM  NAME" lines: the checksums by name, a name more than once in a
// list of earlier versions.
QMultiHash<QString, QByteArray> readChecksumList(const QByteArray &bytes);
QByteArray checksumLine(const QByteArray &checksum, const QString &name);

// A shipped file as the folder held it after the last update: its checksum,
// its size and its time to the second, which every kind of mount shows alike.
struct InstalledState
{
    QByteArray checksum;
    qint64 size = 0;
    qint64 time = 0;
};
// "CHECKSUM SIZE TIME  NAME" lines.
QHash<QString, InstalledState> readInstalledState(const QByteArray &bytes);
QByteArray installedStateLine(const InstalledState &state, const QString &name);

// The names of the shipped files installed into the folder, as its record lists
// them; nothing when the folder keeps no record (made by hand, not by an update).
QStringList installedFileNames(const QString &folder);

} // namespace storage
