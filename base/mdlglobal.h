// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Everything that passes from one window to another, and everything a test
// keeps between two events. Owned by the application object; outlives every window.
struct MdlGlobal
{
    QString CurrentUser;
    QString TopicTitle;
    qint16 WordsLeft = 0;
    qint32 QuestionTime = 0;
    std::optional<qint32> StartTime; // no value until the first test starts
    qint16 PickIndex = 0;
    QString CurrentWord;
    qint16 LetterGroup = 0;
    qint16 RightButton = 0;
    qint16 Score = 0;
    qint16 RightCount = 0;
    qint16 WrongCount = 0;
    qint16 MissedCount = 0;
    QString ChosenLetter;
    qint16 TopicCount = 0;
    qint16 TopicIndex = 0;
    qint32 ElapsedSeconds = 0;
};
