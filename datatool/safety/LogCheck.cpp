// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogCheck.h"

#include "LogRows.h"
#include "Plausibility.h"
#include "ReportData.h"

#include "DateCheck.h"
#include "Failure.h"
#include "FieldValue.h"
#include "LogNames.h"
#include "MessageText.h"
#include "NumberText.h"
#include "Vehicles.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace datatool {

using core::LogNames;

namespace {

// Dates, number texts and shown values are searched for this character; a NUL is reported as its
// own reason, and no further date check is made for that value.
constexpr QChar nul(u'\0');

// Builds the one line for every finding. The field is an index into LogNames::fields(), so it must
// be a valid index there, and a reason of several lines is joined into one with spaces.
QString problemLine(const QString &table, qint64 position, int field, const QString &value,
                    const QString &reason)
{
    // A NUL character would end the line for many a reader; it is shown as \0.
    QString shown = value;
    shown.replace(nul, QStringLiteral("\\0"));
    return QStringLiteral("%1, Eintrag %2, Feld \"%3\", Wert \"%4\": %5")
        .arg(table, QString::number(position), LogNames::fields().at(field), shown,
             core::MessageText::lines(reason).join(QLatin1Char(' ')));
}

// A NUL character in a text: no date and no number, and the end of the text for spreadsheets and
// the export's files.
QString nulProblem()
{
    return QStringLiteral("Der Wert enthält ein Nullzeichen.");
}

// Why a stored number field breaks the rules, or nothing.
std::optional<QString> numberProblem(const QVariant &value, int field)
{
    // The checks run in order and the first that applies is the only reason given: an empty value,
    // an infinite stored number, a NUL in a text, a text that is not numeric, and last a kilometre
    // value of zero.
    if (value.isNull())
        return QStringLiteral("Das Feld ist leer; erwartet wird eine Zahl.");
    // Infinity is stored only by other programs: the program's number reading never gives it.
    if (logstore::FieldValue::isNumber(value) && std::isinf(value.toDouble()))
        return value.toDouble() > 0 ? QStringLiteral("Der Wert ist unendlich.")
                                    : QStringLiteral("Der Wert ist minus unendlich.");
    // Only values not stored as numbers are searched for a NUL.
    if (!logstore::FieldValue::isNumber(value) && value.toString().contains(nul))
        return nulProblem();
    // A text that NumberText::isNumeric accepts passes here even though it is stored as text.
    if (!logstore::FieldValue::isNumber(value) && !core::NumberText::isNumeric(value.toString()))
        return QStringLiteral("Das ist keine Zahl.");
    // With value_or(1.0), a text that NumberText::read cannot read counts as non-zero, so only a
    // kilometre value that reads as exactly 0.0 is refused; 0.001 passes.
    if (field == LogRows::Kilometres &&
        core::NumberText::read(logstore::FieldValue::toText(value)).value_or(1.0) == 0.0)
        return QStringLiteral("Die Kilometerangabe darf nicht 0 sein.");
    return std::nullopt;
}

} // namespace

namespace LogCheck {

namespace {

// Gives the schema type of the object with this name, such as "table" or "view", or an empty
// string when the query fails or no object has the name. With NOCASE only the first matching row
// is read.
QString objectType(const logstore::Connection &connection, const QString &name)
{
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    // Names as the engine compares them: a view "Busgesamt" may be spelt "BusGesamt".
    query.prepare(QStringLiteral("SELECT type FROM sqlite_schema WHERE name = ? COLLATE NOCASE"));
    query.addBindValue(name);
    if (!query.exec() || !query.next())
        return QString();
    return query.value(0).toString();
}

// The log's fields that the table lacks; nothing when there is no such table.
std::optional<QStringList> missingFields(const logstore::Connection &connection, const QString &table)
{
    // A view or any other object under the table's name counts as no table, so structure() reports
    // the table as missing.
    if (objectType(connection, table) != QLatin1String("table"))
        return std::nullopt;
    QSqlQuery columns(connection.database());
    columns.setForwardOnly(true);
    columns.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    columns.addBindValue(table);
    QStringList present;
    if (columns.exec()) {
        while (columns.next())
            present << columns.value(0).toString();
    }
    QStringList missing;
    // Field names are compared case-sensitively, unlike the table lookup in objectType.
    for (const QString &field : LogNames::fields()) {
        if (!present.contains(field))
            missing << field;
    }
    return missing;
}

void checkRows(const logstore::Connection &connection, const QString &table, const QString &todayText,
               const Report &report)
{
    // Each row is checked on its own: first the date, then every field from Kilometres through
    // Consumption as a number, and only when all of those numbers pass, the plausibility check
    // across them.
    LogRows::forEach(connection, table, [&](const LogRows::Entry &entry) {
        const QString date = entry.text(LogRows::Date);
        // A date with a NUL gets only that reason; the date check and the chart check are skipped
        // for it.
        if (date.contains(nul)) {
            report(Kind::Problem, problemLine(table, entry.position, LogRows::Date, date, nulProblem()));
        } else {
            QStringList dateProblems;
            if (const std::optional<QString> refusal = core::DateCheck::refusal(date, todayText))
                dateProblems << *refusal;
            // A calendar day the report cannot draw (year 23 for 2023) is left out of its chart:
            // said here too, so that the user finds it before wondering about the report.
            if (const QDate day = ReportData::calendarDay(date); day.isValid() && !ReportData::drawable(day))
                dateProblems << QStringLiteral(
                                    "Der Bericht zeichnet nur die Jahre %1 bis %2 und führt diesen "
                                    "Eintrag eigens auf.")
                                    .arg(ReportData::firstDrawable().year())
                                    .arg(ReportData::lastDrawable().year());
            // Both date reasons, when there are two, share one reported line, separated by a
            // space.
            if (!dateProblems.isEmpty())
                report(Kind::Problem, problemLine(table, entry.position, LogRows::Date, date,
                                                  dateProblems.join(QLatin1Char(' '))));
        }
        bool numbers = true;
        for (int field = LogRows::Kilometres; field <= LogRows::Consumption; ++field) {
            const QVariant &value = entry.values.at(static_cast<size_t>(field));
            if (const std::optional<QString> problem = numberProblem(value, field)) {
                numbers = false;
                report(Kind::Problem, problemLine(table, entry.position, field, entry.text(field), *problem));
            }
        }
        // Plausibility is judged only when every number field passed, so the value_or(0.0) below
        // is used only if LogRows::number cannot read a value that passed.
        if (!numbers)
            return;
        const auto number = [&](int field) {
            return LogRows::number(entry.values.at(static_cast<size_t>(field))).value_or(0.0);
        };
        // The finding names the field it blames, and the line shows that field's stored text. It
        // is reported as a warning, which is counted apart from problems.
        if (const auto finding = Plausibility::check(number(LogRows::Kilometres), number(LogRows::Litres),
                                                     number(LogRows::Consumption)))
            report(Kind::Warning,
                   QStringLiteral("Warnung: ") +
                       problemLine(table, entry.position, finding->field, entry.text(finding->field),
                                   QStringLiteral("unplausibel, ") + finding->reason));
    });
}

// The log's vehicles and the shipped log's two, which a log is expected to hold, in list order.
QStringList checkedTables(const logstore::Connection &connection)
{
    // Standard vehicles the log lacks are added, so that structure() reports their tables as
    // missing. The names are compared exactly, which keeps a standard vehicle from being listed
    // twice.
    QStringList tables = logstore::Vehicles(connection).names();
    for (const QString &standard : LogNames::standardVehicles()) {
        if (!tables.contains(standard))
            tables << standard;
    }
    return LogNames::listOrder(tables);
}

} // namespace

} // namespace LogCheck

// Stops after the integrity check when the file is damaged, and then checks neither tables nor
// views. Otherwise it reports, in this order, missing tables and fields, summary views that are
// missing or broken, and objects the program did not make.
void LogCheck::structure(const logstore::Connection &connection, const Report &report)
{
    const auto problem = [&](const QString &text) { report(Kind::Problem, text); };
    const auto details = [&](const QString &text) {
        for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            report(Kind::Detail, QStringLiteral("  ") + line.trimmed());
    };

    QSqlQuery integrity(connection.database());
    integrity.setForwardOnly(true);
    QStringList findings;
    // A result row other than "ok" may hold several lines, and each line counts as one finding.
    if (integrity.exec(QStringLiteral("PRAGMA integrity_check"))) {
        while (integrity.next()) {
            if (integrity.value(0).toString() != QLatin1String("ok"))
                findings << integrity.value(0).toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
    }
    // "*** in database main ***" only heads the engine's list.
    findings.removeIf([](const QString &finding) { return finding.startsWith(QLatin1String("***")); });
    if (integrity.lastError().isValid())
        findings << integrity.lastError().text();
    // finish() releases the statement before the later queries on the same connection.
    integrity.finish();
    // The count is the number of findings after the headings are removed: 1 gives "einen Fehler",
    // 3 give "3 Fehler".
    if (!findings.isEmpty()) {
        problem(QStringLiteral("Die Datei ist beschädigt: die Datenbank meldet %1 in ihrem inneren Aufbau "
                               "(Einzelheiten mit --ausfuehrlich).")
                    .arg(findings.size() == 1 ? QStringLiteral("einen Fehler")
                                              : QStringLiteral("%1 Fehler").arg(findings.size())));
        details(findings.join(QLatin1Char('\n')));
        return;
    }

    const QStringList tables = checkedTables(connection);
    for (const QString &table : tables) {
        const std::optional<QStringList> missing = missingFields(connection, table);
        // A missing table gives one line; value_or then yields an empty list, so no field lines
        // follow for it.
        if (!missing)
            problem(QStringLiteral("Die Tabelle \"%1\" fehlt.").arg(table));
        for (const QString &field : missing.value_or(QStringList()))
            problem(QStringLiteral("Tabelle \"%1\": das Feld \"%2\" fehlt.").arg(table, field));
    }

    // Each table's summary view is checked even when the table itself is missing. The view must
    // exist as a view, run, and give at least one row with at least two columns.
    for (const QString &table : tables) {
        const QString view = LogNames::summaryOf(table);
        if (objectType(connection, view) != QLatin1String("view")) {
            problem(QStringLiteral("Die Abfrage \"%1\" fehlt.").arg(view));
            continue;
        }
        QSqlQuery totals(connection.database());
        totals.setForwardOnly(true);
        if (!totals.exec(QStringLiteral("SELECT * FROM %1").arg(LogNames::quoted(view)))) {
            // When wasCut accepts the error, the connection's reason replaces the general message
            // and no engine detail is added.
            if (logstore::Connection::wasCut(totals.lastError())) {
                problem(connection.reason(totals.lastError()));
                continue;
            }
            problem(QStringLiteral("Die Abfrage \"%1\" lässt sich nicht ausführen.").arg(view));
            details(totals.lastError().text());
        } else if (!totals.next() || totals.record().count() < 2) {
            problem(
                QStringLiteral("Die Abfrage \"%1\" liefert nicht die Gesamtkilometer und -liter.").arg(view));
        }
    }

    // Triggers and whatever else the program did not make: the program refuses to write into
    // such a file, and a backup of it is not a clean copy.
    try {
        // A core::Failure thrown while listing the objects becomes a single problem line.
        for (const QString &line : connection.foreignObjects())
            problem(line);
    } catch (const core::Failure &failure) {
        problem(core::MessageText::lines(failure.message()).join(QLatin1Char(' ')));
    }
}

// Wraps the Report version: warnings and details are dropped, and each problem is passed on and
// counted, so the return value equals the number of lines given to problems.
qint64 LogCheck::structure(const logstore::Connection &connection,
                           const std::function<void(const QString &problem)> &problems)
{
    qint64 count = 0;
    structure(connection, [&](Kind kind, const QString &line) {
        if (kind == Kind::Problem) {
            ++count;
            problems(line);
        }
    });
    return count;
}

// Only tables that have every log field are read. A core::Failure while reading one table is
// reported, and the next table is still checked.
void LogCheck::values(const logstore::Connection &connection, const QString &todayText, const Report &report)
{
    for (const QString &table : checkedTables(connection)) {
        // value_or(QStringList{table}) turns a missing table into a list with one entry, so it is
        // skipped just like a table that lacks fields.
        if (missingFields(connection, table).value_or(QStringList{table}).size() > 0)
            continue; // reported by structure()
        try {
            checkRows(connection, table, todayText, report);
        } catch (const core::Failure &failure) {
            // The failure names the table itself ("Die Tabelle "Auto" kann nicht gelesen werden.");
            // only another cause is put after the table's name.
            const QStringList lines = core::MessageText::lines(failure.message());
            const QString tableName = QStringLiteral("Die Tabelle \"%1\"").arg(table);
            // For table "Auto", a first line that starts with "Die Tabelle "Auto"" gives only "Die
            // Tabelle "Auto" lässt sich nicht ganz lesen."; any other first line is put after a
            // colon. The further lines become indented details.
            report(Kind::Problem,
                   lines.first().startsWith(tableName)
                       ? QStringLiteral("%1 lässt sich nicht ganz lesen.").arg(tableName)
                       : QStringLiteral("%1 lässt sich nicht ganz lesen: %2").arg(tableName, lines.first()));
            for (const QString &line : lines.mid(1))
                report(Kind::Detail, QStringLiteral("  ") + line);
        }
    }
}

// Counts the rows of every checked table, standard vehicles included, and throws on the first
// table that cannot be counted.
QString LogCheck::entryCounts(const logstore::Connection &connection)
{
    QStringList counts;
    for (const QString &table : checkedTables(connection)) {
        QSqlQuery count(connection.database());
        count.setForwardOnly(true);
        if (!count.exec(QStringLiteral("SELECT count(*) FROM %1").arg(LogNames::quoted(table))) ||
            !count.next())
            throw connection.failure(
                QStringLiteral("Die Tabelle \"%1\" kann nicht gelesen werden.").arg(table),
                count.lastError());
        const qint64 n = count.value(0).toLongLong();
        // Each part is the table's name followed by MessageText::entries of its count, and the
        // parts are joined with ", ".
        counts << QStringLiteral("%1 %2").arg(table, core::MessageText::entries(n));
    }
    return counts.join(QStringLiteral(", "));
}

} // namespace datatool
