// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The data window driven with keys and clicks, each command against the built tankverzehr-daten:
// the window shows the very sentences the command line prints, and what it stores or writes is
// what the command line stores or writes.
#include "DataToolProcess.h"
#include "DataWindow.h"
#include "FileChoice.h"
#include "ImportPreview.h"
#include "MessageRecorder.h"
#include "NameQuestion.h"
#include "TestLog.h"

#include "LogImport.h"
#include "Vehicles.h"
#include "WriteSteps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTableWidget>
#include <QTest>
#include <functional>

using datawindow::DataWindow;
using datawindow::FileChoice;
namespace NameQuestion = datawindow::NameQuestion;

namespace {

// The header row of an import file, with the CR LF line end that every row the tests build also
// uses.
const QByteArray importHeader = "Datum;Gefahrene Kilometer;Getankte Liter;Verbrauch auf 100 km in Liter\r\n";
// Two rows in column order (date, kilometres, litres, consumption) that serve as a log's existing
// entries; the "duplicate" row in importPreview_data repeats the first of them.
const QList<QStringList> twoEntries{{"02.01.2023", "550", "41", "7,45"},
                                    {"03.01.2023", "600", "45,5", "7,58"}};

// Dates in yyyy-MM-dd form, the form the window uses in backup names and in the file names it
// proposes.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// The command line's lines as the window shows them: CR LF as a line feed, no last line end.
QString plain(QString text)
{
    // For example "a\r\nb\r\n" becomes "a\nb"; trimmed() also drops any leading white space, so
    // tool output and window text compare without line end noise.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
}

// One window on the test's log (made ready by `prepare` before the window opens), with message
// boxes recorded, file dialogs answered from a list and the documents folder inside the test's folder.
struct Session {
    // Its folder also becomes HOME, so the documents folder the window proposes lies inside it.
    TestLog log;
    MessageRecorder messages;
    // Handed out front first, one per file dialog; once the list is empty the chooser returns a
    // default-constructed Answer.
    QList<FileChoice::Answer> answers;
    // Every request the window made, kept so a test can check the name and folder it proposed.
    QList<FileChoice::Request> requests;
    // Member initialisers run before the constructor body, so this captures the HOME in force
    // before the session replaces it.
    QByteArray home = qgetenv("HOME");
    // Held by pointer so the destructor can destroy the window before it resets the chooser and
    // HOME.
    std::unique_ptr<DataWindow> window;

    // prepare runs before HOME changes and before the window exists, so the window opens on a log
    // that already holds what prepare put there; vehicles() relies on this for its four vehicles.
    explicit Session(const std::function<void(const TestLog &)> &prepare = {})
    {
        if (prepare)
            prepare(log);
        // HOME must change before the DataWindow is built, because writeFile checks that the
        // proposed path starts with the log's folder.
        qputenv("HOME", log.dir().toUtf8());
        // The lambda captures this, so it must not outlive the session; the destructor clears it.
        FileChoice::setChooser([this](const FileChoice::Request &request) {
            requests.append(request);
            return answers.isEmpty() ? FileChoice::Answer{} : answers.takeFirst();
        });
        window = std::make_unique<DataWindow>();
        window->show();
    }
    // Teardown runs in reverse order: the window goes first so it can no longer call the chooser,
    // then the chooser is cleared and HOME restored.
    ~Session()
    {
        window.reset();
        FileChoice::setChooser({});
        qputenv("HOME", home);
    }

    // Looks a widget up by object name; callers use the result without a null check, so every name
    // passed must exist in the window.
    template <typename T> T *child(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    // Alt and the letter, as the user reaches a command.
    bool press(char letter) const
    {
        // Alt mnemonics only reach the active window; if activation does not happen, returning
        // false lets QVERIFY fail instead of the key being lost.
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return false;
        QTest::keyClick(window.get(), letter, Qt::AltModifier);
        return true;
    }
    bool idle() const
    {
        // Taken as "no command running": the backup button is enabled again and the cancel button
        // is hidden.
        return child<QPushButton>("backup")->isEnabled() && !child<QPushButton>("cancel")->isVisible();
    }
    QString verdict() const { return child<QLabel>("verdict")->text(); }
    // The command has ended with a verdict or a message.
    bool finished() const { return idle() && (!verdict().isEmpty() || !messages.shown().isEmpty()); }
    QStringList lines() const
    {
        QStringList shown;
        // An empty pattern with MatchContains matches every item, which yields all rows of the
        // list in their order.
        for (const QListWidgetItem *item : child<QListWidget>("result")->findItems({}, Qt::MatchContains))
            shown << item->text();
        return shown;
    }
    QString lastMessage() const
    {
        // The latest message box prompt, normalised by plain() so it compares directly with the
        // tool's standard error; empty when no box was shown.
        return messages.shown().isEmpty() ? QString() : plain(messages.shown().last().prompt);
    }
    // Found by type rather than name; it is null once no preview is a child of the window, which
    // importPreview waits for after storing.
    datawindow::ImportPreview *preview() const { return window->findChild<datawindow::ImportPreview *>(); }
};

} // namespace

class DataWindowTest : public QObject {
    Q_OBJECT
private slots:
    void backupListAndCheck()
    {
        Session session;
        session.log.record("Auto", twoEntries);
        // The name the first backup of the day gets.
        const QString first = session.log.filePath(QStringLiteral("Verbrauch-%1.mdb").arg(today()));
        QCOMPARE(session.child<QListWidget>("result")->accessibleName(), QStringLiteral("Ergebnis"));
        QVERIFY(session.press('s'));
        QTRY_VERIFY(!session.verdict().isEmpty() && session.idle());
        // Auto counts the two rows of twoEntries; Motorrad is reported with 0 entries.
        QCOMPARE(session.verdict(),
                 QStringLiteral("Gesichert nach \"%1\" und geprüft: Auto 2 Einträge, Motorrad 0 Einträge.")
                     .arg(first));
        // Newest first, each with its date and size; a file of another name is no backup.
        session.log.write(QStringLiteral("Verbrauch-Kopie.mdb"), "x");
        // A second backup on the same day gets the suffix -2, so the verdict naming "-2.mdb" shows
        // this run has ended and not the first.
        QVERIFY(session.press('s'));
        QTRY_VERIFY(session.verdict().contains(QStringLiteral("-2.mdb")) && session.idle());
        const QStringList shown = session.lines();
        // Two lines, not three: the decoy Verbrauch-Kopie.mdb is left out.
        QCOMPARE(shown.size(), 2);
        const QStringList names{"-2.mdb", QStringLiteral("%1.mdb").arg(today())};
        const QString day = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        // Each line begins with the file name before a double space, so section 0 ending with the
        // expected name also checks the order, newest first.
        for (int i = 0; i < names.size(); ++i) {
            QVERIFY2(shown.at(i).section(QStringLiteral("  "), 0, 0).endsWith(names.at(i)),
                     qPrintable(shown.at(i)));
            QVERIFY2(shown.at(i).contains(day) && shown.at(i).endsWith(QStringLiteral(" KB")),
                     qPrintable(shown.at(i)));
        }

        // The check: every finding a line of the list, the verdict below it, word for word.
        TestLog::query(session.log.path(), "INSERT INTO \"Auto\" VALUES ('31.02.2020', 100, 7, 7)");
        // Together with the row above, this gives the check something to report: an impossible
        // date, and an entry with zero kilometres and no litres.
        TestLog::query(session.log.path(), "INSERT INTO \"Auto\" VALUES ('2020-01-05', 0, NULL, 7)");
        // The tool checks the same log, and its standard output must equal the window's list lines
        // followed by the verdict.
        const auto printed = DataToolProcess::run({"pruefen", "--log", session.log.path()});
        QVERIFY(session.press('p'));
        // The verdict of the earlier backup stays until the check replaces it, so the wait is for
        // a verdict that no longer starts with "Gesichert".
        QTRY_VERIFY(!session.verdict().startsWith(QStringLiteral("Gesichert")) && session.idle());
        QCOMPARE((session.lines() + QStringList{session.verdict()}).join(QLatin1Char('\n')),
                 plain(printed.out));
        // Findings are listed in the window, not shown in a message box.
        QVERIFY(session.messages.shown().isEmpty());
    }

    // Export and report into the file chosen: the sentence or refusal the command line gives for the same
    // file, and the file's content.
    void writeFile_data()
    {
        QTest::addColumn<char>("key");
        // The index of the file type filter the dialog answer picks; the rows pair 0 with the ";"
        // separator and 1 with "," on the command line.
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("arguments"); // the command line's; the log and its own target follow
        QTest::addColumn<QString>("proposed");      // the name the window proposes, before today's date
        QTest::addColumn<bool>("targetExists");
        // The "--log" and "--ziel" options are appended in writeFile, so only the command and its
        // options appear here.
        const QStringList semicolon{"export", "--trennzeichen", ";"};
        const QStringList report{"bericht", "--fahrzeug", "Auto"};
        // clang-format off
        QTest::newRow("export, German spreadsheet") << 'e' << 0 << semicolon << "Auto-%1.csv" << false;
        QTest::newRow("export, decimal point") << 'e' << 1 << QStringList{"export", "--trennzeichen", ","} << "Auto-%1.csv" << false;
        QTest::newRow("export, target exists") << 'e' << 0 << semicolon << "Auto-%1.csv" << true;
        QTest::newRow("report") << 'b' << 0 << report << "Verbrauchsbericht-Auto-%1.pdf" << false;
        QTest::newRow("report, target exists") << 'b' << 0 << report << "Verbrauchsbericht-Auto-%1.pdf" << true;
        // clang-format on
    }

    void writeFile()
    {
        QFETCH(char, key);
        QFETCH(int, filter);
        QFETCH(QStringList, arguments);
        QFETCH(QString, proposed);
        QFETCH(bool, targetExists);
        Session session;
        // Three hundred Auto rows give the export and the report something to write.
        session.log.appendMany(QStringLiteral("Auto"), 300);
        DataWindow::setDataToolProgram(DataToolProcess::builtProgram());
        // This is set in the test's own environment, so both the window's tool and the run below
        // see it, since that run takes the system environment by default.
        qputenv("TANKVERZEHR_KEIN_BETRACHTER", "1");
        // The guard undoes both settings even when a QVERIFY returns early.
        const auto restore = qScopeGuard([] {
            DataWindow::setDataToolProgram(QString());
            qunsetenv("TANKVERZEHR_KEIN_BETRACHTER");
        });
        const QString suffix = QFileInfo(proposed).suffix();
        // The window and the tool write separate files with the same suffix; later the tool's path
        // is swapped for the window's in its text, so the sentences can be compared.
        const QString target = session.log.filePath(QStringLiteral("fenster.") + suffix);
        const QString byTool = session.log.filePath(QStringLiteral("werkzeug.") + suffix);
        // Both targets start out as "alt", so the refusal and the unchanged content can be
        // compared.
        if (targetExists) {
            TestLog::writeFile(target, "alt");
            TestLog::writeFile(byTool, "alt");
        }
        const auto printed =
            DataToolProcess::run(arguments + QStringList{"--log", session.log.path(), "--ziel", byTool});
        // One dialog answer: the window's target and the filter of this row.
        session.answers.append({target, filter});
        QVERIFY(session.press(key));
        // Up to 60 s, well above QTRY's default wait of five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(session.finished(), 60000);
        // The name proposed: the vehicle and today, in the documents folder.
        QCOMPARE(session.requests.size(), 1);
        // For example, "Auto-%1.csv" filled with today's date.
        QCOMPARE(QFileInfo(session.requests.first().proposed).fileName(), proposed.arg(today()));
        QVERIFY(QFileInfo(session.requests.first().proposed).absolutePath().startsWith(session.log.dir()));
        if (targetExists) {
            QCOMPARE(printed.exitCode, 1);
            // The tool exits with 1, and the window shows the same refusal naming its own target,
            // whose content stays "alt".
            QCOMPARE(session.lastMessage(), plain(printed.err).replace(byTool, target));
            QCOMPARE(TestLog::bytes(target), QByteArray("alt"));
        } else {
            QCOMPARE(printed.exitCode, 0);
            QCOMPARE(session.verdict(), plain(printed.out).replace(byTool, target));
            // For the report only the PDF signature is checked; an export must match the tool's
            // file byte for byte.
            QVERIFY(key == 'b' ? TestLog::bytes(target).startsWith("%PDF")
                               : TestLog::bytes(target) == TestLog::bytes(byTool));
            QVERIFY(session.messages.shown().isEmpty());
        }
    }

    void importPreview_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("takeImplausible");
        QTest::addColumn<QStringList>("refused"); // line and field of each row refused
        const QByteArray header = importHeader;
        // The consumption column is left empty in these rows.
        const QByteArray good = "05.02.2024;500;35,5;\r\n06.03.2024;480;33;\r\n";
        const QByteArray duplicate = "02.01.2023;550;41;7,45\r\n";
        // Eighty litres for 100 km, the row refused unless implausible rows are allowed.
        const QByteArray implausible = "07.04.2024;100;80;\r\n";
        const QByteArray badDate = "31.02.2024;500;30;\r\n";
        // clang-format off
        QTest::newRow("implausible refused, nothing stored") << header + good + implausible + duplicate << false << QStringList{"4", "Getankte Liter"};
        QTest::newRow("implausible taken") << header + good + implausible + duplicate << true << QStringList{};
        QTest::newRow("two refused") << header + badDate + good + implausible << true << QStringList{"2", "Datum"};
        // clang-format on
    }

    void importPreview()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, takeImplausible);
        QFETCH(QStringList, refused);
        Session session;
        session.log.record("Auto", twoEntries);
        // The command line works on a log of its own that holds the same.
        ScratchLog byTool;
        byTool.record("Auto", twoEntries);
        // The CSV lies in the session's folder; the tool reads the same file.
        const QString csv = session.log.write(QStringLiteral("alt.csv"), file);
        const QStringList options = takeImplausible ? QStringList{"--unplausible-zulassen"} : QStringList();
        // A dry run whose output is what the preview's counts label must show.
        const auto dryRun = DataToolProcess::run(
            QStringList{"import", csv, "--fahrzeug", "Auto", "--log", byTool.path(), "--probelauf"} +
            options);

        session.answers.append({csv, 0});
        QVERIFY(session.press('i'));
        QTRY_VERIFY(session.preview() && session.preview()->isVisible());
        datawindow::ImportPreview *preview = session.preview();
        QCOMPARE(preview->windowTitle(), QStringLiteral("Import prüfen"));
        QVERIFY(QTest::qWaitForWindowActive(preview));
        // Alt+U ticks the box; the wait below confirms its state whether or not it was pressed.
        if (takeImplausible)
            QTest::keyClick(preview, 'u', Qt::AltModifier);
        QTRY_COMPARE(preview->findChild<QCheckBox *>("takeImplausible")->isChecked(), takeImplausible);
        const auto *refusedTable = preview->findChild<QTableWidget *>("refused");
        QStringList shownRefused;
        // Column 0 holds the line and column 1 the field; column 2, the message, is compared with
        // the tool's error below.
        for (int row = 0; row < refusedTable->rowCount(); ++row)
            shownRefused << refusedTable->item(row, 0)->text() << refusedTable->item(row, 1)->text();
        QCOMPARE(shownRefused, refused);
        const QString counts = preview->findChild<QLabel *>("counts")->text();
        if (refused.isEmpty()) {
            QCOMPARE(dryRun.exitCode, 0);
            QCOMPARE(counts, plain(dryRun.out));
        } else {
            // The first refusal is the command line's; the counts say what else would come.
            QCOMPARE(dryRun.exitCode, 1);
            QCOMPARE(refusedTable->item(0, 2)->text(), plain(dryRun.err));
            // Here the label holds the dry run's opening sentence and the sentence that one line
            // was refused.
            QVERIFY2(
                counts.startsWith(QStringLiteral("Probelauf, nichts gespeichert.")) &&
                    counts.contains(QStringLiteral("\n1 Zeile abgelehnt; solange eine Zeile abgelehnt wird, "
                                                   "wird nichts gespeichert.")),
                qPrintable(counts));
        }

        // "Übernehmen": all rows or none, as the command line stores them.
        const auto stored = DataToolProcess::run(
            QStringList{"import", csv, "--fahrzeug", "Auto", "--log", byTool.path()} + options);
        // Alt+Ü presses "Übernehmen".
        QTest::keyClick(preview, Qt::Key_Udiaeresis, Qt::AltModifier);
        // The preview closes and the command finishes with a verdict or a message.
        QTRY_VERIFY(!session.preview() && session.finished());
        if (refused.isEmpty()) {
            QCOMPARE(stored.exitCode, 0);
            // Here the verdict comes first and then the list lines, the reverse of the check's
            // order.
            QCOMPARE(QStringList(QStringList{session.verdict()} + session.lines()).join(QLatin1Char('\n')),
                     plain(stored.out));
            QVERIFY(session.messages.shown().isEmpty());
        } else {
            QCOMPARE(stored.exitCode, 1);
            QCOMPARE(session.lastMessage(), plain(stored.err));
        }
        // Whether the import was stored or refused, both logs must hold the same Auto rows.
        QCOMPARE(session.log.rows("Auto"), byTool.rows("Auto"));
    }

    void cancelledImport()
    {
        Session session;
        session.log.record("Auto", twoEntries);
        QByteArray file = importHeader;
        // Twenty thousand rows, with kilometres cycling from 400 to 699 because i % 300 runs from
        // 0 to 299.
        for (int i = 0; i < 20000; ++i)
            file += "05.02.2024;" + QByteArray::number(400 + i % 300) + ";35,5;\r\n";
        const QString csv = session.log.write(QStringLiteral("gross.csv"), file);
        // The store is held before its transaction until the user has asked to stop.
        QSemaphore reached;
        QSemaphore released;
        // On reaching Begin, the hook signals the test through reached and then blocks on released
        // until the test lets it go on.
        logstore::WriteSteps::setHook([&](logstore::WriteSteps::Step step) {
            if (step == logstore::WriteSteps::Step::Begin) {
                reached.release();
                released.acquire();
            }
        });
        // Releasing once more frees a hook still waiting when a check fails early; then the hook
        // is removed.
        const auto unhook = qScopeGuard([&] {
            released.release(1);
            logstore::WriteSteps::setHook({});
        });
        session.answers.append({csv, 0});
        QVERIFY(session.press('i'));
        QTRY_VERIFY(session.preview() && session.preview()->isVisible());
        QTest::mouseClick(session.preview()->findChild<QPushButton *>("store"), Qt::LeftButton);
        // The store now waits before its transaction.
        QTRY_VERIFY(reached.available() == 1);
        QVERIFY(session.child<QProgressBar>("progress")->isVisible());
        QVERIFY(!session.child<QPushButton>("import")->isEnabled());
        // The cancel is pressed while the store is held, and only then is the store let go.
        QVERIFY(session.press('c'));
        released.release();
        QTRY_VERIFY(session.idle());
        // The window shows the same cancellation sentence that LogImport provides.
        QCOMPARE(session.verdict(), datatool::LogImport::cancelledText());
        QVERIFY(session.messages.shown().isEmpty());
        // Still the two rows of twoEntries: none of the twenty thousand was stored.
        QCOMPARE(session.log.count("Auto"), 2);
    }

    // Adding, renaming and removing a vehicle: the sentence or refusal the command line gives on
    // a log holding the same, the vehicles listed anew with the one concerned chosen.
    void vehicles_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<char>("key");
        QTest::addColumn<QStringList>("typed"); // the dialog's answer; none when cancelled
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("listed"); // after the change; the chosen one first
        // The third of the four vehicles; withEntries in vehicles() is the fourth.
        const QString van = ScratchLog::fourVehicles().at(2);
        const QStringList four = ScratchLog::fourVehicles();
        QStringList withoutVan = four;
        withoutVan.removeAll(van);
        // clang-format off
        QTest::newRow("new, umlaut and blank") << "Auto" << 'n' << QStringList{" Zweitwagen Öl "} << QStringList{"fahrzeug-anlegen", "Zweitwagen Öl"} << QStringList{"Zweitwagen Öl"} + four + QStringList{"Zweitwagen Öl"};
        QTest::newRow("new, empty") << "Auto" << 'n' << QStringList{""} << QStringList{"fahrzeug-anlegen", ""} << QStringList{"Auto"} + four;
        // No dialog answer and no arguments, so the tool does not run and nothing changes.
        QTest::newRow("new, cancelled") << "Auto" << 'n' << QStringList{} << QStringList{} << QStringList{"Auto"} + four;
        // The new name takes the old one's place in the list, third after Auto and Motorrad.
        QTest::newRow("rename") << van << 'u' << QStringList{"Familienwagen"} << QStringList{"fahrzeug-umbenennen", van, "Familienwagen"} << QStringList{"Familienwagen", "Auto", "Motorrad", "Familienwagen", four.at(3)};
        // Once the vehicle is gone, Auto becomes the chosen one.
        QTest::newRow("remove an empty log") << van << 'r' << QStringList{} << QStringList{"fahrzeug-entfernen", van} << QStringList{"Auto"} + withoutVan;
        // The list stays unchanged, with the vehicle still chosen; vehicles() also checks that its
        // two entries remain.
        QTest::newRow("remove a log with entries") << four.at(3) << 'r' << QStringList{} << QStringList{"fahrzeug-entfernen", four.at(3)} << QStringList{four.at(3)} + four;
        // clang-format on
    }

    void vehicles()
    {
        QFETCH(QString, chosen);
        QFETCH(char, key);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, listed);
        const QString withEntries = ScratchLog::fourVehicles().at(3);
        // One preparation for both logs: it is run on the tool's log here and passed to Session
        // for the window's log.
        const auto fourVehicles = [&withEntries](const ScratchLog &log) {
            log.addVehicles();
            log.record(withEntries, twoEntries);
        };
        // The command line works on a log of its own that holds the same.
        ScratchLog byTool;
        fourVehicles(byTool);
        // A cancelled row has no command, so the default Result stands in and the tool is not run.
        const auto printed = arguments.isEmpty()
                                 ? DataToolProcess::Result{}
                                 : DataToolProcess::run(arguments + QStringList{"--log", byTool.path()});

        QList<NameQuestion::Request> asked;
        NameQuestion::setAnswerer([&](const NameQuestion::Request &request) {
            asked.append(request);
            // An empty typed list means the dialog is cancelled.
            return typed.isEmpty() ? std::nullopt : std::optional<QString>(typed.first());
        });
        const auto restore = qScopeGuard([] { NameQuestion::setAnswerer({}); });
        Session session(fourVehicles);
        auto *list = session.child<QComboBox>("vehicle");
        list->setCurrentText(chosen);
        QVERIFY(session.press(key));
        // Removing asks no name; adding and renaming ask once.
        QTRY_COMPARE(asked.size(), key == 'r' ? 0 : 1);
        // A cancelled command leaves no verdict or message, so for it only the re-enabled list is
        // awaited.
        QTRY_VERIFY(list->isEnabled() && (session.finished() || arguments.isEmpty()));
        // The rename dialog offers the current name as the one to edit.
        if (key == 'u')
            QCOMPARE(asked.first().proposed, chosen);
        if (arguments.isEmpty()) {
            QVERIFY(session.verdict().isEmpty() && session.messages.shown().isEmpty());
        } else if (printed.exitCode == 0) {
            QCOMPARE(session.verdict(), plain(printed.out));
            QVERIFY(session.messages.shown().isEmpty());
        } else {
            QCOMPARE(printed.exitCode, 1);
            QCOMPARE(session.lastMessage(), plain(printed.err));
        }
        // The current text comes first, then every item, the same form as the listed column.
        QStringList shown{list->currentText()};
        for (int i = 0; i < list->count(); ++i)
            shown << list->itemText(i);
        QCOMPARE(shown, listed);
        // Both logs must end up holding the same vehicles.
        QCOMPARE(logstore::Vehicles::inFile(session.log.path()), logstore::Vehicles::inFile(byTool.path()));
        // The fourth vehicle keeps its two entries in every row, including the refused removal.
        QCOMPARE(session.log.count(withEntries), 2);
    }
};

QTEST_MAIN(DataWindowTest)
#include "tst_datawindow.moc"
