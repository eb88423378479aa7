// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as a person reads them in the data tool's summaries, its check and its report: German
// digits with the decimal comma and dots between thousands (75.479,2 km, 1.234 Einträge). Files
// and the windows keep the program's number texts without group separators.
#pragma once

#include <QString>

namespace core {

namespace ShownNumber {

// A number text of the program with dots between thousands: 89482,5 gives 89.482,5; exponent
// forms stay as they are.
QString grouped(const QString &numberText);

// A value as the overview shows a total (its number text cut to two decimals), grouped.
QString total(double value);

// Any value as the program writes it (NumberText::text), grouped.
QString value(double value);

// A count, grouped: 12345 gives 12.345.
QString count(qint64 count);

} // namespace ShownNumber

} // namespace core
