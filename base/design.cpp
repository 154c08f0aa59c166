// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/design.h"

#include "resources/icon.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include <array>

namespace design
{

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32})
        icon.addPixmap(QPixmap::fromImage(artwork::icon(size)));
    return icon;
}

int widestText(const QFont &font, const QStringList &texts)
{
    // Laying out every entry takes a tenth of a second for the longest lists.
    // Kerning moves a sum of advances by a pixel or two either way, so the
    // widest by the sum is laid out for its true width and two pixels spare the rest.
    const QFontMetrics metrics(font);
    std::array<qint16, 0x500> advances; // Cyrillic and everything below it
    advances.fill(-1);
    int widest = 0;
    qsizetype widestAt = -1;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        int width = 0;
        for (const QChar c : texts.at(i)) {
            if (c.unicode() < advances.size()) {
                qint16 &advance = advances[c.unicode()];
                if (advance < 0)
                    advance = qint16(metrics.horizontalAdvance(c));
                width += advance;
            } else {
                width += metrics.horizontalAdvance(c);
            }
        }
        if (width > widest) {
            widest = width;
            widestAt = i;
        }
    }
    if (widestAt < 0)
        return 0;
    return qMax(widest, metrics.horizontalAdvance(texts.at(widestAt))) + 2;
}

void place(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(px(left), px(top), px(width), px(height));
}

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, colour);
    widget->setPalette(palette);
}

void styleLabel(QLabel *label, bool border, Qt::Alignment alignment)
{
    setBackground(label, QApplication::palette().color(QPalette::Window));
    label->setFrameStyle(border ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    label->setLineWidth(1);
    label->setAlignment(alignment);
    label->setWordWrap(true);
}

void showWhole(QLabel *label, const QString &text, qreal points, bool bold)
{
    // The designed box holds one line: a long caption shrinks to fit it, and
    // one too long even then wraps at blanks (its tooltip holds it whole).
    constexpr qreal Smallest = 6;
    constexpr qreal Step = 0.5;
    label->setText(text);
    const int room = label->contentsRect().width();
    QFont f = font(points, bold);
    while (f.pointSizeF() - Step >= Smallest && QFontMetricsF(f).horizontalAdvance(text) > room)
        f = font(f.pointSizeF() - Step, bold);
    label->setFont(f);
}

} // namespace design
