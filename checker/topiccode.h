// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace checker
{

// What a new topic's code must not take in its folder.
struct TakenNames
{
    QStringList topicLines; // of the topic list, as the trainer reads them
    QStringList users;      // each names a score file
    QStringList files;      // every entry of the folder
};

// Why a code cannot be the new topic's, or nothing when it can.
QString codeProblem(const QString &code, const TakenNames &taken);

// The code a new topic gets when the teacher names none; none when no
// four-digit code is free.
std::optional<QString> freeCode(const TakenNames &taken);

} // namespace checker
