// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RowAppender.h"

#include "Connection.h"
#include "FieldValue.h"
#include "LogNames.h"

namespace logstore {

RowAppender::RowAppender(std::shared_ptr<Connection> connection, const QString &table,
                         const QString &quotedTable)
    : m_connection(std::move(connection)), m_table(table), m_quotedTable(quotedTable)
{
}

RowAppender::RowAppender(RowAppender &&other) noexcept = default;
RowAppender &RowAppender::operator=(RowAppender &&other) noexcept = default;
RowAppender::~RowAppender() = default;

void RowAppender::addNew()
{
    m_adding = true;
    // Every field starts as NULL, so a field never set is stored as NULL; calling addNew again
    // drops the values of a row begun and not stored.
    m_values.fill(QVariant());
}

void RowAppender::setField(const QString &field, const QString &text)
{
    // The field's position in LogNames::fields() picks its slot; an unknown field is reported
    // before a missing begun row.
    const qsizetype index = core::LogNames::fields().indexOf(field);
    if (index < 0)
        throw core::Failure(
            QStringLiteral("Das Feld \"%1\" gibt es in der Tabelle \"%2\" nicht.").arg(field, m_table));
    if (!m_adding)
        throw core::Failure(QStringLiteral("Es wurde kein neuer Eintrag begonnen."));
    // toStored throws before the slot is assigned, so a refused text leaves the field's earlier
    // value.
    m_values[static_cast<size_t>(index)] = FieldValue::toStored(field, text);
}

void RowAppender::update()
{
    if (!m_adding)
        throw core::Failure(QStringLiteral("Es wurde kein neuer Eintrag begonnen."));
    m_connection->writeRow(
        QStringLiteral("Der Eintrag konnte nicht in der Tabelle \"%1\" gespeichert werden.").arg(m_table),
        core::LogNames::insertInto(m_quotedTable), QVariantList(m_values.begin(), m_values.end()));
    // Reached only when writeRow returned; if it throws, the row stays begun with its values, and
    // update can be called again.
    m_adding = false;
    m_values.fill(QVariant());
}

} // namespace logstore
