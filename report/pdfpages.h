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
};

// What one page shows: a run of learners against a run of topics (the learner
// and total columns are on every page), then perhaps a run of legend entries.
struct PageContent
{
    int firstRow = 0;
    int rowCount = 0;
    int firstTopic = 0;
    int topicCount = 0;
    bool table = false; // false on pages of the legend alone
    int firstLegend = 0;
    int legendCount = 0;
    qreal legendTop = 0; // from the top of the page's inner area
    friend bool operator==(const PageContent &, const PageContent &) = default;
};

// Pages break between rows. When the topics are more than one page width
// holds, they go in bands of as many as fit, each band on pages of its own
// with every learner again. The legend follows the table, on its last page if
// there is room, and runs on over as many pages as it needs.
QList<PageContent> planPages(const PageGeometry &geometry, int rows, int topics, const QList<qreal> &legendHeights);

// The table on A4 landscape pages, ready to print, with the faces embedded.
// heading names the class and the day (classHeading). Needs a QGuiApplication.
// False when the device could not be written.
bool writePdf(const ClassTable &table, const QString &heading, QIODevice *device);
// The same drawing on any paged device, such as a printer set up with pageLayout().
bool drawPages(const ClassTable &table, const QString &heading, QPagedPaintDevice *device);
QPageLayout pageLayout();

} // namespace report
