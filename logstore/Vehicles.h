// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The vehicles of a log file, read from its own schema: every table with exactly the four fields
// of an entry that has a summary view named after it with "gesamt" appended, as the engine
// compares names (letters A to Z in any case). They are listed in core::LogNames::listOrder.
// A vehicle's name reaches SQL only through quoted() and quotedView(), which refuse any name
// that is not one of the file's vehicles; so a name typed or chosen anywhere can never change
// what a statement does.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "Failure.h"

namespace logstore {

class Connection;

class Vehicles {
public:
    // Reads the schema; throws core::Failure when the file cannot be read.
    explicit Vehicles(const Connection &connection);
    // The vehicles of the log at the path in list order; throws as an opening does.
    static QStringList inFile(const QString &path);
    // The vehicles a window lists for the log at the path: the file's, or the shipped log's when
    // the file cannot be read or holds none (the window then says why when it is first used).
    static QStringList forList(const QString &path);

    const QStringList &names() const { return m_names; }
    bool contains(const QString &vehicle) const { return m_names.contains(vehicle); }
    // The vehicle as the file spells it, for a name typed in any case; an exact match first.
    std::optional<QString> named(const QString &typed) const;
    // The vehicle whose summary view this is (as LogNames::summaryOf names it).
    std::optional<QString> ofView(const QString &view) const;

    // Tables with exactly the four fields that lack their summary view, and views named like a
    // summary view ("…gesamt") without such a table: neither counts as a vehicle.
    const QStringList &tablesWithoutView() const { return m_tablesWithoutView; }
    const QStringList &viewsWithoutTable() const { return m_viewsWithoutTable; }

    // The vehicle's table and its summary view in double quotes for SQL; throw core::Failure
    // naming the file for a name that is not one of its vehicles.
    QString quoted(const QString &vehicle) const;
    QString quotedView(const QString &vehicle) const;
    // Throws unless the name is one of the vehicles, saying why: the table missing or not
    // fitting a log (Connection::requireTable), its summary view missing, or neither.
    void require(const Connection &connection, const QString &vehicle) const;

    // The statements making a vehicle's table and summary view, as the shipped log defines its
    // own (a STRICT table of the four fields; the view's two sums, 0 for an empty log). The name
    // must have passed the data tool's rules for a new vehicle's name.
    static QStringList definitions(const QString &vehicle);

    // The name as the engine compares names: only A to Z are folded to lower case.
    static QString engineFolded(const QString &name);

private:
    core::Failure unknown(const QString &vehicle) const;

    QString m_path;
    QStringList m_names;
    QStringList m_tablesWithoutView;
    QStringList m_viewsWithoutTable;
};

} // namespace logstore
