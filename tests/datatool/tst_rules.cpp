// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the data tool that the program does not have: how a CSV file's numbers are read by
// its separator and written exactly, how its dates are read, and how a text a spreadsheet would run
// is written and read back.
#include "CsvNumber.h"
#include "FastNumber.h"
#include "ImportDate.h"
#include "NumberText.h"
#include "ShownNumber.h"
#include "SpreadsheetText.h"

#include <QDate>
#include <QRandomGenerator>
#include <QTest>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

using namespace datatool;

namespace {

// Values of a kind, drawn with a fixed seed so that a failure shows again.
using Draw = std::function<double(QRandomGenerator &)>;

double hundredthsNudged(QRandomGenerator &random, double largest)
{
    double value = std::floor(random.bounded(largest)) / 100.0;
    for (int steps = random.bounded(-3, 4); steps != 0; steps += steps < 0 ? 1 : -1)
        value = std::nextafter(value, steps < 0 ? 0.0 : 1e300);
    return value;
}

} // namespace

Q_DECLARE_METATYPE(Draw)

class RulesTest : public QObject {
    Q_OBJECT
private slots:
    // The quick cut and the quick exact text give, bit for bit, what the rules give: a few edges,
    // and many values drawn from each kind a log holds or a file may bring.
    void fastNumbers_data()
    {
        QTest::addColumn<Draw>("draw");
        QTest::addColumn<int>("count");
        const auto one = [](double value) { return Draw([value](QRandomGenerator &) { return value; }); };
        // clang-format off
        QTest::newRow("zero") << one(0.0) << 1;
        QTest::newRow("negative zero") << one(-0.0) << 1;
        QTest::newRow("infinity") << one(std::numeric_limits<double>::infinity()) << 1;
        QTest::newRow("17 digits, rounds up to 15") << one(2.9999999999999996) << 1;
        QTest::newRow("smallest without exponent") << one(1e-4) << 1;
        QTest::newRow("below it") << one(std::nextafter(1e-4, 0.0)) << 1;
        QTest::newRow("top of the quick range") << one(std::nextafter(1e13, 0.0)) << 1;
        QTest::newRow("largest without exponent") << one(999999999999999.0) << 1;
        QTest::newRow("whole, shorter with exponent") << one(1e14) << 1;
        // clang-format on
        QTest::newRow("hundredths a few steps off")
            << Draw([](QRandomGenerator &random) { return hundredthsNudged(random, 1e6); }) << 200000;
        QTest::newRow("large hundredths a few steps off")
            << Draw([](QRandomGenerator &random) { return hundredthsNudged(random, 1e15); }) << 100000;
        QTest::newRow("15 digits then a nudge") << Draw([](QRandomGenerator &random) {
            const double value = std::pow(10.0, random.bounded(-5, 14)) * (1 + random.generateDouble() * 9);
            const double rounded = core::NumberText::read(core::NumberText::text(value)).value_or(0);
            return random.bounded(2) ? std::nextafter(rounded, 0.0) : std::nextafter(rounded, 1e300);
        }) << 100000;
        QTest::newRow("any bits") << Draw([](QRandomGenerator &random) {
            return std::bit_cast<double>(random.generate64());
        }) << 100000;
    }

    void fastNumbers()
    {
        QFETCH(Draw, draw);
        QFETCH(int, count);
        QRandomGenerator random(28);
        namespace NumberText = core::NumberText;
        for (int i = 0; i < count; ++i) {
            const double value = draw(random);
            // The cut value as the rules define it: the number's text, cut, read back.
            const std::optional<double> expected = NumberText::read(NumberText::cut(NumberText::text(value)));
            const std::optional<double> quick = FastNumber::cutValue(value);
            bool same = quick.has_value() == expected.has_value() &&
                        (!expected || std::bit_cast<quint64>(*quick) == std::bit_cast<quint64>(*expected));
            for (const char separator : {',', '.'}) {
                char text[FastNumber::maxExactSize];
                const char *end = FastNumber::exact(value, separator, text);
                same = same && (end != nullptr) == std::isfinite(value) &&
                       (!end || QString::fromLatin1(text, end - text) == NumberText::exact(value, separator));
            }
            if (!same)
                QFAIL(qPrintable(
                    QStringLiteral("%1: quick cut or text not as by the rules").arg(value, 0, 'g', 17)));
        }
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("number");
        QTest::addColumn<double>("value");

        // clang-format off
        QTest::newRow("; grouped thousands without decimals") << "1.234" << ";" << true << 1234.0;
        QTest::newRow("; dot after the comma refused") << "1,234.5" << ";" << false << 0.0;
        QTest::newRow(", two points refused") << "1.234.5" << "," << false << 0.0;
        QTest::newRow(", empty refused") << "" << "," << false << 0.0;
        QTest::newRow("tab: decimal point refused") << "6.3" << "\t" << false << 0.0;
        QTest::newRow("; plain digits") << "0600" << ";" << true << 600.0;
        QTest::newRow("; comma at the end") << "7," << ";" << true << 7.0;
        // clang-format on
    }

    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(bool, number);
        QFETCH(double, value);

        const std::optional<double> read = CsvNumber::read(text, separator.at(0).toLatin1());
        QCOMPARE(read.has_value(), number);
        if (number)
            QCOMPARE(*read, value);
    }

    // The totals a person reads in the import's summary: dots between thousands, two decimals at
    // most, cut, and the exponent form of the stored text where it has one.
    void totals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("total");

        // clang-format off
        QTest::newRow("tiny") << 1e-297 << "1E-297";
        QTest::newRow("below a thousand") << 999.999 << "999,99";
        QTest::newRow("a thousand") << 1000.0 << "1.000";
        QTest::newRow("millions, negative") << -1234567.5 << "-1.234.567,5";
        QTest::newRow("exponent form stays") << 1e20 << "1E+20";
        // clang-format on
    }

    void totals()
    {
        QFETCH(double, value);
        QFETCH(QString, total);
        QCOMPARE(core::ShownNumber::total(value), total);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result"); // the date taken, or a part of the refusal

        // Today is 10.12.2025 in every row.
        // clang-format off
        QTest::newRow("today") << "10.12.2025" << "10.12.2025";
        QTest::newRow("two-digit year of this year") << "04.01.25" << "04.01.2025";
        QTest::newRow("two-digit year after this year: last century") << "04.01.26" << "04.01.1926";
        QTest::newRow("two-digit year in the future this year") << "11.12.25" << "liegt in der Zukunft (zweistelliges Jahr, gelesen als 2025).";
        QTest::newRow("one-digit day and month") << "4.1.2021" << "04.01.2021";
        QTest::newRow("midnight without seconds") << "04.01.21 00:00" << "04.01.2021";
        QTest::newRow("a minute past midnight") << "04.01.2021 00:01:00" << "Uhrzeit";
        QTest::newRow("month 13") << "01.13.2021" << "diesen Tag gibt es nicht.";
        QTest::newRow("year of three digits") << "04.01.202" << "kein Datum";
        QTest::newRow("slash in the day, ten characters") << "1/.01.2021" << "kein Datum";
        // clang-format on
    }

    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        const ImportDate::Reading reading = ImportDate::read(text, QDate(2025, 12, 10));
        if (reading.day.isValid()) {
            QCOMPARE(reading.text(), result);
            QVERIFY(reading.refusal.isEmpty());
        } else {
            QVERIFY2(reading.refusal.contains(result), qPrintable(reading.refusal));
        }
    }

    void spreadsheetTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");

        // clang-format off
        QTest::newRow("two apostrophes before a minus") << "''-1" << "'''-1";
        QTest::newRow("apostrophe alone") << "'" << "'";
        QTest::newRow("blank before a formula") << " =1" << " =1";
        // clang-format on
    }

    // What the export writes never begins with a character that starts a formula, and the import
    // gets back the text as it was stored.
    void spreadsheetTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QCOMPARE(SpreadsheetText::guarded(text), written);
        QCOMPARE(SpreadsheetText::unguarded(written), text);
    }
};

QTEST_GUILESS_MAIN(RulesTest)
#include "tst_rules.moc"
