// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command "import": appends the rows of a CSV file to a vehicle log, all or none, in one
// transaction. The file is read twice, block by block: once to tell its encoding, once to check
// and store each row as it comes, so memory stays flat for any size of file. A ',' file with a
// number like 1.234 is read a third time, streamed as well, to tell from the whole file how it
// writes its numbers (NumberEvidence).
#pragma once

#include "ImportCheck.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace datatool {

namespace LogImport {
struct Options {
    QString logFile;
    QString table;
    QString file;
    QDate today; // no date after it is taken
    bool dryRun = false;
    bool allowDuplicates = false;
    bool takeImplausible = false;
    QString format; // --format: the app whose export the file is; empty: told by its header
    // A preview: every refused row listed instead of stopping at the first, and the rows to be
    // stored kept in the summary. Only with dryRun.
    bool preview = false;
    // Called now and then with the bytes of the file read so far and its size; returning false
    // stops the import, and nothing is stored.
    std::function<bool(qint64 read, qint64 total)> progress;
};

struct Refusal {
    qint64 line = 0;
    QString field;    // empty when the row as a whole was refused
    QString sentence; // the data tool's own, naming line, field and reason
};

struct Summary {
    qint64 stored = 0;        // stored, or to be stored in a dry run
    qint64 duplicates = 0;    // rows left out because the log held them already
    qint64 implausible = 0;   // stored although implausible
    qint64 twoDigitYears = 0; // dates given with a two-digit year
    qint64 rounded = 0;       // consumptions given rounded, stored cut
    QString numbersRead;      // how numbers with a thousands point were read; empty when none
    QStringList leftOut;      // columns of the file the log has no field for
    QDate first;
    QDate last;
    double kilometres = 0;
    double litres = 0;
    QStringList conversion; // for another app's export: what was read, and in a dry run its chains
    QList<Refusal> refused; // a preview's refused rows
    std::vector<ImportCheck::Entry> rows; // a preview's rows to be stored
};

// Throws core::Failure for the first problem: the log, the file, its header or a row. Then
// nothing is stored.
Summary run(const Options &options);

// What was stored (or would be), in German.
QString describe(const Summary &summary, const Options &options);

// The failure of an import stopped by its progress callback.
QString cancelledText();
} // namespace LogImport

} // namespace datatool
