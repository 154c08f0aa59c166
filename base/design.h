// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>

class QWidget;
class QLabel;

// The windows are designed in twips, 15 to a pixel at 96 dpi.
namespace design
{

constexpr int px(int twips)
{
    return (twips + 7) / 15;
}

inline const QColor Navy{0x00, 0x00, 0x80};

// The face every control is drawn in; an embedded look-alike stands in where the
// system lacks it, and the system's plain face where the build has none.
inline constexpr char FaceName[] = "Comic Sans MS";

// Registers the embedded faces once; call before the first window is built.
void loadFonts();
// Asked for by the standing-in face's own name once the fonts are loaded: by a
// name the system lacks, Qt would work out fallback lists for every font and
// script before the first text is laid out.
QFont font(qreal points, bool bold = false);
// Whether the controls draw in the design face or its embedded look-alike,
// rather than the system's plain face; needs a QGuiApplication.
bool hasDesignFace();

QIcon programIcon();

// The face of the topic list's entries.
QFont topicListFont();
// Whether a topic list entry shows whole, without scrolling sideways, in the
// list box as designed with its vertical scroll bar up. The design face is
// loaded first; needs a QGuiApplication.
bool fitsTopicList(const QString &entry);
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
