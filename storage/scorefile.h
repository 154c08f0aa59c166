// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/filestatus.h"

#include <QList>
#include <QMap>
#include <QString>

namespace storage
{

// Score file: one record per topic line, best score and its time.
struct ScoreRecord
{
    qint16 score = 0;
    qint32 time = 0;
    friend bool operator==(const ScoreRecord &, const ScoreRecord &) = default;
};
// The text of records that could not be read, by position, to be written back as they stand.
using KeptRecords = QMap<int, QString>;
struct ScoreFile
{
    QList<ScoreRecord> records; // always exactly the number asked for
    bool missing = false;       // no file: every record is 0 0
    int shortBy = 0;            // records past the end of the file, read as 0 0
    KeptRecords unreadableText; // records whose numbers do not fit, read as 0 0: their text as the file holds it
    FileStatus status = FileStatus::Ok;
    int unreadable() const { return int(unreadableText.size()); }
    // No file, or none that may be read: every record 0 0.
    static ScoreFile absent(int recordCount)
    {
        ScoreFile file;
        file.records.resize(recordCount);
        file.missing = true;
        return file;
    }
};
ScoreFile readScoreFile(const QString &fileName, int recordCount);
// Each record in the program's layout, but a kept one in its own text.
FileStatus writeScoreFile(const QString &fileName, const QList<ScoreRecord> &records, const KeptRecords &kept = {});

} // namespace storage
