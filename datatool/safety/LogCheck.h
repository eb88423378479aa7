// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command "pruefen": whether the log file is sound, holds the tables, fields and summary views
// the program needs and nothing that is not the program's (a trigger, another table or view),
// and whether every stored value meets the program's rules (the date as the editor's date check
// accepts it, the numbers as numbers, kilometres not 0). Each problem is
// reported as one German line naming table, row position, field and value; fill-ups that break
// no rule of the program but are implausible come as warnings, and the engine's own English
// words only as details.
#pragma once

#include "Connection.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace datatool {

namespace LogCheck {
enum class Kind { Problem, Warning, Detail };
using Report = std::function<void(Kind kind, const QString &line)>;

// The file's integrity, the tables, fields and views, and the objects not the program's.
void structure(const logstore::Connection &connection, const Report &report);
// The same, problems only; returns their number.
qint64 structure(const logstore::Connection &connection,
                 const std::function<void(const QString &problem)> &problems);

// Every stored value of each complete vehicle log; todayText "dd.MM.yyyy" for the date check.
void values(const logstore::Connection &connection, const QString &todayText, const Report &report);

// "Auto 12 Einträge, Wohnmobil 3 Einträge", one per vehicle in list order.
QString entryCounts(const logstore::Connection &connection);

} // namespace LogCheck

} // namespace datatool
