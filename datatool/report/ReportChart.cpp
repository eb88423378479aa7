// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportChart.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace datatool {

namespace {

// A gap between two fill-ups longer than this breaks the lines: no trend is drawn across it.
constexpr qint64 longestGapDays = 120;
// At most this many labels below the chart, so that each keeps room for its text.
constexpr qint64 mostLabels = 8;
// The loops that add the marks stop here whatever the dates: the steps below give at most
// mostLabels + 2 marks, and an axis must never grow without end.
constexpr qsizetype markLimit = 4 * mostLabels;
// Markers on the fill-ups only while they stand apart.
constexpr qsizetype mostMarkers = 120;

const QColor fillUpColour(120, 150, 200);
const QColor movingColour(200, 40, 40);
const QColor gridColour(225, 225, 225);
const QColor axisColour(90, 90, 90);

QLocale german()
{
    return QLocale(QLocale::German, QLocale::Germany);
}

// The first of the given steps that gives at most mostLabels marks over units, or an even share.
qint64 stepFor(qint64 units, std::initializer_list<qint64> steps)
{
    for (const qint64 step : steps) {
        if (units / step <= mostLabels)
            return step;
    }
    return (units + mostLabels - 1) / mostLabels;
}

QDate monthOf(const QDate &day)
{
    return QDate(day.year(), day.month(), 1);
}

QDate quarterOf(const QDate &day)
{
    return QDate(day.year(), day.month() - (day.month() - 1) % 3, 1);
}

// The first multiple of step from year on.
int roundedUp(int year, qint64 step)
{
    const qint64 rest = ((year % step) + step) % step;
    return static_cast<int>(rest == 0 ? year : year + (step - rest));
}

// A tick value as a person reads it: German digits, a fixed number of decimals, or for values
// beyond any real consumption the short scientific form. The ticks of the largest doubles lie
// beyond a double's range, so the scientific form is made from the long double itself.
QString valueText(long double value, int decimals, long double largest)
{
    if (largest < 1e9L)
        return german().toString(static_cast<double>(value), 'f', decimals);
    if (value == 0)
        return QStringLiteral("0");
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const long double mantissa = value / std::pow(10.0L, exponent);
    return QStringLiteral("%1E%2%3")
        .arg(german().toString(static_cast<double>(mantissa), 'g', 4),
             exponent < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        .arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
}

// Ticks for the value axis: 1, 2, 2.5 or 5 times a power of ten, about five steps over the range.
// Computed in long double, so that neither the padding nor the steps overflow for the largest
// doubles a damaged log may hold.
struct ValueTicks {
    long double lowest = 0;
    long double highest = 0;
    long double step = 1;
    int decimals = 1;
};

ValueTicks valueTicks(long double low, long double high)
{
    const long double pad = high > low ? (high - low) * 0.08L : std::max(std::fabs(high) * 0.1L, 1.0L);
    low -= pad;
    high += pad;
    const long double raw = (high - low) / 5;
    const long double magnitude = std::pow(10.0L, std::floor(std::log10(raw)));
    ValueTicks ticks;
    ticks.step = magnitude * 10;
    long double factor = 10;
    for (const long double candidate : {1.0L, 2.0L, 2.5L, 5.0L}) {
        if (candidate * magnitude >= raw) {
            ticks.step = candidate * magnitude;
            factor = candidate;
            break;
        }
    }
    ticks.lowest = std::floor(low / ticks.step) * ticks.step;
    ticks.highest = std::ceil(high / ticks.step) * ticks.step;
    ticks.decimals =
        std::clamp(static_cast<int>(-std::floor(std::log10(ticks.step))) + (factor == 2.5L ? 1 : 0), 1, 10);
    return ticks;
}

struct Series {
    QList<QList<QPointF>> fillUps;  // one line per stretch without a long gap
    QList<QList<QPointF>> averages; // the same for the moving average
    qsizetype points = 0;
};

} // namespace

ReportChart::TimeAxis ReportChart::timeAxis(const QDate &first, const QDate &last)
{
    TimeAxis axis;
    if (!ReportData::drawable(first) || !ReportData::drawable(last) || last < first)
        return axis;
    const auto addMarks = [&axis](QDate from, const auto &next) {
        for (QDate mark = from; mark <= axis.end && axis.marks.size() < markLimit; mark = next(mark))
            axis.marks << mark;
    };
    const qint64 days = first.daysTo(last);
    const int months = (last.year() - first.year()) * 12 + last.month() - first.month() + 1;
    if (days <= 62) {
        axis.period = Period::Day;
        axis.start = first;
        axis.end = last.addDays(1);
        const qint64 step = stepFor(days + 1, {1, 2, 3, 7, 14});
        addMarks(first, [step](const QDate &day) { return day.addDays(step); });
        axis.format = QStringLiteral("dd.MM.");
    } else if (months <= 36) {
        axis.period = Period::Month;
        axis.start = monthOf(first);
        axis.end = monthOf(last).addMonths(1);
        const int step = static_cast<int>(stepFor(months, {1, 2, 3, 6}));
        QDate from(first.year(), first.month() - (first.month() - 1) % step, 1);
        if (from < axis.start)
            from = from.addMonths(step);
        addMarks(from, [step](const QDate &month) { return month.addMonths(step); });
        axis.format = QStringLiteral("MM.yyyy");
    } else {
        // Quarters up to ten years: a year at either end would leave up to a fifth of the axis empty.
        axis.period = months <= 120 ? Period::Quarter : Period::Year;
        axis.start = axis.period == Period::Quarter ? quarterOf(first) : QDate(first.year(), 1, 1);
        axis.end =
            axis.period == Period::Quarter ? quarterOf(last).addMonths(3) : QDate(last.year() + 1, 1, 1);
        const qint64 step = stepFor(axis.end.year() - axis.start.year(),
                                    {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000});
        const int firstYear = axis.start.month() == 1 ? axis.start.year() : axis.start.year() + 1;
        addMarks(QDate(roundedUp(firstYear, step), 1, 1),
                 [step](const QDate &year) { return year.addYears(static_cast<int>(step)); });
        axis.format = QStringLiteral("yyyy");
    }
    return axis;
}

ReportChart::Layout ReportChart::layout(const ReportData &data, const QRectF &target, const QFont &font,
                                        QPaintDevice *device)
{
    Layout result;
    result.time = timeAxis(data.first, data.last);
    double low = 0;
    double high = 0;
    bool anyValue = false;
    const auto take = [&](double value) {
        if (!std::isfinite(value))
            return;
        low = anyValue ? std::min(low, value) : value;
        high = anyValue ? std::max(high, value) : value;
        anyValue = true;
    };
    bool anyAverage = false;
    for (const ReportData::Point &point : data.points) {
        take(point.consumption);
        if (point.hasMovingAverage) {
            take(point.movingAverage);
            anyAverage = true;
        }
    }
    if (!anyValue || result.time.marks.isEmpty())
        return result;

    const ValueTicks ticks = valueTicks(low, high);
    result.lowest = ticks.lowest;
    result.highest = ticks.highest;
    const long double largest = std::max(std::fabs(ticks.lowest), std::fabs(ticks.highest));
    QStringList valueTexts;
    const qint64 tickCount = std::llround(static_cast<double>((ticks.highest - ticks.lowest) / ticks.step));
    for (qint64 i = 0; i <= tickCount && i <= 4 * mostLabels; ++i) {
        long double value = ticks.lowest + i * ticks.step;
        if (std::fabs(value) < ticks.step / 2)
            value = 0; // never "-0,0"
        valueTexts << valueText(value, ticks.decimals, largest);
    }

    const QFontMetricsF metrics(font, device);
    const qreal line = metrics.height();
    qreal valueWidth = 0;
    for (const QString &text : std::as_const(valueTexts))
        valueWidth = std::max(valueWidth, metrics.horizontalAdvance(text));
    qreal widestTime = 0;
    for (const QDate &mark : std::as_const(result.time.marks))
        widestTime =
            std::max(widestTime, metrics.horizontalAdvance(german().toString(mark, result.time.format)));

    // The legend below everything: both entries in one row if they fit, else one row each.
    const QString fillUpName = QStringLiteral("Verbrauch je Tankung");
    const QString movingName = QStringLiteral("Gleitender Durchschnitt über %1 Tankungen (Liter × 100 / "
                                              "Kilometer dieser Tankungen)")
                                   .arg(data.movingWindow);
    const qreal sample = 2.4 * line; // the line drawn before each name
    QStringList names{fillUpName};
    if (anyAverage)
        names << movingName;
    qreal oneRow = 0;
    for (const QString &name : std::as_const(names))
        oneRow += sample + metrics.horizontalAdvance(name) + 1.5 * line;
    const bool inOneRow = oneRow <= target.width();
    const qreal legendHeight = (inOneRow ? 1 : names.size()) * line * 1.2;
    qreal legendX = inOneRow ? target.left() + (target.width() - oneRow) / 2 : target.left();
    qreal legendY = target.bottom() - legendHeight;
    for (const QString &name : std::as_const(names)) {
        const qreal width = metrics.horizontalAdvance(name);
        result.legend << Label{name, QRectF(legendX + sample, legendY, width, line)};
        if (inOneRow) {
            legendX += sample + width + 1.5 * line;
        } else {
            legendY += line * 1.2;
        }
    }

    // The value axis' labels stand left of the plot, centred on their ticks; the time axis' labels
    // stand below it, lower than half a line, so the lowest value label and the first time label,
    // which meet in the corner, are always a line apart in height.
    const QString valueTitle = QStringLiteral("Liter pro 100 km");
    const qreal titleWidth = metrics.horizontalAdvance(valueTitle);
    const qreal left =
        std::max(target.left() + 1.6 * line + valueWidth + 0.4 * line, target.left() + widestTime / 2);
    const qreal right = target.right() - widestTime / 2 - 0.2 * line;
    const qreal timeTop = target.bottom() - legendHeight - 0.8 * line - line;
    result.plot = QRectF(QPointF(left, target.top() + 0.6 * line), QPointF(right, timeTop - 0.7 * line));
    result.valueTitle =
        Label{valueTitle, QRectF(target.left(), result.plot.center().y() - titleWidth / 2, line, titleWidth)};

    const long double span = ticks.highest - ticks.lowest;
    for (qsizetype i = 0; i < valueTexts.size(); ++i) {
        const qreal y =
            result.plot.bottom() - static_cast<qreal>(i * ticks.step / span) * result.plot.height();
        const qreal width = metrics.horizontalAdvance(valueTexts.at(i));
        result.valueLabels << Label{valueTexts.at(i),
                                    QRectF(left - 0.4 * line - width, y - line / 2, width, line)};
    }

    // Every other mark is left out until no two labels below the chart come closer than half a line.
    const qreal days = static_cast<qreal>(result.time.start.daysTo(result.time.end));
    for (;;) {
        result.timeLabels.clear();
        for (const QDate &mark : std::as_const(result.time.marks)) {
            const QString text = german().toString(mark, result.time.format);
            const qreal x =
                left + static_cast<qreal>(result.time.start.daysTo(mark)) / days * result.plot.width();
            const qreal width = metrics.horizontalAdvance(text);
            result.timeLabels << Label{text, QRectF(x - width / 2, timeTop, width, line)};
        }
        bool crowded = false;
        for (qsizetype i = 1; i < result.timeLabels.size(); ++i)
            crowded = crowded || result.timeLabels.at(i - 1).rect.right() + line / 2 >
                                     result.timeLabels.at(i).rect.left();
        if (!crowded || result.time.marks.size() < 2)
            break;
        QList<QDate> kept;
        for (qsizetype i = 0; i < result.time.marks.size(); i += 2)
            kept << result.time.marks.at(i);
        result.time.marks = kept;
    }
    return result;
}

void ReportChart::paint(QPainter &painter, const QRectF &target, const ReportData &data)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.5);
    const Layout layout = ReportChart::layout(data, target, font, painter.device());
    if (layout.plot.isEmpty())
        return;
    const QRectF plot = layout.plot;
    const qreal line = QFontMetricsF(font, painter.device()).height();
    const qreal thin = line / 20;
    const long double span = layout.highest - layout.lowest;
    const qreal days = static_cast<qreal>(layout.time.start.daysTo(layout.time.end));
    // A fill-up stands at the middle of its day.
    const auto xOf = [&](const QDate &day, qreal within = 0.5) {
        return plot.left() +
               (static_cast<qreal>(layout.time.start.daysTo(day)) + within) / days * plot.width();
    };
    const auto yOf = [&](double value) {
        return plot.bottom() - static_cast<qreal>((value - layout.lowest) / span) * plot.height();
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);

    // Grid and axes, then the labels.
    painter.setPen(QPen(gridColour, thin));
    for (const Label &label : layout.valueLabels)
        painter.drawLine(QPointF(plot.left(), label.rect.center().y()),
                         QPointF(plot.right(), label.rect.center().y()));
    for (const QDate &mark : layout.time.marks)
        painter.drawLine(QPointF(xOf(mark, 0), plot.top()), QPointF(xOf(mark, 0), plot.bottom()));
    painter.setPen(QPen(axisColour, 1.5 * thin));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    for (const QDate &mark : layout.time.marks)
        painter.drawLine(QPointF(xOf(mark, 0), plot.bottom()),
                         QPointF(xOf(mark, 0), plot.bottom() + line / 4));
    painter.setPen(Qt::black);
    for (const Label &label : layout.valueLabels)
        painter.drawText(label.rect, Qt::AlignRight | Qt::AlignVCenter, label.text);
    for (const Label &label : layout.timeLabels)
        painter.drawText(label.rect, Qt::AlignCenter, label.text);
    painter.save();
    painter.translate(layout.valueTitle.rect.center());
    painter.rotate(-90);
    const QSizeF upright(layout.valueTitle.rect.height(), layout.valueTitle.rect.width());
    painter.drawText(QRectF(QPointF(-upright.width() / 2, -upright.height() / 2), upright), Qt::AlignCenter,
                     layout.valueTitle.text);
    painter.restore();

    // The lines, broken where fill-ups lie far apart.
    Series series;
    QList<QPointF> fillUps;
    QList<QPointF> averages;
    QDate previous;
    const auto closeStretch = [&] {
        if (!fillUps.isEmpty())
            series.fillUps << fillUps;
        if (!averages.isEmpty())
            series.averages << averages;
        fillUps.clear();
        averages.clear();
    };
    for (const ReportData::Point &point : data.points) {
        if (!std::isfinite(point.consumption))
            continue;
        if (previous.isValid() && previous.daysTo(point.day) > longestGapDays)
            closeStretch();
        previous = point.day;
        fillUps << QPointF(xOf(point.day), yOf(point.consumption));
        if (point.hasMovingAverage)
            averages << QPointF(xOf(point.day), yOf(point.movingAverage));
        ++series.points;
    }
    closeStretch();

    painter.setClipRect(plot.adjusted(-line / 4, -line / 4, line / 4, line / 4));
    const QPen fillUpPen(fillUpColour, (series.points > 500 ? 1.0 : 1.5) * thin, Qt::SolidLine, Qt::RoundCap,
                         Qt::RoundJoin);
    const QPen movingPen(movingColour, 3 * thin, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(fillUpPen);
    for (const QList<QPointF> &stretch : std::as_const(series.fillUps))
        painter.drawPolyline(QPolygonF(stretch));
    if (series.points <= mostMarkers) {
        painter.setBrush(fillUpColour);
        for (const QList<QPointF> &stretch : std::as_const(series.fillUps)) {
            for (const QPointF &point : stretch)
                painter.drawEllipse(point, line / 8, line / 8);
        }
        painter.setBrush(Qt::NoBrush);
    }
    painter.setPen(movingPen);
    for (const QList<QPointF> &stretch : std::as_const(series.averages))
        painter.drawPolyline(QPolygonF(stretch));
    painter.setClipping(false);

    // The legend: a piece of each line before its name.
    for (qsizetype i = 0; i < layout.legend.size(); ++i) {
        const QRectF &name = layout.legend.at(i).rect;
        painter.setPen(i == 0 ? fillUpPen : movingPen);
        painter.drawLine(QPointF(name.left() - 2.1 * line, name.center().y()),
                         QPointF(name.left() - 0.5 * line, name.center().y()));
        painter.setPen(Qt::black);
        painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter, layout.legend.at(i).text);
    }
    painter.restore();
}

} // namespace datatool
