// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogNames.h"

#include <QDir>
#include <algorithm>

namespace core {

QString LogNames::fileName()
{
    return QStringLiteral("Verbrauch.mdb");
}

QString LogNames::pathIn(const QString &folder)
{
    return QDir(folder).filePath(fileName());
}

const QStringList &LogNames::standardVehicles()
{
    // Built once on first call and returned by reference, so rank() below can call it for every
    // comparison without copying.
    static const QStringList names{QStringLiteral("Auto"), QStringLiteral("Motorrad")};
    return names;
}

QStringList LogNames::listOrder(QStringList vehicles)
{
    // Plain case folding rather than a locale's collation: the order must not change with the
    // machine's language settings.
    const auto rank = [](const QString &name) {
        // Each standard vehicle ranks by its index, 0 or 1. Every other name ranks 2, the list's
        // size, so all of them sort after both and then among themselves by name.
        const qsizetype standard = standardVehicles().indexOf(name);
        return standard < 0 ? standardVehicles().size() : standard;
    };
    std::sort(vehicles.begin(), vehicles.end(), [&](const QString &left, const QString &right) {
        if (rank(left) != rank(right))
            return rank(left) < rank(right);
        // std::sort is not stable, so names equal under case folding ("bmw", "BMW") fall back to
        // plain UTF-16 order. That makes the result independent of the input order: "BMW" comes
        // before "bmw".
        const int folded = left.compare(right, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : left < right;
    });
    return vehicles;
}

QString LogNames::summaryOf(const QString &vehicle)
{
    return vehicle + QStringLiteral("gesamt");
}

QString LogNames::name(Field field)
{
    // The enum's value indexes fields(): Field::Litres is 2 and gives "Getankte Liter".
    return fields().at(static_cast<qsizetype>(field));
}

QString LogNames::date()
{
    return name(Field::Date);
}

QString LogNames::kilometres()
{
    return name(Field::Kilometres);
}

QString LogNames::litres()
{
    return name(Field::Litres);
}

QString LogNames::consumption()
{
    return name(Field::Consumption);
}

const QStringList &LogNames::fields()
{
    // In the order of Field.
    static const QStringList names{QStringLiteral("Datum"), QStringLiteral("Gefahrene Kilometer"),
                                   QStringLiteral("Getankte Liter"),
                                   QStringLiteral("Verbrauch auf 100 km in Liter")};
    return names;
}

QString LogNames::quoted(const QString &name)
{
    QString inner = name;
    // Example: a"b becomes "a""b" once the outer quotes are added.
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString LogNames::quotedFields()
{
    QStringList columns;
    for (const QString &field : fields())
        columns << quoted(field);
    return columns.join(QStringLiteral(", "));
}

QString LogNames::insertInto(const QString &quotedTable)
{
    QStringList places;
    // One "?" per field, matching the four quoted columns.
    for (int i = 0; i < fieldCount; ++i)
        places << QStringLiteral("?");
    // The multi-argument arg() replaces %1 to %3 in a single pass, so a "%" inside the quoted
    // table name is not substituted again.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quotedTable, quotedFields(), places.join(QStringLiteral(", ")));
}

} // namespace core
