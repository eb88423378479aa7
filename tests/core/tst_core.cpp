// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rules below the windows: which texts read as numbers and how numbers are written and cut,
// litres per 100 km and the text shown of them, the recomputation after a key release in the
// editor, the strict check of a fill-up date, and the German reason of a system error.
#include "Consumption.h"
#include "DateCheck.h"
#include "Failure.h"
#include "LiveConsumption.h"
#include "LogNames.h"
#include "NumberText.h"
#include "SystemError.h"

#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using Typed = core::LiveConsumption::Typed;
// Declaring Typed as a metatype lets QTest::addColumn use it as a column type in
// afterKeyRelease_data.
Q_DECLARE_METATYPE(Typed)

class CoreRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a text, whether it reads as a number, and its value when it does. Rows that
    // do not read as numbers carry 0.0, which read() never compares.
    void read_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<double>("value");

        // clang-format off
        QTest::newRow("whole") << "600" << true << 600.0;
        QTest::newRow("decimal comma") << "45,5" << true << 45.5;
        // The dot is dropped as a group separator rather than taken as a decimal point, so "45.5"
        // reads as 455 and not 45.5.
        QTest::newRow("dot is a group separator") << "45.5" << true << 455.0;
        QTest::newRow("blanks around") << "  45,5  " << true << 45.5;
        QTest::newRow("minus sign") << "-100" << true << -100.0;
        // A sign must touch its digits: "-100" reads, but "- 1" does not.
        QTest::newRow("blank after sign") << "- 1" << false << 0.0;
        QTest::newRow("small e") << "2,5e-1" << true << 0.25;
        // The largest finite double reads exactly, while "1E309", just past it, is refused.
        QTest::newRow("largest double") << "1,7976931348623157E308" << true << std::numeric_limits<double>::max();
        QTest::newRow("exponent without digits") << "1E" << false << 0.0;
        QTest::newRow("beyond a double") << "1E309" << false << 0.0;
        // Zeros after the leading digit do not make a number past the largest double a small one.
        QTest::newRow("beyond a double, zeros after the digit") << "0,5" + QString(400, QLatin1Char('0')) + "E309" << false << 0.0;
        // An exponent too small to represent is accepted and reads as 0, unlike one too large,
        // which is refused.
        QTest::newRow("too small reads as zero") << "1E-400" << true << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        QTest::newRow("letter after digits") << "12a" << false << 0.0;
        // clang-format on
    }

    // isNumeric and read must agree on every row, and the value is compared only when read gives
    // one.
    void read()
    {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QFETCH(double, value);

        QCOMPARE(core::NumberText::isNumeric(text), numeric);
        const std::optional<double> read = core::NumberText::read(text);
        QCOMPARE(read.has_value(), numeric);
        if (numeric)
            QCOMPARE(*read, value);
    }

    // The rows show the written form: at most 15 significant digits, a comma and no group
    // separators. Fixed notation runs from 0,0001 up to 999999999999999, and exponent form with a
    // sign and at least two digits lies outside that range.
    void text_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");

        QTest::newRow("zero") << 0.0 << "0";
        // 100/12 = 8.333…; fifteen significant digits give one digit before the comma and fourteen
        // after it.
        QTest::newRow("fifteen digits") << 100.0 / 12.0 << "8,33333333333333";
        QTest::newRow("no group separators") << 1333.3333333333333 << "1333,33333333333";
        QTest::newRow("largest fixed") << 999999999999999.0 << "999999999999999";
        QTest::newRow("exponent from 1E15") << 1e15 << "1E+15";
        // Rounded to 15 digits, this value becomes 1000000000000000, which is past the fixed
        // range, so it is written as 1E+15.
        QTest::newRow("rounds into exponent") << 999999999999999.9 << "1E+15";
        QTest::newRow("smallest fixed") << 0.0001 << "0,0001";
        QTest::newRow("exponent below 1E-4") << 0.00001 << "1E-05";
        // Rounding the largest double to 15 digits in the usual way would give
        // 1,79769313486232E+308. That lies past the largest double and read refuses it, so the
        // expected text ends in 231 and reads back.
        QTest::newRow("largest double") << std::numeric_limits<double>::max() << "1,79769313486231E+308";
        QTest::newRow("just below the rounding edge") << 1.7976931348623149e308 << "1,79769313486231E+308";
    }

    // The test reads the written text back and allows a relative error of 1e-14, since fifteen
    // digits cannot always carry a double exactly. For zero that bound is 0, so "0" must read back
    // as exactly 0.
    void text()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(core::NumberText::text(value), text);
        // What is written reads back (the largest doubles once did not).
        const std::optional<double> back = core::NumberText::read(text);
        QVERIFY(back && std::fabs(*back - value) <= 1e-14 * std::fabs(value));
    }

    // The export writes a number in the shortest form that reads back exactly, plain or with an
    // exponent as that is shorter, in the file's notation.
    void exact_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("written");
        // clang-format off
        QTest::newRow("whole") << 600.0 << "600";
        // Written plainly, 200000 takes six characters and "2E+05" takes five, so the exponent
        // form wins. For 600, the plain "600" is shorter than "6E+02".
        QTest::newRow("whole, exponent shorter") << 200000.0 << "2E+05";
        QTest::newRow("negative, one decimal") << -4999.9 << "-4999,9";
        // A third needs 16 significant digits to read back exactly, one more than text() writes.
        QTest::newRow("a third, 16 digits") << 1.0 / 3 << "0,3333333333333333";
        // clang-format on
    }

    void exact()
    {
        QFETCH(double, value);
        QFETCH(QString, written);
        // The ',' argument is the decimal mark of the written text, as the expected strings show.
        QCOMPARE(core::NumberText::exact(value, ','), written);
    }

    void shownText_data()
    {
        QTest::addColumn<double>("litres");
        QTest::addColumn<double>("kilometres");
        QTest::addColumn<QString>("shown"); // "failure" when nothing can be computed

        // clang-format off
        QTest::newRow("45,5 l on 600 km") << 45.5 << 600.0 << "7,58";
        // 42/600*100 = 7 exactly, shown with no comma.
        QTest::newRow("42 l on 600 km, whole") << 42.0 << 600.0 << "7";
        // 0,07 has no exact double, so the computed value may differ from 7 in its last bits. The
        // row requires that the shown text is still plain 7.
        QTest::newRow("0,07 l on 1 km, noise dropped") << 0.07 << 1.0 << "7";
        // Negative kilometres give a negative consumption and are not refused.
        QTest::newRow("negative kilometres") << 10.0 << -100.0 << "-10";
        // 0,00012345/1000*100 = 1,2345E-05, shown as 1,23E-05: two decimals in the mantissa, with
        // the exponent kept.
        QTest::newRow("tiny, in exponent form") << 0.00012345 << 1000.0 << "1,23E-05";
        // Zero kilometres, a product past the largest double (1e307*100) and a quotient past it
        // (1e300/1e-300 = 1e600) each throw core::Failure.
        QTest::newRow("kilometres 0") << 5.0 << 0.0 << "failure";
        QTest::newRow("product beyond a double") << 1e307 << 1.0 << "failure";
        QTest::newRow("quotient beyond a double") << 1e300 << 1e-300 << "failure";
        // clang-format on
    }

    void shownText()
    {
        QFETCH(double, litres);
        QFETCH(double, kilometres);
        QFETCH(QString, shown);
        // Either per100km or shownText may throw. The catch turns a Failure into the text
        // "failure", so one column covers both outcomes.
        try {
            QCOMPARE(core::Consumption::shownText(core::Consumption::per100km(litres, kilometres)), shown);
        } catch (const core::Failure &) {
            QCOMPARE(QStringLiteral("failure"), shown);
        }
    }

    // Totals of which no average can be computed give an empty text.
    void noAverage_data()
    {
        QTest::addColumn<QString>("litres");
        QTest::addColumn<QString>("kilometres");
        // clang-format off
        QTest::newRow("no kilometres") << "20" << "0";
        QTest::newRow("a total that is no number") << "viel" << "100";
        // clang-format on
    }

    void noAverage()
    {
        QFETCH(QString, litres);
        QFETCH(QString, kilometres);
        // average takes its totals as texts and returns an empty string when no average can be
        // formed, without throwing.
        QCOMPARE(core::Consumption::average(litres, kilometres), QString());
    }

    // Each refusal of a fill-up date with its message, in the order the checks run, and the dates
    // accepted. Today is 15.06.2024 unless a row says otherwise.
    void dateRefusal_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message"); // empty: accepted
        const char *length = "Das Datum muß in voller Länge angegeben werden\r\nAlso zehnstellig !!";
        const char *separator = "Falsches Datum angegeben (Trennzeichen müssen Punkte sein) !!";
        const char *future = "Falsches Datum angegeben,Jahreszahl größer als aktuelles Datum !!";
        const char *day = "Falscher Tag angegeben.\r\nBitte nur Zahlen vo 0-31 angeben";
        const char *month = "Falscher Monat angegeben.\r\nBitte nur Zahlen vo 0-12 angeben";

        // clang-format off
        QTest::newRow("empty") << "" << "Ohne Datum läuft hier garnichts !";
        // "1.01.2020" has nine characters and gets the length message before any other check.
        QTest::newRow("one-digit day") << "1.01.2020" << length;
        QTest::newRow("slash as first separator") << "01/01.2020" << separator;
        QTest::newRow("comma as second separator") << "01.01,2020" << separator;
        QTest::newRow("next year") << "01.01.2025" << future;
        // 2124 and today's 2024 share their last two digits, so the year must be compared in full
        // to be refused here.
        QTest::newRow("a century later, not the same two digits") << "01.01.2124" << future;
        QTest::newRow("later day this month") << "16.06.2024" << future;
        QTest::newRow("later month this year") << "01.07.2024" << future;
        // Years before 1900 have their own message, while 01.01.1900 further down is accepted.
        QTest::newRow("year 1899") << "31.12.1899" << "Geburtsjahr vor 1900 ist ungültig !!";
        // Eleven characters do not get the length message that nine do; they are refused later
        // with the format message.
        QTest::newRow("eleven characters") << "01.01.x2023" << "Falsches Datum angegeben (Format oder Länge falsch) !!";
        QTest::newRow("letter in the day") << "a1.01.2023" << day;
        QTest::newRow("day 00") << "00.01.2023" << "Falsches Datum angegeben (Tag kleiner 1 ) !!";
        QTest::newRow("day 32") << "32.01.2023" << "Falsches Datum angegeben (Tag größer 31) !!";
        QTest::newRow("letter in the month") << "01.x1.2023" << month;
        QTest::newRow("month 00") << "01.00.2023" << "Falsches Datum angegeben (Monat kleiner 1)!!";
        QTest::newRow("month 13") << "01.13.2023" << "Falsches Datum angegeben (Monat größer 12) !!";
        QTest::newRow("no 31 April") << "31.04.2023" << "Falsches Datum angegeben (Tag gibt es in diesem Monat nicht) !!";
        // A sign is not taken as part of the day: "+1" gets the same message as a letter does.
        QTest::newRow("day with a plus sign") << "+1.01.1999" << day;
        QTest::newRow("month with a trailing comma") << "01.1,.1999" << month;
        QTest::newRow("today") << "15.06.2024" << "";
        // The day 31 is later than today's 15 but the month is earlier, so the date is accepted.
        // It is compared as a whole, not field by field.
        QTest::newRow("earlier month, later day") << "31.05.2024" << "";
        QTest::newRow("1 January 1900") << "01.01.1900" << "";
        // clang-format on
    }

    void dateRefusal()
    {
        QFETCH(QString, date);
        QFETCH(QString, message);
        // refusal gives nothing for an accepted date, and value_or maps that to the empty text
        // that accepted rows expect.
        QCOMPARE(core::DateCheck::refusal(date, QStringLiteral("15.06.2024")).value_or(QString()), message);
        // Today in year 9999.
        QVERIFY(!core::DateCheck::refusal(QStringLiteral("31.12.9999"), QStringLiteral("31.12.9999")));
    }

    // typed names the box that got the key release, typedText is its text, and otherText is the
    // other box's text. shown is the consumption text before the release.
    void afterKeyRelease_data()
    {
        QTest::addColumn<Typed>("typed");
        QTest::addColumn<QString>("typedText");
        QTest::addColumn<QString>("otherText");
        QTest::addColumn<QString>("shown"); // what the consumption box shows now
        QTest::addColumn<QString>("after"); // "refused", "failure" or the consumption box's new text
        const Typed litres = Typed::Litres;
        const Typed kilometres = Typed::Kilometres;

        // clang-format off
        QTest::newRow("600 km on 45 l") << kilometres << "600" << "45" << "" << "7,5";
        // 50/650*100 = 7,6923…, cut to 7,69.
        QTest::newRow("50 l on 650 km, the same") << litres << "50" << "650" << "" << "7,69";
        // Without a recomputation the shown text is only cut to two decimals, never rounded.
        QTest::newRow("kilometres empty: only cut") << litres << "40" << "" << "3,999" << "3,99";
        // Only the first comma counts: two digits after it are kept, giving 1,23.
        QTest::newRow("cut, first comma counts") << litres << "40" << "" << "1,234,5" << "1,23";
        // With no comma nothing is cut, so "7.5833" stays as it is.
        QTest::newRow("cut, decimal point is not cut") << litres << "40" << "" << "7.5833" << "7.5833";
        QTest::newRow("cut, exponent kept") << litres << "40" << "" << "1,5E-05" << "1,5E-05";
        // The mantissa is cut to two decimals and the exponent, small e included, is put back
        // unchanged.
        QTest::newRow("cut, mantissa cut, exponent kept") << litres << "40" << "" << "1,23456e+20" << "1,23e+20";
        // "1,567Ex" is no number, so the cut is plain: two digits after the comma.
        QTest::newRow("cut, not a number, cut at the comma") << litres << "40" << "" << "1,567Ex" << "1,56";
        // An other box that is zero or holds letters, or a negative typed value, gives no
        // recomputation; the shown text is only cut.
        QTest::newRow("kilometres zero") << litres << "4" << "0" << "3,999" << "3,99";
        QTest::newRow("kilometres pasted letters") << litres << "4" << "abc" << "3,999" << "3,99";
        QTest::newRow("typed litres negative") << litres << "-4" << "500" << "3,999" << "3,99";
        // An emptied typed box or a typed text that is not a number is refused outright.
        QTest::newRow("typed box emptied") << kilometres << "" << "50" << "3,999" << "refused";
        QTest::newRow("letter after digits") << litres << "5x" << "650" << "3,999" << "refused";
        // A typed value whose product overflows throws Failure instead of giving a text.
        QTest::newRow("product beyond a double") << litres << "1E307" << "650" << "3,999" << "failure";
        // clang-format on
    }

    // A refusal takes precedence over consumptionText in the comparison, and a thrown Failure maps
    // to "failure".
    void afterKeyRelease()
    {
        QFETCH(Typed, typed);
        QFETCH(QString, typedText);
        QFETCH(QString, otherText);
        QFETCH(QString, shown);
        QFETCH(QString, after);

        try {
            const auto outcome = core::LiveConsumption::afterKeyRelease(typed, typedText, otherText, shown);
            QCOMPARE(outcome.refused ? QStringLiteral("refused") : outcome.consumptionText, after);
        } catch (const core::Failure &) {
            QCOMPARE(QStringLiteral("failure"), after);
        }
    }

    void vehicleOrder_data()
    {
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QStringList>("listed");
        // clang-format off
        QTest::newRow("shipped log") << QStringList{"Motorrad", "Auto"} << QStringList{"Auto", "Motorrad"};
        // "Auto" and "Motorrad" lead; the rest follow by name ignoring case: Anhänger, bus,
        // Zugwagen.
        QTest::newRow("others after, by name in any case") << QStringList{"bus", "Motorrad", "Zugwagen", "Auto", "Anhänger"} << QStringList{"Auto", "Motorrad", "Anhänger", "bus", "Zugwagen"};
        // Names that differ only in case keep plain order, and "Ö" comes before "ö" in code point
        // order.
        QTest::newRow("case only: plain order") << QStringList{"ölkanne", "Ölkanne", "Auto"} << QStringList{"Auto", "Ölkanne", "ölkanne"};
        // Only the exact spellings "Auto" and "Motorrad" lead, so "auto" and "MOTORRAD" sort among
        // the others.
        QTest::newRow("shipped names only in their own case") << QStringList{"auto", "Auto", "MOTORRAD"} << QStringList{"Auto", "auto", "MOTORRAD"};
        QTest::newRow("without the shipped two") << QStringList{"Wohnmobil Überland", "Lieferwagen Jörg"} << QStringList{"Lieferwagen Jörg", "Wohnmobil Überland"};
        // clang-format on
    }

    void vehicleOrder()
    {
        QFETCH(QStringList, found);
        QFETCH(QStringList, listed);
        QCOMPARE(core::LogNames::listOrder(found), listed);
        // Reversing the found names checks that the listing does not depend on their input order.
        std::reverse(found.begin(), found.end());
        QCOMPARE(core::LogNames::listOrder(found), listed); // whatever order the file gives
    }

    // Whichever error the system reports, the user reads a German sentence without its English
    // words.
    void noEnglishWords()
    {
        const QRegularExpression nonWord(QStringLiteral("\\W+"));
        // Error numbers 1 to 133 are tried, comparing the reason's words with the C library's text
        // for each.
        for (int error = 1; error < 134; ++error) {
            const QString reason = core::SystemError::reason(error);
            const QStringList words = reason.toLower().split(nonWord, Qt::SkipEmptyParts);
            const QStringList english =
                QString::fromLocal8Bit(std::strerror(error)).toLower().split(nonWord, Qt::SkipEmptyParts);
            // Words of one or two letters may appear in both, as such short words match too easily
            // to count as English.
            for (const QString &word : english)
                QVERIFY2(word.size() <= 2 || !words.contains(word), qPrintable(reason + u'|' + word));
            // Every reason must be a sentence ending in a full stop.
            QVERIFY2(reason.endsWith(u'.'), qPrintable(reason));
        }
    }
};

// QTEST_APPLESS_MAIN creates no QApplication, so these rules run without any windows.
QTEST_APPLESS_MAIN(CoreRulesTest)
#include "tst_core.moc"
