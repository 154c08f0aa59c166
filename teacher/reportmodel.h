// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/classtable.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace teacher
{

// The class table on screen: the very cells of the report's CSV, a learner a
// row, then the topics' totals. A damaged record's cell and the note on a
// score file are in red. Each row is headed by its name as well, so that a
// view can keep the names in place while the topics scroll.
class ReportModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setTable(const report::ClassTable &table);
    const report::ClassTable &table() const { return m_table; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    report::ClassTable m_table;
    QList<QStringList> m_rows; // the headings first
};

} // namespace teacher
