// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/findingsmodel.h"

#include <QBrush>
#include <QPalette>

#include <algorithm>

namespace teacher
{

// Presents the checker's findings as a flat table and remembers by row number which doubts have
// been accepted. setFindings() starts a new list, acceptable() decides which rows may be settled,
// and markAccepted() changes how a settled row looks; writing the accepted word is left to the
// caller. data() takes its advice text from adviceText(), which tries the doubt first, then the
// checker's own advice, then where the finding lies.
QString adviceText(const checker::Problem &finding)
{
    // The window settles a doubt with its own button, where the tool says which file to edit.
    if (finding.doubt == checker::Doubt::Dictionary && !finding.entries.isEmpty())
        return FindingsModel::tr("If '%1' is a real word, press 'Accept': it goes into the class's accepted words")
            .arg(finding.entries.first());
    if (finding.doubt == checker::Doubt::Stress)
        return FindingsModel::tr("If the stress was found wrongly, press 'Accept' and give the right one: the word "
                                 "goes into the class's accepted words");
    if (!finding.advice.isEmpty())
        return finding.advice;
    if (!finding.file.isEmpty())
        return FindingsModel::tr("Remove this entry on the 'Accepted words' tab");
    if (finding.line > 0)
        return FindingsModel::tr("Correct this line in the word file");
    // The file as a whole.
    return FindingsModel::tr("Correct the word file");
}

void FindingsModel::setFindings(const QList<checker::Problem> &findings)
{
    beginResetModel();
    m_findings = findings;
    // The accepted rows are numbers into the old list and would mark unrelated findings in the new
    // one.
    m_accepted.clear();
    endResetModel();
}

void FindingsModel::markAccepted(int row)
{
    m_accepted.insert(row);
    // The whole row is announced, since both its colour and its advice change.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

bool FindingsModel::acceptable(int row) const
{
    const checker::Problem &f = m_findings.at(row);
    if (f.doubt == checker::Doubt::None || f.entries.isEmpty() || m_accepted.contains(row))
        return false;
    // A word with a plain fault besides stays refused whatever the list says.
    return std::none_of(m_findings.cbegin(), m_findings.cend(), [&f](const checker::Problem &other) {
        return other.line == f.line && other.file == f.file && other.doubt == checker::Doubt::None;
    });
}

int FindingsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_findings.size());
}

int FindingsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FindingsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_findings.size())
        return {};
    const checker::Problem &f = m_findings.at(index.row());
    if (role == Qt::ForegroundRole && m_accepted.contains(index.row()))
        return QPalette().brush(QPalette::Disabled, QPalette::Text);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case LineColumn:
        // A finding without a line of its own leaves the cell blank instead of showing 0.
        return f.line > 0 ? QVariant(f.line) : QVariant();
    case WordColumn:
        return f.word;
    case WhatColumn:
        return checker::shownStress(f.what);
    case AdviceColumn:
        return m_accepted.contains(index.row()) ? tr("Accepted by the teacher: check the list again") : adviceText(f);
    // The accept column has no text of its own; a view can set a button there.
    default:
        return {};
    }
}

QVariant FindingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case LineColumn:
        return tr("Line");
    case WordColumn:
        return tr("Word");
    case WhatColumn:
        return tr("What is wrong");
    case AdviceColumn:
        return tr("What to do");
    // An empty heading, where the base class would show the column's number.
    default:
        return QString();
    }
}

} // namespace teacher
