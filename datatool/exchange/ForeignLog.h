// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The exports of other fuel logs, turned into rows of this log. Those apps keep an odometer reading
// per fill-up and mark each as full, partial or missed; this log keeps the kilometres and litres of
// each trip from one full tank to the next. Where each layout comes from:
// - Spritmonitor (German CSV export): ';', decimal comma, TT.MM.JJJJ; the column names as importer
//   projects read them (Datum, Kilometerstand, Strecke, Menge, Preis, Gesamtpreis, Kraftstoff,
//   Tankstelle, Marke, Notiz, each perhaps with a unit in brackets), and the kind of fill-up in a
//   column "Tankungsart" (or "Tankung") named as Spritmonitor's own API names the kinds: full
//   ("Volltankung"), notfull ("Teilbetankung"), first ("Erstbetankung") and invalid (a fill-up
//   before it was not entered, "Tankung vergessen").
// - Fuelio (CSV backup): sections under lines "## Vehicle", "## Log", "## Costs" …, every field
//   quoted, ',', decimal point; the log's columns "Data" (JJJJ-MM-TT, often with a time HH:MM),
//   "Odo (km)", "Fuel (litres)", "Full" (1 or 0), "Missed" (1: fill-ups before this one were not
//   entered), then price, place, notes and Fuelio's own columns. Read from an importer's sample
//   backup and its models.
// - LubeLogger (CSV export of the fuel records, open source): header Date, Odometer, FuelConsumed,
//   Cost, FuelEconomy, IsFillToFull, MissedFuelUp, Notes, Tags and one column per extra field,
//   ',' as separator; every value is written with the server's culture (ToString,
//   ToShortDateString), so dates come as M/d/JJJJ (English and invariant culture), TT.MM.JJJJ
//   (German) or JJJJ-MM-TT, numbers with a decimal point or a decimal comma (then quoted), the
//   flags as True or False. Its import takes the same names in any case, as does this one.
#pragma once

#include "Failure.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace datatool {

class ForeignLog {
public:
    enum class App { Spritmonitor, Fuelio, LubeLogger };

    // A row for the import's checks, in the order of the log's fields; the consumption is left
    // empty, so that it is computed and cut as the calculator does.
    struct Row {
        qint64 line = 0; // the line of the full fill-up that ends the trip
        QStringList fields;
    };

    // A run of trips from full tank to full tank without a missed fill-up between.
    struct Chain {
        QDate first;
        QDate last;
        qint64 entries = 0;
        qint64 merged = 0;     // partial fill-ups added to the next full one
        qint64 kilometres = 0; // in millionths, as all amounts here
        qint64 litres = 0;
    };

    // The app named by --format: "spritmonitor", "fuelio" or "lubelogger" in any case. Throws
    // core::Failure for another name.
    static App named(const QString &name);

    // The app whose export begins with this record, if any. With format given (see named), the
    // record must be that app's: else core::Failure says what the file looks like.
    static std::optional<ForeignLog> recognise(const QString &format, const QStringList &firstRecord);

    // ',' for a file whose first line is a Fuelio section mark (it holds no separator), else 0.
    static char separatorOf(const QString &path);

    // Every record after the first, in file order.
    void add(qint64 line, const QStringList &fields);

    // The trips, ordered by date and odometer. Throws core::Failure naming the line for an odometer
    // that goes back.
    QList<Row> rows();

    App app() const { return m_app; }
    QString name() const;
    qint64 fillUps() const { return static_cast<qint64>(m_fillUps.size()); }
    const QList<Chain> &chains() const { return m_chains; }
    qint64 withoutTrip() const { return m_withoutTrip; }
    QStringList leftOut() const;

    // One line per chain, for the dry run: "Kette 1: 05.01.2024 bis 02.03.2024, …".
    QStringList chainLines() const;

private:
    struct FillUp {
        qint64 line = 0;
        QDate day;
        qint64 odometer = 0;
        qint64 litres = 0;
        bool full = true;
        bool restart = false; // the first of a chain: a fill-up before it is missing, or none was
    };
    enum Column { Date, Odometer, Litres, Full, Missed, Type, Columns };

    explicit ForeignLog(App app) : m_app(app) {}
    bool takeHeader(const QStringList &names);
    void addFuelio(qint64 line, const QStringList &fields);
    QDate day(qint64 line, const QString &text) const;
    qint64 amount(qint64 line, int column, const QString &text) const;
    void readKind(qint64 line, const QStringList &fields, FillUp &fillUp) const;
    core::Failure refused(qint64 line, int column, const QString &text, const QString &reason) const;

    App m_app;
    QStringList m_names;
    QStringList m_sections; // Fuelio's sections other than its log, left out
    std::array<qsizetype, Columns> m_columnOf{};
    bool m_inFuelioLog = false; // between "## Log" and the next section
    bool m_fuelioLogHeader = false;
    QList<FillUp> m_fillUps;
    QList<Chain> m_chains;
    qint64 m_withoutTrip = 0;
};

} // namespace datatool
