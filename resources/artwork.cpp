// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's pictures at build time: the icon at every size a desktop
// asks for and as an SVG, for the menu and the software centre, and the results
// window's panel picture. Usage: bukvoplet_artwork OUTPUT_DIR
#include "resources/icon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace
{

// The panel picture: a young woman in a dark suit standing on white. Drawn four
// times larger and scaled down, so the edges come out smooth.
QImage panelPicture()
{
    constexpr int Scale = 4;
    QImage big(80 * Scale, 135 * Scale, QImage::Format_RGB32);
    big.fill(Qt::white);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(Scale, Scale);
    p.setPen(Qt::NoPen);

    const QColor skin(250, 208, 176);
    const QColor skinShade(226, 170, 138);
    const QColor hair(120, 70, 35);
    const QColor suit(38, 42, 60);
    const QColor suitLight(70, 76, 100);
    const QColor shoe(20, 20, 24);
    const QPen outline(QColor(25, 25, 30), 0.8);

    // Shadow on the floor.
    p.setBrush(QColor(225, 225, 228));
    p.drawEllipse(QRectF(24, 126, 32, 6));

    // Hair falling behind the shoulders.
    p.setBrush(hair);
    QPainterPath back;
    back.moveTo(28, 20);
    back.cubicTo(26, 4, 54, 4, 52, 20);
    back.lineTo(54, 44);
    back.cubicTo(48, 47, 32, 47, 26, 44);
    back.closeSubpath();
    p.drawPath(back);

    // Legs and shoes.
    p.setPen(outline);
    p.setBrush(skin);
    p.drawRect(QRectF(33.5, 96, 5, 28));
    p.drawRect(QRectF(41.5, 96, 5, 28));
    p.setBrush(shoe);
    p.drawRoundedRect(QRectF(31, 122.5, 8.5, 4.5), 2, 2);
    p.drawRoundedRect(QRectF(40.5, 122.5, 8.5, 4.5), 2, 2);

    // Skirt.
    p.setBrush(suit);
    QPainterPath skirt;
    skirt.moveTo(31, 72);
    skirt.lineTo(49, 72);
    skirt.lineTo(52, 100);
    skirt.lineTo(28, 100);
    skirt.closeSubpath();
    p.drawPath(skirt);

    // Neck.
    p.setBrush(skinShade);
    p.drawRect(QRectF(37, 30, 6, 10));

    // Arms hanging at the sides, hands below the cuffs.
    p.setBrush(skin);
    p.drawEllipse(QRectF(21.5, 74, 6, 7));
    p.drawEllipse(QRectF(52.5, 74, 6, 7));
    p.setBrush(suit);
    QPainterPath arms;
    arms.moveTo(29, 39);
    arms.cubicTo(24, 40, 22, 46, 22, 52);
    arms.lineTo(21.5, 76);
    arms.lineTo(28, 76);
    arms.lineTo(30, 52);
    arms.closeSubpath();
    arms.moveTo(51, 39);
    arms.cubicTo(56, 40, 58, 46, 58, 52);
    arms.lineTo(58.5, 76);
    arms.lineTo(52, 76);
    arms.lineTo(50, 52);
    arms.closeSubpath();
    p.drawPath(arms);

    // Jacket, fitted at the waist.
    QPainterPath jacket;
    jacket.moveTo(29, 39);
    jacket.cubicTo(33, 37, 36, 37, 40, 37);
    jacket.cubicTo(44, 37, 47, 37, 51, 39);
    jacket.lineTo(50, 62);
    jacket.lineTo(47, 68);
    jacket.lineTo(50, 80);
    jacket.lineTo(30, 80);
    jacket.lineTo(33, 68);
    jacket.lineTo(30, 62);
    jacket.closeSubpath();
    p.drawPath(jacket);

    // White blouse in the opening, lapels either side.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    QPainterPath blouse;
    blouse.moveTo(35.5, 38);
    blouse.lineTo(44.5, 38);
    blouse.lineTo(40, 56);
    blouse.closeSubpath();
    p.drawPath(blouse);
    p.setBrush(suitLight);
    QPainterPath lapels;
    lapels.moveTo(35.5, 38);
    lapels.lineTo(40, 56);
    lapels.lineTo(36, 50);
    lapels.lineTo(33, 42);
    lapels.closeSubpath();
    lapels.moveTo(44.5, 38);
    lapels.lineTo(40, 56);
    lapels.lineTo(44, 50);
    lapels.lineTo(47, 42);
    lapels.closeSubpath();
    p.drawPath(lapels);
    p.setBrush(QColor(200, 200, 210));
    p.drawEllipse(QPointF(40, 61), 1.2, 1.2);
    p.drawEllipse(QPointF(40, 67), 1.2, 1.2);

    // Face, with the fringe over the forehead.
    p.setPen(outline);
    p.setBrush(skin);
    p.drawEllipse(QRectF(30, 9, 20, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(hair);
    QPainterPath fringe;
    fringe.moveTo(29.5, 21);
    fringe.cubicTo(28, 5, 52, 5, 50.5, 21);
    fringe.cubicTo(46, 14, 42, 14, 40, 12);
    fringe.cubicTo(37, 16, 33, 15, 29.5, 21);
    p.drawPath(fringe);

    // Eyes, cheeks and a smile.
    p.setBrush(QColor(30, 30, 40));
    p.drawEllipse(QPointF(35.5, 21.5), 1.5, 2);
    p.drawEllipse(QPointF(44.5, 21.5), 1.5, 2);
    p.setBrush(QColor(245, 160, 160));
    p.drawEllipse(QPointF(33.5, 26), 2, 1.3);
    p.drawEllipse(QPointF(46.5, 26), 2, 1.3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(180, 40, 60), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(36.5, 24, 7, 5), 200 * 16, 140 * 16);
    p.end();

    return big.scaled(80, 135, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB888);
}

bool write(const QImage &image, const QString &path, const char *format)
{
    QImageWriter writer(path, format);
    if (qstrcmp(format, "jpeg") == 0) {
        // Baseline, not progressive: the picture must open in the simplest decoder.
        writer.setQuality(92);
        writer.setProgressiveScanWrite(false);
        writer.setOptimizedWrite(false);
    }
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bukvoplet_artwork OUTPUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("icons")) || !out.mkpath(QStringLiteral("pictures"))) {
        std::fprintf(stderr, "cannot make folders under %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    for (int size : artwork::IconSizes)
        ok = ok && write(artwork::icon(size), out.filePath(QStringLiteral("icons/bukvoplet-%1.png").arg(size)), "png");
    QFile svg(out.filePath(QStringLiteral("icons/bukvoplet.svg")));
    if (ok && !(svg.open(QIODevice::WriteOnly) && svg.write(artwork::iconSvg()) >= 0 && svg.flush())) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(svg.fileName()), qPrintable(svg.errorString()));
        ok = false;
    }
    ok = ok && write(panelPicture(), out.filePath(QStringLiteral("pictures/panel.jpg")), "jpeg");
    return ok ? 0 : 1;
}
