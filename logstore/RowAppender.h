// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Appends entries to one vehicle log, as the calculator records a fill-up: begin a row, set its
// fields by name, store it. The row is stored whole in one transaction or not at all; a row
// begun and never stored is dropped with the appender. It reads nothing; reading is the row
// cache's part.
#pragma once

#include <QString>
#include <QVariant>
#include <memory>

#include "LogNames.h"

namespace logstore {

class Connection;

class RowAppender {
public:
    RowAppender(RowAppender &&other) noexcept;
    RowAppender &operator=(RowAppender &&other) noexcept;
    ~RowAppender();

    void addNew();
    // Converts the text to the field's type at once; throws core::Failure for an unknown field,
    // a text the field refuses, or when no row has been begun.
    void setField(const QString &field, const QString &text);
    // Stores the begun row; throws core::Failure, and then nothing is stored. Once the row is
    // committed nothing can make it throw, so a stored row is never reported as failed.
    void update();

private:
    friend class Database;
    RowAppender(std::shared_ptr<Connection> connection, const QString &table, const QString &quotedTable);

    std::shared_ptr<Connection> m_connection;
    QString m_table;
    QString m_quotedTable;
    bool m_adding = false;
    core::LogNames::Values m_values;
};

} // namespace logstore
