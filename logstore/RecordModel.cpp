// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordModel.h"

#include "RowCache.h"

#include "Failure.h"

namespace logstore {

// The model shows nothing until the data control's first endReset hands it a RowCache; until then
// m_rows is null and every count is 0.
RecordModel::RecordModel(QObject *parent) : QAbstractTableModel(parent) {}

int RecordModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent asks for the children of a cell, and a cell has none.
    return parent.isValid() || !m_rows ? 0 : m_rows->count();
}

int RecordModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_rows ? 0 : static_cast<int>(m_rows->fields().size());
}

QVariant RecordModel::data(const QModelIndex &index, int role) const
{
    // Rows past count() can be asked for while a view catches up after a removal; they and every
    // other role get an invalid value.
    if (role != Qt::DisplayRole || !m_rows || !index.isValid() || index.row() >= m_rows->count())
        return {};
    try {
        // On a miss cachedRow reads the row with its neighbours in one statement; an empty result
        // means the row has vanished from the file.
        const std::optional<QStringList> row = m_rows->cachedRow(index.row());
        if (!row || index.column() >= row->size())
            return QString();
        return row->at(index.column());
    } catch (const core::Failure &) {
        // A cell cannot report a failure; it stays empty, and the next refresh reports it.
        return QString();
    }
}

QVariant RecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && m_rows && section >= 0 &&
        section < m_rows->fields().size())
        return m_rows->fields().at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RecordModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void RecordModel::endReset(const RowCache *rows)
{
    // The pointer is set before endResetModel because the view asks for counts and cells again as
    // soon as the reset ends.
    m_rows = rows;
    endResetModel();
}

void RecordModel::rowChanged(int position)
{
    // One signal covers every column of the row, so the view rereads all its cells through data().
    emit dataChanged(index(position, 0), index(position, columnCount() - 1));
}

} // namespace logstore
