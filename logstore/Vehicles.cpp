// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Vehicles.h"

#include "Connection.h"
#include "LogNames.h"

#include <QSet>
#include <QSqlQuery>

namespace logstore {

using core::LogNames;

// Only ASCII A to Z are lowered. For example "Äpfel" and "BMW" fold to "Äpfel" and "bmw", so "ä"
// and "Ä" stay different, as the engine compares names.
QString Vehicles::engineFolded(const QString &name)
{
    QString folded = name;
    for (QChar &c : folded) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return folded;
}

Vehicles::Vehicles(const Connection &connection) : m_path(connection.path())
{
    const QString what = QStringLiteral("Der Inhalt der Datenbank kann nicht gelesen werden.");
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    // A virtual table's module may be unknown here, and asking for its fields would fail: it is
    // never a vehicle.
    if (!query.exec(QStringLiteral("SELECT type, name, coalesce(sql LIKE 'CREATE VIRTUAL%', 0) "
                                   "FROM main.sqlite_schema WHERE type IN ('table', 'view') ORDER BY rowid")))
        throw connection.failure(what, query.lastError());
    QStringList tables;
    QStringList views;
    while (query.next()) {
        const QString name = query.value(1).toString();
        // Names beginning with "sqlite_" in any case belong to the engine and are never vehicles.
        if (name.startsWith(u"sqlite_", Qt::CaseInsensitive))
            continue;
        if (query.value(0).toString() == u"view")
            views << name;
        else if (!query.value(2).toBool())
            tables << name;
    }
    // A failure while stepping ends the loop as if no rows were left; only lastError tells the two
    // apart.
    if (query.lastError().isValid())
        throw connection.failure(what, query.lastError());
    // The statement is finished before the same query object is prepared again for each table.
    query.finish();

    // The fields are compared as sets of folded names, so order and letter case do not matter; a
    // table with a fifth field, or with one of the four missing, does not match.
    QSet<QString> wanted;
    for (const QString &field : LogNames::fields())
        wanted.insert(engineFolded(field));
    QStringList likeVehicles;
    for (const QString &table : std::as_const(tables)) {
        if (!query.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?, 'main')")))
            throw connection.failure(what, query.lastError());
        query.addBindValue(table);
        if (!query.exec())
            throw connection.failure(what, query.lastError());
        // The engine keeps no two fields of a name, so equal sets are exactly the four fields.
        QSet<QString> found;
        while (query.next())
            found.insert(engineFolded(query.value(0).toString()));
        if (query.lastError().isValid())
            throw connection.failure(what, query.lastError());
        query.finish();
        if (found == wanted)
            likeVehicles << table;
    }

    QSet<QString> foldedViews;
    for (const QString &view : std::as_const(views))
        foldedViews.insert(engineFolded(view));
    QSet<QString> foldedVehicles;
    for (const QString &table : std::as_const(likeVehicles)) {
        // A fitting table is a vehicle only when a view named summaryOf(table) exists, compared
        // folded; otherwise it is listed as lacking its view.
        if (foldedViews.contains(engineFolded(LogNames::summaryOf(table)))) {
            m_names << table;
            foldedVehicles.insert(engineFolded(table));
        } else {
            m_tablesWithoutView << table;
        }
    }
    // The suffix is what summaryOf appends. For example a view "AUTOgesamt" folds to "autogesamt",
    // and chopping gives "auto"; it is listed as lacking its table only when no vehicle folds to
    // "auto".
    const QString suffix = engineFolded(LogNames::summaryOf(QString()));
    for (const QString &view : std::as_const(views)) {
        const QString folded = engineFolded(view);
        if (folded.endsWith(suffix) && !foldedVehicles.contains(folded.chopped(suffix.size())))
            m_viewsWithoutTable << view;
    }
    m_names = LogNames::listOrder(m_names);
    // The connection is given the final list, in list order.
    connection.m_knownVehicles = m_names;
}

QStringList Vehicles::inFile(const QString &path)
{
    // A connection is opened only for this call; failures from opening it or reading the schema
    // propagate.
    const Connection connection(path);
    return Vehicles(connection).names();
}

QStringList Vehicles::forList(const QString &path)
{
    QStringList names;
    try {
        names = inFile(path);
    } catch (const core::Failure &) {
        // Any read failure is swallowed here, and an empty name list falls back to
        // LogNames::standardVehicles().
        names.clear();
    }
    return names.isEmpty() ? LogNames::standardVehicles() : names;
}

QStringList Vehicles::definitions(const QString &vehicle)
{
    const QString table = LogNames::quoted(vehicle);
    const QString kilometres = LogNames::quoted(LogNames::kilometres());
    const QString litres = LogNames::quoted(LogNames::litres());
    // The view wraps each sum in coalesce, so an empty table gives 0 rather than NULL.
    return {QStringLiteral("CREATE TABLE %1 (%2 TEXT, %3 REAL, %4 REAL, %5 REAL) STRICT")
                .arg(table, LogNames::quoted(LogNames::date()), kilometres, litres,
                     LogNames::quoted(LogNames::consumption())),
            QStringLiteral(
                "CREATE VIEW %1 AS SELECT coalesce(sum(%2), 0) AS %2, coalesce(sum(%3), 0) AS %3 FROM %4")
                .arg(LogNames::quoted(LogNames::summaryOf(vehicle)), kilometres, litres, table)};
}

std::optional<QString> Vehicles::named(const QString &typed) const
{
    // An exact spelling wins; otherwise the first case-insensitive match in list order is
    // returned, and Qt folds more than A to Z here.
    if (m_names.contains(typed))
        return typed;
    for (const QString &vehicle : m_names) {
        if (vehicle.compare(typed, Qt::CaseInsensitive) == 0)
            return vehicle;
    }
    return std::nullopt;
}

std::optional<QString> Vehicles::ofView(const QString &view) const
{
    for (const QString &vehicle : m_names) {
        // The view's name must equal summaryOf(vehicle) exactly, case included, unlike the folded
        // schema scan.
        if (LogNames::summaryOf(vehicle) == view)
            return vehicle;
    }
    return std::nullopt;
}

void Vehicles::require(const Connection &connection, const QString &vehicle) const
{
    if (contains(vehicle))
        return;
    // These throw first with the more specific reason; unknown is reached only when both the table
    // and the view pass the checks.
    connection.requireTable(vehicle);
    connection.requireView(LogNames::summaryOf(vehicle));
    throw unknown(vehicle);
}

core::Failure Vehicles::unknown(const QString &vehicle) const
{
    return core::Failure(
        QStringLiteral("Die Tabelle \"%1\" gibt es in der Datenbank \"%2\" nicht.").arg(vehicle, m_path));
}

QString Vehicles::quoted(const QString &vehicle) const
{
    // Only a listed vehicle is quoted, so no other name ever reaches a statement.
    if (!contains(vehicle))
        throw unknown(vehicle);
    return LogNames::quoted(vehicle);
}

QString Vehicles::quotedView(const QString &vehicle) const
{
    if (!contains(vehicle))
        throw unknown(vehicle);
    return LogNames::quoted(LogNames::summaryOf(vehicle));
}

} // namespace logstore
