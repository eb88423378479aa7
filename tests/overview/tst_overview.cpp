// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The overview window as the user sees it: totals, average, vehicle name and the listed log, what
// it shows when parts of the log are missing, and the grid's cell cursor and row selection.
#include "Contrast.h"
#include "DataControl.h"
#include "LogGrid.h"
#include "MessageRecorder.h"
#include "OverviewWindow.h"
#include "TestLog.h"
#include "User.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolTip>

using Texts = QStringList;
using Entries = QList<QStringList>;

namespace {

const Entries fourEntries{{"01.03.2024", "100", "7", "7"},
                          {"02.03.2024", "200", "15", "7,5"},
                          {"03.03.2024", "300", "20", "6,66"},
                          {"04.03.2024", "400", "30", "7,5"}};

// A log of the test's own and the overview window opened on it, with the user's actions on it.
struct Fixture {
    TestLog log;
    QString vehicle = QStringLiteral("Auto");
    // Declared after the log: the window's data control holds the log file open.
    std::unique_ptr<overview::OverviewWindow> window;
    QWidget otherWindow;

    explicit Fixture(const Entries &carLog = {})
    {
        log.record(QStringLiteral("Auto"), carLog);
        log.record(QStringLiteral("Motorrad"), {{"03.03.2024", "180", "6,3", "3,5"}});
    }
    // Creates the window and makes it active, which reads the log.
    bool open()
    {
        window = std::make_unique<overview::OverviewWindow>([this] { return vehicle; });
        return user::activate(window.get());
    }
    // The user goes to another window of the program and comes back.
    bool reactivate() { return user::activate(&otherWindow) && user::activate(window.get()); }
    // The vehicle name, total kilometres, total litres and average.
    Texts values() const
    {
        return user::texts(window.get(), {"vehicleName", "totalKilometres", "totalLitres", "average"});
    }
    overview::LogGrid *grid() const { return window->findChild<overview::LogGrid *>(); }
    QPushButton *edit() const { return user::control<QPushButton>(window.get(), "edit"); }
    Entries listed() const { return ScratchLog::listed(grid()->model()); }
};

} // namespace

class OverviewTest : public QObject {
    Q_OBJECT
private slots:
    void totals_data()
    {
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<Texts>("carLog"); // kilometres and litres of each entry, in Auto or an added vehicle
        QTest::addColumn<Texts>("values"); // vehicle name, total kilometres, total litres, average, in full
        QTest::addColumn<QString>("told"); // the end of the message that the log cannot be listed
        QTest::addColumn<bool>("whole");   // every value fits its box in some size

        // The log "Motorrad" always holds one entry: 180 km, 6,3 l.
        const Texts car{"100", "7"};
        const Texts motorcycle{"Motorrad", "180", "6,3", "3,5"};
        const QString camper = ScratchLog::fourVehicles().at(3);
        // clang-format off
        QTest::newRow("average cut, not rounded") << "Auto" << Texts{"100", "7", "200", "15"} << Texts{"Auto", "300", "22", "7,33"} << "" << true;
        QTest::newRow("motorcycle") << "Motorrad" << car << motorcycle << "" << true;
        QTest::newRow("empty log: no average") << "Auto" << Texts{} << Texts{"Auto", "0", "0", ""} << "" << true;
        // Vehicle names are matched exactly: "auto" is named as chosen, its totals are read from no
        // other vehicle's view, and the fields stay empty.
        QTest::newRow("lower case") << "auto" << car << Texts{"auto", "", "", ""} << "Die Abfrage \"autogesamt\" gibt es" << true;
        QTest::newRow("30 characters, umlaut and blanks") << camper << Texts{"400", "32", "500", "45"} << Texts{camper, "900", "77", "8,55"} << "" << true;
        // A total is never cut off at the edges of its box: drawn smaller, or ended in an ellipsis with
        // the whole text in its tooltip; the average is worked out from the whole totals.
        QTest::newRow("15 digits") << "Auto" << Texts{"502774,623456789", "89010,8888888888"} << Texts{"Auto", "502774,623456789", "89010,8888888888", "17,70"} << "" << true;
        QTest::newRow("longer still") << "Auto" << Texts{"-1,23456789012345E-300", "7"} << Texts{"Auto", "-1,23456789012345E-300", "7", "-5,67E+302"} << "" << false;
        // clang-format on
    }

    void totals()
    {
        QFETCH(QString, vehicle);
        QFETCH(Texts, carLog);
        QFETCH(Texts, values);
        QFETCH(QString, told);
        QFETCH(bool, whole);
        Fixture f;
        f.log.addVehicles();
        const QString logged =
            ScratchLog::fourVehicles().indexOf(vehicle) > 1 ? vehicle : QStringLiteral("Auto");
        for (int i = 0; i < carLog.size(); i += 2)
            f.log.record(logged, {{"01.03.2024", carLog[i], carLog[i + 1], "7"}});
        const MessageRecorder messages;
        f.vehicle = vehicle;
        QVERIFY(f.open());
        const int tellings = told.isEmpty() ? 0 : 1;
        QTRY_COMPARE(messages.shown().size(), tellings);
        if (tellings)
            QVERIFY2(messages.shown()[0].prompt.contains(told), qPrintable(messages.shown()[0].prompt));

        const QList<const char *> names{"totalKilometres", "totalLitres", "average"};
        for (int i = 0; i < names.size(); ++i) {
            const auto *box = user::control<QLabel>(f.window.get(), names[i]);
            QCOMPARE(box->accessibleDescription(), values[i + 1]); // what a screen reader hears
            QVERIFY2(QFontMetrics(box->font()).horizontalAdvance(box->text()) <= box->contentsRect().width(),
                     names[i]);
            if (box->text() == values[i + 1]) {
                QVERIFY(box->toolTip().isEmpty());
            } else {
                QVERIFY2(!whole, names[i]);
                QVERIFY(box->text().endsWith(QChar(0x2026)));
                QCOMPARE(box->toolTip(), values[i + 1]);
            }
        }
        if (whole)
            QCOMPARE(f.values(), values);
        QCOMPARE(f.listed(), tellings ? Entries{} : f.log.rows(vehicle));
    }

    void failedReadShowsNoEarlierValue_data()
    {
        QTest::addColumn<QString>("vehicle"); // chosen before the window is activated again
        QTest::addColumn<Texts>("damage");    // statements run on the log meanwhile
        QTest::addColumn<Texts>("values");    // vehicle name, total kilometres, total litres, average
        // clang-format off
        // Another window changes the log: the next activation shows it, an emptied log as emptied.
        QTest::newRow("all deleted") << "Auto" << Texts{"DELETE FROM \"Auto\""} << Texts{"Auto", "0", "0", ""};
        QTest::newRow("other vehicle, its totals gone") << "Motorrad" << Texts{"DROP VIEW Motorradgesamt"} << Texts{"Motorrad", "", "", ""};
        // clang-format on
    }

    void failedReadShowsNoEarlierValue()
    {
        QFETCH(QString, vehicle);
        QFETCH(Texts, damage);
        QFETCH(Texts, values);

        Fixture f(fourEntries);
        QVERIFY(f.open());
        user::clickRecordSelector(f.grid(), 0);
        QCOMPARE(f.values(), (Texts{"Auto", "1000", "72", "7,2"}));
        for (const QString &statement : damage)
            TestLog::query(f.log.path(), statement);
        f.vehicle = vehicle;
        const MessageRecorder messages;
        QCOMPARE(f.listed(), fourEntries); // nothing changes before the window is activated again
        QVERIFY(f.reactivate());
        const bool emptied = values[1] == u"0";
        QCOMPARE(messages.shown().size(), emptied ? 0 : 1);
        QCOMPARE(f.values(), values);
        QCOMPARE(f.listed(), Entries{});
        if (emptied) { // "Bearbeiten" stays enabled, but with no row to open it tells the user instead
            QSignalSpy requested(f.window.get(), &overview::OverviewWindow::editRequested);
            QTest::mouseClick(f.edit(), Qt::LeftButton);
            QCOMPARE(requested.size(), 0);
            QCOMPARE(messages.shown().value(0).prompt,
                     QStringLiteral("Die Liste enthält keinen Eintrag, der bearbeitet werden kann."));
            QVERIFY(!f.window->chosenEntry());
        }
    }

    void cursorAndSelection_data()
    {
        QTest::addColumn<int>("generated"); // entries added to the four of the log
        QTest::addColumn<Texts>("actions"); // "selector <row>", "cell <row> <column>", a key or "reactivate"
        QTest::addColumn<QPoint>("cursor"); // (column, row)
        QTest::addColumn<int>("selectedRow");
        QTest::addColumn<bool>("enabled");

        // clang-format off
        QTest::newRow("right at row end wraps") << 0 << Texts{"cell 0 3", "Right"} << QPoint(0, 1) << -1 << false;
        QTest::newRow("left at row start wraps") << 0 << Texts{"cell 2 0", "Left"} << QPoint(3, 1) << -1 << false;
        QTest::newRow("third selector") << 0 << Texts{"selector 2"} << QPoint(0, 2) << 2 << true;
        // The button opens the row the cell cursor is on: moving it drops the selection, not the button.
        QTest::newRow("selector, then arrow") << 0 << Texts{"selector 1", "Down"} << QPoint(0, 2) << -1 << true;
        // Activation again goes back to the first entry and keeps the button's state.
        QTest::newRow("selector, again") << 0 << Texts{"selector 2", "reactivate"} << QPoint(0, 0) << -1 << true;
        QTest::newRow("arrow, again") << 0 << Texts{"Down", "reactivate"} << QPoint(0, 0) << -1 << false;
        // Without a mouse: Space selects the row the cell cursor is on.
        QTest::newRow("arrow, then space") << 0 << Texts{"Down", "Space"} << QPoint(0, 1) << 1 << true;
        QTest::newRow("shift+space") << 0 << Texts{"cell 2 3", "Shift+Space"} << QPoint(0, 2) << 2 << true;
        // A long log: its last entry is reached, shown and opened like any other.
        QTest::newRow("long") << 20000 << Texts{"Ctrl+End", "selector 20003"} << QPoint(0, 20003) << 20003 << true;
        // clang-format on
    }

    void cursorAndSelection()
    {
        QFETCH(int, generated);
        QFETCH(Texts, actions);
        QFETCH(QPoint, cursor);
        QFETCH(int, selectedRow);
        QFETCH(bool, enabled);

        Fixture f(fourEntries);
        f.log.appendMany(QStringLiteral("Auto"), generated);
        QVERIFY(f.open());
        for (const QString &action : actions) {
            const Texts parts = action.split(QLatin1Char(' '));
            if (parts[0] == QLatin1String("selector")) {
                user::clickRecordSelector(f.grid(), parts[1].toInt());
            } else if (parts[0] == QLatin1String("cell")) {
                const QModelIndex cell = f.grid()->model()->index(parts[1].toInt(), parts[2].toInt());
                QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {},
                                  f.grid()->visualRect(cell).center());
            } else if (action == QLatin1String("reactivate"))
                QVERIFY(f.reactivate());
            else
                QTest::keySequence(f.grid(), QKeySequence(action));
        }
        QCOMPARE(f.grid()->currentIndex(), f.grid()->model()->index(cursor.y(), cursor.x()));
        QCOMPARE(f.window->findChild<logstore::DataControl *>()->absolutePosition(), cursor.y());
        const QModelIndexList selected = f.grid()->selectionModel()->selectedRows();
        QCOMPARE(selected.isEmpty() ? -1 : selected.first().row(), selectedRow);
        QCOMPARE(f.edit()->isEnabled(), enabled);

        QSignalSpy requested(f.window.get(), &overview::OverviewWindow::editRequested);
        QTest::mouseClick(f.edit(), Qt::LeftButton);
        QCOMPARE(requested.size(), enabled ? 1 : 0);
        QCOMPARE(f.window->chosenEntry(), enabled ? std::optional(cursor.y()) : std::nullopt);
        QVERIFY(!f.edit()->isEnabled()); // until the next selection
    }

    void readable_data() { contrast::Scheme::addRows(); }

    void readable()
    {
        QFETCH(contrast::Scheme::Kind, scheme);
        const contrast::Scheme colours(scheme);
        Fixture f(fourEntries);
        QVERIFY(f.open());
        user::clickRecordSelector(f.grid(), 1);
        contrast::checkReadable(f.window.get(), QStringLiteral("overview"));
    }

    // Also run by CTest under Qt's scale factors 1.5 and 2, under font DPIs Qt scales by, and with
    // fonts half as large again as the window was made for (scaling off).
    void columnsFit_data()
    {
        QTest::addColumn<int>("generated"); // entries before the last one
        QTest::addColumn<Texts>("last");    // the last entry, as the grid shows it
        QTest::addColumn<int>("tooLong");   // the column whose text is longer than any the program writes

        // Number texts as the program writes them: 15 significant digits and a decimal comma.
        const Texts widest{"12.10.2026", "40,1234567890123", "88888,8888888888", "7,69230769230769"};
        // clang-format off
        QTest::newRow("short log") << 0 << widest << -1;
        QTest::newRow("very long log") << 300000 << widest << -1;
        QTest::newRow("sign and exponent") << 1000 << Texts{"12.10.2026", "40,1234567890123", "7", "-1,23456789012345E-300"} << 3;
        QTest::newRow("date with words") << 1000 << Texts{"12.10.2026 nachmittags", "500", "40", "8"} << 0;
        // clang-format on
    }

    void columnsFit()
    {
        QFETCH(int, generated);
        QFETCH(Texts, last);
        QFETCH(int, tooLong);

        Fixture f(fourEntries);
        f.log.appendMany(QStringLiteral("Auto"), generated);
        f.log.record(QStringLiteral("Auto"), {last});
        QVERIFY(f.open());
        overview::LogGrid *grid = f.grid();
        // To the last row and column: the columns fit, nothing scrolls sideways.
        QTest::keySequence(grid, QKeySequence(QStringLiteral("Ctrl+End")));
        const int lastRow = grid->model()->rowCount() - 1;
        QCOMPARE(grid->currentIndex().row(), lastRow);
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);

        // A cell shown whole has no tooltip; one cut off gives its whole text there. Fonts larger
        // than the window was made for leave too little room for every number text.
        const bool designedFonts = grid->logicalDpiY() <= 96;
        for (int column = 0; column < 4; ++column) {
            if (column != tooLong && !designedFonts && column != 0)
                continue;
            const QModelIndex cell = grid->model()->index(lastRow, column);
            const QRect place = grid->visualRect(cell);
            QHelpEvent help(QEvent::ToolTip, place.center(), grid->viewport()->mapToGlobal(place.center()));
            QApplication::sendEvent(grid->viewport(), &help);
            QTRY_COMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(),
                         column == tooLong ? cell.data().toString() : QString());
        }
    }
};

QTEST_MAIN(OverviewTest)
#include "tst_overview.moc"
