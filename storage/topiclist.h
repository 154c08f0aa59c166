// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/filenames.h"
#include "storage/filestatus.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace storage
{

// test.dat: one topic a line, "CODE TITLE"; a line's place is its record
// number in every score file. Read from the working directory, or from the
// folder given.

// Topic list: one topic per line. More lines than a 16-bit count holds is OutOfRange.
struct TopicList
{
    QStringList lines;
    FileStatus status = FileStatus::Ok;
};
TopicList readTopicList(const QString &folder = {});

// The lines of a topic list's bytes, by the line ends readTopicList() knows;
// a byte-order mark in front stays in the first line, for the checker to find.
QStringList topicLines(const QByteArray &bytes);
// The bytes of topic lines as they are added at a list's end.
QByteArray topicLineBytes(const QStringList &lines);
// Adds the lines at the end of the folder's topic list, every byte of the
// lines there kept. Called under the folder's lock.
FileStatus appendTopicLines(const QString &folder, const QStringList &lines);

} // namespace storage
