// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Quick ways to the results of the number rules for the numbers nearly every log holds, kept
// apart from the rules themselves (core::NumberText) so that those stay plain to check. Each
// function gives exactly what the rule named beside it gives, and hands every number it is not
// sure of to that rule.
#pragma once

#include <optional>
#include <string_view>

namespace datatool {

namespace FastNumber {
// core::NumberText::cutValue(value): the value written with 15 significant digits, cut to two
// decimals and read back. Worked out by scaling for magnitudes from 10^-4 to 10^13 whose
// hundredfold lies clearly between two whole numbers.
std::optional<double> cutValue(double value);

// The double nearest to digits × 10^exponent, as std::from_chars reads it; digits holds only
// '0' to '9'. Short numbers, nearly all of a log's, are worked out in one exact division.
double fromDigits(std::string_view digits, int exponent);

// core::NumberText::exact(value, decimalSeparator) as bytes, written to out (room for
// maxExactSize bytes) without a QString; gives the end of the text, or nullptr for a value
// that is not finite, which the rule writes in words.
char *exact(double value, char decimalSeparator, char *out);
inline constexpr int maxExactSize = 32;
} // namespace FastNumber

} // namespace datatool
