// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportData.h"

#include "ExactSum.h"
#include "LogRows.h"

#include "Consumption.h"
#include "Failure.h"
#include "LogNames.h"
#include "NumberText.h"
#include "RowCache.h"
#include "ShownNumber.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace datatool {

namespace {

// Gives std::nullopt for a cell that LogRows::number does not take as a number, so each of Dated's
// numbers may be missing.
std::optional<double> numberOf(const QVariant &value)
{
    return LogRows::number(value);
}

// A fill-up whose date is valid and drawable; only these go into the yearly, monthly, best and
// worst figures and into the chart.
struct Dated {
    QDate day;
    std::optional<double> kilometres;
    std::optional<double> litres;
    std::optional<double> consumption;
};

// Counts of fill-ups with exact sums per period; a missing number is added as 0, but the fill-up
// still counts.
struct Sums {
    qint64 fillUps = 0;
    ExactSum kilometres;
    ExactSum litres;

    void add(const Dated &fillUp)
    {
        ++fillUps;
        kilometres.add(fillUp.kilometres.value_or(0.0));
        litres.add(fillUp.litres.value_or(0.0));
    }
    // The average is taken from the same cut texts that are shown, so the shown consumption
    // matches the shown sums; an empty period gets count 0 and empty texts.
    ReportData::Period period(const QString &label) const
    {
        if (fillUps == 0)
            return ReportData::Period{label, 0, QString(), QString(), QString()};
        const QString cutKilometres = core::NumberText::cut(core::NumberText::text(kilometres.value()));
        const QString cutLitres = core::NumberText::cut(core::NumberText::text(litres.value()));
        return ReportData::Period{
            label, fillUps, core::ShownNumber::grouped(cutKilometres), core::ShownNumber::grouped(cutLitres),
            ReportData::twoDecimals(core::Consumption::average(cutLitres, cutKilometres))};
    }
};

} // namespace

// Pads to at least two decimals: "7,5" has its comma at 1 in a text of 3, so 3 - (3 - 1) = 1 zero
// gives "7,50"; "7" gives "7,00"; "7,123" asks for -1 zeros and stays as it is.
QString ReportData::twoDecimals(const QString &consumption)
{
    if (consumption.isEmpty() || consumption.contains(QLatin1Char('E')))
        return consumption;
    const qsizetype comma = consumption.indexOf(QLatin1Char(','));
    if (comma < 0)
        return consumption + QStringLiteral(",00");
    return consumption + QString(std::max<qsizetype>(0, 3 - (consumption.size() - comma)), QLatin1Char('0'));
}

// Only this exact form is taken; a single-digit day or month gives an invalid date, and such an
// entry is listed as undated.
QDate ReportData::calendarDay(const QString &dateText)
{
    return QDate::fromString(dateText, QStringLiteral("dd.MM.yyyy"));
}

ReportData ReportData::read(const logstore::Connection &connection, const QString &table)
{
    using core::LogNames;
    connection.requireTable(table);

    ReportData data;
    data.vehicle = table;
    {
        // The summary view as the overview reads it, with the same checks of its two sums.
        const logstore::RowCache totals(connection, LogNames::summaryOf(table));
        // Only the first row of the summary view is read; when the view is empty, both totals stay
        // empty and so does the average taken from them.
        if (const std::optional<QStringList> sums = totals.count() > 0 ? totals.readRow(0) : std::nullopt) {
            data.totalKilometres = sums->at(0);
            data.totalLitres = sums->at(1);
        }
    }
    data.average = core::Consumption::average(data.totalLitres, data.totalKilometres);

    std::vector<Dated> dated;
    std::map<int, Sums> years;
    LogRows::forEach(connection, table, [&](const LogRows::Entry &entry) {
        // This is counted before the date check, so entries includes the undated fill-ups and
        // those outside the drawable years.
        ++data.entries;
        const QDate day = calendarDay(entry.text(LogRows::Date));
        if (!day.isValid() || !drawable(day)) {
            (day.isValid() ? data.outsideDrawable : data.undated)
                .append(
                    Undated{entry.position, {entry.text(0), entry.text(1), entry.text(2), entry.text(3)}});
            return;
        }
        const Dated fillUp{day, numberOf(entry.values[LogRows::Kilometres]),
                           numberOf(entry.values[LogRows::Litres]),
                           numberOf(entry.values[LogRows::Consumption])};
        dated.push_back(fillUp);
        // The map is ordered by key, so data.years runs from the oldest year on.
        years[day.year()].add(fillUp);
    });

    for (const auto &[year, sums] : years)
        data.years.append(sums.period(QString::number(year)));

    // By date; fill-ups of the same day keep their stored order.
    std::stable_sort(dated.begin(), dated.end(),
                     [](const Dated &a, const Dated &b) { return a.day < b.day; });
    if (!dated.empty()) {
        data.first = dated.front().day;
        data.last = dated.back().day;
        const QDate lastMonth(data.last.year(), data.last.month(), 1);
        // Twelve months back from the last fill-up, but not before the log begins: a young log
        // gets no rows of months in which it did not exist yet.
        const QDate firstMonth =
            std::max(lastMonth.addMonths(-11), QDate(data.first.year(), data.first.month(), 1));
        // The max keeps a young log short: if the first fill-up is five months before the last
        // one's month, firstMonth is that earlier month and there are six rows.
        std::map<QDate, Sums> months;
        for (const Dated &fillUp : dated) {
            if (fillUp.day >= firstMonth)
                months[QDate(fillUp.day.year(), fillUp.day.month(), 1)].add(fillUp);
        }
        // Reading months[month] makes an empty Sums for a month without fill-ups, so that month
        // still gets a row with count 0.
        for (QDate month = firstMonth; month <= lastMonth; month = month.addMonths(1))
            data.lastMonths.append(months[month].period(month.toString(QStringLiteral("MM.yyyy"))));
    }
    for (const Dated &fillUp : dated) {
        if (!fillUp.consumption || fillUp.kilometres.value_or(0.0) <= 0 || fillUp.litres.value_or(0.0) <= 0)
            continue;
        const FillUp candidate{fillUp.day, *fillUp.kilometres, *fillUp.litres, *fillUp.consumption};
        // Because the comparison is strict, the earliest of equal consumptions is kept; fill-ups
        // without positive kilometres and litres are skipped.
        if (!data.best || candidate.consumption < data.best->consumption)
            data.best = candidate;
        if (!data.worst || candidate.consumption > data.worst->consumption)
            data.worst = candidate;
    }
    // At least 5, and it grows with the log: 300 fill-ups give 6, 1000 give 20.
    data.movingWindow = std::max<qsizetype>(5, static_cast<qsizetype>(dated.size()) / 50);
    const size_t window = static_cast<size_t>(data.movingWindow);
    // Sums over the window, kept as it slides: what enters is added, what leaves taken away.
    const auto kilometresOf = [](const Dated &d) { return d.kilometres && d.litres ? *d.kilometres : 0.0; };
    const auto litresOf = [](const Dated &d) { return d.kilometres && d.litres ? *d.litres : 0.0; };
    double kilometres = 0;
    double litres = 0;
    for (size_t i = 0; i < dated.size(); ++i) {
        kilometres += kilometresOf(dated[i]);
        litres += litresOf(dated[i]);
        // With a window of 5, dated[0] leaves at i = 5, so the sums then cover fill-ups 1 to 5.
        if (i >= window) {
            kilometres -= kilometresOf(dated[i - window]);
            litres -= litresOf(dated[i - window]);
        }
        // A fill-up without consumption still counts in the window's sums but gets no point.
        if (!dated[i].consumption)
            continue;
        Point point{dated[i].day, *dated[i].consumption};
        if (kilometres != 0.0) {
            point.movingAverage = litres * 100.0 / kilometres;
            // A sum that is not finite, such as one that overflows with huge values, leaves the
            // point without an average instead of putting infinity on the chart.
            point.hasMovingAverage = std::isfinite(point.movingAverage);
        }
        data.points.append(point);
    }
    return data;
}

} // namespace datatool
