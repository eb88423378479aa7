// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The log database as the windows use it: recording entries, the failures of opening and storing,
// logs that do not fit, the engine's words kept from the user, the settings of every opening, a
// second process writing to the same log (this test run as that process, see main), and the data
// control with its changes and views. No widgets: storage runs without them.
#include "Connection.h"
#include "DataControl.h"
#include "Database.h"
#include "EngineWords.h"
#include "LogFileMaker.h"
#include "LogNames.h"
#include "LogReplacement.h"
#include "ScratchLog.h"
#include "WriteSteps.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QSqlQuery>
#include <QTest>
#include <cstdio>

using core::LogNames;
using logstore::DataControl;
using Entries = QList<QStringList>;

namespace {

const QString car = QStringLiteral("Auto");
const QString bike = QStringLiteral("Motorrad");
const QString sums = QStringLiteral("Autogesamt");
const QString endless = QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) ");

// An entry written as "Datum|km|litres|consumption", to keep the tables one row a line.
const auto entry = [](const QString &text) { return text.split(QLatin1Char('|')); };

// One recording as the main window makes it.
const auto record = [](const QString &path, const QString &table, const QString &text) {
    ScratchLog::record(path, table, {entry(text)});
};

// The first value of the first row a statement of the test's own returns.
const auto scalar = [](const QString &path, const QString &sql) {
    return ScratchLog::query(path, sql).at(0).at(0);
};

// The message of the failure that `step` throws; empty when it throws none.
QString failureOf(const std::function<void()> &step)
{
    try {
        step();
    } catch (const core::Failure &failure) {
        return failure.message();
    }
    return {};
}

void open(DataControl &control, const QString &path, const QString &source)
{
    control.setDatabaseName(path);
    control.setRecordSource(source);
    control.refresh();
}

// The texts of an entry by field name, as the editor hands them over.
QMap<QString, QString> byField(const QStringList &texts)
{
    QMap<QString, QString> result;
    for (int i = 0; i < texts.size(); ++i)
        result.insert(LogNames::fields().at(i), texts.at(i));
    return result;
}

const QString first = QStringLiteral("01.01.2024|100|7|7");

// A log holding these entries in Auto.
struct FilledLog : ScratchLog {
    explicit FilledLog(const Entries &rows = {entry(first)}) { record(car, rows); }
};

// A log holding the entry `first`, statements cut after 0,3 seconds while it lives.
struct CutLog : FilledLog {
    CutLog() { logstore::Database::setStatementLimit(300); }
    ~CutLog() { logstore::Database::setStatementLimit(logstore::Connection::statementLimitOfWindows); }
};

// A log of generated rows (row n: n km, n/10 litres) and a data control on it.
struct Fixture {
    explicit Fixture(int count)
    {
        log.appendMany(car, count);
        rows = log.rows(car);
        open(control, log.path(), car);
    }
    ScratchLog log;
    Entries rows;
    DataControl control;
};

} // namespace

class LogStoreTest : public QObject {
    Q_OBJECT
private slots:
    void recordingConverts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("readBack"); // for a refused entry: the field the failure names

        // clang-format off
        QTest::newRow("decimal comma") << "06.12.2024|600|45,5|7,58" << car << "06.12.2024|600|45,5|7,58";
        QTest::newRow("group separators") << "06.12.2024|1.234,5|1.000|7" << bike << "06.12.2024|1234,5|1000|7";
        QTest::newRow("date kept as typed") << " 1.2.24 |1|1|100" << car << " 1.2.24 |1|1|100";
        QTest::newRow("empty is NULL") << "06.12.2024|||7,5" << bike << "06.12.2024|||7,5";
        QTest::newRow("letters in km") << "1.1.24|zwölf|1|1" << car << "Gefahrene Kilometer";
        QTest::newRow("sql in litres") << "1.1.24|1|1); DROP TABLE Auto; --|1" << car << "Getankte Liter";
        // clang-format on
    }

    void recordingConverts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, table);
        QFETCH(QString, readBack);
        ScratchLog log;
        const QString failure = failureOf([&] { record(log.path(), table, typed); });
        const bool refused = !readBack.contains(QLatin1Char('|'));
        QVERIFY2(refused ? failure.contains(readBack) : failure.isEmpty(), qPrintable(failure));
        // The log's number fields take no text, so an empty one reads back empty only as NULL.
        QCOMPARE(log.rows(table), refused ? Entries{} : Entries{entry(readBack)});
    }

    void failuresStoreNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("expected");

        // clang-format off
        QTest::newRow("file missing") << "missing" << car << "nicht gefunden";
        QTest::newRow("a folder in its place") << "folder" << car << "nicht gefunden";
        QTest::newRow("table missing") << "noMotorrad" << bike << "gibt es in der Datenbank";
        QTest::newRow("name not ours") << "log" << "auto" << "gibt es in der Datenbank";
        QTest::newRow("view is no log") << "log" << "Autogesamt" << "gibt es in der Datenbank";
        QTest::newRow("locked past the timeout") << "locked" << car << "gesperrt";
        QTest::newRow("read-only file") << "readOnly" << car << "schreibgeschützt";
        // clang-format on
    }

    void failuresStoreNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(LogNames::fileName());
        if (kind == u"folder")
            QVERIFY(QDir(dir.path()).mkdir(LogNames::fileName()));
        else if (kind != u"missing")
            LogFileMaker::create(path, ScratchLog::schema());
        if (kind == u"noMotorrad")
            ScratchLog::query(path, QStringLiteral("DROP TABLE Motorrad"));
        // Permissions do not bind root, who may write anyway.
        QFile file(path);
        if (kind == u"readOnly" && file.setPermissions(QFile::ReadOwner) && file.open(QIODevice::ReadWrite))
            QSKIP("file permissions do not bind this user");
        const QByteArray before = ScratchLog::bytes(path);
        logstore::Connection::setBusyTimeout(kind == u"locked" ? 200 : 5000);
        const auto restoreTimeout = qScopeGuard([] { logstore::Connection::setBusyTimeout(5000); });
        const auto store = [&] { record(path, table, "1.1.24|1|1|1"); };
        const QString failure = failureOf([&] {
            if (kind == u"locked") // another opening holds the write lock meanwhile
                logstore::Connection(path).write(QStringLiteral("Sperren"), [&](QSqlDatabase &) { store(); });
            else
                store();
        });
        QVERIFY2(failure.contains(expected) && failure.contains(path), qPrintable(failure));
        QCOMPARE(ScratchLog::bytes(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(),
                 kind == u"missing" || kind == u"folder" ? 0 : 1);
    }

    void logsThatDoNotFit_data()
    {
        QTest::addColumn<QString>("sql"); // what another program did to a fresh log, "; " between statements
        QTest::addColumn<QString>("source");   // what the data control reads; a log is recorded into too
        QTest::addColumn<QString>("expected"); // at the end of every message; empty when the log fits

        // "Auto" made anew with these types of Datum, Gefahrene Kilometer and Getankte Liter.
        const QString table =
            QStringLiteral("DROP TABLE Auto; CREATE TABLE Auto (Datum %1, \"Gefahrene Kilometer\" %2, "
                           "\"Getankte Liter\" %3, \"Verbrauch auf 100 km in Liter\" REAL) %4");
        const QString insert = QStringLiteral("; INSERT INTO Auto VALUES ('01.01.2024', %1)");
        const QString view = QStringLiteral("DROP VIEW Autogesamt; CREATE VIEW Autogesamt AS SELECT %1");
        // clang-format off
        QTest::newRow("text field for a number") << table.arg("TEXT", "VARCHAR(10)", "REAL", "") << car << "\"Gefahrene Kilometer\" der Tabelle \"Auto\" in der Datenbank \"%1\" ist nicht für Zahlen angelegt.";
        QTest::newRow("field missing") << "DROP TABLE Auto; CREATE TABLE Auto (Datum TEXT, \"Gefahrene Kilometer\" REAL, \"Getankte Liter\" REAL)" << car << "Die Tabelle \"Auto\" in der Datenbank \"%1\" hat kein Feld \"Verbrauch auf 100 km in Liter\".";
        QTest::newRow("text in a number field") << table.arg("TEXT", "REAL", "REAL", "") + insert.arg("100, 'viel', 7") << car << "\"Getankte Liter\" der Tabelle \"Auto\" in der Datenbank \"%1\" enthält Werte, die keine Zahlen sind.";
        QTest::newRow("text in an ANY field") << table.arg("TEXT", "REAL", "ANY", "STRICT") + insert.arg("100, 'viel', 7") << car << "\"Getankte Liter\" der Tabelle \"Auto\" in der Datenbank \"%1\" enthält Werte, die keine Zahlen sind.";
        QTest::newRow("number field for the date") << table.arg("REAL", "REAL", "REAL", "STRICT") << car << "\"Datum\" der Tabelle \"Auto\" in der Datenbank \"%1\" ist nicht für Text angelegt.";
        QTest::newRow("numbers, not STRICT") << table.arg("", "INTEGER", "NUMERIC", "") + insert.arg("100, 7, 7") << car << "";
        QTest::newRow("view of one column") << view.arg("5") << sums << "liefert nicht die zwei Summen, Kilometer und Liter.";
        QTest::newRow("view giving a text") << view.arg("5, 'viel'") << sums << "liefert in ihrer Spalte 2 keine Zahl.";
        QTest::newRow("view missing") << "DROP VIEW Autogesamt" << sums << "Die Abfrage \"Autogesamt\" gibt es in der Datenbank \"%1\" nicht.";
        QTest::newRow("view over a missing log") << "DROP TABLE Auto" << sums << "Die Tabelle \"Auto\" gibt es in der Datenbank \"%1\" nicht.";
        QTest::newRow("rule of the table") << table.arg("TEXT NOT NULL", "REAL", "REAL", "STRICT") << car << "Ein Wert verletzt eine Regel der Tabelle.";
        // clang-format on
    }

    void logsThatDoNotFit()
    {
        QFETCH(QString, sql);
        QFETCH(QString, source);
        QFETCH(QString, expected);
        ScratchLog file;
        for (const QString &statement : sql.split(QStringLiteral("; ")))
            ScratchLog::query(file.path(), statement);
        const QByteArray before = ScratchLog::bytes(file.path());
        DataControl control;
        QStringList messages{failureOf([&] { open(control, file.path(), source); })};
        // The empty date is stored as NULL, which a NOT NULL rule refuses.
        if (LogNames::standardVehicles().contains(source))
            messages << failureOf([&] { record(file.path(), source, "|50|4|8"); });
        messages.removeAll(QString());
        if (expected.isEmpty()) {
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'|')));
            QCOMPARE(control.currentRow(), entry(first));
            QCOMPARE(file.rows(car), (Entries{entry(first), entry("|50|4|8")}));
            return;
        }
        QVERIFY(!messages.isEmpty());
        for (const QString &message : messages)
            QVERIFY2(message.endsWith(QString(expected).replace("%1", file.path())) &&
                         !hasEngineWords(QString(message).remove(file.path())),
                     qPrintable(message));
        QCOMPARE(ScratchLog::bytes(file.path()), before);
    }

    void foreignObjectsRefuseWrites_data()
    {
        QTest::addColumn<QString>("sql");   // what another program put into a log holding entries
        QTest::addColumn<QString>("named"); // the last line naming it in the refusal; empty when writable
        const QString fields =
            QStringLiteral("(Datum TEXT, \"Gefahrene Kilometer\" REAL, \"Getankte Liter\" REAL, "
                           "\"Verbrauch auf 100 km in Liter\" REAL)");
        const QString noBus =
            QStringLiteral("Abfrage \"Busgesamt\" gehört nicht zum Programm: zu ihr gibt es keine "
                           "Tabelle \"Bus\" mit den Feldern eines Fahrzeugs.");
        // clang-format off
        QTest::newRow("trigger on Motorrad") << "CREATE TRIGGER mit BEFORE DELETE ON Motorrad BEGIN DELETE FROM Auto; END" << "Trigger \"mit\" auf \"Motorrad\" gehört nicht zum Programm.";
        QTest::newRow("another table") << "CREATE TABLE Notizen (Text)" << "Tabelle \"Notizen\" gehört nicht zum Programm.";
        QTest::newRow("another view") << "CREATE VIEW Alles AS SELECT * FROM Auto" << "Abfrage \"Alles\" gehört nicht zum Programm.";
        QTest::newRow("index on an expression") << "CREATE INDEX gerundet ON Auto (round(\"Getankte Liter\"))" << "Index \"gerundet\" auf \"Auto\" gehört nicht zum Programm: er berechnet einen Ausdruck.";
        QTest::newRow("index with a condition") << "CREATE INDEX teils ON Auto (Datum) WHERE \"Getankte Liter\" > 1" << "Index \"teils\" auf \"Auto\" gehört nicht zum Programm: er hat eine Bedingung.";
        QTest::newRow("unique index") << "CREATE UNIQUE INDEX einmal ON Auto (Datum, \"Gefahrene Kilometer\")" << "Index \"einmal\" auf \"Auto\" gehört nicht zum Programm: er lässt keine zwei gleichen Einträge zu.";
        QTest::newRow("plain index on two fields") << "CREATE INDEX nach_werten ON Motorrad (Datum, \"Getankte Liter\")" << "";
        QTest::newRow("a vehicle's table without its view") << "CREATE TABLE Bus " + fields << "Tabelle \"Bus\" gehört nicht zum Programm: sie hat die Felder eines Fahrzeugs, aber keine Abfrage \"Busgesamt\".";
        QTest::newRow("a vehicle's view without its table") << "CREATE VIEW Busgesamt AS SELECT 1, 2" << noBus;
        QTest::newRow("another vehicle, with an index") << "CREATE TABLE Bus " + fields + "\n CREATE VIEW BUSGESAMT AS SELECT 1, 2\n CREATE INDEX nach_tag ON bus (Datum)" << "";
        // Which tables are vehicles: names and fields as the engine compares them, where only ASCII
        // letters fold; four fields exactly, in a table.
        QTest::newRow("names and fields in other case") << "CREATE TABLE bus (DATUM TEXT, \"GEFAHRENE KILOMETER\" REAL, \"getankte liter\" REAL, \"Verbrauch auf 100 km in Liter\" REAL)\n CREATE VIEW BUSGesamt AS SELECT 1, 2" << "";
        QTest::newRow("only ASCII letters fold") << "CREATE TABLE \"Öl\" " + fields + "\n CREATE VIEW \"ölgesamt\" AS SELECT 1, 2" << "Abfrage \"ölgesamt\" gehört nicht zum Programm: zu ihr gibt es keine Tabelle \"öl\" mit den Feldern eines Fahrzeugs.";
        QTest::newRow("a fifth field") << "CREATE TABLE Bus (Datum, \"Gefahrene Kilometer\", \"Getankte Liter\", \"Verbrauch auf 100 km in Liter\", Fahrer)\n CREATE VIEW Busgesamt AS SELECT 1, 2" << noBus;
        QTest::newRow("a view is no vehicle") << "CREATE VIEW Bus AS SELECT * FROM Auto\n CREATE VIEW Busgesamt AS SELECT 1, 2" << noBus;
        QTest::newRow("quotes in the name") << "CREATE TABLE \"Bus \"\"2\"\"\" " + fields + "\n CREATE VIEW \"Bus \"\"2\"\"gesamt\" AS SELECT 1, 2" << "";
        // A shipped log's table without its view is damaged, not foreign.
        QTest::newRow("shipped view dropped") << "DROP VIEW Motorradgesamt" << "";
        // clang-format on
    }

    void foreignObjectsRefuseWrites()
    {
        QFETCH(QString, sql);
        QFETCH(QString, named);
        const FilledLog file;
        for (const QString &statement : sql.split(QStringLiteral("\n")))
            ScratchLog::query(file.path(), statement);
        // Reading stays possible.
        DataControl control;
        QCOMPARE(failureOf([&] { open(control, file.path(), car); }), QString());
        QCOMPARE(control.currentRow(), entry(first));
        // Every write (a recording, the editor's store and delete) is looked at in one place.
        const QString message = failureOf([&] { control.deleteCurrent(); });
        const QString refusal =
            QStringLiteral("Datei: %1\r\nDie Datei enthält, was nicht zum Programm gehört; das "
                           "Programm schreibt nicht in sie:\r\n");
        QVERIFY2(named.isEmpty() ? message.isEmpty()
                                 : message.contains(refusal.arg(file.path())) && message.endsWith(named) &&
                                       !hasEngineWords(QString(message).remove(file.path())),
                 qPrintable(message));
        QCOMPARE(file.count(car), named.isEmpty() ? 0 : 1);
    }

    // Totals whose statement never ends, here sums over a view of rows without end.
    void endlessStatementsCut()
    {
        const CutLog file;
        ScratchLog::query(file.path(), "CREATE VIEW Endlos AS " + endless + "SELECT n FROM r");
        ScratchLog::query(file.path(), QStringLiteral("DROP VIEW Autogesamt"));
        ScratchLog::query(file.path(),
                          QStringLiteral("CREATE VIEW Autogesamt AS SELECT sum(n), 1 FROM Endlos"));
        DataControl control;
        const QString message = failureOf([&] { open(control, file.path(), sums); });
        const QString head = QStringLiteral("\"Autogesamt\" kann nicht gelesen werden.\r\nDatei: %1\r\n");
        QVERIFY2(message.startsWith(head.arg(file.path())) &&
                     message.endsWith(
                         "Die Abfrage \"Autogesamt\" endet nicht und wurde nach 0,3 Sekunden abgebrochen."),
                 qPrintable(message));
        // The opening goes on working after the cut: the log itself is read.
        control.setRecordSource(car);
        control.refresh();
        QCOMPARE(control.currentRow(), entry(first));
    }

    void cutWriteStoresNothing()
    {
        const CutLog file;
        ScratchLog::query(file.path(),
                          QStringLiteral("PRAGMA journal_mode = WAL")); // as another program left it
        const logstore::Connection opening(file.path());
        const QByteArray before = ScratchLog::bytes(file.path());
        // A write whose one statement adds rows without end: thousands are in the transaction
        // when it is cut.
        const QString message = failureOf([&] {
            opening.write(QStringLiteral("Gespeichert wird nichts."), [&](QSqlDatabase &db) {
                QSqlQuery insert(db);
                if (!insert.exec("INSERT INTO \"Auto\" " + endless + "SELECT '01.01.2024', n, 1, 1 FROM r"))
                    throw opening.failure(QStringLiteral("Gespeichert wird nichts."), insert.lastError());
            });
        });
        QVERIFY2(
            message.endsWith(QStringLiteral("Der Zugriff auf die Tabelle \"Auto\" endet nicht und wurde nach "
                                            "0,3 Sekunden abgebrochen.")),
            qPrintable(message));
        QCOMPARE(file.rows(car), Entries{entry(first)});
        QCOMPARE(ScratchLog::bytes(file.path()), before);
        // The next write is not held up by anything the cut one left behind.
        record(file.path(), car, "02.01.2024|50|4|8");
        QCOMPARE(file.count(car), 2);
        // The opening set its durability: EXTRA syncs the folder after the journal is gone.
        QSqlQuery query(opening.database());
        QVERIFY(query.exec(QStringLiteral("PRAGMA synchronous")) && query.next());
        QCOMPARE(query.value(0).toInt(), 3);
        QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode")) && query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("delete"));
    }

    void anotherProcessWriting_data()
    {
        QTest::addColumn<int>("count");     // entries the other process records, -1 until killed
        QTest::addColumn<int>("killAfter"); // rows it reported stored before the kill
        QTest::newRow("both writing to the end") << 120 << 0;
        QTest::newRow("killed later") << -1 << 100;
    }

    void anotherProcessWriting()
    {
        QFETCH(int, count);
        QFETCH(int, killAfter);
        Fixture f(0); // its control reads the log in between
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(),
                     {"--writer", f.log.path(), QString::number(count)});
        QVERIFY(writer.waitForStarted());
        QSet<int> acknowledged; // the writer's "ok <km>" lines: rows it reported stored
        const auto collect = [&] {
            while (writer.canReadLine()) {
                const QString line = QString::fromUtf8(writer.readLine()).trimmed();
                QVERIFY2(line.startsWith(u"ok "), qPrintable(line));
                acknowledged.insert(line.mid(3).toInt());
            }
        };
        int ours = 0; // recorded here meanwhile, from 1000000 km on
        while (killAfter > 0 ? acknowledged.size() < killAfter : writer.state() == QProcess::Running) {
            if (ours < count) {
                record(f.log.path(), car, QStringLiteral("1.1.24|%1|1|1").arg(1000000 + ours++));
                f.control.refresh(); // reading in between must block neither side
                f.control.setAbsolutePosition(f.control.recordCount() - 1);
                QVERIFY(!f.control.field(1).isEmpty());
            }
            writer.waitForReadyRead(100);
            collect();
        }
        writer.kill(); // SIGKILL: no chance to finish the row it is writing
        QVERIFY(writer.state() == QProcess::NotRunning || writer.waitForFinished(30000));
        collect();
        if (killAfter == 0) // it finished on its own
            QCOMPARE(acknowledged.size(), count);
        QCOMPARE(scalar(f.log.path(), QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
        QSet<int> stored;
        for (const QStringList &row : f.log.rows(car))
            stored.insert(row.at(1).toInt());
        QCOMPARE(stored.size(), f.log.count(car));
        QVERIFY(stored.contains(acknowledged));
        QCOMPARE(scalar(f.log.path(), "SELECT count(*) FROM Auto WHERE \"Gefahrene Kilometer\" >= 1000000")
                     .toInt(),
                 ours);
        // Of the writer's rows, at most the one stored but not yet reported comes on top.
        QVERIFY(stored.size() - ours <= acknowledged.size() + 1);
    }

    void changesRefused()
    {
        Fixture f(3);
        // What the editor does: the boxes' texts stored into the current row, converted, and the row
        // read back as stored.
        f.control.setAbsolutePosition(1);
        f.control.storeCurrent(byField(entry("05.02.2024|1.412| 33,50 |")));
        f.rows[1] = entry("05.02.2024|1412|33,5|");
        QCOMPARE(f.control.currentRow(), f.rows[1]);
        QCOMPARE(f.log.rows(car), f.rows);
        // A field not handed over keeps its value; a text the log refuses stores nothing at all.
        f.control.storeCurrent({{LogNames::consumption(), QStringLiteral("8")}});
        f.rows[1][3] = QStringLiteral("8");
        QVERIFY_THROWS_EXCEPTION(core::Failure,
                                 f.control.storeCurrent(byField(entry("06.02.2024|1|viel|1"))));
        QCOMPARE(f.log.rows(car), f.rows);
        f.control.setAbsolutePosition(2);
        ScratchLog::query(f.log.path(), QStringLiteral("DELETE FROM Auto WHERE rowid = 3")); // by another
        f.rows.removeLast();
        // the current row is gone meanwhile
        QVERIFY_THROWS_EXCEPTION(core::Failure, f.control.storeCurrent(byField(f.rows.last())));
        QVERIFY_THROWS_EXCEPTION(core::Failure, f.control.deleteCurrent());
        QCOMPARE(f.log.rows(car), f.rows);
    }

    void deletionsKeepStoredOrder_data()
    {
        // Positions deleted one after another, by the control shown or by a second one, followed by
        // a refresh.
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<bool>("byAnother");
        QTest::newRow("the middle, then all") << QList<int>{3, 0, 3, 0, 1, 0} << false;
        QTest::newRow("both ends, then the middle, by another") << QList<int>{0, 4, 1} << true;
    }

    // The grid lists the rows in stored order after each deletion; the only entry left can be
    // deleted too.
    void deletionsKeepStoredOrder()
    {
        QFETCH(QList<int>, positions);
        QFETCH(bool, byAnother);
        Fixture f(6);
        DataControl other;
        open(other, f.log.path(), car);
        const QAbstractItemModel *model = f.control.model();
        for (const int position : positions) {
            DataControl &deleting = byAnother ? other : f.control;
            deleting.setAbsolutePosition(position);
            deleting.deleteCurrent();
            f.rows.removeAt(position);
            if (byAnother)
                f.control.refresh();
            QCOMPARE(ScratchLog::listed(model), f.rows);
            for (int row = 0; row < f.rows.size(); ++row) {
                f.control.setAbsolutePosition(row);
                QCOMPARE(f.control.currentRow(), f.rows.at(row));
            }
        }
        if (f.rows.isEmpty()) {
            QCOMPARE(f.control.absolutePosition(), -1);
            QCOMPARE(f.control.currentRow(), QStringList());
        } else { // a store reaches the row the user sees, wherever the gaps are
            f.control.setAbsolutePosition(f.rows.size() - 1);
            f.control.storeCurrent({{LogNames::consumption(), QStringLiteral("9")}});
            f.rows.last()[3] = QStringLiteral("9");
        }
        QCOMPARE(f.log.rows(car), f.rows);
    }

    void fileReplaced_data()
    {
        QTest::addColumn<LogReplacement>("how");
        QTest::newRow("other log renamed over it") << LogReplacement::OtherLog;
        QTest::newRow("replaced by a folder") << LogReplacement::Folder;
        QTest::newRow("deleted") << LogReplacement::Deleted;
    }

    // The file at the path changes while a data control holds the log open: a store or a delete
    // changes nothing anywhere and says why, and the next refresh reads the file now there, or
    // fails as a first opening does.
    void fileReplaced()
    {
        QFETCH(LogReplacement, how);
        Fixture f(3);
        const Entries otherRows{entry("07.07.2024|70|7|10"), entry("08.08.2024|80|8|10")};
        const FilledLog other(otherRows);
        f.control.setAbsolutePosition(1);
        replaceLog(how, f.log.path(), other);

        const QString file = QStringLiteral("\r\nDatei: %1\r\n%2\r\nEs wurde nichts geändert.")
                                 .arg(f.log.path(), reasonShown(how));
        QCOMPARE(failureOf([&] { f.control.storeCurrent(byField(entry("09.09.2024|90|9|10"))); }),
                 "Der Eintrag konnte nicht in der Tabelle \"Auto\" gespeichert werden." + file);
        QCOMPARE(failureOf([&] { f.control.deleteCurrent(); }),
                 "Der Eintrag konnte nicht aus der Tabelle \"Auto\" gelöscht werden." + file);
        QCOMPARE(f.control.currentRow(), f.rows.at(1));
        if (leavesLog(how)) {
            QCOMPARE(f.log.rows(car), otherRows);
        } else {
            const QString notFound = failureOf([&] { f.control.refresh(); });
            QVERIFY2(notFound.startsWith(
                         QStringLiteral("Die Datenbank \"%1\" wurde nicht gefunden.").arg(f.log.path())),
                     qPrintable(notFound));
            // Nothing is made anew at the path.
            QCOMPARE(QFileInfo::exists(f.log.path()), how == LogReplacement::Folder);
            // A backup put back afterwards is read, not the file held open from before.
            const FilledLog backup(otherRows);
            restoreLog(f.log.path(), backup);
        }
        f.control.refresh();
        QCOMPARE(f.control.recordCount(), otherRows.size());
        QCOMPARE(f.control.currentRow(), otherRows.first());
        // Read anew, the file now there takes changes.
        f.control.storeCurrent({{LogNames::consumption(), QStringLiteral("9")}});
        QCOMPARE(f.log.rows(car).first().at(3), QStringLiteral("9"));
        f.control.setAbsolutePosition(1);
        f.control.deleteCurrent();
        QCOMPARE(f.log.count(car), 1);
    }

    // Replaced between the look at the file and the write: the engine refuses, and the reason
    // says what happened rather than calling the file read-only.
    void fileReplacedDuringAStore()
    {
        Fixture f(3);
        const FilledLog other({entry("07.07.2024|70|7|10")});
        const QByteArray otherBytes = ScratchLog::bytes(other.path());
        logstore::WriteSteps::setHook([&](logstore::WriteSteps::Step step) {
            if (step == logstore::WriteSteps::Step::Statement)
                replaceLog(LogReplacement::OtherLog, f.log.path(), other);
        });
        const auto resetHook = qScopeGuard([] { logstore::WriteSteps::setHook({}); });
        const QString failure = failureOf([&] { f.control.storeCurrent({{LogNames::consumption(), "9"}}); });
        QVERIFY2(
            failure.endsWith("Die Datei wurde verschoben, gelöscht oder durch eine andere ersetzt, seit sie "
                             "geöffnet wurde."),
            qPrintable(failure));
        QCOMPARE(ScratchLog::bytes(f.log.path()), otherBytes);
    }
};

// Run as "<this test> --writer <database> <count, -1 for endless>" it is the other process: records
// entries into Auto one after another and prints "ok <km>" after each stored one.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--writer") == 0) {
        const qint64 count = app.arguments().at(3).toLongLong();
        for (qint64 km = 1; km <= count || count < 0; ++km) {
            const QString failure = failureOf(
                [&] { record(app.arguments().at(2), car, QStringLiteral("02.02.2024|%1|1,5|7,5").arg(km)); });
            std::printf(failure.isEmpty() ? "ok %lld\n" : "fail %lld\n", static_cast<long long>(km));
            std::fflush(stdout);
            if (!failure.isEmpty())
                return 1;
        }
        return 0;
    }
    LogStoreTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_logstore.moc"
