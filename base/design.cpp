// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/design.h"

#include "resources/icon.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include <array>

namespace design
{

namespace
{
bool designFaceThere = false;
// The family the design face is asked for by: the embedded or the system's face
// itself where the system has no face of the design's name.
QString askedFamily;
} // namespace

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
    designFaceThere = !family.isEmpty() || QFontDatabase::hasFamily(QString::fromLatin1(FaceName));
    if (!designFaceThere)
        family = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
    if (!family.isEmpty()) {
        QFont::insertSubstitution(QString::fromLatin1(FaceName), family);
        // By its own name a face's fallback list is made only once it lacks a glyph.
        if (QFontDatabase::styles(QString::fromLatin1(FaceName)).isEmpty())
            askedFamily = family;
    }
}

QFont font(qreal points, bool bold)
{
    QFont f(askedFamily.isEmpty() ? QString::fromLatin1(FaceName) : askedFamily);
    f.setPointSizeF(points);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    return f;
}

bool hasDesignFace()
{
    loadFonts();
    return designFaceThere;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32})
        icon.addPixmap(QPixmap::fromImage(artwork::icon(size)));
    return icon;
}

QFont topicListFont()
{
    return font(9);
}

bool fitsTopicList(const QString &entry)
{
    // The list box less its frame and vertical scroll bar, and the entry's
    // margins, as Qt's Fusion style (the one it takes where the desktop names
    // none) lays them out; a pixel goes to rounding.
    constexpr int Frame = 1;
    constexpr int ScrollBar = 14;
    constexpr int TextMargin = 3;
    constexpr int Room = px(4335) - 2 * Frame - ScrollBar - 2 * TextMargin - 2;
    loadFonts();
    return QFontMetricsF(topicListFont()).horizontalAdvance(entry) <= Room;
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
