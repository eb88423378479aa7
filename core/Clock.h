// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Today's date for the windows and the data tool alike, and its German short-date text
// "dd.MM.yyyy". Tests fix the day here, once for every part of the program.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace core::Clock {

QDate today();
QString todayText();

// A fixed day for tests; std::nullopt returns to the system clock.
void setFixedToday(std::optional<QDate> day);

} // namespace core::Clock
