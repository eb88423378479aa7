// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Database.h"

#include "Connection.h"
#include "FieldValue.h"
#include "LogNames.h"
#include "Vehicles.h"

#include "Failure.h"

namespace logstore {

Database::Database(std::unique_ptr<Connection> connection) : m_connection(std::move(connection)) {}

Database Database::open(const QString &path)
{
    return Database(std::make_unique<Connection>(path));
}

Database::Database(Database &&other) noexcept = default;
Database &Database::operator=(Database &&other) noexcept = default;
Database::~Database() = default;

void Database::appendEntry(const QString &vehicle, const QStringList &texts)
{
    // A moved-from Database holds no connection, so appending through it throws instead of
    // dereferencing null.
    if (!m_connection)
        throw core::Failure(QStringLiteral("Die Datenbank ist nicht geöffnet."));
    // The name must be one of the file's vehicles before its table is checked to fit a log. The
    // INSERT uses the quoted name from this same Vehicles.
    const Vehicles vehicles(*m_connection);
    vehicles.require(*m_connection, vehicle);
    m_connection->requireTable(vehicle);
    QVariantList values;
    // values.size() is the index of the next text, so field i takes texts[i]. QStringList::value
    // gives an empty text past the end, so two texts leave every later field null.
    for (const QString &field : core::LogNames::fields())
        values << FieldValue::toStored(field, texts.value(values.size()));
    m_connection->writeRow(
        QStringLiteral("Der Eintrag konnte nicht in der Tabelle \"%1\" gespeichert werden.").arg(vehicle),
        core::LogNames::insertInto(vehicles.quoted(vehicle)), values);
}

void Database::setStatementLimit(int milliseconds)
{
    Connection::setStatementLimit(milliseconds);
}

} // namespace logstore
