// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/datafiles.h"

#include <QString>
#include <QtGlobal>

namespace choice
{

// A topic list entry: the topic line, then the best score and its time, as
// "0001 Тема - 3б. - 40с.".
QString topicEntry(const QString &topicLine, qint16 score, qint32 time);
// True when the text is that entry, found without making it.
bool isTopicEntry(QStringView text, const QString &topicLine, qint16 score, qint32 time);

// Why a name was refused, for the learner; empty for NameProblem::None.
QString refusalText(storage::NameProblem problem);

} // namespace choice
