// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/reportmodel.h"

#include "report/tables.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace teacher
{

// The rows are worked out from the table, and data() reads the two side by side by row number.
// Both change within one reset, so a view never meets the rows of one class with the learners of
// another.
void ReportModel::setTable(const report::ClassTable &table)
{
    beginResetModel();
    m_table = table;
    m_rows = report::tableRows(table);
    endResetModel();
}

int ReportModel::rowCount(const QModelIndex &parent) const
{
    // The headings are no row of the model: six lines in m_rows give 5 rows. A valid parent gives
    // 0, since the cells of a table have no children.
    return parent.isValid() || m_rows.isEmpty() ? 0 : int(m_rows.size() - 1);
}

int ReportModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || m_rows.isEmpty() ? 0 : int(m_rows.first().size());
}

QVariant ReportModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() + 1 >= m_rows.size())
        return {};
    const QString text = m_rows.at(index.row() + 1).value(index.column());
    // The learners come first and in the table's order: with 3 of them, rows 0 to 2 are theirs and
    // the bold lines start at row 3.
    const bool learnerRow = index.row() < m_table.learners.size();
    switch (role) {
    case Qt::DisplayRole:
        // Control characters of a hand-edited name are shown, not obeyed.
        return report::printable(text);
    case Qt::ForegroundRole: {
        if (!learnerRow)
            return {};
        const report::Learner &learner = m_table.learners.at(index.row());
        // Two columns a topic follow the name: columns 1 and 2 give topic 0, columns 3 and 4 topic
        // 1. Column 0 gives 0 as well, since (0 - 1) / 2 rounds towards zero, hence the test of
        // the column below.
        const int topic = (index.column() - 1) / 2;
        const bool note = index.column() == columnCount() - 1;
        const bool damaged = index.column() > 0 && topic < m_table.topics.size()
            && learner.cells.value(topic).state == report::CellState::Damaged;
        if (note || damaged)
            return QBrush(QColor(0xA0, 0x00, 0x00));
        return {};
    }
    case Qt::FontRole: {
        if (learnerRow)
            return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    case Qt::TextAlignmentRole:
        return index.column() > 0 && index.column() < columnCount() - 1 ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                                        : int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ReportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (m_rows.isEmpty())
        return QAbstractTableModel::headerData(section, orientation, role);
    // The names head the rows, so that they stay in place while the topics scroll.
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole && section + 1 < m_rows.size())
            return report::printable(m_rows.at(section + 1).value(0));
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const QString heading = report::printable(m_rows.first().value(section));
    if (role == Qt::ToolTipRole)
        return heading;
    if (role == Qt::DisplayRole) {
        // The titles are long: a result column is headed by the title cut
        // short, the code beside it; the whole heading is its tooltip.
        const int topic = (section - 1) / 2;
        // A column that belongs to no topic keeps its whole heading, broken into lines at each ":
        // ".
        if (section == 0 || section == columnCount() - 1 || topic >= m_table.topics.size())
            return QString(heading).replace(u": "_qs, u"\n"_qs);
        const report::Topic &t = m_table.topics.at(topic);
        // The piece after the last ": " tells a topic's two columns apart: a heading "A: B: C"
        // gives "C" here.
        return report::printable(report::shortTitle(t.title, 20)) + u'\n' + report::printable(t.code) + u" · "_qs
            + heading.section(u": "_qs, -1);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace teacher
