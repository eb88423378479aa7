// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Database.h"

#include "Connection.h"
#include "Vehicles.h"

#include "Failure.h"

namespace logstore {

Database::Database(std::shared_ptr<Connection> connection) : m_connection(std::move(connection)) {}

Database Database::open(const QString &path)
{
    return Database(std::make_shared<Connection>(path));
}

Database::Database(Database &&other) noexcept = default;
Database &Database::operator=(Database &&other) noexcept = default;
Database::~Database() = default;

RowAppender Database::openAppender(const QString &table)
{
    if (!m_connection)
        throw core::Failure(QStringLiteral("Die Datenbank ist nicht geöffnet."));
    const Vehicles vehicles(*m_connection);
    vehicles.require(*m_connection, table);
    m_connection->requireTable(table);
    return RowAppender(m_connection, table, vehicles.quoted(table));
}

void Database::setBusyTimeout(int milliseconds)
{
    Connection::setBusyTimeout(milliseconds);
}

void Database::setStatementLimit(int milliseconds)
{
    Connection::setStatementLimit(milliseconds);
}

} // namespace logstore
