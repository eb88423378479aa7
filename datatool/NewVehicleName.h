// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rules for the name of a new vehicle, or the new name of one: the name becomes a table's
// and (with "gesamt") a view's name, and part of the names of the files the data tool makes
// (exports, reports), so it must stand in a file name on every system.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace datatool {

namespace NewVehicleName {
inline constexpr int longest = 30;

// Why the name cannot be taken, in one German sentence; nothing when it can. objects are the
// names of every table, view, index and trigger of the file, vehicles its vehicles; the vehicle
// being renamed (renamed) and its view are left out, so that a name may change its case.
std::optional<QString> refusal(const QString &name, const QStringList &objects, const QStringList &vehicles,
                               const QString &renamed = QString());
} // namespace NewVehicleName

} // namespace datatool
