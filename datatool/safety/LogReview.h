// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command "pruefen": runs LogCheck over the whole log and gives its findings and the verdict,
// each line exactly as the data tool prints it, for the tool and the data window alike.
#pragma once

#include "LogCheck.h"

#include <QList>
#include <QString>

namespace datatool {

namespace LogReview {
struct Finding {
    LogCheck::Kind kind = LogCheck::Kind::Problem;
    QString text; // lines separated by CR LF, as the log store writes them
};

struct Result {
    QList<Finding> findings; // in the order found; details only when asked for
    qint64 problems = 0;
    qint64 warnings = 0;
    // "3 Probleme gefunden, dazu 1 Warnung." or "Keine Probleme gefunden: ..." (with a second
    // line for warnings).
    QString verdict;
    bool passed() const { return problems == 0; }
};

// todayText "dd.MM.yyyy" for the date check. verbose: the engine's own words as details, and
// on standard error. Throws core::Failure when the log cannot be opened at all.
Result run(const QString &logFile, const QString &todayText, bool verbose);
} // namespace LogReview

} // namespace datatool
