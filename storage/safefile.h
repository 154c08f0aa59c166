// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/filestatus.h"

#include <QByteArray>
#include <QString>

namespace storage
{

// Every file of the folder is read and written whole through here: never
// through a link another account planted, never from a pipe that may never
// end, never more than a data file can hold, and replaced whole or not at all.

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

// Open for output: replaces the file as a whole or not at all. The bytes go to
// a new file of a temporary name, NAME.XXXXXX, made in the folder (never one a
// link leads to), which takes the mode and group of the file it replaces, or
// the folder's group and group write, and reaches the disk (fsync) before it
// is renamed over the name, which replaces a link rather than following it.
// Refuses a name that is anything but a regular file now. Removes what earlier
// writes of the file cut short left under such names.
FileStatus writeWholeFile(const QString &fileName, const QByteArray &bytes);

// True when a line put at `at` starts a line of its own: at the start, after
// a line end, or after nothing but the UTF-8 byte-order mark the reader skips
// (where an empty line would shift every record by one).
bool lineEndedAt(const QByteArray &bytes, qsizetype at);
// The bytes with `lines` added after them; a last line left without its end
// (an editor saved it so) gets `lineEnd` first, or the first added line would
// run on into it.
QByteArray withLinesAdded(const QByteArray &bytes, const QByteArray &lines, const QByteArray &lineEnd = "\r\n");

// Open for append: the file written anew by writeWholeFile() with the lines
// added by withLinesAdded(), so it is whole or as before; never through a link,
// never into anything but a regular file. Called under the lock of the change.
FileStatus appendToFile(const QString &fileName, const QByteArray &lines, const QByteArray &lineEnd = "\r\n");

// Removes one plain file; a file that is not there is no error.
FileStatus deleteFile(const QString &fileName);

} // namespace storage
