// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Clock.h"

#include "ShortDate.h"

namespace core::Clock {

namespace {
// A function-local static holds the fixed day shared by today() and setFixedToday(); it is built
// on first use, whatever the order of static initialisation.
std::optional<QDate> &fixedToday()
{
    static std::optional<QDate> day;
    return day;
}
} // namespace

QDate today()
{
    // A fixed day wins over the system date, so todayText() follows it as well.
    return fixedToday() ? *fixedToday() : QDate::currentDate();
}

QString todayText()
{
    return ShortDate::text(today());
}

void setFixedToday(std::optional<QDate> day)
{
    fixedToday() = day;
}

} // namespace core::Clock
