// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report's graph laid out in-process: where its time axis starts and ends, the form of the
// labels along it, and that no two of its labels overlap, for periods and values of every size a
// log may hold.
#include "ReportChart.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QTest>

namespace ReportChart = datatool::ReportChart;
using datatool::ReportData;

class ReportLayoutTest : public QObject {
    Q_OBJECT
private slots:
    // The time axis for the span from first to last, and the graph laid out for fill-ups of the given
    // consumptions on the report's own page: A4 at 600 dots per inch, as wide as the page's text.
    void layout_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QList<double>>("consumptions");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("format"); // of the labels below the chart

        const QList<double> usual{4.2, 7.9, 5.5, 6.1};
        // clang-format off
        QTest::newRow("one day") << QDate(2026, 3, 14) << QDate(2026, 3, 14) << QList<double>{6.5} << QDate(2026, 3, 14) << QDate(2026, 3, 15) << "dd.MM.";
        QTest::newRow("one month, by days, negative and large") << QDate(2026, 11, 3) << QDate(2026, 11, 28) << QList<double>{-12345.5, 98765.25} << QDate(2026, 11, 3) << QDate(2026, 11, 29) << "dd.MM.";
        QTest::newRow("across a year's end, by months, values a hair apart") << QDate(2023, 11, 20) << QDate(2024, 2, 7) << QList<double>{7.0, 7.0000001} << QDate(2023, 11, 1) << QDate(2024, 3, 1) << "MM.yyyy";
        QTest::newRow("three years to the day of December, by months") << QDate(2023, 12, 20) << QDate(2026, 11, 30) << usual << QDate(2023, 12, 1) << QDate(2026, 12, 1) << "MM.yyyy";
        QTest::newRow("three years and a month, by quarters") << QDate(2023, 12, 20) << QDate(2026, 12, 7) << usual << QDate(2023, 10, 1) << QDate(2027, 1, 1) << "yyyy";
        QTest::newRow("ten years, by quarters") << QDate(2010, 5, 2) << QDate(2020, 4, 30) << usual << QDate(2010, 4, 1) << QDate(2020, 7, 1) << "yyyy";
        // The span of 100,000 fill-ups about every six hours; the dates alone decide the axis.
        QTest::newRow("100,000 entries, by years") << QDate(2000, 1, 5) << QDate(2072, 7, 24) << usual << QDate(2000, 1, 1) << QDate(2073, 1, 1) << "yyyy";
        QTest::newRow("every year drawn, huge values") << QDate(1900, 1, 1) << QDate(9999, 12, 31) << QList<double>{-1e308, 1.7e308} << QDate(1900, 1, 1) << QDate(10000, 1, 1) << "yyyy";
        // clang-format on
    }

    void layout()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QList<double>, consumptions);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, format);
        const ReportChart::TimeAxis axis = ReportChart::timeAxis(first, last);
        QCOMPARE(axis.start, start);
        QCOMPARE(axis.end, end);
        QCOMPARE(axis.format, format);
        // At least two labels, each once, in order, none outside the axis.
        QVERIFY2(axis.marks.size() >= 2, qPrintable(QString::number(axis.marks.size())));
        QVERIFY(axis.marks.size() <= 10);
        for (qsizetype i = 0; i < axis.marks.size(); ++i) {
            QVERIFY(axis.marks.at(i) >= start && axis.marks.at(i) <= end);
            QVERIFY(i == 0 || axis.marks.at(i - 1) < axis.marks.at(i));
        }

        // Fill-ups from first to last with the given consumptions, one after another.
        ReportData data;
        data.first = first;
        data.last = last;
        for (qsizetype i = 0; i < consumptions.size(); ++i) {
            const qint64 day =
                consumptions.size() < 2 ? 0 : first.daysTo(last) * i / (consumptions.size() - 1);
            data.points << ReportData::Point{first.addDays(day), consumptions.at(i), consumptions.at(i),
                                             true};
        }
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        writer.setResolution(600);
        const QRectF target(0, 1000, 4015, 2244);
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(8.5);
        const ReportChart::Layout layout = ReportChart::layout(data, target, font, &writer);

        QVERIFY(!layout.plot.isEmpty());
        QVERIFY(layout.valueLabels.size() >= 2);
        QVERIFY(layout.timeLabels.size() >= 2);
        QList<ReportChart::Label> labels = layout.valueLabels + layout.timeLabels + layout.legend;
        labels << layout.valueTitle;
        for (qsizetype i = 0; i < labels.size(); ++i) {
            QVERIFY2(target.contains(labels.at(i).rect), qPrintable(labels.at(i).text));
            for (qsizetype j = i + 1; j < labels.size(); ++j)
                QVERIFY2(!labels.at(i).rect.intersects(labels.at(j).rect),
                         qPrintable(labels.at(i).text + QStringLiteral(" / ") + labels.at(j).text));
        }
        // The corner: the lowest value is the first value label, the first time label the earliest.
        QVERIFY(layout.valueLabels.first().rect.bottom() < layout.timeLabels.first().rect.top());
        // Each value label says another, finite number.
        for (qsizetype i = 0; i < layout.valueLabels.size(); ++i) {
            QVERIFY2(!layout.valueLabels.at(i).text.contains(QLatin1String("inf")),
                     qPrintable(layout.valueLabels.at(i).text));
            QVERIFY2(i == 0 || layout.valueLabels.at(i).text != layout.valueLabels.at(i - 1).text,
                     qPrintable(layout.valueLabels.at(i).text));
        }
    }
};

QTEST_MAIN(ReportLayoutTest)
#include "tst_reportlayout.moc"
