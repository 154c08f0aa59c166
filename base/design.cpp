// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/design.h"

#include "resources/icon.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace design
{

void loadFonts()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    // A substitute is used only where the system has no face of that name, so
    // there is no need to scan the installed faces for it first.
    QString family;
    for (const char *file : {":/fonts/ComicRelief-Regular.ttf", ":/fonts/ComicRelief-Bold.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        if (id >= 0 && family.isEmpty())
            family = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    // Without either, fontconfig answers with whatever face it likes best, on
    // Debian a calligraphic italic that a child can hardly read: the system's
    // plain face reads well. Only then are the installed faces looked through.
    if (family.isEmpty() && !QFontDatabase::hasFamily(QString::fromLatin1(FaceName)))
        family = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
    if (!family.isEmpty())
        QFont::insertSubstitution(QString::fromLatin1(FaceName), family);
}

QFont font(qreal points, bool bold)
{
    QFont f(QString::fromLatin1(FaceName));
    f.setPointSizeF(points);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    return f;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32})
        icon.addPixmap(QPixmap::fromImage(artwork::icon(size)));
    return icon;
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

} // namespace design
