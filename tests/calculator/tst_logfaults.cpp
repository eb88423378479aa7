// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The log under faults, through the real windows. A recording whose steps fail one at a time is
// reported as failed exactly when its row is not in the file. Damaged log files are refused by
// the calculator, the overview and the editor with one German message each, and they stay as they
// were.
#include "Connection.h"
#include "Database.h"
#include "EngineWords.h"
#include "EntryEditorWindow.h"
#include "Failure.h"
#include "MessageRecorder.h"
#include "OverviewWindow.h"
#include "Program.h"
#include "WriteSteps.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

using Step = logstore::WriteSteps::Step;

const QString car = QStringLiteral("Auto");

// Another program on the same file, with an opening of its own that can hold a lock: runs the
// statements one after another and reads what they return; true when all ran.
static bool run(const logstore::Connection &other, const QString &statements)
{
    for (const QString &sql : statements.split(QStringLiteral("; "))) {
        QSqlQuery query(other.database());
        if (!query.exec(sql))
            return false;
        query.last(); // reads all it returns
    }
    return true;
}

class LogFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        logstore::WriteSteps::setHook({});
        logstore::Connection::setBusyTimeout(5000);
    }

    void recordingStepFails_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("fault"); // "refuse", or what the other program does at that step
        QTest::addColumn<bool>("told");     // the user is told the recording failed
        QTest::addColumn<int>("stored");    // rows in the log afterwards
        // clang-format off
        QTest::newRow("begin: another program writing") << int(Step::Begin) << "BEGIN IMMEDIATE" << true << 0;
        QTest::newRow("statement refused") << int(Step::Statement) << "refuse" << true << 0;
        QTest::newRow("commit: another program reading") << int(Step::Commit) << "BEGIN; SELECT count(*) FROM Auto" << true << 0;
        QTest::newRow("after the commit: file locked") << int(Step::AfterCommit) << "BEGIN EXCLUSIVE" << false << 1;
        QTest::newRow("after the commit: row deleted") << int(Step::AfterCommit) << "DELETE FROM Auto WHERE rowid = (SELECT max(rowid) FROM Auto)" << false << 0;
        // clang-format on
    }

    void recordingStepFails()
    {
        QFETCH(int, step);
        QFETCH(QString, fault);
        QFETCH(bool, told);
        QFETCH(int, stored);
        Program program;
        MessageRecorder messages;
        const logstore::Connection other(program.log.path());
        logstore::Connection::setBusyTimeout(200);
        bool reached = false;
        logstore::WriteSteps::setHook([&](Step at) {
            if (int(at) != step)
                return;
            reached = true;
            if (fault == u"refuse")
                throw core::Failure(QStringLiteral("Der Eintrag wurde abgelehnt."));
            QVERIFY(run(other, fault));
        });
        QVERIFY(QTest::qWaitForWindowActive(&program.main));
        program.calculate(QStringLiteral("45,5"), QStringLiteral("600"));
        logstore::WriteSteps::setHook({});
        if (fault.startsWith(u"BEGIN")) // the other program lets go of the file
            QVERIFY(run(other, QStringLiteral("ROLLBACK")));

        QVERIFY(reached);
        QCOMPARE(messages.shown().size(), told ? 1 : 0);
        QCOMPARE(user::control<QPushButton>(&program.main, "calculate")->text(),
                 told ? QStringLiteral("&Berechnen") : QStringLiteral("&Nochmal"));
        QCOMPARE(program.log.count(car), stored);
        // The failed recording can be repeated and then stands in the log once.
        if (told) {
            QVERIFY2(!hasEngineWords(QString(messages.shown()[0].prompt).remove(program.log.path())),
                     qPrintable(messages.shown()[0].prompt));
            Program::click(&program.main, "calculate");
            QCOMPARE(program.log.rows(car), (QList<QStringList>{{"07.12.2026", "600", "45,5", "7,58"}}));
        }
    }

    void damagedLog_data()
    {
        QTest::addColumn<QString>("file");     // what is done to the file: its new text, truncate, or SQL
        QTest::addColumn<QString>("expected"); // the end of each window's message; %1 is the file
        // clang-format off
        const QString invalid = QStringLiteral("Die Datei ist keine gültige Datenbank oder sie ist beschädigt.");
        QTest::newRow("zero-byte file") << "" << "gibt es in der Datenbank \"%1\" nicht.";
        QTest::newRow("text file") << "Datum;Kilometer;Liter\r\n01.01.2024;100;7\r\n" << invalid;
        QTest::newRow("truncated file") << "truncate" << invalid;
        // The car's table gone while the main window is open: the window says so when it is used,
        // its list does not quietly move to another vehicle when it is activated.
        QTest::newRow("missing table") << "DROP TABLE Auto" << "Die Tabelle \"Auto\" gibt es in der Datenbank \"%1\" nicht.";
        // clang-format on
    }

    void damagedLog()
    {
        QFETCH(QString, file);
        QFETCH(QString, expected);
        Program program;
        TestLog &log = program.log;
        log.appendMany(car, 3000);
        if (file == u"truncate")
            QVERIFY(QFile::resize(log.path(), QFile(log.path()).size() / 2));
        else if (file.startsWith(u"DROP"))
            TestLog::query(log.path(), file);
        else
            TestLog::writeFile(log.path(), file.toUtf8());
        const QByteArray before = TestLog::bytes(log.path());
        const QStringList files = QDir(log.dir()).entryList(QDir::Files);
        expected.replace(QStringLiteral("%1"), log.path());

        MessageRecorder messages;
        const auto toldOnce = [&](const char *window) {
            QTRY_VERIFY2(messages.shown().size() == 1, window);
            const QString prompt = messages.shown()[0].prompt;
            QVERIFY2(prompt.endsWith(expected) && !hasEngineWords(QString(prompt).remove(log.path())),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(window), prompt)));
            messages.clear();
        };
        QVERIFY(QTest::qWaitForWindowActive(&program.main));
        program.calculate(QStringLiteral("45,5"), QStringLiteral("600"));
        toldOnce("calculator");
        overview::OverviewWindow overview([] { return car; });
        overview.show();
        toldOnce("overview");
        QVERIFY(QTest::qWaitForWindowActive(&overview));
        editor::EntryEditorWindow editor([] { return car; }, [] { return std::optional(0); });
        editor.show();
        toldOnce("editor");
        QTRY_VERIFY(editor.isHidden());
        QCOMPARE(TestLog::bytes(log.path()), before);
        QCOMPARE(QDir(log.dir()).entryList(QDir::Files), files);
    }
};

QTEST_MAIN(LogFaultsTest)
#include "tst_logfaults.moc"
