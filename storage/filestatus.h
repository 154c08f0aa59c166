// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

} // namespace storage
