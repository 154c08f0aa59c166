// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checker/contentcheck.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>

namespace teacher
{

// The findings of an import, a row each: line, word, what is wrong, what to do.
class FindingsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        LineColumn,
        WordColumn,
        WhatColumn,
        AdviceColumn,
        AcceptColumn, // the button that settles a doubt
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    void setFindings(const QList<checker::Problem> &findings);
    const checker::Problem &finding(int row) const { return m_findings.at(row); }
    // A doubt the teacher has settled stays listed, marked so, until the next check.
    void markAccepted(int row);
    bool accepted(int row) const { return m_accepted.contains(row); }
    // Whether the teacher may settle the row's finding with an allow-list entry.
    bool acceptable(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<checker::Problem> m_findings;
    QSet<int> m_accepted;
};

// What the teacher can do about a finding, when the checker says nothing more.
QString adviceText(const checker::Problem &finding);

} // namespace teacher
