// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed names of the log: its database file, the four fields of a log entry in the order of
// a log's columns, the name of a vehicle's summary view, and the order in which the vehicles are
// listed. Which vehicles a log has is the file's to say (logstore::Vehicles reads them from its
// schema); the shipped log's two come first.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

namespace core {

class LogNames {
public:
    // The database file beside the program, and its path in a folder.
    static QString fileName();
    static QString pathIn(const QString &folder);

    // The vehicles of the shipped log, which every list shows first and in this order.
    static const QStringList &standardVehicles();
    // The vehicles in the order of every list: the shipped log's first, in their order; the
    // others by name, case-insensitive, and names that differ only in case in plain order.
    static QStringList listOrder(QStringList vehicles);
    // The summary view of a vehicle: its name with "gesamt" appended ("Auto": "Autogesamt").
    static QString summaryOf(const QString &vehicle);

    // The fields of a log entry; their order is the order of the columns of a log.
    enum class Field { Date, Kilometres, Litres, Consumption };
    static constexpr int fieldCount = 4;
    // One entry's values, in the order of the fields.
    using Values = std::array<QVariant, fieldCount>;
    static QString name(Field field);
    static QString date();
    static QString kilometres();
    static QString litres();
    static QString consumption();
    // All four names, in their order.
    static const QStringList &fields();

    // The name in double quotes for SQL, double quotes inside it doubled. Only the four fields
    // and names that logstore::Vehicles found in the file's own schema are ever passed here.
    static QString quoted(const QString &name);
    // The four fields in double quotes, in their order, as the column list of an SQL statement.
    static QString quotedFields();
    // The statement adding one entry to a log whose name is already quoted, its four values
    // bound in the order of the fields.
    static QString insertInto(const QString &quotedTable);
};

} // namespace core
