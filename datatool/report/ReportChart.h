// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report's chart: the consumption of each fill-up over time and its moving average, painted
// as vectors with Qt's own painter onto any paint device (the report's PDF page). Its layout,
// the axes and where every label goes, is computed apart from the painting, so that it can be
// looked at without a page.
#pragma once

#include "ReportData.h"

#include <QDate>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;
class QPaintDevice;

namespace datatool {

namespace ReportChart {
// The calendar unit the time axis starts and ends on.
enum class Period { Day, Month, Quarter, Year };

struct TimeAxis {
    Period period = Period::Day;
    QDate start;        // the axis begins at the start of this day
    QDate end;          // and ends at the start of this one: the day after the last period
    QList<QDate> marks; // labelled days from start to end, each once
    QString format;     // of the labels, for QDate::toString
};

struct Label {
    QString text;
    QRectF rect;
};

struct Layout {
    QRectF plot; // the area inside the axes
    TimeAxis time;
    long double lowest = 0;   // the value at the bottom of the plot
    long double highest = 0;  // and at its top
    QList<Label> valueLabels; // lowest first
    QList<Label> timeLabels;  // earliest first
    QList<Label> legend;
    Label valueTitle; // its rect before it is turned upright
};

// The axis for fill-ups from first to last: days for up to about two months, months for up to
// three years, quarters for up to ten, years beyond. It starts with the period of the first
// fill-up and ends with the period of the last. Empty for days the report does not draw.
TimeAxis timeAxis(const QDate &first, const QDate &last);

// Where everything goes in target, measured with font on device.
Layout layout(const ReportData &data, const QRectF &target, const QFont &font, QPaintDevice *device);

// Paints the chart of data.points into target; nothing when there are no points.
void paint(QPainter &painter, const QRectF &target, const ReportData &data);
} // namespace ReportChart

} // namespace datatool
