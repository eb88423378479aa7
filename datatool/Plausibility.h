// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether one fill-up is one a driver could have made: kilometres and litres above zero, finite
// and within what one tank gives, the consumption they make within what a car or motorcycle
// uses, and a stored consumption equal to litres × 100 / kilometres cut to two decimals as the
// calculator stores it. A spreadsheet rounds where the calculator cuts: the import also takes a
// consumption equal to litres × 100 / kilometres rounded to two, one or no decimals, and stores
// the cut value instead. The import refuses rows that fail (unless told to take them), the check
// lists such rows of a log as warnings.
#pragma once

#include <QString>
#include <optional>

namespace datatool {

namespace Plausibility {
inline constexpr double maxKilometres = 3000;
inline constexpr double maxLitres = 300;
inline constexpr double minConsumption = 1;
inline constexpr double maxConsumption = 60;

struct Finding {
    int field = 0; // the log field the finding is about
    QString reason;
};

std::optional<Finding> check(double kilometres, double litres, double consumption);

// litres × 100 / kilometres as the calculator stores it; only for kilometres other than 0.
double storedConsumption(double litres, double kilometres);

// Whether consumption is litres × 100 / kilometres rounded to two, one or no decimals, as a
// spreadsheet shows it (a tie either way; a single-precision field's binary rounding taken).
bool isRounded(double consumption, double litres, double kilometres);

// The stored consumption for a given one that is such a rounding but not the cut value
// itself; nothing otherwise.
std::optional<double> replacement(double consumption, double litres, double kilometres);
} // namespace Plausibility

} // namespace datatool
