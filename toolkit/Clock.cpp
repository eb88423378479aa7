// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Clock.h"

#include "ShortDate.h"

namespace toolkit {

namespace {
// A function-local static, so the fixed day exists before its first use whatever the order of
// static initialisation.
std::optional<QDate> &fixedToday()
{
    static std::optional<QDate> day;
    return day;
}
} // namespace

QDate Clock::today()
{
    return fixedToday() ? *fixedToday() : QDate::currentDate();
}

QString Clock::todayText()
{
    // Goes through today(), so a fixed day also fixes this text.
    return core::ShortDate::text(today());
}

void Clock::setFixedToday(std::optional<QDate> day)
{
    fixedToday() = day;
}

} // namespace toolkit
