// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/scorefile.h"

#include <QtGlobal>

namespace rules
{

// A topic's record after a finished test. A better score brings its own time,
// however long it took; an equal score keeps the shorter time, a stored time
// of 0 being no time at all; a lower score changes nothing.
constexpr storage::ScoreRecord bestResult(storage::ScoreRecord stored, qint16 score, qint32 elapsedSeconds)
{
    if (stored.score == score) {
        if (stored.time > elapsedSeconds || stored.time == 0)
            stored.time = elapsedSeconds;
    } else if (stored.score < score) {
        stored = {score, elapsedSeconds};
    }
    return stored;
}

} // namespace rules
