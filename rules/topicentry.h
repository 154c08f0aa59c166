// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>
#include <QtGlobal>

// A topic's entry in the topic list, as the trainer shows it and the tools
// check that it fits.
namespace rules
{

// A topic list entry: the topic line, then the best score and its time, as
// "0001 Тема - 3б. - 40с.".
QString topicEntry(const QString &topicLine, qint16 score, qint32 time);
// True when the text is that entry, found without making it.
bool isTopicEntry(QStringView text, const QString &topicLine, qint16 score, qint32 time);

// The face of the topic list's entries.
QFont topicListFont();
// Whether a topic list entry shows whole, without scrolling sideways, in the
// list box as designed with its vertical scroll bar up. The design face is
// loaded first; needs a QGuiApplication.
bool fitsTopicList(const QString &entry);
} // namespace rules
