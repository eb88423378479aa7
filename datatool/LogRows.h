// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a vehicle log row by row in stored order, the order in which the overview lists it, without
// keeping the rows: memory stays the same for any length of log.
#pragma once

#include "Connection.h"
#include "FieldValue.h"
#include "LogNames.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace datatool {

namespace LogRows {
struct Entry {
    qint64 position = 0;           // 1 for the first row
    core::LogNames::Values values; // in the order of the log's fields
    QString text(int field) const
    {
        return logstore::FieldValue::toText(values.at(static_cast<size_t>(field)));
    }
};

// Throws core::Failure when the table or one of its fields cannot be read, or when the file
// has no such table.
void forEach(const logstore::Connection &connection, const QString &table,
             const std::function<void(const Entry &)> &visit);

// A stored number as it is, a text by the program's number reading; nothing for NULL or a
// text that is no number.
std::optional<double> number(const QVariant &value);

// The positions of the fields in values, as plain numbers for loops over them.
inline constexpr int Date = static_cast<int>(core::LogNames::Field::Date);
inline constexpr int Kilometres = static_cast<int>(core::LogNames::Field::Kilometres);
inline constexpr int Litres = static_cast<int>(core::LogNames::Field::Litres);
inline constexpr int Consumption = static_cast<int>(core::LogNames::Field::Consumption);
} // namespace LogRows

} // namespace datatool
