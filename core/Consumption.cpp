// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Consumption.h"

#include "Failure.h"
#include "NumberText.h"

#include <cmath>

namespace core {

double Consumption::per100km(double litres, double kilometres)
{
    // The product is checked before the kilometres, so litres that overflow when multiplied by 100
    // (or are not a number) give the "too large" Failure even when the kilometres are 0.
    const double product = litres * 100.0;
    if (!std::isfinite(product))
        throw Failure(QStringLiteral("Der Wert ist zu groß für eine Berechnung."));
    // A negative zero compares equal to 0.0 and is refused too.
    if (kilometres == 0.0)
        throw Failure(QStringLiteral("Die Kilometerangabe darf nicht 0 sein."));
    // A finite product can still overflow here: 1E+300 litres over 1E-10 km gives 1E+312, which is
    // infinite. A quotient too small for a double is finite and is returned.
    const double quotient = product / kilometres;
    if (!std::isfinite(quotient))
        throw Failure(QStringLiteral("Der Wert ist zu groß für eine Berechnung."));
    return quotient;
}

QString Consumption::shownText(double consumption)
{
    // Example: 40 litres over 600 km gives 6.666…, written "6,66666666666667" and cut to "6,66".
    return NumberText::cut(NumberText::text(consumption));
}

QString Consumption::average(const QString &totalLitres, const QString &totalKilometres)
{
    const std::optional<double> litres = NumberText::read(totalLitres);
    const std::optional<double> kilometres = NumberText::read(totalKilometres);
    // A total that read() refuses gives the same empty text as a Failure from per100km. An empty
    // total is one of these, since it has no digit.
    if (!litres || !kilometres)
        return {};
    try {
        return shownText(per100km(*litres, *kilometres));
    } catch (const Failure &) {
        return {};
    }
}

} // namespace core
