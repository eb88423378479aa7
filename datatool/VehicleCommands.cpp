// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "VehicleCommands.h"

#include "NewVehicleName.h"

#include "Connection.h"
#include "Failure.h"
#include "LogNames.h"
#include "MessageText.h"
#include "Vehicles.h"

#include <QSqlQuery>
#include <functional>

namespace datatool {

namespace {

using core::LogNames;

// Every object's name in the file, read inside the write so that nothing comes between.
QStringList objectNames(const logstore::Connection &connection, QSqlDatabase &db, const QString &what)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT name FROM main.sqlite_schema")))
        throw connection.failure(what, query.lastError());
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    if (query.lastError().isValid())
        throw connection.failure(what, query.lastError());
    return names;
}

void run(const logstore::Connection &connection, QSqlDatabase &db, const QString &what, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw connection.failure(what, query.lastError());
}

void refuseNew(const logstore::Connection &connection, QSqlDatabase &db, const QString &what,
               const logstore::Vehicles &vehicles, const QString &name, const QString &renamed = QString())
{
    if (const std::optional<QString> refusal =
            NewVehicleName::refusal(name, objectNames(connection, db, what), vehicles.names(), renamed))
        throw core::Failure(what + QStringLiteral("\r\n") + *refusal);
}

// The vehicle as the log spells it; refused when it has no such vehicle or it is the shipped log's.
QString existing(const logstore::Vehicles &vehicles, const QString &typed, const QString &what)
{
    const std::optional<QString> vehicle = vehicles.named(typed);
    if (!vehicle)
        throw core::Failure(QStringLiteral("%1\r\nDas Fahrzeug \"%2\" gibt es nicht: vorhanden sind %3.")
                                .arg(what, typed, vehicles.names().join(QStringLiteral(", "))));
    if (LogNames::standardVehicles().contains(*vehicle))
        throw core::Failure(
            QStringLiteral(
                "%1\r\nDas Fahrzeug \"%2\" gehört zum Programm; es wird weder entfernt noch umbenannt.")
                .arg(what, *vehicle));
    return *vehicle;
}

// A vehicle of the log other than the shipped two, changed inside one write.
struct Change {
    const logstore::Connection &connection;
    QSqlDatabase &db;
    const logstore::Vehicles &vehicles;
    const QString vehicle; // as the log spells it
    const QString &what;
    void run(const QString &sql) const { datatool::run(connection, db, what, sql); }
};

// Runs `body` on the vehicle typed, refused when the log has no such vehicle or it is the
// shipped log's; returns the vehicle as the log spells it.
QString changeExisting(const QString &logFile, const QString &typed, const QString &what,
                       const std::function<void(const Change &)> &body)
{
    const logstore::Connection connection(logFile);
    QString vehicle = typed;
    connection.write(what, [&](QSqlDatabase &db) {
        const logstore::Vehicles vehicles(connection);
        vehicle = existing(vehicles, typed, what);
        body(Change{connection, db, vehicles, vehicle, what});
    });
    return vehicle;
}

} // namespace

QString VehicleCommands::add(const QString &logFile, const QString &name)
{
    const logstore::Connection connection(logFile);
    const QString what = QStringLiteral("Das Fahrzeug \"%1\" wurde nicht angelegt.").arg(name);
    connection.write(what, [&](QSqlDatabase &db) {
        refuseNew(connection, db, what, logstore::Vehicles(connection), name);
        for (const QString &statement : logstore::Vehicles::definitions(name))
            run(connection, db, what, statement);
    });
    return QStringLiteral("Das Fahrzeug \"%1\" wurde angelegt.").arg(name);
}

QString VehicleCommands::remove(const QString &logFile, const QString &name)
{
    const QString what = QStringLiteral("Das Fahrzeug \"%1\" wurde nicht entfernt.").arg(name);
    const QString vehicle = changeExisting(logFile, name, what, [&](const Change &change) {
        QSqlQuery count(change.db);
        count.setForwardOnly(true);
        if (!count.exec(
                QStringLiteral("SELECT count(*) FROM %1").arg(change.vehicles.quoted(change.vehicle))) ||
            !count.next())
            throw change.connection.failure(what, count.lastError());
        // Never a fill-up lost: a log with entries stays.
        if (const qint64 entries = count.value(0).toLongLong(); entries > 0)
            throw core::Failure(
                QStringLiteral("%1\r\nDas Log \"%2\" enthält %3; entfernt wird nur ein leeres Log.")
                    .arg(what, change.vehicle, core::MessageText::entries(entries)));
        count.finish();
        change.run(QStringLiteral("DROP VIEW %1").arg(change.vehicles.quotedView(change.vehicle)));
        change.run(QStringLiteral("DROP TABLE %1").arg(change.vehicles.quoted(change.vehicle)));
    });
    return QStringLiteral("Das Fahrzeug \"%1\" wurde entfernt.").arg(vehicle);
}

QString VehicleCommands::rename(const QString &logFile, const QString &name, const QString &newName)
{
    const QString what = QStringLiteral("Das Fahrzeug \"%1\" wurde nicht umbenannt.").arg(name);
    const QString vehicle = changeExisting(logFile, name, what, [&](const Change &change) {
        refuseNew(change.connection, change.db, what, change.vehicles, newName, change.vehicle);
        // The view names its table: it goes first and is made anew for the new name, as the
        // shipped log defines it; the table keeps its rows and its indexes.
        change.run(QStringLiteral("DROP VIEW %1").arg(change.vehicles.quotedView(change.vehicle)));
        change.run(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                       .arg(change.vehicles.quoted(change.vehicle), LogNames::quoted(newName)));
        change.run(logstore::Vehicles::definitions(newName).at(1));
    });
    return QStringLiteral("Das Fahrzeug \"%1\" heißt jetzt \"%2\".").arg(vehicle, newName);
}

} // namespace datatool
