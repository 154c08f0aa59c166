// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/pdfpages.h"

#include "report/tables.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace report
{

// Lays out a class table on paper and paints it on a paged device. Control runs from writePdf,
// which sets up a PDF device, through drawPages to a Printer, whose print() goes in a fixed order:
// measure() sizes columns and lines from the table's text, measureLegend() wraps the legend at
// those widths, planPages() shares rows, topics and legend entries among pages, and then
// drawPage() paints them. planPages works on plain numbers and touches no device or font.
// Measuring and drawing use the same fonts and texts, so a change to one needs the same change in
// the other.
QList<PageContent> planPages(const PageGeometry &geometry, int rows, int topics, const QList<qreal> &legendHeights)
{
    // A hair of slack, so that columns that fit exactly are not pushed over by rounding.
    constexpr qreal Slack = 1e-6;
    const qreal room = geometry.width - geometry.nameWidth - geometry.totalWidth + Slack;
    // At least one topic goes in a band, even where a single column is wider than the room. The
    // upper bound is kept at 1 or more so that qBound has a valid range when there are no topics.
    int perBand = geometry.topicWidth > 0 ? qBound(1, int(room / geometry.topicWidth), qMax(1, topics)) : topics;
    // Bands of even width: 25 topics where 24 fit go as 13 and 12, not 24 and 1.
    if (perBand > 0 && perBand < topics) {
        // Both divisions round up: 50 topics where 24 fit need 3 bands, and (50 + 2) / 3 gives 17,
        // so the bands hold 17, 17 and 16. The evened width is never more than what fitted before.
        const int bands = (topics + perBand - 1) / perBand;
        perBand = (topics + bands - 1) / bands;
    }
    const qreal tableRoom = geometry.height - geometry.headingHeight - geometry.headerHeight + Slack;
    // Whole rows only: with 85 units of room and rows of 10, a page takes 8. The minimum of 1
    // keeps firstRow moving forward in the loop below, even when a row is taller than the room.
    const int perPage = geometry.rowHeight > 0 ? qMax(1, int(tableRoom / geometry.rowHeight)) : qMax(1, rows);

    QList<PageContent> pages;
    int firstTopic = 0;
    // Both loops run their body before testing, so a table without learners or topics still yields
    // one page, with its headings alone. The pages.last() calls below rely on the list not being
    // empty.
    do {
        const int bandTopics = qMin(perBand, topics - firstTopic);
        int firstRow = 0;
        do {
            PageContent page;
            page.table = true;
            page.firstRow = firstRow;
            page.rowCount = qMin(perPage, rows - firstRow);
            page.firstTopic = firstTopic;
            page.topicCount = bandTopics;
            pages.append(page);
            firstRow += perPage;
        } while (firstRow < rows);
        firstTopic += perBand;
    } while (firstTopic < topics);

    // The legend starts under the last row of the last table page. With a heading of 10, a header
    // of 5, 4 rows of 10 and a gap of 5, that is at 60.
    qreal y = geometry.headingHeight + geometry.headerHeight + pages.last().rowCount * geometry.rowHeight
        + geometry.legendGap;
    pages.last().legendTop = y;
    for (int i = 0; i < legendHeights.size(); ++i) {
        // This reference is good only until the append below, which may move the list's storage;
        // the code after it asks for pages.last() again.
        const PageContent &page = pages.last();
        // An entry taller than a whole page still goes on a page of its own.
        if (y + legendHeights[i] > geometry.height + Slack && (page.table || page.legendCount > 0)) {
            PageContent next;
            next.firstLegend = i;
            next.legendTop = geometry.headingHeight;
            pages.append(next);
            y = geometry.headingHeight;
        } else if (pages.last().legendCount == 0) {
            // The first entry to land on the table's last page sets where its run begins; later
            // ones only raise the count. If entry 0 does not fit there, that page keeps a
            // legendCount of 0.
            pages.last().firstLegend = i;
        }
        y += legendHeights[i];
        ++pages.last().legendCount;
    }
    return pages;
}

namespace
{
// The program's own stand-in face where the build embedded it, which has every
// Cyrillic letter; else the system's sans face.
QString faceFamily()
{
    // A static, so the fonts are registered once, on the first call. Both files are loaded so that
    // the bold face is there for setBold, but the family name comes from the first that loads.
    static const QString family = [] {
        QString found;
        for (const char *file : {":/fonts/ComicRelief-Regular.ttf", ":/fonts/ComicRelief-Bold.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            if (id >= 0 && found.isEmpty())
                found = QFontDatabase::applicationFontFamilies(id).value(0);
        }
        return found.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family() : found;
    }();
    return family;
}

QFont face(qreal points, bool bold = false)
{
    QFont font(faceFamily());
    font.setPointSizeF(points);
    font.setBold(bold);
    // Outlines, not hinted pixels: the page is printed, not shown on a screen.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

const QColor Ink{0x20, 0x20, 0x20};
const QColor Grid{0xA0, 0xA0, 0xA0};
const QColor HeaderFill{0xE4, 0xE4, 0xF0};
const QColor StripeFill{0xF5, 0xF5, 0xF5};
const QColor NoteInk{0xA0, 0x00, 0x00};

// The two lines a result cell shows in print.
struct CellLines
{
    QString top;
    QString bottom;
    bool mark = false; // a mark, not a result
};

// Turns a cell into what is printed, for measure() and drawCell() alike, so the column widths fit
// the very text that is drawn. A score of 12 in 40 seconds gives "12" over "40с"; a cell with no
// result gives two empty lines.
CellLines cellLines(const Cell &cell)
{
    switch (cell.state) {
    case CellState::Taken:
        return {QString::number(cell.score), QString::number(cell.time) + u'с'};
    case CellState::Damaged:
        return {QString::fromUtf16(DamagedMark), QString(), true};
    case CellState::NoRecord:
    case CellState::NotTaken:
        break;
    }
    return {};
}

CellLines totalLines(const Learner &learner)
{
    // Without a topic taken the total stays blank, so it cannot be read as a real score of 0.
    if (learner.taken == 0)
        return {};
    return {QString::number(learner.totalScore), QString::number(learner.totalTime) + u'с'};
}

// Draws one table on one device. It keeps references to both, so they must outlive it, and its
// sizes are in the device's own units, with pt() converting from points.
class Printer
{
public:
    Printer(const ClassTable &table, const QString &heading, QPagedPaintDevice &writer)
        : m_table(table)
        , m_heading(printable(heading))
        , m_writer(writer)
        , m_unit(writer.logicalDpiY() / 72.0)
        , m_title(face(12, true))
        , m_small(face(7.5))
        , m_header(face(8, true))
        , m_score(face(8.5, true))
        , m_time(face(7))
        , m_name(face(8.5))
        , m_note(face(6.5))
        , m_legend(face(8.5))
        , m_legendCode(face(8.5, true))
    {}

    // Measures and plans everything before the painter starts, since the page numbers in the
    // heading need the final page count. False means that the painter could not begin, a new page
    // could not be opened or the painting could not be ended.
    bool print()
    {
        const QRectF area = m_writer.pageLayout().paintRectPixels(m_writer.logicalDpiY());
        m_geometry.width = area.width();
        m_geometry.height = area.height();
        measure();
        m_legendHeights = measureLegend();
        m_pages = planPages(m_geometry, int(m_table.learners.size()), int(m_table.topics.size()), m_legendHeights);

        QPainter painter;
        if (!painter.begin(&m_writer))
            return false;
        for (qsizetype i = 0; i < m_pages.size(); ++i) {
            // Beginning the painter has already opened the first page, so newPage() is called from
            // the second on; calling it for the first too would leave a blank sheet in front.
            if (i > 0 && !m_writer.newPage())
                return false;
            drawPage(painter, int(i));
        }
        return painter.end();
    }

private:
    qreal pt(qreal points) const { return points * m_unit; }
    qreal width(const QFont &font, const QString &text) const
    {
        return QFontMetricsF(font, &m_writer).horizontalAdvance(text);
    }
    qreal lineHeight(const QFont &font) const { return QFontMetricsF(font, &m_writer).height(); }

    // Fills in m_geometry apart from the page size, which print() must have set already. All topic
    // columns share the width of the widest code, score, time or mark, which lets planPages()
    // divide the room by one number.
    void measure()
    {
        const qreal pad = pt(2.5);
        // A topic column is at least four digits wide, however short its codes and results are.
        qreal topic = width(m_header, u"0000"_qs);
        for (const Topic &t : m_table.topics)
            topic = qMax(topic, width(m_header, printable(t.code)));
        qreal total = width(m_header, QString::fromUtf16(TotalHeading));
        qreal name = width(m_header, QString::fromUtf16(LearnerHeading));
        for (const Learner &learner : m_table.learners) {
            for (const Cell &cell : learner.cells) {
                const CellLines lines = cellLines(cell);
                // The fonts are picked as in drawCell(): a mark is set in the smaller time font, a
                // score in the bold one.
                topic = std::max({topic, width(lines.mark ? m_time : m_score, lines.top), width(m_time, lines.bottom)});
            }
            const CellLines lines = totalLines(learner);
            total = std::max({total, width(m_score, lines.top), width(m_time, lines.bottom)});
            name = std::max({name, width(m_name, printable(learner.name)), width(m_note, fileNote(learner))});
        }
        m_geometry.topicWidth = topic + 2 * pad;
        m_geometry.totalWidth = total + 2 * pad;
        // A long name wraps, or is cut short, rather than pushing topics onto
        // pages of their own; where they go in bands anyway, it has its room.
        const qreal natural = qBound(pt(70), name + 2 * pad, pt(200));
        // What is left for names if all topics share one page. With 785 pt across, a total of 60
        // and 25 topics of 25, it is 100, so a name wanting 180 gets 100 and nothing is split.
        // With 28 topics it is 25, under the 70 pt minimum, so the name takes its 180 and the
        // topics go in two bands of 14.
        const qreal left = m_geometry.width - m_table.topics.size() * m_geometry.topicWidth - m_geometry.totalWidth;
        m_geometry.nameWidth = left >= pt(70) ? qMin(natural, left) : natural;
        m_geometry.headingHeight = lineHeight(m_title) + lineHeight(m_small) + pt(6);
        m_geometry.headerHeight = lineHeight(m_header) + pt(4);
        // A score line over a time line, plus 3 pt; drawCell() starts 1.5 pt down, which leaves
        // the same space above and below.
        m_geometry.rowHeight = lineHeight(m_score) + lineHeight(m_time) + pt(3);
        m_geometry.legendGap = pt(10);
        m_pad = pad;
    }

    QString keyText() const
    {
        return u"В клетке — лучший результат темы: баллы, под ними его время в секундах. Пустая клетка — тема "
               u"ещё не пройдена; «ошибка» — запись в файле результатов ученика повреждена. Итого — сумма по пройденным темам."_qs;
    }
    // Legend entries are numbered from 0, the key to the table; entry i after it is the topic at i
    // - 1. measureLegend(), planPages() and drawLegend() all count this way.
    QString legendText(int i) const
    {
        if (i == 0)
            return keyText();
        const Topic &topic = m_table.topics.at(i - 1);
        return printable(topic.title);
    }
    qreal legendTextLeft() const { return m_geometry.topicWidth + m_pad; }
    // Gives one height per entry, the key included, so the list is one longer than the topics. It
    // needs topicWidth and m_pad from measure(), and must wrap at the same left edge and width as
    // drawLegend(), or entries would overlap or leave gaps.
    QList<qreal> measureLegend() const
    {
        QList<qreal> heights;
        const QFontMetricsF metrics(m_legend, &m_writer);
        for (int i = 0; i <= m_table.topics.size(); ++i) {
            const qreal left = i == 0 ? 0 : legendTextLeft();
            const QRectF bounds
                = metrics.boundingRect(QRectF(0, 0, m_geometry.width - left, 1e9), Qt::TextWordWrap, legendText(i));
            // At least one line high, so an entry with an empty title still has room for its code.
            // The added points are the space before the next entry.
            heights.append(qMax(bounds.height(), metrics.height()) + pt(i == 0 ? 6 : 2));
        }
        return heights;
    }

    void drawPage(QPainter &painter, int index)
    {
        const PageContent &page = m_pages.at(index);
        painter.setPen(Ink);
        // The heading, on every page.
        painter.setFont(m_title);
        const qreal titleHeight = lineHeight(m_title);
        painter.drawText(QRectF(0, 0, m_geometry.width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         u"Буквоплёт: результаты класса"_qs);
        painter.setFont(m_small);
        painter.drawText(QRectF(0, 0, m_geometry.width, titleHeight), Qt::AlignRight | Qt::AlignVCenter,
                         u"страница %1 из %2"_qs.arg(index + 1).arg(m_pages.size()));
        // The range of topics is added where the page shows only some of them, as "темы 1–13 из
        // 25". A subtitle that is too long is cut in the middle, which keeps the start of the
        // heading and this range.
        QString subtitle = m_heading;
        if (page.table && page.topicCount < m_table.topics.size())
            subtitle += u"   темы %1–%2 из %3"_qs.arg(page.firstTopic + 1)
                            .arg(page.firstTopic + page.topicCount)
                            .arg(m_table.topics.size());
        painter.drawText(QRectF(0, titleHeight, m_geometry.width, lineHeight(m_small)),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(m_small, &m_writer).elidedText(subtitle, Qt::ElideMiddle, m_geometry.width));
        if (page.table)
            drawTable(painter, page);
        drawLegend(painter, page);
    }

    // Paints in layers: the fills first, then the text, then the grid, so that the stripes do not
    // cover the lines or the words.
    void drawTable(QPainter &painter, const PageContent &page)
    {
        const qreal top = m_geometry.headingHeight;
        const qreal tableWidth = m_geometry.nameWidth + page.topicCount * m_geometry.topicWidth + m_geometry.totalWidth;
        const qreal bodyTop = top + m_geometry.headerHeight;
        const qreal bottom = bodyTop + page.rowCount * m_geometry.rowHeight;

        painter.fillRect(QRectF(0, top, tableWidth, m_geometry.headerHeight), HeaderFill);
        for (int r = 0; r < page.rowCount; ++r) {
            // The stripe follows the learner's place in the whole table, not on the page, so a
            // learner looks the same in every band of topics.
            if ((page.firstRow + r) % 2 == 1)
                painter.fillRect(QRectF(0, bodyTop + r * m_geometry.rowHeight, tableWidth, m_geometry.rowHeight),
                                 StripeFill);
        }

        // Column headings: the learner, each topic's code, the total.
        painter.setFont(m_header);
        painter.setPen(Ink);
        painter.drawText(QRectF(m_pad, top, m_geometry.nameWidth - 2 * m_pad, m_geometry.headerHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf16(LearnerHeading));
        for (int t = 0; t < page.topicCount; ++t)
            painter.drawText(QRectF(topicLeft(t), top, m_geometry.topicWidth, m_geometry.headerHeight), Qt::AlignCenter,
                             printable(m_table.topics.at(page.firstTopic + t).code));
        painter.drawText(QRectF(topicLeft(page.topicCount), top, m_geometry.totalWidth, m_geometry.headerHeight),
                         Qt::AlignCenter, QString::fromUtf16(TotalHeading));

        for (int r = 0; r < page.rowCount; ++r) {
            // The cells below are read with value(), so a learner with fewer cells than there are
            // topics gets a default Cell instead of an index out of range.
            const Learner &learner = m_table.learners.at(page.firstRow + r);
            const qreal y = bodyTop + r * m_geometry.rowHeight;
            drawName(painter, learner, y);
            for (int t = 0; t < page.topicCount; ++t)
                drawCell(painter, cellLines(learner.cells.value(page.firstTopic + t)), topicLeft(t),
                         m_geometry.topicWidth, y);
            drawCell(painter, totalLines(learner), topicLeft(page.topicCount), m_geometry.totalWidth, y);
        }

        QPen grid(Grid);
        grid.setWidthF(pt(0.4));
        painter.setPen(grid);
        painter.setBrush(Qt::NoBrush);
        // Three rows take five lines: the top of the header, the top of the body, and one under
        // each row.
        for (int r = 0; r <= page.rowCount + 1; ++r) {
            const qreal y = r == 0 ? top : bodyTop + (r - 1) * m_geometry.rowHeight;
            painter.drawLine(QPointF(0, y), QPointF(tableWidth, y));
        }
        // With 13 topics there are 16 lines: the left edge, the left side of each topic column,
        // the left side of the total, and the right edge.
        for (int c = 0; c <= page.topicCount + 2; ++c) {
            const qreal x = c == 0 ? 0 : c == page.topicCount + 2 ? tableWidth : topicLeft(c - 1);
            painter.drawLine(QPointF(x, top), QPointF(x, bottom));
        }
    }

    qreal topicLeft(int column) const { return m_geometry.nameWidth + column * m_geometry.topicWidth; }

    // Without a note the name may wrap over the full height of the row. With one, it is cut to a
    // single line beside the scores, and the note goes under it, level with the times.
    void drawName(QPainter &painter, const Learner &learner, qreal y)
    {
        const qreal inner = m_geometry.nameWidth - 2 * m_pad;
        const QString note = fileNote(learner);
        const qreal nameHeight = lineHeight(m_score);
        painter.setFont(m_name);
        painter.setPen(Ink);
        if (note.isEmpty()) {
            // Both lines of the row are free for the name.
            painter.save();
            // The clip keeps a name of many lines from running into the next row; restore() lifts
            // it again for the cells drawn after this.
            const QRectF box(m_pad, y, inner, m_geometry.rowHeight);
            painter.setClipRect(box);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, printable(learner.name));
            painter.restore();
            return;
        }
        painter.drawText(QRectF(m_pad, y + pt(1.5), inner, nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(m_name, &m_writer).elidedText(printable(learner.name), Qt::ElideRight, inner));
        painter.setFont(m_note);
        painter.setPen(NoteInk);
        painter.drawText(QRectF(m_pad, y + pt(1.5) + nameHeight, inner, lineHeight(m_time)),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(m_note, &m_writer).elidedText(note, Qt::ElideRight, inner));
    }

    // Sets its own pen and fonts each time, because the cell or name before it may have left the
    // note colour behind. Empty lines draw nothing.
    void drawCell(QPainter &painter, const CellLines &lines, qreal left, qreal cellWidth, qreal y)
    {
        const qreal topHeight = lineHeight(m_score);
        painter.setPen(lines.mark ? NoteInk : Ink);
        painter.setFont(lines.mark ? m_time : m_score);
        painter.drawText(QRectF(left, y + pt(1.5), cellWidth, topHeight), Qt::AlignCenter, lines.top);
        painter.setFont(m_time);
        painter.drawText(QRectF(left, y + pt(1.5) + topHeight, cellWidth, lineHeight(m_time)), Qt::AlignCenter,
                         lines.bottom);
    }

    // Draws the run of entries that planPages() gave this page, stepping down by the same heights
    // it added up. A page with a legendCount of 0 draws none.
    void drawLegend(QPainter &painter, const PageContent &page)
    {
        qreal y = page.legendTop;
        const QFontMetricsF metrics(m_legend, &m_writer);
        painter.setPen(Ink);
        for (int i = page.firstLegend; i < page.firstLegend + page.legendCount; ++i) {
            const qreal left = i == 0 ? 0 : legendTextLeft();
            const QRectF box(left, y, m_geometry.width - left, m_geometry.height - y);
            if (i > 0) {
                painter.setFont(m_legendCode);
                painter.drawText(QRectF(0, y, m_geometry.topicWidth + m_pad, metrics.height()),
                                 Qt::AlignLeft | Qt::AlignTop, printable(m_table.topics.at(i - 1).code));
            }
            painter.setFont(m_legend);
            painter.drawText(box, Qt::TextWordWrap, legendText(i));
            y += m_legendHeights.at(i);
        }
    }

    const ClassTable &m_table;
    const QString m_heading;
    QPagedPaintDevice &m_writer;
    // Device units in a point: at 1200 dots an inch, 1200 / 72, or about 16.67.
    const qreal m_unit;
    const QFont m_title, m_small, m_header, m_score, m_time, m_name, m_note, m_legend, m_legendCode;
    PageGeometry m_geometry;
    qreal m_pad = 0;
    // Indexed by legend entry, not by topic: 0 is the key.
    QList<qreal> m_legendHeights;
    QList<PageContent> m_pages;
};
} // namespace

bool writePdf(const ClassTable &table, const QString &heading, QIODevice *device)
{
    QPdfWriter writer(device);
    writer.setCreator(u"bukvoplet-report"_qs);
    writer.setTitle(u"Буквоплёт: результаты класса"_qs);
    writer.setPageLayout(pageLayout());
    // Must come before drawPages(), as Printer takes its unit and the page size in pixels from the
    // device's resolution.
    writer.setResolution(1200);
    return drawPages(table, heading, &writer);
}

// The page size is read back from the device, so one with another paper or other margins gets
// pages planned for its own room.
bool drawPages(const ClassTable &table, const QString &heading, QPagedPaintDevice *device)
{
    return Printer(table, heading, *device).print();
}

// A4 on its side less 10 mm all round leaves 277 by 190 mm for the table.
QPageLayout pageLayout()
{
    // Landscape: a class has more topics across than learners down, and a
    // long list of learners only takes more pages.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

} // namespace report
