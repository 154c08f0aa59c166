// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/entrylist.h"

// Keeps a list of texts in blocks of at most 256 and serves them to Qt by row. Reads and removals
// turn a row into a block and an offset through locate, so m_count must equal the sum of the block
// sizes. append and removeAt restore that before they signal the end of the change.
int EntryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant EntryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() != 0 || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return entry(index.row());
}

// Needs a row from 0 to m_count - 1, which both callers check: the walk has no end test of its
// own. With blocks of 256 and 100, row 300 gives block 1, offset 44.
std::pair<std::size_t, qsizetype> EntryListModel::locate(int row) const
{
    qsizetype offset = row;
    std::size_t block = 0;
    while (offset >= m_blocks[block].size())
        offset -= m_blocks[block++].size();
    return {block, offset};
}

QString EntryListModel::entry(int row) const
{
    if (row < 0 || row >= m_count)
        return {};
    const auto [block, offset] = locate(row);
    return m_blocks[block].at(offset);
}

void EntryListModel::append(const QStringList &texts)
{
    if (texts.isEmpty())
        return;
    beginInsertRows({}, m_count, m_count + int(texts.size()) - 1);
    qsizetype taken = 0;
    // The last block is topped up first: if it holds 250 and 300 texts come, 6 go there, then 256
    // and 38 form new blocks.
    if (!m_blocks.empty() && m_blocks.back().size() < BlockSize) {
        const qsizetype room = BlockSize - m_blocks.back().size();
        m_blocks.back() += texts.mid(0, room);
        taken = qMin(room, texts.size());
    }
    for (; taken < texts.size(); taken += BlockSize)
        m_blocks.push_back(texts.mid(taken, BlockSize));
    m_count += int(texts.size());
    endInsertRows();
}

void EntryListModel::removeAt(int row)
{
    if (row < 0 || row >= m_count)
        return;
    beginRemoveRows({}, row, row);
    const auto [block, offset] = locate(row);
    m_blocks[block].removeAt(offset);
    // An emptied block is dropped, but a shrunken one is not merged with its neighbours, so block
    // sizes vary and locate has to walk them.
    if (m_blocks[block].isEmpty())
        m_blocks.erase(m_blocks.begin() + std::ptrdiff_t(block));
    --m_count;
    endRemoveRows();
}

void EntryListModel::clear()
{
    beginResetModel();
    m_blocks.clear();
    m_count = 0;
    endResetModel();
}
