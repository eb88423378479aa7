// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command "export": one vehicle log in stored order as CSV, headed by the four field names.
// Dates as stored; numbers as the program writes them, with a decimal point in ',' files.
#pragma once

#include <QIODevice>
#include <QString>

namespace datatool {

namespace LogExport {
// Writes to target (a new file) or, when target is empty, to standardOutput, whose failures
// its owner checks; returns the number of entries. Throws core::Failure: log missing, locked
// or damaged, target exists or cannot be written.
qint64 run(const QString &logFile, const QString &table, const QString &target, char separator,
           QIODevice &standardOutput);

// What an export into a file did, in German: "12 Einträge aus "Auto" nach "auto.csv" geschrieben."
QString describe(qint64 count, const QString &table, const QString &target);
} // namespace LogExport

} // namespace datatool
