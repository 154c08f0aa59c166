// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/face.h"

#include <QColor>
#include <QFont>
#include <QIcon>

class QWidget;
class QLabel;

// The windows are designed in twips, 15 to a pixel at 96 dpi.
namespace design
{

inline const QColor Navy{0x00, 0x00, 0x80};

QIcon programIcon();

// The width in pixels of the widest text, soon enough for tens of thousands:
// the letters' advances are added up and only the widest is laid out.
int widestText(const QFont &font, const QStringList &texts);

void place(QWidget *widget, int left, int top, int width, int height);
void setBackground(QWidget *widget, const QColor &colour);
void setTextColour(QWidget *widget, const QColor &colour);
// A label as designed: opaque in the system's colour, with or without a line border.
void styleLabel(QLabel *label, bool border, Qt::Alignment alignment);

// Shows a caption whole on one line of its label: at `points` when it fits,
// else in the largest smaller size that does, down to 6 pt.
void showWhole(QLabel *label, const QString &text, qreal points, bool bold = false);

} // namespace design
