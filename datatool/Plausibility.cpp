// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Plausibility.h"

#include "FastNumber.h"
#include "LogRows.h"

#include "Consumption.h"
#include "Failure.h"
#include "NumberText.h"
#include "ShownNumber.h"

#include <cmath>

namespace datatool {

namespace {

QString shown(double value)
{
    return core::ShownNumber::value(value);
}

// Single-precision fields of old logs come out with their binary rounding (7.5799999 for 7,58).
bool sameConsumption(double stored, double expected)
{
    // The tolerance is relative to the expected value, at least 1e-6. For an expected 7.58 it is
    // 7.58e-6, so a stored 7.5799999 (off by 1e-7) counts as equal.
    return std::abs(stored - expected) <= 1e-6 * std::max(1.0, std::abs(expected));
}

} // namespace

double Plausibility::storedConsumption(double litres, double kilometres)
{
    // When cutValue yields nothing, the result is 0.0.
    return FastNumber::cutValue(core::Consumption::per100km(litres, kilometres)).value_or(0.0);
}

bool Plausibility::isRounded(double consumption, double litres, double kilometres)
{
    // Zero or non-finite inputs are refused before per100km is called.
    if (!std::isfinite(consumption) || !std::isfinite(litres) || !std::isfinite(kilometres) ||
        kilometres == 0)
        return false;
    double exact = 0;
    try {
        // A core::Failure from the calculation means the consumption is not counted as a rounding.
        exact = core::Consumption::per100km(litres, kilometres);
    } catch (const core::Failure &) {
        return false;
    }
    // Example: 40 litres on 600 km are exactly 6.6667. 6.67 is 667 steps of 0.01, 0.0033 off,
    // within 0.005. 6.7 and 7 pass at the coarser steps.
    for (const double step : {0.01, 0.1, 1.0}) {
        // A whole number of steps, up to the rounding of a single-precision field …
        const double steps = consumption / step;
        const double whole = std::round(steps);
        // consumption must be a whole number of steps, within a relative 1e-6. The half-step bound
        // is widened by 1e-9, so an exact tie counts whichever way it was rounded.
        if (std::abs(steps - whole) > 1e-6 * std::max(1.0, std::abs(steps)))
            continue;
        // … no farther from the exact value than half a step.
        if (std::abs(whole * step - exact) <= step / 2 * (1 + 1e-9))
            return true;
    }
    return false;
}

// For 40 litres on 600 km, 6.67 gives 6.66; 6.66 itself gives nothing, as does 6.5, which is no
// rounding of 6.6667.
std::optional<double> Plausibility::replacement(double consumption, double litres, double kilometres)
{
    if (!isRounded(consumption, litres, kilometres))
        return std::nullopt;
    const double stored = storedConsumption(litres, kilometres);
    if (sameConsumption(consumption, stored))
        return std::nullopt;
    return stored;
}

// Fields are checked in a fixed order: kilometres, then litres, then the consumption they make,
// then the stored consumption. The first failure is returned, naming its field.
std::optional<Plausibility::Finding> Plausibility::check(double kilometres, double litres, double consumption)
{
    // The negated comparisons also catch NaN and infinity.
    if (!std::isfinite(kilometres) || kilometres <= 0)
        return Finding{LogRows::Kilometres, QStringLiteral("Kilometer müssen über 0 liegen.")};
    if (kilometres > maxKilometres)
        return Finding{LogRows::Kilometres,
                       QStringLiteral("mehr als %1 km mit einer Tankung.").arg(shown(maxKilometres))};
    if (!std::isfinite(litres) || litres <= 0)
        return Finding{LogRows::Litres, QStringLiteral("Liter müssen über 0 liegen.")};
    if (litres > maxLitres)
        return Finding{LogRows::Litres,
                       QStringLiteral("mehr als %1 Liter in einer Tankung.").arg(shown(maxLitres))};
    const double expected = storedConsumption(litres, kilometres);
    // The range is judged on the consumption computed from litres and kilometres, not the given
    // one. 5 litres on 600 km give 0.83, below minConsumption, and the finding names Litres.
    if (expected < minConsumption || expected > maxConsumption)
        return Finding{LogRows::Litres, QStringLiteral("%1 Liter auf %2 km sind %3 Liter pro 100 km; "
                                                       "erwartet werden %4 bis %5.")
                                            .arg(shown(litres), shown(kilometres), shown(expected),
                                                 shown(minConsumption), shown(maxConsumption))};
    // Only the cut value passes here: a rounded 6.67 where 6.66 is stored gives a finding on
    // Consumption.
    if (!sameConsumption(consumption, expected))
        return Finding{LogRows::Consumption,
                       QStringLiteral("aus %1 Litern auf %2 km ergeben sich %3 Liter pro 100 km, nicht %4.")
                           .arg(shown(litres), shown(kilometres), shown(expected), shown(consumption))};
    return std::nullopt;
}

} // namespace datatool
