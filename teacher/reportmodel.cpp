// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/reportmodel.h"

#include "report/tables.h"

#include <QBrush>
#include <QColor>

namespace teacher
{

void ReportModel::setTable(const report::ClassTable &table)
{
    beginResetModel();
    m_table = table;
    m_rows = report::tableRows(table);
    endResetModel();
}

int ReportModel::rowCount(const QModelIndex &parent) const
{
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
    switch (role) {
    case Qt::DisplayRole:
        // Control characters of a hand-edited name are shown, not obeyed.
        return report::printable(text);
    case Qt::ForegroundRole: {
        const report::Learner &learner = m_table.learners.at(index.row());
        const int topic = (index.column() - 1) / 2;
        const bool note = index.column() == columnCount() - 1;
        const bool damaged = index.column() > 0 && topic < m_table.topics.size()
            && learner.cells.value(topic).state == report::CellState::Damaged;
        if (note || damaged)
            return QBrush(QColor(0xA0, 0x00, 0x00));
        return {};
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
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && !m_rows.isEmpty())
        return report::printable(m_rows.first().value(section));
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace teacher
