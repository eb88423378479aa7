// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Export and import through the built tankverzehr-daten on real logs: the round trip, the file
// formats it reads (its own, a German spreadsheet's, mdb-export's), refused rows and files, and
// duplicates. A refused import must leave the log exactly as it was.
#include "DataToolProcess.h"

#include "TestLog.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

namespace {

const QByteArray header = "Datum;Gefahrene Kilometer;Getankte Liter;Verbrauch auf 100 km in Liter\r\n";
const QByteArray commaHeader = "Datum,Gefahrene Kilometer,Getankte Liter,Verbrauch auf 100 km in Liter\n";
const QStringList earlier{"02.01.2023", "550", "41", "7,45"};

using Rows = QList<QStringList>;

} // namespace

class ExchangeTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QByteArray>("firstRow");

        // clang-format off
        QTest::newRow("semicolon: decimal comma, for spreadsheets") << ";" << "Auto" << QByteArray("03.01.2023;600;45,5;7,58");
        QTest::newRow("comma: decimal point, for other programs") << "," << "Motorrad" << QByteArray("03.01.2023,600,45.5,7.58");
        // clang-format on
    }

    void roundTrip()
    {
        QFETCH(QString, separator);
        QFETCH(QString, table);
        QFETCH(QByteArray, firstRow);

        TestLog source;
        // Recorded as the calculator does (some beyond what one fill-up gives, which the calculator
        // lets through), then imported with the consumption left to the import to compute.
        // clang-format off
        source.record(table, {{"03.01.2023", "600", "45,5", "7,58"}, {"17.02.2023", "512,5", "40,25", "7,85"}, {"18.02.2023", "1E+15", "0,07", "7E-15"},
                              {"19.02.2023", "-100", "10", "-10"}, {"20.02.2023", "0,125", "1,5E-05", "0,01"}});
        // clang-format on
        const QString computed = source.write(
            QStringLiteral("computed.csv"), header + "21.02.2023;40,123456789012345;3,3333333333333335;\r\n"
                                                     "22.02.2023;0,1;1E-300;\r\n23.02.2023;700,3;49,97;\r\n");
        const QStringList allowed{"--fahrzeug", table, "--unplausible-zulassen"};
        QCOMPARE(
            DataToolProcess::run(QStringList{"import", computed, "--log", source.path()} + allowed).exitCode,
            0);

        const QString file = source.filePath(QStringLiteral("log.csv"));
        const auto exported = DataToolProcess::run({"export", "--log", source.path(), "--fahrzeug", table,
                                                    "--trennzeichen", separator, "--ziel", file});
        QCOMPARE(exported.exitCode, 0);
        QVERIFY(exported.out.contains(QStringLiteral("8 Einträge aus \"%1\"").arg(table)));
        const QByteArray bytes = TestLog::bytes(file);
        QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), separator == QLatin1String(";"));
        QCOMPARE(bytes.split('\n').at(1), firstRow + '\r');

        TestLog target;
        QCOMPARE(DataToolProcess::run(QStringList{"import", file, "--log", target.path()} + allowed).exitCode,
                 0);
        // Value for value, as the engine writes each one exactly.
        // clang-format off
        const QString sql = QStringLiteral("SELECT quote(\"Datum\"), quote(\"Gefahrene Kilometer\"), quote(\"Getankte Liter\"), quote(\"Verbrauch auf 100 km in Liter\") FROM \"%1\" ORDER BY rowid").arg(table);
        // clang-format on
        const QList<QVariantList> values = TestLog::query(source.path(), sql);
        QCOMPARE(values.at(5).at(1).toString(), QStringLiteral("4.01234567890123443572e+01"));
        QCOMPARE(TestLog::query(target.path(), sql), values);
    }

    void storedTexts_data()
    {
        QTest::addColumn<QString>("values");  // SQL of the stored row after a plain one
        QTest::addColumn<QByteArray>("line"); // the exported line of that row; empty: the export refuses it
        QTest::addColumn<Rows>("imported");   // what the import stores of it, after the plain row
        QTest::addColumn<QString>("refusal"); // or why the import (or the export) refuses it
        QTest::addColumn<QString>("problem"); // the check's line for a value no export passes on

        // Date texts another program wrote into a log: a spreadsheet would run what begins with =, +,
        // -, @ (or a tab or CR before one). A number is data, whatever its sign. (A number field
        // holding texts is refused before anything is written.)
        // clang-format off
        QTest::newRow("date CR before =") << "char(13) || '=1+1', 600, 45.5, 7.58" << QByteArray("\"'\r=1+1\";600;45,5;7,58") << Rows{} << "Feld \"Datum\": \"\r=1+1\" wird nicht angenommen" << "";
        const QString inf = QStringLiteral(": der Wert ist unendlich; eine Datei kann ihn nicht als Zahl weitergeben.");
        QTest::newRow("NUL in the date") << "'03.0' || char(0) || '1.2023', 600, 45.5, 7.58" << QByteArray() << Rows{} << "Auto, Eintrag 2, Feld \"Datum\"" + QStringLiteral(": der Wert enthält ein Nullzeichen; eine CSV-Datei kann ihn nicht so weitergeben, wie er gespeichert ist.") << "Auto, Eintrag 2, Feld \"Datum\", Wert \"03.0\\01.2023\": Der Wert enthält ein Nullzeichen.\n";
        QTest::newRow("infinite kilometres") << "'03.01.2023', 1e999, 45.5, 0" << QByteArray() << Rows{} << "Auto, Eintrag 2, Feld \"Gefahrene Kilometer\"" + inf << "Auto, Eintrag 2, Feld \"Gefahrene Kilometer\", Wert \"Unendlich\": Der Wert ist unendlich.\n";
        QTest::newRow("minus infinite litres") << "'03.01.2023', 600, -1e999, 7.58" << QByteArray() << Rows{} << "Auto, Eintrag 2, Feld \"Getankte Liter\"" + inf << "Auto, Eintrag 2, Feld \"Getankte Liter\", Wert \"-Unendlich\": Der Wert ist minus unendlich.\n";
        // clang-format on
    }

    void storedTexts()
    {
        QFETCH(QString, values);
        QFETCH(QByteArray, line);
        QFETCH(Rows, imported);
        QFETCH(QString, refusal);
        QFETCH(QString, problem);

        TestLog source;
        // A plain first row and then the row of values, as another program may write them into a log.
        TestLog::query(
            source.path(),
            QStringLiteral("INSERT INTO \"Auto\" VALUES ('02.01.2023', 550, 41, 7.45), (%1)").arg(values));
        const QString file = source.filePath(QStringLiteral("auto.csv"));
        if (line.isEmpty()) {
            // Refused, and nothing is left of the file.
            const auto result = DataToolProcess::run({"export", "--log", source.path(), "--ziel", file});
            QCOMPARE(result.exitCode, 1);
            QVERIFY2(result.err.contains(refusal), qPrintable(result.err));
            QCOMPARE(QDir(source.dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"Verbrauch.mdb"});
            // The log's check names it, as a problem of its own.
            const auto check = DataToolProcess::run({"pruefen", "--log", source.path()});
            QCOMPARE(check.exitCode, 1);
            QCOMPARE(check.out, problem + QStringLiteral("1 Problem gefunden.\n"));
            return;
        }
        const auto exported = DataToolProcess::run({"export", "--log", source.path(), "--ziel", file});
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        const QList<QByteArray> lines = TestLog::bytes(file).split('\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(2), line + '\r');

        // The import reads each text back as it was stored: taken as a number, or refused by its
        // own text.
        TestLog target;
        const auto result = DataToolProcess::run(
            {"import", file, "--fahrzeug", "Auto", "--log", target.path(), "--unplausible-zulassen"});
        QCOMPARE(result.exitCode, refusal.isEmpty() ? 0 : 1);
        QVERIFY2(result.err.contains(refusal), qPrintable(result.err));
        QCOMPARE(target.rows("Auto"), refusal.isEmpty() ? Rows{earlier} + imported : Rows{});
    }

    // Files to import into a log that holds one row already: what is stored, and what the import says
    // on standard output or, refusing the file, on standard error.
    void imports_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // "@name": a file of tests/datatool/dateien
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("said"); // parts of the summary, or of the refusal
        QTest::addColumn<QString>("out");      // all of the summary, where the row fixes it
        QTest::addColumn<Rows>("stored");      // after the row the log holds

        // clang-format off
        const QByteArray lubeHeader = "Date,Odometer,FuelConsumed,Cost,FuelEconomy,IsFillToFull,MissedFuelUp,Notes,Tags\r\n";
        const QByteArray spritHeader = "Datum;Kilometerstand (km);Menge (l);Tankungsart\r\n";
        const Rows calc{{"04.01.2021", "600", "45,5", "7,58"}, {"17.02.2021", "1234,5", "98,7", "7,99"}, {"03.03.2021", "512,5", "40,25", "7,85"}};
        const Rows rounded{{"03.01.2023", "726,2", "58,95", "8,11"}, {"17.01.2023", "1234,5", "98,7", "7,99"}, {"02.02.2023", "600", "45,5", "7,58"}, {"20.02.2023", "512,5", "40,25", "7,85"}, {"08.03.2023", "480", "38,4", "8"}, {"30.03.2023", "1050", "75,37", "7,17"}, {"15.04.2023", "655,8", "49,99", "7,62"}, {"02.05.2023", "2345,6", "170,2", "7,25"}};
        const QString summary = "Gespeichert in \"Auto\": 8 Einträge vom 03.01.2023 bis 02.05.2023, zusammen 7.604,6 km und 577,36 Liter.\n4 Verbrauchswerte in der Datei gerundet, ersetzt durch den Wert, den das Programm rechnet (Liter × 100 / km, auf zwei Stellen abgeschnitten).\n";
        // mdb-export writes the header unquoted, text and date fields in double quotes, numbers unquoted
        // in C notation (Double as %.16g, Single as %.8g), NULL as nothing, LF after each row. Old logs
        // may keep numbers in text fields, quoted and with the decimal comma.
        QTest::newRow("mdb-export of an old log") << QByteArray(commaHeader + "\"03.01.2023\",600,45.5,7.58\n\"17.02.2023\",512.5,40.25,\n\"01.03.2023\",\"480\",\"38,4\",\"8\"\n\"02.03.2023\",100,6.3000002,6.3\n") << QStringList{} << 0 << QStringList{"4 Einträge"} << "" << Rows{{"03.01.2023", "600", "45,5", "7,58"}, {"17.02.2023", "512,5", "40,25", "7,85"}, {"01.03.2023", "480", "38,4", "8"}, {"02.03.2023", "100", "6,3000002", "6,3"}};
        // A dot between thousands in a ',' file, read as the rest of the file writes its numbers: a
        // decimal comma, anywhere in the file, or else German dates; decimal points the other way.
        QTest::newRow("the decimal comma after the thousands point") << QByteArray(commaHeader + "2023-03-01,1.234,98,\n2023-03-03,600,\"45,5\",\n2023-03-04,\"1.200,5\",96,\n") << QStringList{} << 0 << QStringList{"wie die Datei sie schreibt (Zeile 3, Feld \"Getankte Liter\": \"45,5\"): 2 Zahlen mit Tausenderpunkt (die erste in Zeile 2: \"1.234\")."} << "" << Rows{{"01.03.2023", "1234", "98", "7,94"}, {"03.03.2023", "600", "45,5", "7,58"}, {"04.03.2023", "1200,5", "96", "7,99"}};
        QTest::newRow("German dates alone") << QByteArray(commaHeader + "03.01.2023,1.234,98,\n") << QStringList{} << 0 << QStringList{"Zahlen gelesen mit Dezimalkomma und Tausenderpunkt, wie die Datei sie schreibt (Datum TT.MM.JJJJ, Zeile 2, Feld \"Datum\": \"03.01.2023\"): 1 Zahl mit Tausenderpunkt"} << "" << Rows{{"03.01.2023", "1234", "98", "7,94"}};
        QTest::newRow("decimal points elsewhere") << QByteArray(commaHeader + "03.01.2023,600,45.5,\n04.01.2023,12.5,1.125,\n") << QStringList{} << 0 << QStringList{"Zahlen gelesen mit Dezimalpunkt, wie die Datei sie schreibt (Zeile 2, Feld \"Getankte Liter\": \"45.5\"): 1 Zahl"} << "" << Rows{{"03.01.2023", "600", "45,5", "7,58"}, {"04.01.2023", "12,5", "1,125", "9"}};
        QTest::newRow("mdb-export without -T: midnight times") << QByteArray("@mdb-export/ohne-T.csv") << QStringList{} << 0 << QStringList{"3 Einträge"} << "" << Rows{{"03.01.2023", "600", "45,5", "7,58"}, {"17.02.2023", "512,5", "40,25", "7,85"}, {"02.03.2023", "100", "6,3000002", "6,3"}};
        // LibreOffice Calc in German, each file saved "as shown" from our export or a user's sheet.
        QTest::newRow("LibreOffice, dates as shown") << QByteArray("@libreoffice/export.csv") << QStringList{} << 0 << QStringList{"3 Daten mit zweistelligem Jahr"} << "" << calc;
        QTest::newRow("LibreOffice, price and a note column") << QByteArray("@libreoffice/tabelle.csv") << QStringList{} << 0 << QStringList{"Spalten »Preis« und 6 (ohne Überschrift) nicht übernommen."} << "" << calc;
        QTest::newRow("LibreOffice, Unicode-Text: UTF-16 and tabs") << QByteArray("@libreoffice/export.txt") << QStringList{} << 0 << QStringList{"3 Einträge"} << "" << calc;
        QTest::newRow("an empty column without heading says nothing") << QByteArray(header.chopped(2) + ";\r\n05.04.2023;600;42;;\r\n") << QStringList{} << 0 << QStringList{"600 km und 42 Liter.\n"} << "" << Rows{{"05.04.2023", "600", "42", "7"}};
        QTest::newRow("implausible rows taken when asked, counted") << QByteArray(header + "05.04.2023;-512,3;42;\r\n06.04.2023;600;42;9\r\n07.04.2023;600;42;7\r\n") << QStringList{"--unplausible-zulassen"} << 0 << QStringList{"Darunter 2 Einträge unplausibel"} << "" << Rows{{"05.04.2023", "-512,3", "42", "-8,19"}, {"06.04.2023", "600", "42", "9"}, {"07.04.2023", "600", "42", "7"}};
        // Saved as "CSV (Trennzeichen-getrennt)": Windows-1252, CR LF, ';', grouped thousands, quotes
        // where the user typed them, and a row below the data that holds only a non-breaking space
        // (0xA0): read as Windows-1252 it is blank and skipped, read as UTF-8 it would be refused.
        QTest::newRow("German spreadsheet, Windows-1252") << QByteArray(header + "05.04.2023;1.234,5;98,7;\r\n\"06.04.2023\";\"600\";\"42\";7\r\n\xA0;;;\r\n") << QStringList{} << 0 << QStringList{"1.834,5 km und 140,7 Liter"} << "" << Rows{{"05.04.2023", "1234,5", "98,7", "7,99"}, {"06.04.2023", "600", "42", "7"}};
        // Unquoted fields lose the blanks around them whether or not another field of the line is
        // quoted; a lone CR ends a row as well.
        QTest::newRow("blanks around fields, with and without quotes") << QByteArray(header + " 05.04.2023 ;\t600\t; 42 ;\r\n\"06.04.2023\" ; 600;\t42;7 \r\n") << QStringList{} << 0 << QStringList{"2 Einträge"} << "" << Rows{{"05.04.2023", "600", "42", "7"}, {"06.04.2023", "600", "42", "7"}};
        QTest::newRow("a lone CR between two rows") << QByteArray(header + "05.04.2023;600;42;\r06.04.2023;500;35;7\r\n") << QStringList{} << 0 << QStringList{"2 Einträge"} << "" << Rows{{"05.04.2023", "600", "42", "7"}, {"06.04.2023", "500", "35", "7"}};
        QTest::newRow("no line break after the last row") << QByteArray(header + "03.01.2023;600;45,5;7,58") << QStringList{} << 0 << QStringList{"1 Eintrag"} << "" << Rows{{"03.01.2023", "600", "45,5", "7,58"}};
        QTest::newRow("columns in another order, quoted names, UTF-8 with BOM") << QByteArray( "\xEF\xBB\xBF\"Getankte Liter\";\"Datum\";\"Verbrauch auf 100 km in Liter\";\"Gefahrene " "Kilometer\"\r\n45,5;03.01.2023;;600\r\n") << QStringList{} << 0 << QStringList{"1 Eintrag"} << "" << Rows{{"03.01.2023", "600", "45,5", "7,58"}};
        QTest::newRow("LibreOffice, ';', consumption 0,00") << QByteArray("@libreoffice/gerundet.csv") << QStringList{} << 0 << QStringList{} << summary + "Zahlen gelesen mit Dezimalkomma und Tausenderpunkt: 3 Zahlen mit Tausenderpunkt (die erste in Zeile 3: \"1.234,5\").\n" << rounded;
        QTest::newRow("LibreOffice, ',', consumption 0,00") << QByteArray("@libreoffice/komma/gerundet.csv") << QStringList{} << 0 << QStringList{} << summary + "Zahlen gelesen mit Dezimalkomma und Tausenderpunkt, wie die Datei sie schreibt (Zeile 2, Feld \"Gefahrene Kilometer\": \"726,2\"): 3 Zahlen mit Tausenderpunkt (die erste in Zeile 3: \"1.234,5\").\n" << rounded;
        // 65 litres on 800 km are 8,125: a tie, rounded up by a spreadsheet, cut by the program.
        QTest::newRow("one decimal, none, a tie, a single-precision field") << QByteArray(commaHeader + "03.01.2023,726.2,58.95,8.1\n04.01.2023,726.2,58.95,8\n05.01.2023,800,65,8.13\n06.01.2023,726.2,58.95,8.1199996\n") << QStringList{} << 0 << QStringList{} << "Gespeichert in \"Auto\": 4 Einträge vom 03.01.2023 bis 06.01.2023, zusammen 2.978,6 km und 241,85 Liter.\n4 Verbrauchswerte in der Datei gerundet, ersetzt durch den Wert, den das Programm rechnet (Liter × 100 / km, auf zwei Stellen abgeschnitten).\n" << Rows{{"03.01.2023", "726,2", "58,95", "8,11"}, {"04.01.2023", "726,2", "58,95", "8,11"}, {"05.01.2023", "800", "65", "8,12"}, {"06.01.2023", "726,2", "58,95", "8,11"}};
        QTest::newRow("cut values are no rounding") << QByteArray(header + "03.01.2023;726,2;58,95;8,11\r\n04.01.2023;600;45;7,5\r\n") << QStringList{} << 0 << QStringList{} << "Gespeichert in \"Auto\": 2 Einträge vom 03.01.2023 bis 04.01.2023, zusammen 1.326,2 km und 103,95 Liter.\n" << Rows{{"03.01.2023", "726,2", "58,95", "8,11"}, {"04.01.2023", "600", "45", "7,5"}};
        QTest::newRow("one value replaced, dry run") << QByteArray(header + "03.01.2023;726,2;58,95;8,12\r\n") << QStringList{"--probelauf"} << 0 << QStringList{} << "Probelauf, nichts gespeichert. Gespeichert würden in \"Auto\": 1 Eintrag vom 03.01.2023 bis 03.01.2023, zusammen 726,2 km und 58,95 Liter.\n1 Verbrauchswert in der Datei gerundet, ersetzt durch den Wert, den das Programm rechnet (Liter × 100 / km, auf zwei Stellen abgeschnitten).\n" << Rows{};
        QTest::newRow("Spritmonitor, told by its header") << QByteArray("@apps/spritmonitor.csv") << QStringList{} << 0 << QStringList{"Export von Spritmonitor: 10 Tankungen gelesen, daraus 5 Einträge von vollem zu vollem Tank in 2 Ketten; 2 Tankungen ohne eigene Strecke", "Spalten »Strecke (km)«, »Gesamtpreis«, »Währung«, »Kraftstoff«, »Tankstelle«, »Verbrauch (l/100km)« und »Bemerkung« nicht übernommen."} << "" << Rows{{"19.01.2024", "612", "42,3", "6,91"}, {"10.02.2024", "706", "49,1", "6,95"}, {"01.03.2024", "587", "41,75", "7,11"}, {"04.04.2024", "556", "39,6", "7,12"}, {"02.05.2024", "764", "45,95", "6,01"}};
        QTest::newRow("Fuelio backup, told by its first line") << QByteArray("@apps/fuelio.csv") << QStringList{} << 0 << QStringList{"Export von Fuelio: 10 Tankungen gelesen, daraus 5 Einträge von vollem zu vollem Tank in 2 Ketten; 3 Tankungen ohne eigene Strecke", "»Price (optional)«", "»l/100km (optional)«", "»## Vehicle«", "»## Costs«", "»## Category« nicht übernommen."} << "" << Rows{{"16.09.2023", "642", "44,8", "6,97"}, {"07.10.2023", "646", "47,35", "7,32"}, {"21.10.2023", "622", "43,9", "7,05"}, {"02.12.2023", "595", "42,15", "7,08"}, {"30.12.2023", "657", "44,45", "6,76"}};
        QTest::newRow("LubeLogger, with --format") << QByteArray("@apps/lubelogger.csv") << QStringList{"--format", "LubeLogger"} << 0 << QStringList{"Export von LubeLogger: 10 Tankungen gelesen, daraus 6 Einträge von vollem zu vollem Tank in 2 Ketten; 2 Tankungen ohne eigene Strecke", "Spalten »Cost«, »FuelEconomy«, »Notes« und »Tags« nicht übernommen."} << "" << Rows{{"18.03.2024", "615", "43,2", "7,02"}, {"06.04.2024", "625", "44,9", "7,18"}, {"20.04.2024", "630", "45,1", "7,15"}, {"08.06.2024", "610", "42,8", "7,01"}, {"22.06.2024", "590", "41,6", "7,05"}, {"13.07.2024", "650", "45,9", "7,06"}};
        QTest::newRow("Spritmonitor, dry run: the chains") << QByteArray("@apps/spritmonitor.csv") << QStringList{"--format", "spritmonitor", "--probelauf"} << 0 << QStringList{"Gespeichert würden in \"Auto\": 5 Einträge vom 19.01.2024 bis 02.05.2024", "\nKette 1: 19.01.2024 bis 01.03.2024, 3 Einträge, 1 Teiltankung zusammengelegt, 1.905 km, 133,15 Liter.\n" "Kette 2: 04.04.2024 bis 02.05.2024, 2 Einträge, 2 Teiltankungen zusammengelegt, 1.320 km, 85,55 Liter.\n"} << "" << Rows{};
        // A German LubeLogger server writes TT.MM.JJJJ and quotes its decimal commas; partial
        // fill-ups before the first full tank and after the last one give no trip.
        QTest::newRow("LubeLogger in German, partial fill-ups at both ends") << QByteArray(lubeHeader + "01.03.2024,10000,\"12,5\",0,0,False,False,,\r\n05.03.2024,10100,\"30,25\",0,0,True,False,,\r\n" "19.03.2024,10700,\"20\",0,0,False,False,,\r\n26.03.2024,10950,\"21,5\",0,0,True,False,,\r\n30.03.2024,11100,\"9\",0,0,False,False,,\r\n") << QStringList{} << 0 << QStringList{"5 Tankungen gelesen, daraus 1 Eintrag von vollem zu vollem Tank in 1 Kette; 3 Tankungen ohne eigene Strecke"} << "" << Rows{{"26.03.2024", "850", "41,5", "4,88"}};
        // A missed fill-up that was itself partial: the partial one before it is lost with the trip,
        // and the new chain begins at the next full tank.
        QTest::newRow("a partial missed fill-up, then a new chain") << QByteArray(lubeHeader + "3/1/2024,20000,40,0,0,True,False,,\r\n3/10/2024,20500,35,0,0,True,False,,\r\n3/15/2024,20800,10,0,0,False,False,,\r\n" "4/1/2024,21900,15,0,0,False,True,,\r\n4/5/2024,22000,45,0,0,True,False,,\r\n4/20/2024,22600,42.7,0,0,True,False,,\r\n") << QStringList{} << 0 << QStringList{"2 Einträge von vollem zu vollem Tank in 2 Ketten; 4 Tankungen ohne eigene Strecke"} << "" << Rows{{"10.03.2024", "500", "35", "7"}, {"20.04.2024", "600", "42,7", "7,11"}};
        // Fill-ups of one day ordered by the odometer, rows of any order by the date.
        QTest::newRow("rows in any order, two on one day") << QByteArray(spritHeader + "02.03.2024;30900;30;Volltankung\r\n02.03.2024;30400;35,5;Volltankung\r\n01.03.2024;30000;40;Erstbetankung\r\n") << QStringList{} << 0 << QStringList{"1 Kette"} << "" << Rows{{"02.03.2024", "400", "35,5", "8,87"}, {"02.03.2024", "500", "30", "6"}};
        QTest::newRow("a name no app has") << QByteArray("@apps/fuelio.csv") << QStringList{"--format", "fuelo"} << 2 << QStringList{"Das Format \"fuelo\" gibt es nicht: erlaubt sind spritmonitor, fuelio und lubelogger."} << "" << Rows{};
        QTest::newRow("Fuelio's backup as LubeLogger") << QByteArray("@apps/fuelio.csv") << QStringList{"--format", "lubelogger"} << 1 << QStringList{"Die Datei ist kein Export von LubeLogger (--format lubelogger): ihre erste Zeile ist die eines Exports von Fuelio."} << "" << Rows{};
        QTest::newRow("the log's own file as Spritmonitor") << QByteArray(header + "03.01.2023;600;45,5;7,58\r\n") << QStringList{"--format", "spritmonitor"} << 1 << QStringList{"Die Datei ist kein Export von Spritmonitor (--format spritmonitor): ihre erste Zeile nennt nicht »Datum«, »Kilometerstand« und »Menge«."} << "" << Rows{};
        QTest::newRow("an odometer going back") << QByteArray(spritHeader + "01.03.2024;20000;40;Volltankung\r\n10.03.2024;19500;35;Volltankung\r\n") << QStringList{} << 1 << QStringList{"Zeile 3, Spalte »Kilometerstand (km)«: \"19500\" wird nicht angenommen: der Kilometerstand liegt unter dem der Tankung davor (Zeile 2, 20000)."} << "" << Rows{};
        QTest::newRow("a decimal point in a German export") << QByteArray(spritHeader + "01.03.2024;20000;40.5;Volltankung\r\n") << QStringList{} << 1 << QStringList{"Zeile 2, Spalte »Menge (l)«: \"40.5\" wird nicht angenommen: keine Zahl; Spritmonitor schreibt sie mit Dezimalkomma (1234,56)."} << "" << Rows{};
        QTest::newRow("an unknown kind of fill-up") << QByteArray(spritHeader + "01.03.2024;20000;40;halb\r\n") << QStringList{} << 1 << QStringList{"Zeile 2, Spalte »Tankungsart«: \"halb\" wird nicht angenommen: unbekannte Tankungsart"} << "" << Rows{};
        QTest::newRow("a LubeLogger date no culture writes") << QByteArray("Date,Odometer,FuelConsumed,IsFillToFull,MissedFuelUp\n2024/03/01,100,40,True,False\n") << QStringList{} << 1 << QStringList{"Zeile 2, Spalte »Date«: \"2024/03/01\" wird nicht angenommen: kein Datum; LubeLogger schreibt M/T/JJJJ, TT.MM.JJJJ oder JJJJ-MM-TT."} << "" << Rows{};
        QTest::newRow("Fuelio counting in miles") << QByteArray("\"## Vehicle\"\n\"Name\"\n\"Z3\"\n\"## Log\"\n\"Data\",\"Odo (mi)\",\"Fuel (litres)\",\"Full\",\"Missed\"\n\"2024-03-10 16:01\",\"212477.0\",\"46.301\",\"1\",\"0\"\n") << QStringList{} << 1 << QStringList{"Zeile 5: das Fahrzeug zählt in »Odo (mi)« und »Fuel (litres)«; das Log führt Kilometer und Liter."} << "" << Rows{};
        QTest::newRow("a trip the import's checks refuse") << QByteArray(spritHeader + "01.03.2024;20000;40;Volltankung\r\n10.03.2024;20010;35;Volltankung\r\n") << QStringList{} << 1 << QStringList{"Zeile 3, Feld \"Getankte Liter\": \"35\" wird nicht angenommen: unplausibel"} << "" << Rows{};
        QTest::newRow("litres not a number, after a good row") << QByteArray(header + "03.01.2023;600;45,5;7,58\r\n04.01.2023;600;4x;\r\n") << QStringList{} << 1 << QStringList{"Zeile 3, Feld \"Getankte Liter\": \"4x\" ist keine Zahl."} << "" << Rows{};
        QTest::newRow("decimal point in a semicolon file") << QByteArray(header + "03.01.2023;100;6.3;\r\n") << QStringList{} << 1 << QStringList{"Zeile 2, Feld \"Getankte Liter\": \"6.3\" ist keine Zahl. In Dateien mit \";\""} << "" << Rows{};
        // Dates in the words of a file.
        QTest::newRow("a totals row without date") << QByteArray(header + "03.01.2023;600;45,5;7,58\r\n;1112,5;85,75;\r\n") << QStringList{} << 1 << QStringList{"Zeile 3, Feld \"Datum\": \"\" wird nicht angenommen: kein Datum (das Feld ist leer)."} << "" << Rows{};
        QTest::newRow("letter O in the year") << QByteArray(header + "01.03.2O23;600;45,5;\r\n") << QStringList{} << 1 << QStringList{"Zeile 2, Feld \"Datum\": \"01.03.2O23\" wird nicht angenommen: kein Datum; erwartet wird TT.MM.JJJJ."} << "" << Rows{};
        QTest::newRow("before 1900") << QByteArray(header + "31.12.1899;600;45,5;\r\n") << QStringList{} << 1 << QStringList{"\"31.12.1899\" wird nicht angenommen: liegt vor 1900."} << "" << Rows{};
        QTest::newRow("a time of day") << QByteArray(commaHeader + "\"01.03.2023 14:30:00\",600,45.5,\n") << QStringList{} << 1 << QStringList{"\"01.03.2023 14:30:00\" wird nicht angenommen: Datum mit Uhrzeit – mit mdb-export -T '%d.%m.%Y' exportieren"} << "" << Rows{};
        // Numbers that mean two things under the file's conventions.
        QTest::newRow("a comma file that shows no notation") << QByteArray(commaHeader + "2023-01-03,600,45,\n2023-01-04,1.234,98,\n") << QStringList{} << 1 << QStringList{"Zeile 3, Feld \"Gefahrene Kilometer\": \"1.234\" ist nicht eindeutig: mit Dezimalpunkt 1,234, mit Tausenderpunkt 1234. Die Datei zeigt nicht, wie sie Zahlen schreibt: keine Zahl mit Dezimalkomma oder Dezimalpunkt, kein Datum TT.MM.JJJJ."} << "" << Rows{};
        QTest::newRow("a comma file with both notations, the German one after the number") << QByteArray(commaHeader + "\"03.01.2023\",\"1.234\",98.7,\n\"04.01.2023\",600,\"45,5\",\n") << QStringList{} << 1 << QStringList{"Zeile 2, Feld \"Gefahrene Kilometer\": \"1.234\" ist nicht eindeutig: mit Dezimalpunkt 1,234, mit Tausenderpunkt 1234. Die Datei schreibt Zahlen mit Dezimalpunkt (Zeile 2, Feld \"Getankte Liter\": \"98.7\") und auch deutsch (Zeile 3, Feld \"Getankte Liter\": \"45,5\")."} << "" << Rows{};
        QTest::newRow("German grouping in a file of decimal points") << QByteArray(commaHeader + "03.01.2023,600,45.5,\n04.01.2023,\"1.234,5\",98.7,\n") << QStringList{} << 1 << QStringList{"Zeile 3, Feld \"Gefahrene Kilometer\": \"1.234,5\" ist keine Zahl. In Dateien mit \",\""} << "" << Rows{};
        // Fill-ups no driver makes.
        QTest::newRow("negative kilometres") << QByteArray(header + "03.01.2023;-512,3;45,5;\r\n") << QStringList{} << 1 << QStringList{"Feld \"Gefahrene Kilometer\": \"-512,3\" wird nicht angenommen: unplausibel: Kilometer müssen über 0 liegen. Mit --unplausible-zulassen"} << "" << Rows{};
        QTest::newRow("kilometres 0") << QByteArray(header + "03.01.2023;0;45,5;7\r\n") << QStringList{} << 1 << QStringList{"Zeile 2, Feld \"Gefahrene Kilometer\": \"0\" wird nicht angenommen: Die " "Kilometerangabe darf nicht 0 sein."} << "" << Rows{};
        QTest::newRow("38.400 litres") << QByteArray(header + "03.01.2023;512;38.400;\r\n") << QStringList{} << 1 << QStringList{"Feld \"Getankte Liter\": \"38.400\" wird nicht angenommen: unplausibel: mehr als 300 Liter in einer Tankung."} << "" << Rows{};
        // 58,95 litres on 726,2 km: 8,1176 litres per 100 km, cut 8,11, rounded 8,12 or 8,1 or 8.
        QTest::newRow("a hundredth above the rounding") << QByteArray(header + "03.01.2023;726,2;58,95;8,13\r\n") << QStringList{} << 1 << QStringList{"aus 58,95 Litern auf 726,2 km ergeben sich 8,11 Liter pro 100 km, nicht 8,13."} << "" << Rows{};
        QTest::newRow("70 litres on 100 km") << QByteArray(header + "03.01.2023;100;70;\r\n") << QStringList{} << 1 << QStringList{"unplausibel: 70 Liter auf 100 km sind 70 Liter pro 100 km; erwartet werden 1 bis 60."} << "" << Rows{};
        QTest::newRow("lines counted across blank lines and CR LF") << QByteArray(header + "\r\n03.01.2023;600;45,5;\r\n\r\n04.01.2023;600;45,5;x\r\n") << QStringList{} << 1 << QStringList{"Zeile 5, Feld \"Verbrauch auf 100 km in Liter\": \"x\" ist keine Zahl."} << "" << Rows{};
        QTest::newRow("a record over two lines named by its first") << QByteArray(header + "03.01.2023;600;45,5;\"7,\n58\"\r\n") << QStringList{} << 1 << QStringList{"Zeile 2, Feld \"Verbrauch auf 100 km in Liter\": \"7,\n58\""} << "" << Rows{};
        QTest::newRow("too few fields") << QByteArray(header + "03.01.2023;600;45,5\r\n") << QStringList{} << 1 << QStringList{"Zeile 2 hat 3 Felder, die Kopfzeile aber 4."} << "" << Rows{};
        QTest::newRow("header lacks a field") << QByteArray("Datum;Gefahrene Kilometer;Verbrauch auf 100 km in Liter\r\n") << QStringList{} << 1 << QStringList{"Zeile 1: in der Kopfzeile fehlt das Feld \"Getankte Liter\"."} << "" << Rows{};
        QTest::newRow("a field in other case twice") << QByteArray(header.chopped(2) + ";DATUM\r\n") << QStringList{} << 1 << QStringList{"Zeile 1: die Kopfzeile nennt das Feld \"Datum\" zweimal."} << "" << Rows{};
        QTest::newRow("Windows-1252 text in a refused field") << QByteArray(header + "03.01.2023;600;ca. 40 \x96 gesch\xE4tzt;\r\n") << QStringList{} << 1 << QStringList{"Zeile 2, Feld \"Getankte Liter\": \"ca. 40 – geschätzt\" ist keine Zahl."} << "" << Rows{};
        QTest::newRow("quote never closed") << QByteArray(header + "\"03.01.2023;600;45,5;\r\n") << QStringList{} << 1 << QStringList{"Zeile 2: ein Anführungszeichen wird bis zum Ende der Datei nicht " "geschlossen."} << "" << Rows{};
        QTest::newRow("text after a closing quote") << QByteArray(header + "\"03.01\"x.2023;600;45,5;\r\n") << QStringList{} << 1 << QStringList{"Zeile 2: die Anführungszeichen stimmen nicht."} << "" << Rows{};
        QTest::newRow("blanks only") << QByteArray(" \r\n\t") << QStringList{} << 1 << QStringList{"ist leer."} << "" << Rows{};
        QTest::newRow("a UTF-16 byte-order mark alone") << QByteArray("\xFF\xFE") << QStringList{} << 1 << QStringList{"ist leer."} << "" << Rows{};
        QTest::newRow("binary file") << QByteArray("SQLite format 3\0\x10\x00\x01\x01", 20) << QStringList{} << 1 << QStringList{"ist keine Textdatei"} << "" << Rows{};
        // clang-format on
    }

    void imports()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QStringList, said);
        QFETCH(QString, out);
        QFETCH(Rows, stored);

        TestLog log;
        log.record("Auto", {earlier});
        // "@name": a file of tests/datatool/dateien.
        const QString file =
            log.write(QStringLiteral("in.csv"), bytes.startsWith('@')
                                                    ? TestLog::bytes(QStringLiteral(DATATOOL_TEST_FILES "/") +
                                                                     QString::fromUtf8(bytes.mid(1)))
                                                    : bytes);
        // The vehicle in any case. A refusal is the same in a dry run and with duplicates allowed.
        const QStringList arguments =
            QStringList{"import", file, "--fahrzeug", "auto", "--log", log.path()} + options;
        const QList<QStringList> modes{{}, {"--probelauf"}, {"--doppelte-zulassen"}};
        for (const QStringList &mode : exitCode == 0 ? modes.first(1) : modes.sliced(1)) {
            const auto result = DataToolProcess::run(arguments + mode);
            QVERIFY2(result.exitCode == exitCode, qPrintable(result.err));
            for (const QString &part : std::as_const(said))
                QVERIFY2((exitCode == 0 ? result.out : result.err).contains(part),
                         qPrintable(result.out + result.err));
            if (exitCode != 0 || !out.isEmpty())
                QCOMPARE(result.out, out);
            QCOMPARE(log.rows("Auto"), Rows{earlier} + stored);
        }
    }

    void duplicates_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<Rows>("stored");
        QTest::addColumn<QString>("message");

        const QStringList same{"02.01.2023", "550", "41", "7,45"};
        const QStringList recordedWithOtherConsumption{"03.01.2023", "600", "45,5", "9"};
        const QStringList sameButConsumption{"03.01.2023", "600", "45,5", "7,58"};
        const QStringList fresh{"04.01.2023", "300", "21", "7"};
        // The log holds one of each; the file repeats the first twice.
        // clang-format off
        QTest::newRow("left out: as often as the log holds them") << QStringList{} << Rows{same, recordedWithOtherConsumption, fresh, same} << "Gespeichert in \"Auto\": 2 Einträge vom 02.01.2023 bis 04.01.2023, zusammen 850 km und 62 " "Liter.\n2 Zeilen stehen schon so im Log (Datum, Kilometer und Liter gleich) und wurden nicht noch einmal " "gespeichert; mit --doppelte-zulassen werden sie es.\n";
        QTest::newRow("dry run: nothing stored") << QStringList{"--probelauf"} << Rows{same, recordedWithOtherConsumption} << "Probelauf, nichts gespeichert. Gespeichert würden in \"Auto\": 2 Einträge vom 02.01.2023 bis 04.01.2023, zusammen 850 km und 62 Liter.\n2 Zeilen stehen schon so im Log (Datum, Kilometer und Liter gleich) und würden nicht noch einmal gespeichert; mit --doppelte-zulassen würden sie es.\n";
        QTest::newRow("allowed") << QStringList{"--doppelte-zulassen"} << Rows{same, recordedWithOtherConsumption, same, sameButConsumption, fresh, same} << "Gespeichert in \"Auto\": 4 Einträge vom 02.01.2023 bis 04.01.2023, zusammen 2.000 " "km und 148,5 Liter.\n";
        // clang-format on
    }

    void duplicates()
    {
        QFETCH(QStringList, options);
        QFETCH(Rows, stored);
        QFETCH(QString, message);

        TestLog log;
        log.record("Auto", {earlier, {"03.01.2023", "600", "45,5", "9"}});
        const QString file = log.write(QStringLiteral("in.csv"),
                                       header + "02.01.2023;550;41;7,45\r\n03.01.2023;600;45,5;7,58\r\n"
                                                "04.01.2023;300;21;7\r\n02.01.2023;550;41;7,45\r\n");
        const auto result = DataToolProcess::run(
            QStringList{"import", file, "--fahrzeug", "Auto", "--log", log.path()} + options);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, message);
        QCOMPARE(log.rows("Auto"), stored);
    }

    void refusedCommands_data()
    {
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");

        // Named with --log: the path given and what is wrong with it, not the program's folder.
        // clang-format off
        QTest::newRow("export, missing log") << "remove log" << QStringList{"export"} << 1 << "Die mit --log angegebene Datenbank \"{dir}/Verbrauch.mdb\" gibt es nicht; sie wird nicht neu angelegt.\n";
        QTest::newRow("pruefen, a folder as log") << "folder as log" << QStringList{"pruefen"} << 1 << "Die mit --log angegebene Datenbank \"{dir}/Verbrauch.mdb\" ist ein Ordner, keine Datei.\n";
        QTest::newRow("sichern, target exists") << "" << QStringList{"sichern", "{csv}"} << 1 << "gibt es schon; sie wird nicht überschrieben.";
        QTest::newRow("export into a temporary name") << "" << QStringList{"export", "--ziel", "{dir}/.auto.csv.tankverzehr-Abc123"} << 1 << "hat die Form der Zwischendateien dieses Programms";
        QTest::newRow("export, a folder where the journal goes") << "journal folder" << QStringList{"export"} << 1 << "An der Stelle der Hilfsdatei \"{dir}/Verbrauch.mdb-journal\", die die Datenbank zum Lesen und Speichern braucht, steht ein Ordner.";
        // A folder that refuses every change whoever asks (immutable: chattr +i, as root).
        const QString notPermitted = QStringLiteral("Der Vorgang ist nicht erlaubt.");
        QTest::newRow("export into an immutable folder") << "immutable folder" << QStringList{"export", "--ziel", "{dir}/neu.csv"} << 1 << notPermitted;
        QTest::newRow("import beside a log in an immutable folder") << "immutable folder" << QStringList{"import", "{csv}", "--fahrzeug", "Auto"} << 1 << notPermitted;
        // The engine's quick check finds the damage, though the import touches only the other log.
        QTest::newRow("import into a damaged file") << "damaged page" << QStringList{"import", "{csv}", "--fahrzeug", "Auto"} << 1 << "Die Datei ist keine gültige Datenbank oder sie ist beschädigt.";
        QTest::newRow("import, file missing") << "" << QStringList{"import", "{dir}/fehlt.csv", "--fahrzeug", "Auto"} << 1 << "fehlt.csv\" gibt es nicht.";
        QTest::newRow("import without vehicle") << "" << QStringList{"import", "{csv}"} << 2 << "Beim Einlesen muss --fahrzeug Auto oder --fahrzeug Motorrad angegeben " "werden.";
        QTest::newRow("option of another command") << "" << QStringList{"export", "--probelauf"} << 2 << "Die Option --probelauf gibt es für \"export\" nicht.";
        QTest::newRow("other separator") << "" << QStringList{"export", "--trennzeichen", "\t"} << 2 << "Als Trennzeichen gibt es nur ';' und ','.";
        QTest::newRow("no command") << "" << QStringList{} << 2 << "Es fehlt der Befehl";
        // clang-format on
    }

    void refusedCommands()
    {
        QFETCH(QString, prepare);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);

        TestLog log;
        const QByteArray rows = header + "03.01.2023;600;45,5;7,58\r\n";
        const QString csv = log.write(QStringLiteral("da.csv"), rows);
        const bool noLog = prepare == u"remove log" || prepare == u"folder as log";
        if (noLog)
            QVERIFY(QFile::remove(log.path()));
        if (prepare == u"folder as log" || prepare == u"journal folder")
            QVERIFY(QDir().mkdir(log.path() + (noLog ? "" : "-journal")));
        if (prepare == u"damaged page") { // the first page of the log "Motorrad"
            QFile file(log.path());
            QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(8192) &&
                    file.write(QByteArray(64, '\xFF')) == 64);
        }
        const bool immutable = prepare == u"immutable folder";
        const auto mutableAgain = qScopeGuard([&] {
            if (immutable)
                QProcess::execute("chattr", {"-i", log.dir()});
        });
        if (immutable && QProcess::execute("chattr", {"+i", log.dir()}) != 0)
            QSKIP("The folder cannot be made immutable here (chattr needs root and a file system that has "
                  "it).");
        message.replace(QLatin1String("{dir}"), log.dir());
        const QByteArray before = TestLog::bytes(log.path());
        for (QString &argument : arguments)
            argument.replace(QLatin1String("{csv}"), csv).replace(QLatin1String("{dir}"), log.dir());

        const auto result = DataToolProcess::run(arguments + QStringList{"--log", log.path()});
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QVERIFY2(!result.err.contains(QLatin1String("Programmverzeichnis")), qPrintable(result.err));
        QCOMPARE(TestLog::bytes(log.path()), before);
        QCOMPARE(TestLog::bytes(csv), rows);
        // Nothing made beside the log, not even the log where it was missing.
        QCOMPARE(QDir(log.dir()).entryList(QDir::Files | QDir::Hidden).size(), noLog ? 1 : 2);
    }
};

QTEST_GUILESS_MAIN(ExchangeTest)
#include "tst_exchange.moc"
