// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/design.h"
#include "resources/icon.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QRawFont>
#include <QSet>
#include <QTest>
#include <QTextLayout>
#include <QXmlStreamReader>

// Checks the embedded pictures, icons and fonts by what they yield: the icon pixel by pixel and as
// SVG, the panel picture both as raw JPEG bytes and decoded, and text by the glyphs it is shaped
// into. The fonts are loaded once in initTestCase(), before the label tests lay anything out. The
// label tests work on any machine because the helpers below first find out which face should be in
// use there, and the expectations follow from that.
class TstResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void icon_data();
    void icon();
    void iconSvgIsTheDrawing();
    void programIconHasBothSizes();

    void panelPictureIsBaselineJpeg();
    void panelPictureShowsAFigureOnWhite();

    void labelDrawnInOneFace_data();
    void labelDrawnInOneFace();
    void signsTheFaceLacksDrawnFromAnother();
};

namespace
{

const QString PanelPicture = QStringLiteral(":/pictures/panel.jpg");

// Asks the font database at run time, so the answer depends on the machine; labelDrawnInOneFace()
// chooses its expected family by it.
bool systemHasComicSans()
{
    return QFontDatabase::families().contains(QString::fromLatin1(design::FaceName));
}

QString embeddedFace(bool bold)
{
    return bold ? QStringLiteral(":/fonts/ComicRelief-Bold.ttf") : QStringLiteral(":/fonts/ComicRelief-Regular.ttf");
}

struct Segment
{
    // The second byte of the marker, after the 0xFF.
    quint8 marker;
    // The payload alone, without the two length bytes.
    QByteArray data;
};

// The marker segments of a JPEG up to the start of the scan.
QList<Segment> jpegSegments(const QByteArray &bytes)
{
    QList<Segment> segments;
    // The start-of-image marker FF D8 carries no length, so it is checked here and stepped over by
    // starting at offset 2.
    if (!bytes.startsWith("\xFF\xD8"))
        return segments;
    qsizetype at = 2;
    // Four bytes must be there to read: 0xFF, the marker and the length. Anything else ends the
    // walk, and the segments found so far are returned.
    while (at + 4 <= bytes.size() && quint8(bytes[at]) == 0xFF) {
        const quint8 marker = quint8(bytes[at + 1]);
        // The length is big-endian and counts its own two bytes: 00 10 gives 16, so the payload is
        // 14 bytes and the next marker lies 18 bytes on. The casts keep bytes above 0x7F from
        // turning negative where char is signed.
        const int length = (quint8(bytes[at + 2]) << 8) | quint8(bytes[at + 3]);
        // A length below 2 cannot cover itself and would make the payload size negative; a segment
        // running past the end is dropped.
        if (length < 2 || at + 2 + length > bytes.size())
            break;
        segments.append({marker, bytes.mid(at + 4, length - 2)});
        // Compressed data follows the scan header with no length of its own, so the walk cannot go
        // further.
        if (marker == 0xDA)
            break;
        at += 2 + length;
    }
    return segments;
}

} // namespace

void TstResources::initTestCase()
{
    // Must come before any text is laid out, since a font that is not yet registered would be
    // substituted.
    design::loadFonts();
}

void TstResources::icon_data()
{
    QTest::addColumn<int>("size");
    for (int size : artwork::IconSizes)
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

void TstResources::icon()
{
    QFETCH(int, size);

    const QImage image = artwork::icon(size);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(size, size));

    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    int opaque = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = argb.pixel(x, y);
            // Every fully transparent pixel is one colour, whatever its RGB.
            colours.insert(qAlpha(pixel) == 0 ? 0u : pixel);
            // Up to 32 pixels a pixel is either fully opaque or fully transparent. In larger icons
            // partly transparent edge pixels are allowed and do not count as opaque.
            if (qAlpha(pixel) == 255)
                ++opaque;
            else if (size <= 32)
                QCOMPARE(qAlpha(pixel), 0);
        }
    }
    // The pixel sizes keep to the drawing's 16 colours with hard edges; the larger are smoothed.
    if (size <= 32)
        QVERIFY2(colours.size() <= 16, qPrintable(QString::number(colours.size())));
    // Transparency was entered as 0, so it takes one of the 16 places and leaves at most 15
    // visible colours in the small sizes.
    QVERIFY(colours.contains(0u));

    for (const QPoint corner : {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
        QCOMPARE(qAlpha(argb.pixel(corner)), 0);

    // The notebook fills most of the square; the red of its cover is there.
    QVERIFY(opaque > size * size / 2);
    // Only a fully opaque colour counts, so a faint red edge left by smoothing is not enough.
    bool red = false;
    for (QRgb c : colours)
        red = red || (qAlpha(c) == 255 && qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80);
    QVERIFY(red);
}

void TstResources::iconSvgIsTheDrawing()
{
    // Read back as XML: one polygon per shape, in the drawing's own frame.
    QXmlStreamReader svg(artwork::iconSvg());
    QVERIFY(svg.readNextStartElement());
    QCOMPARE(svg.name().toString(), QStringLiteral("svg"));
    QCOMPARE(svg.attributes().value(QStringLiteral("viewBox")).toString(), QStringLiteral("0 0 32 32"));
    int polygons = 0;
    // This returns false both at the end of the root element and on malformed input, so hasError()
    // has to be asked after the loop.
    while (svg.readNextStartElement()) {
        QCOMPARE(svg.name().toString(), QStringLiteral("polygon"));
        QVERIFY(svg.attributes().hasAttribute(QStringLiteral("fill")));
        QVERIFY(svg.attributes().hasAttribute(QStringLiteral("stroke")));
        ++polygons;
        // Moves to the end of this polygon. Without it the next read would meet that end tag,
        // return false and stop the count at 1.
        svg.skipCurrentElement();
    }
    QVERIFY(!svg.hasError());
    QVERIFY(polygons > 10);
}

void TstResources::programIconHasBothSizes()
{
    const QIcon icon = design::programIcon();
    const QList<QSize> sizes = icon.availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(32, 32)));
}

// Works on the file's bytes, because a decoded QImage no longer tells how the JPEG was coded.
void TstResources::panelPictureIsBaselineJpeg()
{
    QFile file(PanelPicture);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<Segment> segments = jpegSegments(file.readAll());
    QVERIFY(!segments.isEmpty());

    QCOMPARE(segments.first().marker, quint8(0xE0));
    // The explicit length 5 keeps the closing zero byte, which is part of the identifier.
    QVERIFY(segments.first().data.startsWith(QByteArray("JFIF\0", 5)));

    // Points into `segments`, so the loop below must go by reference and the list must stay
    // unchanged.
    const Segment *frame = nullptr;
    for (const Segment &s : segments) {
        // C0 to CF start a frame, except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding). Every frame kind is caught, so a progressive C2 fails on the marker comparison
        // rather than going unseen.
        const bool startOfFrame
            = s.marker >= 0xC0 && s.marker <= 0xCF && s.marker != 0xC4 && s.marker != 0xC8 && s.marker != 0xCC;
        if (startOfFrame) {
            QVERIFY2(!frame, "more than one frame");
            frame = &s;
        }
    }
    QVERIFY(frame);
    QCOMPARE(frame->marker, quint8(0xC0)); // baseline, not progressive
    // Guards the reads of bytes 0 to 5 below.
    QVERIFY(frame->data.size() >= 6);
    const auto byte = [&](int i) { return int(quint8(frame->data[i])); };
    QCOMPARE(byte(0), 8); // bits per sample
    // Height comes before width in a frame header: 00 87 is 135, and 00 50 is 80.
    QCOMPARE((byte(1) << 8) | byte(2), 135);
    QCOMPARE((byte(3) << 8) | byte(4), 80);
    QCOMPARE(byte(5), 3); // three components: 24-bit colour
}

void TstResources::panelPictureShowsAFigureOnWhite()
{
    const QImage image(PanelPicture);
    QCOMPARE(image.size(), QSize(80, 135));
    // Three components can still carry nothing but greys, so colour is checked on the decoded
    // pixels.
    QVERIFY(!image.isGrayscale());

    int white = 0;
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The thresholds leave slack because JPEG is lossy and plain white may not come back
            // as exactly 255.
            if (c.red() > 240 && c.green() > 240 && c.blue() > 240)
                ++white;
            else if (c.lightness() < 70)
                ++dark;
        }
    }
    // 80 x 135 is 10800 pixels, so more than 5400 must be white and more than 1080 dark.
    const int all = image.width() * image.height();
    QVERIFY2(white > all / 2, qPrintable(QStringLiteral("white %1 of %2").arg(white).arg(all)));
    // The dark suit is a fair part of the figure.
    QVERIFY2(dark > all / 10, qPrintable(QStringLiteral("dark %1 of %2").arg(dark).arg(all)));
    for (const QPoint corner : {QPoint(0, 0), QPoint(79, 0), QPoint(0, 134), QPoint(79, 134)})
        QVERIFY(image.pixelColor(corner).lightness() > 240);
}

void TstResources::labelDrawnInOneFace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    const QString texts[] = {QStringLiteral("Неотвечено:-1"), QStringLiteral("Верно: 12 Неверно: 3"),
                             QStringLiteral("Ёжик, ёлка, 0123456789")};
    // Each text is tried in both weights, as these come from separate font files.
    for (const QString &text : texts) {
        QTest::newRow(qPrintable(QStringLiteral("regular ") + text)) << text << false;
        QTest::newRow(qPrintable(QStringLiteral("bold ") + text)) << text << true;
    }
}

void TstResources::labelDrawnInOneFace()
{
    QFETCH(QString, text);
    QFETCH(bool, bold);

    // Without Comic Sans MS and without the embedded face, the system's plain face.
    const bool embedded = QFile::exists(embeddedFace(bold));
    // Three cases follow: Comic Sans MS installed, the embedded file in its place, or neither,
    // which leaves the system's general font.
    const bool plain = !systemHasComicSans() && !embedded;

    QLabel label(text);
    label.setFont(design::font(10, bold));

    // Takes text and font back from the label, so the label's own resolved font is shaped. A glyph
    // run has a single font, so a substituted character shows up as a run of another family.
    QTextLayout layout(label.text(), label.font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    QVERIFY(!runs.isEmpty());

    QString expectedFamily = QString::fromLatin1(design::FaceName);
    QByteArray expectedHead;
    if (plain) {
        expectedFamily = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
    } else if (!systemHasComicSans()) {
        // The expected name and table are read from the file itself, so they hold whatever family
        // name it carries.
        QFile face(embeddedFace(bold));
        QVERIFY(face.open(QIODevice::ReadOnly));
        const QRawFont raw(face.readAll(), 10);
        QVERIFY(raw.isValid());
        expectedFamily = raw.familyName();
        // This table includes a checksum adjustment for the whole font, which tells one font file
        // from another.
        expectedHead = raw.fontTable("head");
    }

    int glyphs = 0;
    for (const QGlyphRun &run : runs) {
        const QRawFont raw = run.rawFont();
        // Substitution hands the family on in lower case.
        QCOMPARE(raw.familyName().toCaseFolded(), expectedFamily.toCaseFolded());
        QCOMPARE(raw.weight() >= QFont::Bold, bold);
        QCOMPARE(raw.style(), QFont::StyleNormal);
        // The very file of this weight, not another weight emboldened or thinned.
        if (!expectedHead.isEmpty())
            QCOMPARE(raw.fontTable("head"), expectedHead);
        // Glyph 0 is the font's "missing character" shape.
        for (quint32 index : run.glyphIndexes())
            QVERIFY2(index != 0, "a character without a glyph");
        glyphs += run.glyphIndexes().size();
    }
    // One glyph per UTF-16 unit, spaces included: "Неотвечено:-1" must give 13. This holds for
    // texts without surrogate pairs, combining marks or ligatures.
    QCOMPARE(glyphs, text.size());
}

void TstResources::signsTheFaceLacksDrawnFromAnother()
{
    // The embedded face has no dagger, double dagger or per mille sign: asked
    // for by its own name, it must still hand them on to a face that has them.
    const QString text = QStringLiteral("a\u2020\u2021\u2030");
    for (bool bold : {false, true}) {
        QTextLayout layout(text, design::font(10, bold));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int glyphs = 0;
        // Which face supplies the signs is left open; only a real glyph for each is required.
        for (const QGlyphRun &run : layout.glyphRuns()) {
            for (quint32 index : run.glyphIndexes())
                QVERIFY2(index != 0, "a character without a glyph");
            glyphs += run.glyphIndexes().size();
        }
        QCOMPARE(glyphs, text.size());
    }
}

QTEST_MAIN(TstResources)
#include "tst_resources.moc"
