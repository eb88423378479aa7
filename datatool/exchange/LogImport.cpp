// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogImport.h"

#include "CsvReader.h"
#include "ExactSum.h"
#include "ExistingRows.h"
#include "ForeignLog.h"
#include "ImportCheck.h"
#include "ImportHeader.h"
#include "RowInserter.h"

#include "Connection.h"
#include "Failure.h"
#include "LogNames.h"
#include "MessageText.h"
#include "ShownNumber.h"
#include "Vehicles.h"

#include <QSqlError>
#include <QSqlQuery>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace datatool {

namespace {

bool allEmpty(const QStringList &fields)
{
    return std::all_of(fields.begin(), fields.end(),
                       [](const QString &field) { return field.trimmed().isEmpty(); });
}

void add(LogImport::Summary &summary, const ImportCheck::Entry &entry, ExactSum &kilometres, ExactSum &litres)
{
    ++summary.stored;
    kilometres.add(entry.kilometres);
    litres.add(entry.litres);
    summary.implausible += entry.implausible ? 1 : 0;
    summary.twoDigitYears += entry.twoDigitYear ? 1 : 0;
    summary.rounded += entry.roundedConsumption ? 1 : 0;
    if (!summary.first.isValid() || entry.day < summary.first)
        summary.first = entry.day;
    if (!summary.last.isValid() || entry.day > summary.last)
        summary.last = entry.day;
}

QString entries(qint64 count)
{
    return core::MessageText::entries(count);
}

// A total as the overview shows it (its number text cut to two decimals), with thousands points.
QString total(double value)
{
    return core::ShownNumber::total(value);
}

QString count(qint64 value)
{
    return core::ShownNumber::count(value);
}

// A file whose inner structure the engine finds damaged takes no rows: they could be lost with the
// damaged pages or widen the damage, while the import would report them stored. The engine's
// quick check reads every page once, a few milliseconds for a long log.
void requireSound(const logstore::Connection &connection, QSqlDatabase &db, const QString &what)
{
    QSqlQuery check(db);
    check.setForwardOnly(true);
    if (!check.exec(QStringLiteral("PRAGMA quick_check")))
        throw connection.failure(what, check.lastError());
    if (!check.next() || check.value(0).toString() != QLatin1String("ok"))
        throw connection.failure(what, SQLITE_CORRUPT);
}

// What became of another app's fill-ups: how many were read, how many trips they gave in how many
// chains, and those without a trip of their own.
QStringList conversionText(const ForeignLog &foreign, bool dryRun)
{
    qint64 trips = 0;
    for (const ForeignLog::Chain &chain : foreign.chains())
        trips += chain.entries;
    QStringList lines{
        QStringLiteral("Export von %1: %2 gelesen, daraus %3 von vollem zu vollem Tank in %4; %5 ohne "
                       "eigene Strecke (die erste einer Kette, nach einer vergessenen Tankung oder eine "
                       "Teiltankung ohne volle danach) nicht als Eintrag.")
            .arg(foreign.name(),
                 foreign.fillUps() == 1 ? QStringLiteral("1 Tankung")
                                        : QStringLiteral("%1 Tankungen").arg(foreign.fillUps()),
                 entries(trips),
                 foreign.chains().size() == 1 ? QStringLiteral("1 Kette")
                                              : QStringLiteral("%1 Ketten").arg(foreign.chains().size()),
                 foreign.withoutTrip() == 1 ? QStringLiteral("1 Tankung")
                                            : QStringLiteral("%1 Tankungen").arg(foreign.withoutTrip()))};
    if (dryRun)
        lines << foreign.chainLines();
    return lines;
}

} // namespace

LogImport::Summary LogImport::run(const Options &options)
{
    const logstore::Connection connection(options.logFile);
    // The statements below name the log only once the file's schema has it as a vehicle.
    logstore::Vehicles(connection).require(connection, options.table);
    connection.requireTable(options.table);
    const TextEncoding::Kind encoding = TextEncoding::probe(options.file);
    CsvReader reader(options.file, encoding, ForeignLog::separatorOf(options.file));
    const QString what =
        QStringLiteral("Die Einträge konnten nicht in der Tabelle \"%1\" gespeichert werden.")
            .arg(options.table);

    const bool preview = options.preview && options.dryRun;
    Summary summary;
    ExactSum kilometres;
    ExactSum litres;
    const auto importRows = [&](QSqlDatabase &db) {
        requireSound(connection, db, what);
        std::unique_ptr<ExistingRows> existing;
        if (!options.allowDuplicates)
            existing = std::make_unique<ExistingRows>(connection, options.table, options.dryRun);
        std::optional<RowInserter> inserter;
        if (!options.dryRun)
            inserter.emplace(connection, db, options.table);
        std::optional<ImportHeader> header;
        std::optional<ImportCheck> check;
        std::optional<ForeignLog> foreign;
        // A preview goes on past a refused row, so that it can list them all.
        const auto refusing = [&](qint64 line, const auto &checked) {
            if (!preview)
                return checked();
            try {
                return checked();
            } catch (const ImportCheck::Refusal &refusal) {
                summary.refused.append(
                    Refusal{line, core::LogNames::fields().at(refusal.field()), refusal.message()});
            } catch (const core::Failure &failure) {
                summary.refused.append(Refusal{line, QString(), failure.message()});
            }
            return std::optional<ImportCheck::Entry>();
        };
        const auto take = [&](qint64 line, const auto &checked) {
            const std::optional<ImportCheck::Entry> entry = refusing(line, checked);
            if (!entry)
                return;
            if (existing && existing->claim(entry->date, entry->kilometres, entry->litres)) {
                ++summary.duplicates;
                return;
            }
            if (inserter)
                inserter->insert(entry->date, entry->kilometres, entry->litres, entry->consumption);
            add(summary, *entry, kilometres, litres);
            if (preview)
                summary.rows.push_back(*entry);
        };
        qint64 records = 0;
        const auto goOn = [&] {
            // Asked every 256 records: often enough for a bar that moves, rarely enough to cost nothing.
            if (options.progress && ++records % 256 == 0 &&
                !options.progress(reader.bytesRead(), reader.fileSize()))
                throw core::Failure(cancelledText());
        };
        reader.read([&](qint64 line, const QStringList &fields) {
            goOn();
            if (foreign) {
                foreign->add(line, fields);
                return;
            }
            if (!header) {
                if ((foreign = ForeignLog::recognise(options.format, fields)))
                    return;
                header.emplace(fields);
                check.emplace(reader.separator(), options.today, options.takeImplausible,
                              [&] { return NumberEvidence::ofFile(options.file, encoding); });
                return;
            }
            if (allEmpty(fields)) // an empty spreadsheet row
                return;
            take(line, [&] {
                return std::optional<ImportCheck::Entry>(
                    check->check(line, header->inLogOrder(line, fields)));
            });
        });
        if (header)
            summary.leftOut = header->leftOut();
        if (foreign) {
            // The converted rows write numbers with a decimal comma and no thousands point, read as
            // in a ';' file, which never needs to weigh how the file writes its numbers.
            check.emplace(';', options.today, options.takeImplausible, [] { return NumberEvidence(); });
            for (const ForeignLog::Row &row : foreign->rows()) {
                goOn();
                take(row.line,
                     [&] { return std::optional<ImportCheck::Entry>(check->check(row.line, row.fields)); });
            }
            summary.leftOut = foreign->leftOut();
            summary.conversion = conversionText(*foreign, options.dryRun);
        }
        if (check && !foreign)
            summary.numbersRead = check->numbersRead();
        // The last word before the commit: a stop asked for after the last row still stores nothing.
        if (options.progress && !options.progress(reader.fileSize(), reader.fileSize()))
            throw core::Failure(cancelledText());
    };

    if (options.dryRun) {
        QSqlDatabase db = connection.database();
        importRows(db);
    } else {
        connection.write(what, importRows);
    }
    summary.kilometres = kilometres.value();
    summary.litres = litres.value();
    return summary;
}

QString LogImport::cancelledText()
{
    return QStringLiteral("Abgebrochen; nichts gespeichert.");
}

QString LogImport::describe(const Summary &summary, const Options &options)
{
    QString text = options.dryRun
                       ? QStringLiteral("Probelauf, nichts gespeichert. Gespeichert würden in \"%1\": ")
                       : QStringLiteral("Gespeichert in \"%1\": ");
    text = text.arg(options.table);
    if (summary.stored == 0) {
        text += QStringLiteral("keine Einträge.");
    } else {
        const QString dateForm = QStringLiteral("dd.MM.yyyy");
        text += QStringLiteral("%1 vom %2 bis %3, zusammen %4 km und %5 Liter.")
                    .arg(entries(summary.stored), summary.first.toString(dateForm),
                         summary.last.toString(dateForm), total(summary.kilometres), total(summary.litres));
    }
    for (const QString &line : summary.conversion)
        text += QLatin1Char('\n') + line;
    if (summary.twoDigitYears > 0)
        text += QStringLiteral("\n%1 mit zweistelligem Jahr: als 20JJ gelesen, oder als 19JJ, wo 20JJ nach "
                               "diesem Jahr läge.")
                    .arg(summary.twoDigitYears == 1
                             ? QStringLiteral("1 Datum")
                             : QStringLiteral("%1 Daten").arg(count(summary.twoDigitYears)));
    if (summary.implausible > 0)
        text += QStringLiteral("\nDarunter %1 unplausibel (mit --unplausible-zulassen übernommen).")
                    .arg(entries(summary.implausible));
    if (summary.rounded > 0)
        text +=
            QStringLiteral("\n%1 in der Datei gerundet, ersetzt durch den Wert, den das Programm rechnet "
                           "(Liter × 100 / km, auf zwei Stellen abgeschnitten).")
                .arg(summary.rounded == 1 ? QStringLiteral("1 Verbrauchswert")
                                          : QStringLiteral("%1 Verbrauchswerte").arg(count(summary.rounded)));
    if (!summary.numbersRead.isEmpty())
        text += QLatin1Char('\n') + summary.numbersRead;
    if (!summary.leftOut.isEmpty())
        text += summary.leftOut.size() == 1
                    ? QStringLiteral("\nSpalte %1 nicht übernommen.").arg(summary.leftOut.first())
                    : QStringLiteral("\nSpalten %1 und %2 nicht übernommen.")
                          .arg(summary.leftOut.mid(0, summary.leftOut.size() - 1).join(QStringLiteral(", ")),
                               summary.leftOut.last());
    if (!summary.refused.isEmpty())
        text += QStringLiteral("\n%1 abgelehnt; solange eine Zeile abgelehnt wird, wird nichts gespeichert.")
                    .arg(summary.refused.size() == 1
                             ? QStringLiteral("1 Zeile")
                             : QStringLiteral("%1 Zeilen").arg(count(summary.refused.size())));
    if (summary.duplicates > 0) {
        const bool one = summary.duplicates == 1;
        text +=
            QStringLiteral("\n%1 %2 schon so im Log (Datum, Kilometer und Liter gleich) und %3 nicht noch "
                           "einmal gespeichert; mit --doppelte-zulassen %4 sie es.")
                .arg(one ? QStringLiteral("1 Zeile")
                         : QStringLiteral("%1 Zeilen").arg(count(summary.duplicates)),
                     one ? QStringLiteral("steht") : QStringLiteral("stehen"),
                     options.dryRun ? (one ? QStringLiteral("würde") : QStringLiteral("würden"))
                                    : (one ? QStringLiteral("wurde") : QStringLiteral("wurden")),
                     options.dryRun ? (one ? QStringLiteral("würde") : QStringLiteral("würden"))
                                    : (one ? QStringLiteral("wird") : QStringLiteral("werden")));
    }
    return text;
}

} // namespace datatool
