// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/findingsmodel.h"

#include <QBrush>
#include <QPalette>

#include <algorithm>

namespace teacher
{

QString adviceText(const checker::Problem &finding)
{
    // The window settles a doubt with its own button, where the tool says which file to edit.
    if (finding.doubt == checker::Doubt::Dictionary && !finding.entries.isEmpty())
        return u"Если «%1» — настоящее слово, нажмите «Принять»: оно попадёт в принятые слова класса"_qs.arg(
            finding.entries.first());
    if (finding.doubt == checker::Doubt::Stress)
        return u"Если ударение определено неверно, нажмите «Принять» и укажите верное: слово попадёт в "
               u"принятые слова класса"_qs;
    if (!finding.advice.isEmpty())
        return finding.advice;
    if (!finding.file.isEmpty())
        return u"Уберите эту запись на вкладке «Принятые слова»"_qs;
    if (finding.line > 0)
        return u"Исправьте эту строку в файле со словами"_qs;
    // The file as a whole.
    return u"Исправьте файл со словами"_qs;
}

void FindingsModel::setFindings(const QList<checker::Problem> &findings)
{
    beginResetModel();
    m_findings = findings;
    m_accepted.clear();
    endResetModel();
}

void FindingsModel::markAccepted(int row)
{
    m_accepted.insert(row);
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
        return f.line > 0 ? QVariant(f.line) : QVariant();
    case WordColumn:
        return f.word;
    case WhatColumn:
        return checker::shownStress(f.what);
    case AdviceColumn:
        return m_accepted.contains(index.row()) ? u"Принято учителем: проверьте список ещё раз"_qs : adviceText(f);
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
        return u"Строка"_qs;
    case WordColumn:
        return u"Слово"_qs;
    case WhatColumn:
        return u"Что не так"_qs;
    case AdviceColumn:
        return u"Что делать"_qs;
    default:
        return QString();
    }
}

} // namespace teacher
