// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Any number of vehicles in the data tool: the commands on a vehicle other than the shipped two,
// the help naming the log's vehicles, the names a new vehicle may not have, removing and renaming,
// and a tool killed in the middle of a change of vehicles.
#include "DataToolProcess.h"

#include "LogNames.h"
#include "ScratchLog.h"
#include "VehicleCommands.h"
#include "Vehicles.h"
#include "WriteSteps.h"

#include <QFile>
#include <QTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The third and fourth of the vehicles a scratch log holds after addVehicles, "Lieferwagen Jörg"
// and "Wohnmobil Überland Sommer 2026" as the expected messages spell them; the rows below name
// them through these constants.
const QString van = ScratchLog::fourVehicles().at(2);
const QString camper = ScratchLog::fourVehicles().at(3);

// Puts "--log" and the scratch log's path after the given arguments, so every command in this file
// works on the test's own file and never on a user's log.
DataToolProcess::Result tool(const ScratchLog &log, const QStringList &arguments)
{
    return DataToolProcess::run(arguments + QStringList{QStringLiteral("--log"), log.path()});
}

} // namespace

// Each slot builds a fresh ScratchLog, so no row or test sees the vehicles or entries another one
// made.
class VehiclesTest : public QObject {
    Q_OBJECT
private slots:
    // The commands on a vehicle of the user's whose name holds a place marker of a message ("%2"):
    // every message shows the name as it is, and the help and the refusal of an unknown vehicle name
    // the log's vehicles.
    void commandsOnAnotherVehicle()
    {
        ScratchLog log;
        log.addVehicles();
        log.record(QStringLiteral("Auto"), {{"01.01.2024", "100", "7", "7"}});
        // "%2" is a place marker of a message; if any message filled in the name with a further
        // arg(), the marker would be replaced and the checks below that look for "Anhänger %2"
        // would fail.
        const QString trailer = QStringLiteral("Anhänger %2");
        QCOMPARE(tool(log, {"fahrzeug-anlegen", trailer}).exitCode, 0);
        // Semicolon separator, CRLF line ends and a header line, the shape the export below writes
        // back.
        const QString csv =
            log.write(QStringLiteral("ein.csv"),
                      "Datum;Gefahrene Kilometer;Getankte Liter;Verbrauch auf 100 km in Liter\r\n"
                      "02.01.2024;400;32;8\r\n03.01.2024;500;45;9\r\n");
        // Any case names the vehicle, as the log spells it.
        const auto imported = tool(log, {"import", csv, "--fahrzeug", trailer.toUpper()});
        // The vehicle was given in capitals, yet the output must name it as the log spells it.
        QCOMPARE(imported.exitCode, 0);
        QVERIFY2(imported.out.contains(trailer), qPrintable(imported.out));
        QCOMPARE(log.rows(trailer),
                 (QList<QStringList>{{"02.01.2024", "400", "32", "8"}, {"03.01.2024", "500", "45", "9"}}));

        const auto exported = tool(log, {"export", "--fahrzeug", trailer});
        QCOMPARE(exported.exitCode, 0);
        // mid(1) drops the header line, leaving only the two imported rows in their stored text.
        QCOMPARE(exported.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(1),
                 (QStringList{"02.01.2024;400;32;8", "03.01.2024;500;45;9"}));

        const QString pdf = log.filePath(QStringLiteral("bericht.pdf"));
        const auto report = tool(log, {"bericht", "--fahrzeug", trailer, "--ziel", pdf});
        QCOMPARE(report.exitCode, 0);
        QVERIFY2(report.out.contains(trailer) && QFile::exists(pdf), qPrintable(report.out + report.err));

        const auto help = tool(log, {"hilfe"});
        QCOMPARE(help.exitCode, 0);
        // The help lists the shipped two first, then the others sorted by name: "Anhänger %2"
        // before "Lieferwagen Jörg" before "Wohnmobil …".
        QVERIFY2(
            help.out.contains(QStringLiteral("  export [--fahrzeug Auto|Motorrad|Anhänger %2|Lieferwagen "
                                             "Jörg|Wohnmobil Überland Sommer 2026] [--ziel")),
            qPrintable(help.out));
        // An unknown vehicle on a command line ends with exit code 2, while the refusals of a
        // vehicle change below end with 1; this message joins the names with "und".
        const auto unknown = tool(log, {"export", "--fahrzeug", "Bus"});
        QCOMPARE(unknown.exitCode, 2);
        QVERIFY2(unknown.err.contains(
                     QStringLiteral("Das Fahrzeug \"Bus\" gibt es nicht: erlaubt sind Auto, Motorrad, "
                                    "Anhänger %2, Lieferwagen Jörg und Wohnmobil Überland Sommer 2026.")),
                 qPrintable(unknown.err));

        // A day 32 is written straight into the file as the third entry, so the check must report
        // "Eintrag 3".
        log.record(trailer, {{"32.01.2024", "100", "7", "7"}});
        const auto damaged = tool(log, {"pruefen"});
        QCOMPARE(damaged.exitCode, 1);
        QVERIFY2(damaged.out.startsWith(
                     QStringLiteral("Anhänger %2, Eintrag 3, Feld \"Datum\", Wert \"32.01.2024\": ")),
                 qPrintable(damaged.out));
        // The vehicle now holds three entries, so removing it is refused; only an empty log may
        // go.
        const auto removed = tool(log, {"fahrzeug-entfernen", trailer});
        QCOMPARE(removed.exitCode, 1);
        QVERIFY2(removed.err.contains(QStringLiteral("Das Log \"Anhänger %2\" enthält 3 Einträge;")),
                 qPrintable(removed.err));
    }

    void changes_data()
    {
        QTest::addColumn<QStringList>("call");
        QTest::addColumn<bool>("done");
        // For a successful call, "said" must equal a whole output line; for a refused new name it
        // need only be found in the output.
        QTest::addColumn<QString>("said");         // a line of the output; of a new name refused, the reason
        QTest::addColumn<QStringList>("vehicles"); // afterwards: the shipped two, then the others by name
        // Every row that fails expects this list unchanged, in the order the shipped two and then
        // the others by name.
        const QStringList four = ScratchLog::fourVehicles();
        // clang-format off
        QTest::newRow("new, empty") << QStringList{"fahrzeug-anlegen", ""} << false << "Der Name des Fahrzeugs ist leer." << four;
        QTest::newRow("new, 30 characters") << QStringList{"fahrzeug-anlegen", "Wohnwagen Überland Winter 2026"} << true << "Das Fahrzeug \"Wohnwagen Überland Winter 2026\" wurde angelegt." << four + QStringList{"Wohnwagen Überland Winter 2026"};
        QTest::newRow("new, 31 characters") << QStringList{"fahrzeug-anlegen", "Wohnwagen Überland Winter 2026!"} << false << "ist mit 31 Zeichen zu lang: erlaubt sind höchstens 30." << four;
        // "%2" counts as two of the 31 characters, and the message shows the name with its marker
        // untouched.
        QTest::newRow("new, 31 characters, a place marker among them") << QStringList{"fahrzeug-anlegen", "Wohnwagen %2 Überland Winter 26"} << false << "Der Name \"Wohnwagen %2 Überland Winter 26\" ist mit 31 Zeichen zu lang" << four;
        QTest::newRow("new, blank at the end") << QStringList{"fahrzeug-anlegen", "Bus "} << false << "beginnt oder endet mit einem Leerzeichen." << four;
        QTest::newRow("new, there already") << QStringList{"fahrzeug-anlegen", "Lieferwagen Jörg"} << false << "Das Fahrzeug \"Lieferwagen Jörg\" gibt es schon." << four;
        QTest::newRow("new, there in other case") << QStringList{"fahrzeug-anlegen", "auto"} << false << "Das Fahrzeug \"auto\" gibt es schon als \"Auto\"." << four;
        QTest::newRow("new, a view's name") << QStringList{"fahrzeug-anlegen", "motorradGESAMT"} << false << "Den Namen \"motorradGESAMT\" trägt in der Datenbank schon \"Motorradgesamt\"" << four;
        // The set-up in changes adds a vehicle "Lieferwagengesamt"; it sorts after "Lieferwagen
        // Jörg" because a blank comes before "g".
        QTest::newRow("new, its view would clash") << QStringList{"fahrzeug-anlegen", "Lieferwagen"} << false << "Die Abfrage \"Lieferwagengesamt\", die das Fahrzeug \"Lieferwagen\" bekäme, gibt es in der Datenbank schon als \"Lieferwagengesamt\"." << QStringList{"Auto", "Motorrad", van, "Lieferwagengesamt", camper};
        QTest::newRow("new, slash") << QStringList{"fahrzeug-anlegen", "Auto/Anhänger"} << false << "enthält das Zeichen \"/\", das in keinem Dateinamen stehen darf." << four;
        QTest::newRow("new, tab") << QStringList{"fahrzeug-anlegen", "Bus\tBahn"} << false << "enthält das Steuerzeichen 09" << four;
        QTest::newRow("new, dot at the end") << QStringList{"fahrzeug-anlegen", "Bus."} << false << "endet mit einem Punkt" << four;
        QTest::newRow("new, engine's own") << QStringList{"fahrzeug-anlegen", "SQLITE_Bus"} << false << "beginnt mit \"sqlite_\"" << four;
        QTest::newRow("new, umlauts and blanks") << QStringList{"fahrzeug-anlegen", "Anhänger Ölwechsel"} << true << "Das Fahrzeug \"Anhänger Ölwechsel\" wurde angelegt." << QStringList{"Auto", "Motorrad", "Anhänger Ölwechsel", van, camper};
        // The lower-case name finds the vehicle, and the message names it as stored.
        QTest::newRow("remove, named in other case") << QStringList{"fahrzeug-entfernen", "lieferwagen jörg"} << true << "Das Fahrzeug \"Lieferwagen Jörg\" wurde entfernt." << QStringList{"Auto", "Motorrad", camper};
        QTest::newRow("remove a log with entries") << QStringList{"fahrzeug-entfernen", camper} << false << "Das Log \"Wohnmobil Überland Sommer 2026\" enthält 1 Eintrag; entfernt wird nur ein leeres Log." << four;
        QTest::newRow("remove the shipped car") << QStringList{"fahrzeug-entfernen", "Motorrad"} << false << "Das Fahrzeug \"Motorrad\" gehört zum Programm; es wird weder entfernt noch umbenannt." << four;
        // This refusal joins the vehicles with commas only, unlike the "erlaubt sind … und" list
        // of an unknown vehicle in export.
        QTest::newRow("remove what is not there") << QStringList{"fahrzeug-entfernen", "Bus"} << false << "Das Fahrzeug \"Bus\" gibt es nicht: vorhanden sind Auto, Motorrad, Lieferwagen Jörg, Wohnmobil Überland Sommer 2026." << four;
        // "Wohnmobil Ära" still sorts last, which is why changes falls back to the list's last
        // name for the renamed log.
        QTest::newRow("rename, entries kept") << QStringList{"fahrzeug-umbenennen", camper, "Wohnmobil Ära"} << true << "Das Fahrzeug \"Wohnmobil Überland Sommer 2026\" heißt jetzt \"Wohnmobil Ära\"." << QStringList{"Auto", "Motorrad", van, "Wohnmobil Ära"};
        QTest::newRow("rename, case only") << QStringList{"fahrzeug-umbenennen", van, "LIEFERWAGEN JÖRG"} << true << "Das Fahrzeug \"Lieferwagen Jörg\" heißt jetzt \"LIEFERWAGEN JÖRG\"." << QStringList{"Auto", "Motorrad", "LIEFERWAGEN JÖRG", camper};
        QTest::newRow("rename to a vehicle there") << QStringList{"fahrzeug-umbenennen", van, "motorrad"} << false << "Das Fahrzeug \"Lieferwagen Jörg\" wurde nicht umbenannt." << four;
        // clang-format on
    }

    void changes()
    {
        QFETCH(QStringList, call);
        QFETCH(bool, done);
        QFETCH(QString, said);
        QFETCH(QStringList, vehicles);
        ScratchLog log;
        log.addVehicles();
        // The camper gets one entry, so removing it is refused and renaming it must carry the
        // entry over.
        log.record(camper, {{"01.01.2024", "300", "24", "8"}});
        // A vehicle whose view is named like a vehicle "Lieferwagen" would name its own.
        if (call == QStringList{"fahrzeug-anlegen", "Lieferwagen"})
            log.addVehicle(QStringLiteral("Lieferwagengesamt"));
        // Kept so that a refused change can be shown to leave the file byte for byte as it was,
        // not just with the same vehicles.
        const QByteArray before = ScratchLog::bytes(log.path());
        const auto result = tool(log, call);
        QCOMPARE(result.exitCode, done ? 0 : 1);
        // Successes report on standard output, refusals on standard error.
        const QString output = done ? result.out : result.err;
        // A refused new name starts with a "wurde nicht angelegt." line, and the reason follows
        // below it, so only a part of the output is matched.
        if (call.first() == u"fahrzeug-anlegen" && !done)
            QVERIFY2(output.startsWith(
                         QStringLiteral("Das Fahrzeug \"%1\" wurde nicht angelegt.\n").arg(call.last())) &&
                         output.contains(said),
                     qPrintable(output));
        else
            QVERIFY2(output.split(u'\n').contains(said), qPrintable(output));
        QCOMPARE(logstore::Vehicles::inFile(log.path()), vehicles);
        if (!done)
            QCOMPARE(ScratchLog::bytes(log.path()), before);
        // The renamed log keeps its entry, and its new view adds it up.
        const QString kept = vehicles.contains(camper) ? camper : vehicles.last();
        // Whether the change succeeded or not, the camper's entry (300 km, 24 litres) must still
        // be there, under its old name or its new one.
        QCOMPARE(log.rows(kept), (QList<QStringList>{{"01.01.2024", "300", "24", "8"}}));
        // The vehicle's view sums kilometres and litres; one entry gives 300 and 24.
        QCOMPARE(
            ScratchLog::query(log.path(), QStringLiteral("SELECT * FROM %1")
                                              .arg(core::LogNames::quoted(core::LogNames::summaryOf(kept))))
                .at(0),
            (QVariantList{300.0, 24.0}));
        // After every row, refused or done, the check must find no leftover table or view and no
        // broken value.
        QCOMPARE(tool(log, {"pruefen"}).exitCode, 0);
    }

    void killedChangeLeavesLog_data()
    {
        // Short command names, dispatched in the child straight to VehicleCommands rather than
        // through the built tool, so that the hook below can be set in that process.
        QTest::addColumn<QStringList>("change"); // command and names
        QTest::newRow("anlegen") << QStringList{"anlegen", "Anhänger Ölwechsel"};
        QTest::newRow("entfernen") << QStringList{"entfernen", van};
        QTest::newRow("umbenennen") << QStringList{"umbenennen", van, "Lieferwagen Ära"};
    }

    // The tool is killed after its statements ran, right before their commit: the next opening
    // finds the log as it was.
    void killedChangeLeavesLog()
    {
        QFETCH(QStringList, change);
        ScratchLog log;
        log.addVehicles();
        // The change runs in a forked child so that the SIGKILL ends only the child, and the test
        // process goes on to inspect the file.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The hook sees each write step; at Commit the child kills itself, after its
            // statements ran and before they are committed.
            logstore::WriteSteps::setHook([](logstore::WriteSteps::Step step) {
                if (step == logstore::WriteSteps::Step::Commit)
                    ::kill(::getpid(), SIGKILL);
            });
            if (change.at(0) == u"anlegen")
                datatool::VehicleCommands::add(log.path(), change.at(1));
            else if (change.at(0) == u"entfernen")
                datatool::VehicleCommands::remove(log.path(), change.at(1));
            else
                datatool::VehicleCommands::rename(log.path(), change.at(1), change.at(2));
            ::_exit(0);
        }
        int status = 0;
        // If the hook never reached Commit, the child would leave through _exit(0) and this check
        // fails, so the test cannot pass without a real kill.
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // The journal beside the log shows the kill fell inside the write, so the unchanged list
        // below proves the opening undid a write that had begun.
        QVERIFY(QFile::exists(log.path() + QStringLiteral("-journal"))); // killed inside its write
        QCOMPARE(logstore::Vehicles::inFile(log.path()), ScratchLog::fourVehicles());
        // A table or view left over would be named by the check.
        QCOMPARE(tool(log, {"pruefen"}).exitCode, 0);
    }
};

// Builds a main without a GUI that runs every slot of VehiclesTest, each data-driven slot once per
// row.
QTEST_GUILESS_MAIN(VehiclesTest)
#include "tst_vehicles.moc"
