// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Logs from elsewhere through the built tankverzehr-daten: objects that are not the program's are
// named by "pruefen", refused by "import" and never pass a backup's check, while export still reads.
#include "DataToolProcess.h"

#include "TestLog.h"

#include <QDir>
#include <QTest>

using Rows = QList<QStringList>;
static const Rows carEntries{{"02.01.2023", "550", "41", "7,45"}};
static const Rows bikeEntries{{"03.01.2023", "200", "6", "3"}, {"04.01.2023", "250", "7", "2,8"}};

class HostileTest : public QObject {
    Q_OBJECT
private slots:
    void foreignObjects_data()
    {
        QTest::addColumn<QString>("sql");   // what another program put into the log
        QTest::addColumn<QString>("named"); // the line naming it; empty for a log of the program's own
        // clang-format off
        QTest::newRow("trigger on Motorrad") << "CREATE TRIGGER mit AFTER INSERT ON Motorrad BEGIN DELETE FROM Auto; END" << "Trigger \"mit\" auf \"Motorrad\" gehört nicht zum Programm.";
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
        // clang-format off
        const QString csv = log.write(QStringLiteral("neu.csv"), "Datum;Gefahrene Kilometer;Getankte Liter;Verbrauch auf 100 km in Liter\r\n05.01.2023;300;21;7\r\n");
        // clang-format on

        const auto check = DataToolProcess::run({"pruefen", "--log", log.path()});
        const auto copy = DataToolProcess::run({"sichern", "--log", log.path(), log.filePath("kopie.mdb")});
        const auto exported = DataToolProcess::run({"export", "--fahrzeug", "Motorrad", "--log", log.path()});
        const auto import =
            DataToolProcess::run({"import", csv, "--fahrzeug", "Motorrad", "--log", log.path()});
        QCOMPARE(exported.exitCode, 0);
        QCOMPARE(exported.out.count(QLatin1Char('\n')), 1 + bikeEntries.size());
        QCOMPARE((QList{check.exitCode, copy.exitCode, import.exitCode}), QList<int>(3, !named.isEmpty()));
        QCOMPARE(log.rows("Auto"), carEntries);
        QCOMPARE(log.rows("Motorrad"),
                 (named.isEmpty() ? bikeEntries + Rows{{"05.01.2023", "300", "21", "7"}} : bikeEntries));
        if (named.isEmpty())
            return;
        QVERIFY2(check.out == named + QStringLiteral("\n1 Problem gefunden.\n"), qPrintable(check.out));
        // Nothing reported as checked holds it: no backup is left.
        QVERIFY2(copy.err.contains("Die Sicherung hat die Prüfung nicht bestanden und wurde verworfen:\n" +
                                   named) &&
                     copy.out.isEmpty(),
                 qPrintable(copy.err));
        QCOMPARE(QDir(log.dir()).entryList({"*.mdb*"}, QDir::Files), QStringList{"Verbrauch.mdb"});
        QVERIFY2(import.err.contains("das Programm schreibt nicht in sie:\n" + named),
                 qPrintable(import.err));
    }
};

QTEST_GUILESS_MAIN(HostileTest)
#include "tst_hostile.moc"
