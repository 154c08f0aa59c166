// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include <utility>
#include <vector>

// The entries of one hidden list box of the word pool: texts kept in the order
// added, read and taken out by position. They are held in short blocks, so
// that taking an entry out of a full pool moves one block's worth of entries,
// not all those behind it.
class EntryListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The text at a position; empty where there is none.
    QString entry(int row) const;
    void append(const QStringList &texts);
    void removeAt(int row);
    void clear();

private:
    static constexpr qsizetype BlockSize = 256;
    std::pair<std::size_t, qsizetype> locate(int row) const;

    std::vector<QStringList> m_blocks;
    int m_count = 0;
};
