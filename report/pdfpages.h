// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/classtable.h"

#include <QList>
#include <QPageLayout>
#include <QString>

class QIODevice;
class QPagedPaintDevice;

namespace report
{

// Sizes of the parts of a page, in any one unit.
struct PageGeometry
{
    qreal width = 0; // inside the margins
    qreal height = 0;
    qreal headingHeight = 0; // the title lines every page starts with
    qreal headerHeight = 0;  // the row of column headings under them
    qreal rowHeight = 0;
    qreal nameWidth = 0;
    qreal topicWidth = 0;
    qreal totalWidth = 0;
    qreal legendGap = 0; // between the table and the legend
    int legendColumns = 1;
};

// Where a legend entry stands: its column and its top, from the top of the page's inner area.
struct LegendSpot
{
    int entry = 0;
    int column = 0;
    qreal top = 0;
    friend bool operator==(const LegendSpot &, const LegendSpot &) = default;
};

// What one page shows: a run of rows against a run of topics (the name and
// total columns are on every page), then perhaps the key and legend entries.
struct PageContent
{
    int firstRow = 0;
    int rowCount = 0;
    int firstTopic = 0;
    int topicCount = 0;
    bool table = false; // false on pages of the legend alone
    qreal keyTop = -1;  // the key across the page, where it is on this page
    QList<LegendSpot> legend;
    friend bool operator==(const PageContent &, const PageContent &) = default;
};

// Pages break between rows. When the topics are more than one page width
// holds, they go in bands of as many as fit, each band on pages of its own
// with every row again. Under a band's table come the titles of its topics
// (legendHeights has one entry per topic, or none), in legendColumns columns
// of even length that fill the room left, running on to a page of their own
// only where they must; the key, keyHeight tall across the page, comes first,
// under the first band.
QList<PageContent> planPages(const PageGeometry &geometry, int rows, int topics, qreal keyHeight,
                             const QList<qreal> &legendHeights);

// The table on A4 landscape pages, ready to print, with the faces embedded.
// heading names the class and the day (classHeading). Needs a QGuiApplication.
// False when the device could not be written.
bool writePdf(const ClassTable &table, const QString &heading, QIODevice *device);
// The same drawing on any paged device, such as a printer set up with pageLayout().
bool drawPages(const ClassTable &table, const QString &heading, QPagedPaintDevice *device);
QPageLayout pageLayout();

} // namespace report
