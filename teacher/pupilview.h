// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QStandardItem;

namespace teacher
{

// The three choice buttons of a word as the pupil meets them, a cell each:
// the captions of its letter group, the right one marked "✔" and bold, a
// third the pupil cannot press greyed. Empty cells for a group outside the table.
QList<QStandardItem *> buttonItems(qint16 group, qint16 right);
// Their columns' headings, the buttons counted from the top.
QStringList buttonHeadings();

// A letter group as the teacher chooses it: "1: А, О".
QString groupCaption(qint16 group);

} // namespace teacher
