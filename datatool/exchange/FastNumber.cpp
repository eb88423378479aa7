// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FastNumber.h"

#include "NumberText.h"

#include <QtGlobal>

#include <bit>
#include <charconv>
#include <cmath>

namespace datatool {

std::optional<double> FastNumber::cutValue(double value)
{
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-4 && magnitude < 1e13) {
        const double hundredfold = magnitude * 100.0;
        const double sign = std::signbit(value) ? -1.0 : 1.0;
        // A value at most one step of a double from a number of hundredths (5,37 computed as
        // 5,3700000000000001) is nearer to it than half a unit of the 15th digit (at least 5e-16
        // of the value, two steps at most 4.5e-16): the written digits are those hundredths.
        const double hundredths = std::nearbyint(hundredfold) / 100.0;
        // Neighbouring positive doubles have neighbouring bit patterns.
        const auto steps = std::bit_cast<qint64>(magnitude) - std::bit_cast<qint64>(hundredths);
        if (steps >= -1 && steps <= 1)
            return sign * hundredths;
        // The 15 digits lie within 5e-15 of the value (relative), the product within 1.2e-16 of
        // the exact hundredfold: where the product is farther than 1e-13 of itself from the whole
        // numbers around it, the digits cut to two decimals give the whole number below it.
        const double whole = std::floor(hundredfold);
        const double margin = hundredfold * 1e-13;
        if (hundredfold - whole > margin && whole + 1.0 - hundredfold > margin)
            return sign * (whole / 100.0);
    }
    return core::NumberText::cutValue(value);
}

char *FastNumber::exact(double value, char decimalSeparator, char *out)
{
    if (!std::isfinite(value))
        return nullptr;
    // The shortest text that reads back, plain where that is no longer than the exponent form, as
    // std::to_chars has it; the rule's own quick way for short decimals gives the same text.
    char *const end = std::to_chars(out, out + maxExactSize, value).ptr;
    for (char *c = out; c != end; ++c) {
        if (*c == 'e')
            *c = 'E';
        else if (*c == '.')
            *c = decimalSeparator;
    }
    return end;
}

} // namespace datatool
