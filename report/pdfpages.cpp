// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/pdfpages.h"

#include "report/tables.h"
#include "rules/face.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace report
{

namespace
{
// A hair of slack, so that what fits exactly is not pushed over by rounding.
constexpr qreal Slack = 1e-6;

// Heads every page, and names the document.
constexpr char16_t DocumentTitle[] = u"Буквоплёт: результаты класса";

// How many columns the entries from first on take when no column is taller
// than height; an entry taller than that takes one of its own.
int columnsNeeded(const QList<qreal> &heights, int first, int last, qreal height)
{
    // An empty range still counts as one column. Heights 3, 3, 3 with a height of 6 give two: the
    // first two fill a column exactly, the third opens another.
    int columns = 1;
    qreal used = 0;
    for (int i = first; i < last; ++i) {
        // Asking for used > 0 keeps an entry taller than the column from leaving an empty column
        // in front of it.
        if (used > 0 && used + heights[i] > height + Slack) {
            ++columns;
            used = 0;
        }
        used += heights[i];
    }
    return columns;
}

// Places entries from first on in columns from top down to bottom; returns
// the entry it stopped before. Where all of them fit, the columns are made as
// even as they can be, so that the legend fills its room rather than one
// column of it. An entry taller than the room goes alone on a fresh page.
int placeLegend(const QList<qreal> &heights, int first, int last, qreal top, qreal bottom, int columns, bool fresh,
                QList<LegendSpot> &spots)
{
    const qreal room = bottom - top;
    qreal height = room;
    // No column can be lower than its tallest entry, so the search for an even height starts
    // there.
    qreal low = 0;
    for (int i = first; i < last; ++i)
        low = qMax(low, heights[i]);
    // Levelling is done only when everything left fits on this page. Otherwise the columns are
    // filled to the full room and the rest goes on to the next page.
    if (low <= room + Slack && columnsNeeded(heights, first, last, room) <= columns) {
        // Halves the interval between low and high, where high is always a height known to be
        // enough. Four entries of 3 in two columns with a room of 10: 6.5 is enough, 4.75 would
        // need four columns, and the search closes in on 6, two entries a column.
        qreal high = room;
        for (int step = 0; step < 40 && high - low > Slack; ++step) {
            const qreal middle = (low + high) / 2;
            (columnsNeeded(heights, first, last, middle) <= columns ? high : low) = middle;
        }
        // Takes high and not the middle, because only high has been shown to fit; the loop below
        // fills columns by the same rule as columnsNeeded.
        height = high;
    }
    int column = 0;
    qreal y = top;
    int i = first;
    for (; i < last; ++i) {
        if (y + heights[i] > top + height + Slack) {
            const bool empty = y == top;
            // At the top of the first column of a fresh page even a too tall entry is placed,
            // running past the bottom. Another page would give it no more room, and planPages
            // would add pages without end.
            if (empty && !(fresh && column == 0))
                break; // too tall for any column here: a fresh page
            if (!empty) {
                if (++column == columns)
                    break;
                // The entry that did not fit is tried again at the top of the next column. If it
                // is taller than a whole column it is left for a fresh page.
                y = top;
                if (heights[i] > height + Slack && !(fresh && column == 0))
                    break;
            }
        }
        spots.append({i, column, y});
        y += heights[i];
    }
    // Equal to last when all entries were placed, and to first when none was, as when the table
    // leaves no room below it.
    return i;
}
} // namespace

// Works on sizes alone and draws nothing. Topics are split into bands that fit the width, and each
// band runs through all rows, page after page. The legend of a band's topics follows under its
// last table page, with the key before it in the first band. All sizes must be in the same unit.
QList<PageContent> planPages(const PageGeometry &geometry, int rows, int topics, qreal keyHeight,
                             const QList<qreal> &legendHeights)
{
    // Slack is added before the division below is cut to a whole number, so that columns that fit
    // exactly are not counted one short.
    const qreal room = geometry.width - geometry.nameWidth - geometry.totalWidth + Slack;
    // At least one topic goes in a band, even when its column is wider than the room. A topic
    // width of zero puts all topics in one band.
    int perBand = geometry.topicWidth > 0 ? qBound(1, int(room / geometry.topicWidth), qMax(1, topics)) : topics;
    // Bands of even width: 25 topics where 24 fit go as 13 and 12, not 24 and 1.
    if (perBand > 0 && perBand < topics) {
        // Both divisions round up. For 50 topics where 24 fit, 73 / 24 gives 3 bands and 52 / 3
        // gives 17 a band, so they go as 17, 17 and 16. The new perBand never exceeds the one that
        // fits.
        const int bands = (topics + perBand - 1) / perBand;
        perBand = (topics + bands - 1) / bands;
    }
    const qreal tableRoom = geometry.height - geometry.headingHeight - geometry.headerHeight + Slack;
    // At least one row a page, or the row loop below would not move on.
    const int perPage = geometry.rowHeight > 0 ? qMax(1, int(tableRoom / geometry.rowHeight)) : qMax(1, rows);
    const int columns = qMax(1, geometry.legendColumns);

    QList<PageContent> pages;
    int firstTopic = 0;
    // Both loops run at least once, so a class without topics or rows still gets a page with a
    // heading and a table.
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

        // The legend starts under the band's last table page, whose row count may be smaller than
        // that of the pages before it.
        qreal top = geometry.headingHeight + geometry.headerHeight + pages.last().rowCount * geometry.rowHeight
            + geometry.legendGap;
        bool fresh = false;
        // A page added here has no table, so its content starts right below the heading. Setting
        // fresh tells placeLegend that no emptier page can follow.
        auto newPage = [&] {
            pages.append(PageContent{});
            top = geometry.headingHeight;
            fresh = true;
        };
        // The key is placed once, ahead of the first legend entries. It is not split: when it does
        // not fit under the table it moves to a new page, and the legend goes on below it.
        if (firstTopic == 0 && keyHeight > 0) {
            if (top + keyHeight > geometry.height + Slack)
                newPage();
            pages.last().keyTop = top;
            top += keyHeight;
        }
        // Heights are looked up by topic number; a list shorter than the topics ends the legend
        // early instead of being read past its end.
        const int last = qMin<int>(firstTopic + bandTopics, int(legendHeights.size()));
        // Each round goes on from the entry the last one stopped at. It ends because a fresh page
        // takes at least one entry. The last page is looked up anew each time, as newPage appends
        // to the list.
        for (int next = firstTopic; next < last;) {
            next = placeLegend(legendHeights, next, last, top, geometry.height, columns, fresh, pages.last().legend);
            if (next < last)
                newPage();
        }
        firstTopic += perBand;
    } while (firstTopic < topics);
    return pages;
}

namespace
{
// The program's own stand-in face where the build embedded it, which has every
// Cyrillic letter; else the system's sans face.
QString faceFamily()
{
    // Looked up at the first call and then kept. The font database needs a running
    // QGuiApplication, so this must not happen while static objects are being set up.
    static const QString family = [] {
        const QString embedded = design::embeddedFaceFamily();
        return embedded.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family() : embedded;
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

CellLines cellLines(const Cell &cell)
{
    // A result of score 12 and time 95 gives "12" over "95с". A topic not taken and one without a
    // record both print as an empty cell, as the key says.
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
    // A learner who took nothing gets an empty total rather than a zero that looks like a result.
    if (learner.taken == 0)
        return {};
    return {QString::number(learner.totalScore), QString::number(learner.totalTime) + u'с'};
}

// How many took a topic, and their mean score.
CellLines topicTotalLines(const TopicTotal &total)
{
    return {QString::number(total.done), meanScoreText(total)};
}

// Prints one table on one device. Everything is measured with the device's own font metrics first,
// planPages then shares it out over pages, and the drawing methods follow that plan. Measuring and
// drawing must therefore use the same fonts, texts and gaps, or text outgrows the room kept for
// it.
class Printer
{
public:
    // The device's resolution must be set before this, since m_unit is taken from it here: at 1200
    // dpi a point is about 16.7 units. The table and the device are kept by reference and must
    // outlive the printer.
    Printer(const ClassTable &table, const QString &heading, QPagedPaintDevice &writer)
        : m_table(table)
        , m_totals(topicTotals(table))
        , m_heading(printable(heading))
        , m_writer(writer)
        , m_unit(writer.logicalDpiY() / 72.0)
        , m_title(face(12, true))
        , m_small(face(7.5))
        , m_header(face(7.5, true))
        , m_headerTitle(face(6.5))
        , m_score(face(8, true))
        , m_time(face(6.5))
        , m_name(face(8))
        , m_note(face(6))
        , m_legend(face(7))
        , m_legendCode(face(7, true))
    {}

    bool print()
    {
        // Only the size of the area inside the margins is used; all drawing counts from (0, 0) at
        // its top left corner.
        const QRectF area = m_writer.pageLayout().paintRectPixels(m_writer.logicalDpiY());
        m_geometry.width = area.width();
        m_geometry.height = area.height();
        // Must come before measureLegend, which needs the number of legend columns set here.
        measure();
        measureLegend();
        // The row of the topics' totals follows the learners.
        m_pages = planPages(m_geometry, int(m_table.learners.size()) + 1, int(m_table.topics.size()), m_keyHeight,
                            m_legendHeights);

        QPainter painter;
        // Painting starts after the plan is complete, because every page states how many there
        // are.
        if (!painter.begin(&m_writer))
            return false;
        for (qsizetype i = 0; i < m_pages.size(); ++i) {
            // The painter starts on the first page, so a new one is asked for only from the second
            // on.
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
        // The metrics are made for the writer; without it they would be in the screen's units and
        // not match the page.
        return QFontMetricsF(font, &m_writer).horizontalAdvance(text);
    }
    qreal lineHeight(const QFont &font) const { return QFontMetricsF(font, &m_writer).height(); }
    // The top line of a row holds numbers, which reach below the line no more
    // than a hair: the face's descent would only push the rows apart.
    qreal topLine() const { return QFontMetricsF(m_score, &m_writer).ascent() + pt(0.5); }

    // Fills in the geometry apart from the page's width and height, which print has set. All bands
    // share one topic width and one name width, so the columns line up from page to page.
    void measure()
    {
        const qreal pad = pt(2.5);
        // A topic's heading stands on end: its code and its title, two lines across the column.
        qreal topic = lineHeight(m_header) + lineHeight(m_headerTitle);
        // The totals row stands in the same columns, and its numbers can be wider than any single
        // result.
        for (const TopicTotal &total : m_totals) {
            const CellLines lines = topicTotalLines(total);
            topic = std::max({topic, width(m_score, lines.top), width(m_time, lines.bottom)});
        }
        qreal done = width(m_header, QString::fromUtf16(DoneHeading));
        qreal total = width(m_header, QString::fromUtf16(TotalHeading));
        qreal name = std::max({width(m_header, QString::fromUtf16(LearnerHeading)),
                               width(m_name, QString::fromUtf16(DoneRow)), width(m_time, QString::fromUtf16(MeanRow))});
        for (const Learner &learner : m_table.learners) {
            for (const Cell &cell : learner.cells) {
                const CellLines lines = cellLines(cell);
                // A mark is measured in the font drawCell uses for it, not in the score's.
                topic = std::max({topic, width(lines.mark ? m_time : m_score, lines.top), width(m_time, lines.bottom)});
            }
            const CellLines lines = totalLines(learner);
            total = std::max({total, width(m_score, lines.top), width(m_time, lines.bottom)});
            done = qMax(done, width(m_score, QString::number(learner.taken)));
            name = std::max({name, width(m_name, printable(learner.name)), width(m_note, fileNote(learner))});
        }
        m_geometry.topicWidth = topic + 2 * pad;
        m_doneWidth = done + 2 * pad;
        // Covers two columns, the number of topics taken and the sums; drawTable splits it again
        // at m_doneWidth.
        m_geometry.totalWidth = m_doneWidth + total + 2 * pad;
        // A long name wraps, or is cut short, rather than pushing topics onto
        // pages of their own; where they go in bands anyway, it has its room.
        const qreal natural = qBound(pt(70), name + 2 * pad, pt(200));
        // What is left for names if all topics stand side by side. With 90 points left and a name
        // that wants 150, the column gets 90 and one band is enough. With 40 left bands are needed
        // anyway, and the name gets its 150.
        const qreal left = m_geometry.width - m_table.topics.size() * m_geometry.topicWidth - m_geometry.totalWidth;
        m_geometry.nameWidth = left >= pt(70) ? qMin(natural, left) : natural;
        m_geometry.headingHeight = lineHeight(m_title) + lineHeight(m_small) + pt(6);
        m_geometry.headerHeight = pt(60);
        // Matches drawCell: half a point of space, the top line, the lower line, and half a point
        // to spare.
        m_geometry.rowHeight = topLine() + lineHeight(m_time) + pt(1);
        m_geometry.legendGap = pt(8);
        // One column for each full 180 points. Landscape A4 with margins of 10 mm is about 785
        // points wide, which gives four.
        m_geometry.legendColumns = qMax(1, int(m_geometry.width / pt(180)));
        m_pad = pad;
    }

    // Measured in measureLegend and drawn in drawLegend, so both must take the text and the page
    // width from the same place.
    QString keyText() const
    {
        return u"В клетке — лучший результат темы: баллы, под ними его время в секундах. Пустая клетка — тема "
               u"ещё не пройдена; «ошибка» — запись в файле результатов ученика повреждена. Тем — сколько тем "
               u"ученик прошёл, Итого — сумма его баллов и времени; внизу — сколько учеников прошли тему и их "
               u"средний балл."_qs;
    }
    qreal legendColumnWidth() const
    {
        const int columns = m_geometry.legendColumns;
        // The gaps of 12 points lie between the columns only. On a width of 785 points, four
        // columns have three gaps and are about 187 points each. drawLegend steps by the same gap.
        return (m_geometry.width - (columns - 1) * pt(12)) / columns;
    }
    qreal legendCodeWidth() const
    {
        // Four zeros are the least width. The widest code sets it for the whole legend, so that
        // the titles start on one line down a column.
        qreal code = width(m_legendCode, u"0000"_qs);
        for (const Topic &topic : m_table.topics)
            code = qMax(code, width(m_legendCode, printable(topic.code)));
        return code + pt(4);
    }
    // The title's part of a legend entry, right of the code. The height only reaches to the page's
    // end; measureLegend takes just the width from it.
    QRectF legendTextBox(qreal left, qreal top) const
    {
        const qreal code = legendCodeWidth();
        return QRectF(left + code, top, legendColumnWidth() - code, m_geometry.height - top);
    }
    void measureLegend()
    {
        const QFontMetricsF metrics(m_legend, &m_writer);
        // The huge height leaves the width as the only limit, so the result is the height of the
        // wrapped text. The 6 points more part the key from the legend.
        m_keyHeight
            = metrics.boundingRect(QRectF(0, 0, m_geometry.width, 1e9), Qt::TextWordWrap, keyText()).height() + pt(6);
        m_legendHeights.clear();
        for (const Topic &topic : m_table.topics) {
            const QRectF bounds
                = metrics.boundingRect(QRectF(legendTextBox(0, 0).topLeft(), QSizeF(legendTextBox(0, 0).width(), 1e9)),
                                       Qt::TextWordWrap, printable(topic.title));
            // An empty title still takes one line, since the code is drawn beside it. One height
            // is added per topic in table order, because planPages uses the position as the
            // topic's number.
            m_legendHeights.append(qMax(bounds.height(), metrics.height()) + pt(1.5));
        }
    }

    void drawPage(QPainter &painter, int index)
    {
        const PageContent &page = m_pages.at(index);
        painter.setPen(Ink);
        // The heading, on every page.
        painter.setFont(m_title);
        const qreal titleHeight = lineHeight(m_title);
        painter.drawText(QRectF(0, 0, m_geometry.width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromUtf16(DocumentTitle));
        painter.setFont(m_small);
        // Shares the title's line: the title stands at its left end, the page number at its right.
        painter.drawText(QRectF(0, 0, m_geometry.width, titleHeight), Qt::AlignRight | Qt::AlignVCenter,
                         u"страница %1 из %2"_qs.arg(index + 1).arg(m_pages.size()));
        QString subtitle = m_heading;
        // Said only where the topics are split into bands. The second band of 25 topics, 13 and
        // 12, reads 14–25 of 25.
        if (page.table && page.topicCount < m_table.topics.size())
            subtitle += u"   темы %1–%2 из %3"_qs.arg(page.firstTopic + 1)
                            .arg(page.firstTopic + page.topicCount)
                            .arg(m_table.topics.size());
        // A heading too long is cut in the middle, which keeps both the class's name at the start
        // and the topic range at the end.
        painter.drawText(QRectF(0, titleHeight, m_geometry.width, lineHeight(m_small)),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(m_small, &m_writer).elidedText(subtitle, Qt::ElideMiddle, m_geometry.width));
        if (page.table)
            drawTable(painter, page);
        // Called for each page; where the plan put neither key nor legend it draws nothing.
        drawLegend(painter, page);
    }

    // Fills come first, then text, then the grid, so that no fill covers a letter or a line.
    void drawTable(QPainter &painter, const PageContent &page)
    {
        const qreal top = m_geometry.headingHeight;
        const qreal tableWidth = m_geometry.nameWidth + page.topicCount * m_geometry.topicWidth + m_geometry.totalWidth;
        const qreal bodyTop = top + m_geometry.headerHeight;
        const qreal bottom = bodyTop + page.rowCount * m_geometry.rowHeight;
        // Also the number of the totals row, which comes right after the last learner.
        const int learners = int(m_table.learners.size());

        painter.fillRect(QRectF(0, top, tableWidth, m_geometry.headerHeight), HeaderFill);
        for (int r = 0; r < page.rowCount; ++r) {
            // Counted over the whole class, so the stripes carry on from one page to the next.
            const int row = page.firstRow + r;
            if (row % 2 == 1 || row == learners)
                painter.fillRect(QRectF(0, bodyTop + r * m_geometry.rowHeight, tableWidth, m_geometry.rowHeight),
                                 row == learners ? HeaderFill : StripeFill);
        }

        // Column headings: the learner, each topic's code and title on end, the totals.
        painter.setFont(m_header);
        painter.setPen(Ink);
        painter.drawText(QRectF(m_pad, top, m_geometry.nameWidth - 2 * m_pad, m_geometry.headerHeight),
                         Qt::AlignLeft | Qt::AlignBottom, QString::fromUtf16(LearnerHeading));
        for (int t = 0; t < page.topicCount; ++t)
            drawTopicHeading(painter, m_table.topics.at(page.firstTopic + t), topicLeft(t), top);
        // One past the band's last topic, which is where the totals begin.
        const qreal doneLeft = topicLeft(page.topicCount);
        painter.setFont(m_header);
        painter.drawText(QRectF(doneLeft, top, m_doneWidth, m_geometry.headerHeight - m_pad),
                         Qt::AlignHCenter | Qt::AlignBottom, QString::fromUtf16(DoneHeading));
        painter.drawText(
            QRectF(doneLeft + m_doneWidth, top, m_geometry.totalWidth - m_doneWidth, m_geometry.headerHeight - m_pad),
            Qt::AlignHCenter | Qt::AlignBottom, QString::fromUtf16(TotalHeading));

        for (int r = 0; r < page.rowCount; ++r) {
            const int row = page.firstRow + r;
            const qreal y = bodyTop + r * m_geometry.rowHeight;
            // There is no learner with this number, so the row must be handled before the lookup
            // below. Its last two columns stay empty.
            if (row == learners) {
                drawTotalsName(painter, y);
                for (int t = 0; t < page.topicCount; ++t)
                    drawCell(painter, topicTotalLines(m_totals.at(page.firstTopic + t)), topicLeft(t),
                             m_geometry.topicWidth, y);
                continue;
            }
            const Learner &learner = m_table.learners.at(row);
            drawName(painter, learner, y);
            // value() gives a default cell, not taken and so printed empty, where a learner has
            // fewer cells than there are topics.
            for (int t = 0; t < page.topicCount; ++t)
                drawCell(painter, cellLines(learner.cells.value(page.firstTopic + t)), topicLeft(t),
                         m_geometry.topicWidth, y);
            drawCell(painter, {QString::number(learner.taken), QString()}, doneLeft, m_doneWidth, y);
            drawCell(painter, totalLines(learner), doneLeft + m_doneWidth, m_geometry.totalWidth - m_doneWidth, y);
        }

        QPen grid(Grid);
        grid.setWidthF(pt(0.4));
        painter.setPen(grid);
        painter.setBrush(Qt::NoBrush);
        // Two lines more than rows: the top of the header, the top of the body, and the foot of
        // each row. Three rows make five lines.
        for (int r = 0; r <= page.rowCount + 1; ++r) {
            const qreal y = r == 0 ? top : bodyTop + (r - 1) * m_geometry.rowHeight;
            painter.drawLine(QPointF(0, y), QPointF(tableWidth, y));
        }
        // The left edge, the end of the name column and of each topic; the ends of the two totals
        // columns follow.
        QList<qreal> lines{0};
        for (int c = 0; c <= page.topicCount; ++c)
            lines.append(topicLeft(c));
        lines << doneLeft + m_doneWidth << tableWidth;
        for (const qreal x : lines)
            painter.drawLine(QPointF(x, top), QPointF(x, bottom));
    }

    // On end, read from the foot up: the code, then the title cut short to the heading's height.
    void drawTopicHeading(QPainter &painter, const Topic &topic, qreal left, qreal top)
    {
        const qreal length = m_geometry.headerHeight - 2 * m_pad;
        const qreal codeHeight = lineHeight(m_header);
        const qreal titleHeight = lineHeight(m_headerTitle);
        const qreal across = codeHeight + titleHeight;
        painter.save();
        // The origin goes to the foot of the heading, with the two lines centred in the column.
        // After the turn by -90 degrees x runs up the page and y to the right, so the title drawn
        // at codeHeight stands right of the code.
        painter.translate(left + (m_geometry.topicWidth - across) / 2, top + m_geometry.headerHeight - m_pad);
        painter.rotate(-90);
        painter.setFont(m_header);
        painter.drawText(QRectF(0, 0, length, codeHeight), Qt::AlignLeft | Qt::AlignVCenter, printable(topic.code));
        painter.setFont(m_headerTitle);
        // shortTitle is asked for 40 first, and what is still longer than the heading's height is
        // then cut with an ellipsis.
        const QString title = QFontMetricsF(m_headerTitle, &m_writer)
                                  .elidedText(printable(shortTitle(topic.title, 40)), Qt::ElideRight, length);
        painter.drawText(QRectF(0, codeHeight, length, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title);
        painter.restore();
    }

    qreal topicLeft(int column) const { return m_geometry.nameWidth + column * m_geometry.topicWidth; }

    void drawTotalsName(QPainter &painter, qreal y)
    {
        const qreal inner = m_geometry.nameWidth - 2 * m_pad;
        painter.setPen(Ink);
        painter.setFont(m_name);
        // The same offsets as in drawCell, so each label stands level with the numbers it names.
        painter.drawText(QRectF(m_pad, y + pt(0.5), inner, topLine()), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromUtf16(DoneRow));
        painter.setFont(m_time);
        painter.drawText(QRectF(m_pad, y + pt(0.5) + topLine(), inner, lineHeight(m_time)),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf16(MeanRow));
    }

    void drawName(QPainter &painter, const Learner &learner, qreal y)
    {
        const qreal inner = m_geometry.nameWidth - 2 * m_pad;
        const QString note = fileNote(learner);
        const qreal nameHeight = topLine();
        painter.setFont(m_name);
        painter.setPen(Ink);
        // The note needs the lower line. Without one the name may wrap over the whole row, and the
        // clip keeps a third line out of the rows next to it.
        if (note.isEmpty()) {
            // Both lines of the row are free for the name.
            painter.save();
            const QRectF box(m_pad, y, inner, m_geometry.rowHeight);
            painter.setClipRect(box);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, printable(learner.name));
            painter.restore();
            return;
        }
        // With a note below, the name has a single line and is cut at its end.
        painter.drawText(QRectF(m_pad, y + pt(0.5), inner, nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(m_name, &m_writer).elidedText(printable(learner.name), Qt::ElideRight, inner));
        painter.setFont(m_note);
        painter.setPen(NoteInk);
        painter.drawText(QRectF(m_pad, y + pt(0.5) + nameHeight, inner, lineHeight(m_time)),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(m_note, &m_writer).elidedText(note, Qt::ElideRight, inner));
    }

    void drawCell(QPainter &painter, const CellLines &lines, qreal left, qreal cellWidth, qreal y)
    {
        const qreal topHeight = topLine();
        painter.setPen(lines.mark ? NoteInk : Ink);
        // A mark is a word rather than a number and takes the smaller font, as measure allowed
        // for.
        painter.setFont(lines.mark ? m_time : m_score);
        painter.drawText(QRectF(left, y + pt(0.5), cellWidth, topHeight), Qt::AlignCenter, lines.top);
        painter.setFont(m_time);
        painter.drawText(QRectF(left, y + pt(0.5) + topHeight, cellWidth, lineHeight(m_time)), Qt::AlignCenter,
                         lines.bottom);
    }

    void drawLegend(QPainter &painter, const PageContent &page)
    {
        painter.setPen(Ink);
        // A negative keyTop means that the key is not on this page; planPages sets it on one page
        // only.
        if (page.keyTop >= 0) {
            painter.setFont(m_legend);
            painter.drawText(QRectF(0, page.keyTop, m_geometry.width, m_keyHeight), Qt::TextWordWrap, keyText());
        }
        const qreal step = legendColumnWidth() + pt(12);
        for (const LegendSpot &spot : page.legend) {
            // The spot's entry is the topic's number in the whole table, not its place within the
            // band.
            const Topic &topic = m_table.topics.at(spot.entry);
            const qreal left = spot.column * step;
            painter.setFont(m_legendCode);
            painter.drawText(QRectF(left, spot.top, legendCodeWidth(), lineHeight(m_legend)),
                             Qt::AlignLeft | Qt::AlignTop, printable(topic.code));
            painter.setFont(m_legend);
            painter.drawText(legendTextBox(left, spot.top), Qt::TextWordWrap, printable(topic.title));
        }
    }

    // Not a copy. Only the totals below are worked out ahead, once for all pages.
    const ClassTable &m_table;
    const QList<TopicTotal> m_totals;
    const QString m_heading;
    QPagedPaintDevice &m_writer;
    // Device units in a point; pt() multiplies by it.
    const qreal m_unit;
    const QFont m_title, m_small, m_header, m_headerTitle, m_score, m_time, m_name, m_note, m_legend, m_legendCode;
    // Complete only after measure has run; width and height come from print.
    PageGeometry m_geometry;
    qreal m_pad = 0;
    qreal m_doneWidth = 0;
    qreal m_keyHeight = 0;
    // One height per topic, in the order of the table.
    QList<qreal> m_legendHeights;
    QList<PageContent> m_pages;
};
} // namespace

bool writePdf(const ClassTable &table, const QString &heading, QIODevice *device)
{
    // The device must already be open for writing, and opening and closing it is left to the
    // caller.
    QPdfWriter writer(device);
    writer.setCreator(u"bukvoplet-report"_qs);
    writer.setTitle(QString::fromUtf16(DocumentTitle));
    writer.setPageLayout(pageLayout());
    // Like the page layout, set before drawPages, because the printer reads both. The fine unit
    // leaves the thin grid lines of 0.4 points about 6.7 units wide.
    writer.setResolution(1200);
    return drawPages(table, heading, &writer);
}

bool drawPages(const ClassTable &table, const QString &heading, QPagedPaintDevice *device)
{
    // Works for any paged device whose layout and resolution are already set. False means that
    // painting could not begin, a new page failed or painting did not end well; pages drawn before
    // that may already be written.
    return Printer(table, heading, *device).print();
}

QPageLayout pageLayout()
{
    // Landscape: a class has more topics across than learners down, and a
    // long list of learners only takes more pages.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

} // namespace report
