// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/icon.h"

#include <QPainter>
#include <QPointF>

#include <vector>

namespace
{

// The icon is a drawing on a grid of 32 by 32 units: an open ruled notebook
// with a red cover and a hand writing in it with a pen. Every shape is a
// polygon in one of at most 16 colours; the edges lie on whole units, so the
// pixel sizes come out crisp.
const QRgb Outline = qRgb(0, 0, 0);
const QRgb Cover = qRgb(220, 30, 30);
const QRgb CoverEdge = qRgb(128, 0, 0);
const QRgb Paper = qRgb(255, 255, 255);
const QRgb Ruling = qRgb(120, 160, 230);
const QRgb Spine = qRgb(192, 192, 192);
const QRgb Ink = qRgb(0, 0, 128);
const QRgb Nib = qRgb(128, 128, 128);
const QRgb Pen = qRgb(255, 220, 0);
const QRgb PenShade = qRgb(200, 120, 0);
const QRgb Hand = qRgb(255, 200, 160);
const QRgb HandShade = qRgb(210, 140, 100);
const QRgb Sleeve = qRgb(60, 90, 220);
const QRgb SleeveShade = qRgb(30, 40, 140);

struct Shape
{
    QRgb colour;
    bool outlined;
    std::vector<QPointF> points;
};

Shape box(QRgb colour, bool outlined, qreal left, qreal top, qreal width, qreal height)
{
    return {colour,
            outlined,
            {{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}}};
}

const std::vector<Shape> &drawing()
{
    static const std::vector<Shape> shapes = [] {
        std::vector<Shape> s;
        s.push_back(box(Cover, true, 0, 8, 27, 22));
        s.push_back(box(CoverEdge, false, 1, 28, 26, 1));
        s.push_back(box(Paper, true, 2, 10, 25, 16));
        s.push_back(box(Spine, false, 13, 11, 4, 15));
        s.push_back(box(Outline, false, 14, 11, 2, 15));
        for (int y : {13, 16, 19, 22, 25}) {
            s.push_back(box(Ruling, false, 3, y, 10, 1));
            s.push_back(box(Ruling, false, 17, y, 9, 1));
        }
        // Words already written, as dashes of ink above the lines.
        for (int y : {12, 15, 18, 21, 24}) {
            s.push_back(box(Ink, false, 4, y, 2, 1));
            s.push_back(box(Ink, false, 7, y, 2 + (y % 2), 1));
            s.push_back(box(Ink, false, 10, y, 2, 1));
        }
        s.push_back(box(Ink, false, 18, 12, 2, 1));
        s.push_back(box(Ink, false, 21, 12, 2, 1));
        s.push_back(box(Ink, false, 18, 15, 3, 1));
        // The hand, from the wrist at the lower right up to the fingers on the pen.
        s.push_back({Hand, true, {{21, 17}, {25, 14}, {28, 15}, {31, 18}, {31, 27}, {27, 27}, {23, 24}, {21, 21}}});
        s.push_back({HandShade, false, {{29, 18}, {30, 18}, {30, 27}, {29, 27}}});
        s.push_back({HandShade, false, {{23, 21}, {27, 21}, {27, 22}, {23, 22}}});
        // The pen, held slanting, its nib on the right-hand page.
        s.push_back({Pen, true, {{19, 18}, {30, 6}, {32, 8}, {21, 20}}});
        s.push_back({PenShade, false, {{20, 19}, {31, 7}, {32, 8}, {21, 20}}});
        s.push_back({Ink, true, {{29, 7}, {31, 5}, {32, 6}, {32, 8}, {31, 8}}});
        s.push_back({Nib, true, {{17, 21}, {19, 18}, {21, 20}}});
        s.push_back(box(Sleeve, false, 27, 27, 5, 3));
        s.push_back(box(SleeveShade, false, 27, 27, 1, 3));
        return s;
    }();
    return shapes;
}

} // namespace

namespace artwork
{

QImage icon(int size)
{
    if (size < 16)
        return {};
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The pixel sizes keep hard edges in the drawing's own colours; larger
    // ones are smoothed, with outlines that grow with them.
    const bool pixelSize = size <= 32;
    painter.setRenderHint(QPainter::Antialiasing, !pixelSize);
    painter.scale(size / 32.0, size / 32.0);
    for (const Shape &shape : drawing()) {
        painter.setBrush(QColor(shape.colour));
        // At 16 pixels an outline would take half a unit's colour away: the
        // shapes' own edges, one colour against the next, stand for them there.
        if (shape.outlined && size >= 32)
            painter.setPen(QPen(QColor(Outline), pixelSize ? 0 : 0.75, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        else
            painter.setPen(Qt::NoPen);
        painter.drawPolygon(shape.points.data(), int(shape.points.size()));
    }
    return image;
}

QByteArray iconSvg()
{
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 32 32\">\n";
    for (const Shape &shape : drawing()) {
        svg += "  <polygon points=\"";
        for (std::size_t i = 0; i < shape.points.size(); ++i) {
            if (i > 0)
                svg += ' ';
            svg += QByteArray::number(shape.points[i].x()) + ',' + QByteArray::number(shape.points[i].y());
        }
        svg += "\" fill=\"" + QColor(shape.colour).name().toLatin1() + '"';
        // Said for every shape: some renderers carry a stroke over from the shape before.
        svg += shape.outlined ? " stroke=\"#000000\" stroke-width=\"0.75\" stroke-linejoin=\"miter\""
                              : " stroke=\"none\"";
        svg += "/>\n";
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace artwork
