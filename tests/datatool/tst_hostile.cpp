// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Logs from elsewhere through the built tankverzehr-daten: objects that are not the program's are
// named by "pruefen", refused by "import" and never pass a backup's check, while export and report
// still read; a summary view without end stops each command with a German message in the tool's
// own time, the tool run with a bound of the test's own.
#include "DataToolProcess.h"

#include "Connection.h"
#include "TestLog.h"

#include <QDir>
#include <QTest>

namespace {

using Rows = QList<QStringList>;
const Rows carEntries{{"02.01.2023", "550", "41", "7,45"}};
const Rows bikeEntries{{"03.01.2023", "200", "6", "3"}, {"04.01.2023", "250", "7", "2,8"}};

} // namespace

class HostileTest : public QObject {
    Q_OBJECT
private slots:
    void foreignObjects_data()
    {
        QTest::addColumn<QString>("sql");   // what another program put into the log
        QTest::addColumn<QString>("named"); // the line naming it; empty for a log of the program's own
        // clang-format off
        QTest::newRow("trigger on Auto") << "CREATE TRIGGER leeren AFTER INSERT ON Auto BEGIN DELETE FROM Motorrad; END" << "Trigger \"leeren\" auf \"Auto\" gehört nicht zum Programm.";
        QTest::newRow("trigger on Motorrad") << "CREATE TRIGGER mit AFTER INSERT ON Motorrad BEGIN DELETE FROM Auto; END" << "Trigger \"mit\" auf \"Motorrad\" gehört nicht zum Programm.";
        QTest::newRow("another table") << "CREATE TABLE Notizen (Text)" << "Tabelle \"Notizen\" gehört nicht zum Programm.";
        QTest::newRow("another view") << "CREATE VIEW Alles AS SELECT * FROM Motorrad" << "Abfrage \"Alles\" gehört nicht zum Programm.";
        QTest::newRow("index on an expression") << "CREATE INDEX gerundet ON Auto (round(\"Getankte Liter\"))" << "Index \"gerundet\" auf \"Auto\" gehört nicht zum Programm: er berechnet einen Ausdruck.";
        QTest::newRow("plain index on the date") << "CREATE INDEX nach_datum ON Auto (Datum)" << "";
        // clang-format on
    }

    void foreignObjects()
    {
        QFETCH(QString, sql);
        QFETCH(QString, named);
        TestLog log;
        log.record("Auto", carEntries);
        log.record("Motorrad", bikeEntries);
        TestLog::query(log.path(), sql);
        const QString csv =
            log.write(QStringLiteral("neu.csv"),
                      "Datum;Gefahrene Kilometer;Getankte Liter;Verbrauch auf 100 km in Liter\r\n"
                      "05.01.2023;300;21;7\r\n");
        const QString backup = log.filePath(QStringLiteral("kopie.mdb"));

        const auto check = DataToolProcess::run({"pruefen", "--log", log.path()});
        const auto copy = DataToolProcess::run({"sichern", "--log", log.path(), backup});
        const auto exported = DataToolProcess::run({"export", "--fahrzeug", "Motorrad", "--log", log.path()});
        const auto import =
            DataToolProcess::run({"import", csv, "--fahrzeug", "Motorrad", "--log", log.path()});
        QCOMPARE(exported.exitCode, 0);
        QCOMPARE(exported.out.count(QLatin1Char('\n')), 1 + bikeEntries.size());
        if (named.isEmpty()) {
            QCOMPARE(check.exitCode, 0);
            QCOMPARE(copy.exitCode, 0);
            QCOMPARE(import.exitCode, 0);
            QCOMPARE(log.rows("Motorrad"), (bikeEntries + Rows{{"05.01.2023", "300", "21", "7"}}));
            return;
        }
        QCOMPARE(check.exitCode, 1);
        QVERIFY2(check.out == named + QStringLiteral("\n1 Problem gefunden.\n"), qPrintable(check.out));
        // Nothing reported as checked holds it.
        QCOMPARE(copy.exitCode, 1);
        QVERIFY2(copy.err.contains(named) && copy.out.isEmpty(), qPrintable(copy.err));
        QVERIFY(!QFileInfo::exists(backup));
        QCOMPARE(QDir(log.dir()).entryList({QStringLiteral("*.mdb*")}, QDir::Files),
                 QStringList{QStringLiteral("Verbrauch.mdb")});
        QCOMPARE(import.exitCode, 1);
        QVERIFY2(import.err.contains(QStringLiteral("das Programm schreibt nicht in sie:\n") + named),
                 qPrintable(import.err));
        QCOMPARE(log.rows("Auto"), carEntries);
        QCOMPARE(log.rows("Motorrad"), bikeEntries);
    }

    void endlessView_data()
    {
        QTest::addColumn<QStringList>("arguments"); // the log follows
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said"); // on standard output for "pruefen", on standard error otherwise
        const QString cut =
            QStringLiteral("Die Abfrage \"Autogesamt\" endet nicht und wurde nach %1 abgebrochen.")
                .arg(
                    QStringLiteral("%1 Sekunden").arg(logstore::Connection::statementLimitOfDataTool / 1000));
        // clang-format off
        QTest::newRow("pruefen") << QStringList{"pruefen"} << 1 << cut + "\n";
        QTest::newRow("sichern") << QStringList{"sichern"} << 1 << "Die Sicherung hat die Prüfung nicht bestanden und wurde verworfen:\n" + cut + "\n";
        QTest::newRow("bericht") << QStringList{"bericht", "--fahrzeug", "Auto", "--ziel", "bericht.pdf"} << 1 << cut + "\n";
        // Export reads the log, not its totals.
        QTest::newRow("export") << QStringList{"export", "--fahrzeug", "Auto"} << 0 << "";
        // clang-format on
    }

    void endlessView()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        TestLog log;
        log.record("Auto", carEntries);
        TestLog::query(log.path(), QStringLiteral("DROP VIEW Autogesamt"));
        TestLog::query(log.path(),
                       QStringLiteral("CREATE VIEW Autogesamt AS WITH RECURSIVE r(n) AS (SELECT 1 "
                                      "UNION ALL SELECT n + 1 FROM r) SELECT sum(n), sum(n) FROM r"));
        for (QString &argument : arguments)
            argument.replace(QStringLiteral("bericht.pdf"), log.filePath(QStringLiteral("bericht.pdf")));
        // DataToolProcess ends a tool that runs longer than two minutes and gives exit code -1.
        const auto result = DataToolProcess::run(arguments + QStringList{"--log", log.path()});
        QCOMPARE(result.exitCode, exitCode);
        if (arguments.first() == u"pruefen")
            QVERIFY2(result.out.startsWith(said) && result.out.endsWith("1 Problem gefunden.\n"),
                     qPrintable(result.out));
        else if (exitCode != 0)
            QVERIFY2(result.err.endsWith(said), qPrintable(result.err));
        QCOMPARE(QDir(log.dir()).entryList(QDir::Files), QStringList{QStringLiteral("Verbrauch.mdb")});
    }
};

QTEST_GUILESS_MAIN(HostileTest)
#include "tst_hostile.moc"
