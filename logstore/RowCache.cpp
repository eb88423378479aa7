// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RowCache.h"

#include "Connection.h"
#include "FieldValue.h"
#include "LogNames.h"
#include "Vehicles.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace logstore {

namespace {
constexpr int blockSize = 64;

QString readFailure(const QString &source)
{
    return QStringLiteral("\"%1\" kann nicht gelesen werden.").arg(source);
}
} // namespace

RowCache::RowCache(const Connection &connection, const QString &source)
    : m_connection(&connection), m_source(source)
{
    const Vehicles vehicles(connection);
    const QString summarySuffix = core::LogNames::summaryOf(QString());
    if (vehicles.contains(source)) {
        connection.requireTable(source);
        m_quotedSource = vehicles.quoted(source);
        m_fields = core::LogNames::fields();
        // Each of the three is answered from the table's tree without reading its rows; one
        // statement reads them at one moment.
        const QString &table = m_quotedSource;
        QSqlQuery query(connection.database());
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT (SELECT count(*) FROM %1), (SELECT min(rowid) FROM %1), "
                                       "(SELECT max(rowid) FROM %1)")
                            .arg(table)) ||
            !query.next())
            throw connection.failure(readFailure(source), query.lastError());
        const qint64 count = query.value(0).toLongLong();
        const qint64 first = query.value(1).toLongLong();
        const qint64 last = query.value(2).toLongLong();
        query.finish();
        // Rowids are unique: as many rows as numbers from the first to the last leave no gap.
        if (count == 0 || last - first + 1 == count) {
            m_firstId = first;
            m_runLength = static_cast<int>(count);
        } else {
            listIds(connection);
        }
    } else if (const std::optional<QString> vehicle = vehicles.ofView(source)) {
        m_isView = true;
        m_quotedSource = vehicles.quotedView(*vehicle);
        QSqlQuery query(connection.database());
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT * FROM %1").arg(m_quotedSource))) {
            // A view over an unfitting log fails in the engine's words; the check of the log
            // names what is wrong, where it finds it.
            const QSqlError error = query.lastError();
            connection.requireTable(*vehicle);
            throw connection.failure(readFailure(source), error);
        }
        const QSqlRecord record = query.record();
        if (record.count() < 2)
            throw core::Failure(
                QStringLiteral("Die Abfrage \"%1\" in der Datenbank \"%2\" liefert nicht die zwei "
                               "Summen, Kilometer und Liter.")
                    .arg(source, connection.path()));
        for (int i = 0; i < record.count(); ++i)
            m_fields << record.fieldName(i);
        // The totals are its first row; a view that gives rows without end is read no further.
        if (query.next()) {
            QStringList row;
            for (int i = 0; i < record.count(); ++i) {
                const QVariant value = query.value(i);
                // The two sums are numbers, or NULL for an empty log.
                if (i < 2 && !value.isNull() && !FieldValue::isNumber(value))
                    throw core::Failure(
                        QStringLiteral("Die Abfrage \"%1\" in der Datenbank \"%2\" liefert in "
                                       "ihrer Spalte %3 keine Zahl.")
                            .arg(source, connection.path(), QString::number(i + 1)));
                row << FieldValue::toText(value);
            }
            m_viewRows.push_back(row);
        }
        if (query.lastError().isValid())
            throw connection.failure(readFailure(source), query.lastError());
    } else if (source.endsWith(summarySuffix)) {
        // Not a vehicle's view: the missing or unfitting part is named where it can be.
        connection.requireView(source);
        vehicles.require(connection, source.chopped(summarySuffix.size()));
    } else {
        vehicles.require(connection, source);
    }
}

void RowCache::listIds(const Connection &connection)
{
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(m_quotedSource)))
        throw connection.failure(readFailure(m_source), query.lastError());
    while (query.next())
        m_ids.push_back(query.value(0).toLongLong());
    if (query.lastError().isValid())
        throw connection.failure(readFailure(m_source), query.lastError());
}

int RowCache::count() const
{
    if (m_isView)
        return static_cast<int>(m_viewRows.size());
    return m_ids.empty() ? m_runLength : static_cast<int>(m_ids.size());
}

std::optional<QStringList> RowCache::readRow(int position) const
{
    if (m_isView)
        return m_viewRows.at(static_cast<size_t>(position));
    QSqlQuery query(m_connection->database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                      .arg(core::LogNames::quotedFields(), m_quotedSource));
    query.addBindValue(id(position));
    if (!query.exec())
        throw m_connection->failure(readFailure(m_source), query.lastError());
    if (!query.next())
        return std::nullopt;
    QStringList row;
    for (int i = 0; i < m_fields.size(); ++i)
        row << FieldValue::toText(query.value(i));
    m_cache.insert(id(position), new std::optional<QStringList>(row));
    return row;
}

std::optional<QStringList> RowCache::cachedRow(int position) const
{
    if (m_isView)
        return m_viewRows.at(static_cast<size_t>(position));
    if (const auto *hit = m_cache.object(id(position)))
        return *hit;
    readBlock(position, std::min(position + blockSize, count()) - 1);
    if (const auto *hit = m_cache.object(id(position)))
        return *hit;
    return std::nullopt;
}

void RowCache::readBlock(int first, int last) const
{
    QSqlQuery query(m_connection->database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid BETWEEN ? AND ? ORDER BY rowid")
                      .arg(core::LogNames::quotedFields(), m_quotedSource));
    query.addBindValue(id(first));
    query.addBindValue(id(last));
    if (!query.exec())
        throw m_connection->failure(readFailure(m_source), query.lastError());
    std::vector<std::pair<qint64, QStringList>> found;
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < m_fields.size(); ++i)
            row << FieldValue::toText(query.value(i + 1));
        found.emplace_back(query.value(0).toLongLong(), row);
    }
    query.finish();
    // Rows of the block that are gone are remembered as gone, so that they are not read again.
    for (int position = first; position <= last; ++position)
        m_cache.insert(id(position), new std::optional<QStringList>());
    for (auto &[rowid, row] : found)
        m_cache.insert(rowid, new std::optional<QStringList>(std::move(row)));
}

void RowCache::removeAt(int position)
{
    m_cache.remove(id(position));
    if (m_ids.empty()) {
        // A row gone from either end leaves the rest without a gap; one from the middle makes
        // the rowids worth listing.
        if (position == 0) {
            ++m_firstId;
            --m_runLength;
            return;
        }
        if (position == m_runLength - 1) {
            --m_runLength;
            return;
        }
        m_ids.reserve(static_cast<size_t>(m_runLength));
        for (int i = 0; i < m_runLength; ++i)
            m_ids.push_back(m_firstId + i);
        m_runLength = 0;
    }
    m_ids.erase(m_ids.begin() + position);
}

void RowCache::forget(int position)
{
    if (!m_isView)
        m_cache.remove(id(position));
}

} // namespace logstore
