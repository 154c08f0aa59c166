// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/scorefile.h"

#include <QList>

// Records of as many topics, each one different, negative scores among them:
// a score file of some size to write.
inline QList<storage::ScoreRecord> manyScoreRecords(int count)
{
    QList<storage::ScoreRecord> records;
    for (int k = 0; k < count; ++k)
        records.append({qint16(k - 50), qint32(1000 + k)});
    return records;
}
