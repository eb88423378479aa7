// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The commands fahrzeug-anlegen, fahrzeug-entfernen and fahrzeug-umbenennen: a vehicle's table
// and summary view made, removed or renamed together, each in one transaction, so that a kill
// or a failure leaves the log as it was. The file is checked under the write lock as for every
// write: a file holding objects that are not the program's is refused. The shipped log's
// vehicles are never removed or renamed, and a vehicle is removed only with an empty log.
#pragma once

#include <QString>

namespace datatool {

namespace VehicleCommands {
// Each returns the German sentence saying what was done; throws core::Failure, having
// changed nothing, with the reason of a refusal.
QString add(const QString &logFile, const QString &name);
QString remove(const QString &logFile, const QString &name);
QString rename(const QString &logFile, const QString &name, const QString &newName);
} // namespace VehicleCommands

} // namespace datatool
