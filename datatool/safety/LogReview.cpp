// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogReview.h"

#include "Connection.h"

#include <QLoggingCategory>
#include <QScopeGuard>

namespace datatool {

// Runs structure() and then values() over one connection, keeps each finding in the order
// reported, counts problems and warnings, and builds the verdict from those counts.
LogReview::Result LogReview::run(const QString &logFile, const QString &todayText, bool verbose)
{
    // The check shows the engine's own words only when asked for, also on standard error.
    if (!verbose)
        QLoggingCategory::setFilterRules(QStringLiteral("tankverzehr.engine.warning=false"));
    // The guard clears the filter rules on every return and on a throw, also when verbose left
    // them as they were.
    const auto engineTextBack = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    // The filter is already in place when the connection is opened.
    const logstore::Connection connection(logFile);
    Result result;
    const auto take = [&](LogCheck::Kind kind, const QString &line) {
        if (kind == LogCheck::Kind::Detail && !verbose)
            return;
        // Details are kept when verbose, but count as neither problems nor warnings.
        result.problems += kind == LogCheck::Kind::Problem ? 1 : 0;
        result.warnings += kind == LogCheck::Kind::Warning ? 1 : 0;
        result.findings.append(Finding{kind, line});
    };
    LogCheck::structure(connection, take);
    LogCheck::values(connection, todayText, take);
    const QString warningCount = result.warnings == 1 ? QStringLiteral("1 Warnung")
                                                      : QStringLiteral("%1 Warnungen").arg(result.warnings);
    // Two problems and one warning give "2 Probleme gefunden, dazu 1 Warnung."; with no warnings
    // the sentence ends right after "gefunden".
    if (result.problems > 0) {
        result.verdict =
            (result.problems == 1 ? QStringLiteral("1 Problem gefunden")
                                  : QStringLiteral("%1 Probleme gefunden").arg(result.problems)) +
            (result.warnings > 0 ? QStringLiteral(", dazu %1.").arg(warningCount) : QStringLiteral("."));
        return result;
    }
    // entryCounts runs only here, when no problem was found; it can still throw core::Failure if a
    // table cannot be counted.
    result.verdict =
        QStringLiteral("Keine Probleme gefunden: die Datei ist unbeschädigt, Tabellen, Felder und "
                       "Abfragen sind vollständig, alle Werte entsprechen den Regeln (%1).")
            .arg(LogCheck::entryCounts(connection));
    // Warnings go on a second line after the verdict, since they break none of the program's
    // rules.
    if (result.warnings > 0)
        result.verdict +=
            QStringLiteral("\n%1: unplausible Tankungen, die die Regeln des Programms zulassen.")
                .arg(warningCount);
    return result;
}

} // namespace datatool
