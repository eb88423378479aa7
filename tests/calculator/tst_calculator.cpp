// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven as a user drives it: the vehicle choice, the calculation with its
// refusals and failures, the two-state button and the recording of every result.
#include "MessageRecorder.h"
#include "Program.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMessageBox>
#include <QPointer>
#include <QTableView>
#include <QTimer>

namespace {

const QString today = QStringLiteral("07.12.2026");
const QString noResult = QStringLiteral("Zur Zeit keine Daten");

// The button's caption, the result line, the litres and the kilometres.
QStringList state(calculator::CalculatorWindow &main)
{
    return QStringList{user::control<QPushButton>(&main, "calculate")->text()} +
           user::texts(&main, {"result", "litres", "kilometres"});
}

// The program's top-level window of that name, if it is loaded.
QWidget *window(const char *name)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(name))
            return widget;
    return nullptr;
}

// Presses and releases a key in the widget that has the focus: "Return", "Enter" (keypad),
// "Escape", or "held Return" (pressed, then repeated by the keyboard while held).
void press(const QString &key)
{
    if (key == u"held Return") {
        for (const bool repeated : {false, true, true}) {
            QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeated);
            QApplication::sendEvent(QApplication::focusWidget(), &held);
        }
        return QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
    }
    const bool enter = key == u"Enter";
    QTest::keyClick(QApplication::focusWidget(),
                    enter ? Qt::Key_Enter : (key == u"Escape" ? Qt::Key_Escape : Qt::Key_Return),
                    enter ? Qt::KeypadModifier : Qt::NoModifier);
}

// Types into both boxes without pressing anything, and puts the focus into that control.
void type(Program &program, const QString &litres, const char *focus = "litres")
{
    QTest::keyClicks(user::control(&program.main, "litres"), litres);
    QTest::keyClicks(user::control(&program.main, "kilometres"), QStringLiteral("600"));
    user::control<QWidget>(&program.main, focus)->setFocus();
}

} // namespace

class CalculatorTest : public QObject {
    Q_OBJECT
private slots:
    // The list holds every vehicle of the log, each name whole; a choice sends the focus to the
    // litres, and the result goes into that vehicle's log alone, shown in the program's colours.
    void vehicleChoice()
    {
        Program program;
        calculator::CalculatorWindow &main = program.main;
        auto *vehicles = user::control<QComboBox>(&main, "vehicles");
        QStringList items;
        for (int i = 0; i < vehicles->count(); ++i)
            items << vehicles->itemText(i);
        QCOMPARE(items, QStringList{"    Auto"} + ScratchLog::fourVehicles().mid(1));
        // The list and its drop-down are as wide as the longest name needs, inside the window.
        QVERIFY(vehicles->width() >= vehicles->sizeHint().width());
        QVERIFY(vehicles->view()->minimumWidth() >= vehicles->sizeHint().width());
        QVERIFY(main.rect().contains(vehicles->geometry()));
        QLineEdit *litres = user::control(&main, "litres");
        QVERIFY(QTest::qWaitForWindowActive(&main));
        // The focus starts in the litres.
        QTRY_COMPARE(QApplication::focusWidget(), litres);
        user::control(&main, "kilometres")->setFocus();
        vehicles->setCurrentIndex(3);
        const QString chosen = ScratchLog::fourVehicles().at(3);
        QCOMPARE(main.vehicle(), chosen);
        QTRY_COMPARE(QApplication::focusWidget(), litres);
        program.calculate(QStringLiteral("30"), QStringLiteral("400"));
        QCOMPARE(program.log.rows(chosen), (QList<QStringList>{{"07.12.2026", "400", "30", "7,5"}}));
        for (const QString &other : ScratchLog::fourVehicles())
            QCOMPARE(program.log.count(other), other == chosen ? 1 : 0);
        // Its title, the line between the input and the result, and the result line in the
        // program's own red on grey.
        QCOMPARE(main.windowTitle(), QStringLiteral("Tankverzehrsberechnung"));
        QVERIFY(user::control<QWidget>(&main, "divider")->geometry().top() > litres->geometry().bottom());
        const QPalette result = user::control<QLabel>(&main, "result")->palette();
        QCOMPARE(result.color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(result.color(QPalette::Window), QColor(192, 192, 192));
    }

    // A vehicle removed meanwhile (by the data window) leaves the list once the main window is
    // active again, and the choice goes to the first vehicle.
    void vehicleRemovedMeanwhile()
    {
        Program program;
        auto *vehicles = user::control<QComboBox>(&program.main, "vehicles");
        const QString van = ScratchLog::fourVehicles().at(2);
        QVERIFY(user::activate(&program.main));
        vehicles->setCurrentIndex(2);
        QWidget other;
        QVERIFY(user::activate(&other));
        ScratchLog::query(program.log.path(), QStringLiteral("DROP VIEW \"%1gesamt\"").arg(van));
        ScratchLog::query(program.log.path(), QStringLiteral("DROP TABLE \"%1\"").arg(van));
        QVERIFY(user::activate(&program.main));
        QTRY_COMPARE(program.main.vehicle(), QStringLiteral("Auto"));
        QCOMPARE(vehicles->currentText(), QStringLiteral("    Auto"));
        QCOMPARE(vehicles->findText(van), -1);
        program.calculate(QStringLiteral("30"), QStringLiteral("400"));
        QCOMPARE(program.log.count(QStringLiteral("Auto")), 1);
    }

    void calculation_data()
    {
        QTest::addColumn<int>("vehicle"); // 0 car, 1 motorcycle
        QTest::addColumn<QString>("litres");
        QTest::addColumn<QString>("kilometres");
        QTest::addColumn<QString>("shown");       // the consumption shown; empty when none
        QTest::addColumn<QStringList>("entry");   // as the log reads it back
        QTest::addColumn<QStringList>("message"); // title and prompt of the one message box, if any
        // Empty: the button is clicked. Else the control given the focus, then the keys pressed in it.
        QTest::addColumn<QStringList>("keys");

        // Input that is no number: the program's own box, and both boxes emptied. Numbers the
        // calculation cannot take: a failure message, and the texts stay as typed.
        const char *refusal = "KIlometer- und Literangaben bestehen bekantlich nur aus Zahlen ODER ??\r\n"
                              "                                     Also nochmal !!";
        const QStringList car{today, "600", "45,5", "7,58"};
        // clang-format off
        QTest::newRow("cut to two decimals") << 0 << "45,5" << "600" << "7,58" << car << QStringList{} << QStringList{};
        QTest::newRow("underflow is no failure") << 0 << "1E-300" << "1E300" << "0" << QStringList{today, "1E+300", "1E-300", "0"} << QStringList{} << QStringList{};
        QTest::newRow("motorcycle, blanks and groups") << 1 << " 6,3 " << "1.180" << "0,53" << QStringList{today, "1180", "6,3", "0,53"} << QStringList{} << QStringList{};
        QTest::newRow("litres empty") << 0 << "" << "600" << "" << QStringList{} << QStringList{"Fehler", refusal} << QStringList{};
        QTest::newRow("kilometres empty, the litres cleared too") << 1 << "45,5" << "" << "" << QStringList{} << QStringList{"Fehler", refusal} << QStringList{};
        QTest::newRow("kilometres 0") << 1 << "45,5" << "0" << "" << QStringList{} << QStringList{"Tankverzehr", "Die Kilometerangabe darf nicht 0 sein."} << QStringList{};
        QTest::newRow("product too large") << 0 << "1E307" << "600" << "" << QStringList{} << QStringList{"Tankverzehr", "Der Wert ist zu groß für eine Berechnung."} << QStringList{};
        // Refused input under Return is returnInMessageBox's.
        QTest::newRow("return in the litres") << 0 << "45,5" << "600" << "7,58" << car << QStringList{} << QStringList{"litres", "Return"};
        QTest::newRow("keypad enter in the kilometres") << 0 << "45,5" << "600" << "7,58" << car << QStringList{} << QStringList{"kilometres", "Enter"};
        QTest::newRow("held return calculates once") << 0 << "45,5" << "600" << "7,58" << car << QStringList{} << QStringList{"kilometres", "held Return"};
        QTest::newRow("return again starts again") << 0 << "45,5" << "600" << "" << car << QStringList{} << QStringList{"litres", "Return", "Return"};
        QTest::newRow("return on the focused button") << 0 << "45,5" << "600" << "7,58" << car << QStringList{} << QStringList{"calculate", "Return"};
        QTest::newRow("escape in the main window") << 0 << "45,5" << "600" << "" << QStringList{} << QStringList{} << QStringList{"litres", "Escape"};
        // clang-format on
    }

    void calculation()
    {
        QFETCH(int, vehicle);
        QFETCH(QString, litres);
        QFETCH(QString, kilometres);
        QFETCH(QString, shown);
        QFETCH(QStringList, entry);
        QFETCH(QStringList, message);
        const QString title = message.value(0);
        QFETCH(QStringList, keys);

        Program program;
        const MessageRecorder messages;
        QVERIFY(QTest::qWaitForWindowActive(&program.main));
        user::control<QComboBox>(&program.main, "vehicles")->setCurrentIndex(vehicle);
        if (keys.isEmpty())
            program.calculate(litres, kilometres);
        else
            type(program, litres, keys[0].toLatin1());
        for (const QString &key : keys.mid(1))
            press(key);

        QCOMPARE(messages.shown().size(), title.isEmpty() ? 0 : 1);
        if (!title.isEmpty()) {
            QCOMPARE(messages.shown()[0].title, title);
            QCOMPARE(messages.shown()[0].prompt, message[1]);
        }
        // The boxes keep the typing unless it was refused or the result was cleared to start again.
        const bool typed = title != u"Fehler" && entry.isEmpty();
        QCOMPARE(state(program.main),
                 (shown.isEmpty()
                      ? QStringList{"&Berechnen", noResult, typed ? litres : "", typed ? kilometres : ""}
                      : QStringList{"&Nochmal", "Sie haben  " + shown + "  Liter pro 100 km verbraucht !",
                                    litres, kilometres}));
        QVERIFY(program.main.isVisible()); // Escape does not close it
        // After a failure message the focus stays where the box left it.
        if (title != u"Tankverzehr")
            QCOMPARE(QApplication::focusWidget(), user::control(&program.main, "litres"));
        QCOMPARE(program.log.rows(program.main.vehicle()),
                 entry.isEmpty() ? QList<QStringList>() : QList<QStringList>{entry});
    }

    void returnInMessageBox()
    {
        // A real box: the user closes it with Return, and the release of that key reaches the main
        // window once the box is gone. It closes the box and presses nothing else.
        Program program;
        QVERIFY(QTest::qWaitForWindowActive(&program.main));
        type(program, QStringLiteral("x"));
        int boxes = 0;
        QTimer user;
        connect(&user, &QTimer::timeout, this, [&boxes] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box && box->isActiveWindow() && box->focusWidget()) {
                ++boxes;
                QTest::keyPress(box->focusWidget(), Qt::Key_Return);
            }
        });
        user.start(20);
        QTest::keyPress(user::control(&program.main, "kilometres"), Qt::Key_Return);
        QCOMPARE(boxes, 1);
        QTRY_COMPARE(QApplication::focusWidget(), user::control(&program.main, "litres"));
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(boxes, 1);
    }

    void closing_data()
    {
        QTest::addColumn<QString>("closed");
        QTest::newRow("entryEditor") << "entryEditor";
        QTest::newRow("overview") << "overview";
    }

    void closing()
    {
        QFETCH(QString, closed);

        // Escape closes the window as its close button does (both call close()): the window is
        // unloaded, and what it held is dropped (the editor's typing not stored, the overview's
        // selected row); the next showing starts afresh.
        Program program;
        const QList<QStringList> entries{{"01.03.2024", "100", "7", "7"}};
        program.log.record(QStringLiteral("Auto"), entries);
        QVERIFY(QTest::qWaitForWindowActive(&program.main));
        for (int showing = 0; showing < 2; ++showing) {
            Program::click(&program.main, "showOverview");
            QTRY_VERIFY(window("overview") && window("overview")->isActiveWindow());
            // A new overview, or the one that opened the editor: "Bearbeiten" waits for a selection.
            QVERIFY(!user::control<QPushButton>(window("overview"), "edit")->isEnabled());
            user::clickRecordSelector(window("overview")->findChild<QTableView *>(), 0);
            if (closed == u"entryEditor") { // it shows the stored litres, not the typing dropped
                Program::click(window("overview"), "edit");
                QTRY_VERIFY(window("entryEditor") && window("entryEditor")->isActiveWindow());
                QTRY_COMPARE(user::control(window("entryEditor"), "litres")->text(), QStringLiteral("7"));
                QTest::keyClicks(user::control(window("entryEditor"), "litres"), QStringLiteral("5"));
            }
            const QPointer<QWidget> target = window(closed.toLatin1());
            QCOMPARE(QApplication::activeWindow(), target.data());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTRY_VERIFY(target.isNull());
            QCOMPARE(program.log.rows(QStringLiteral("Auto")), entries);
        }
    }
};

QTEST_MAIN(CalculatorTest)
#include "tst_calculator.moc"
