// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window over a log of the test's own, shown, with today fixed at 07.12.2026.
#pragma once

#include "CalculatorWindow.h"
#include "Clock.h"
#include "TestLog.h"
#include "User.h"

#include <QApplication>
#include <QPushButton>

// The log with the four vehicles of ScratchLog::fourVehicles(), made before the window lists them.
struct VehicleLog : TestLog {
    VehicleLog() { addVehicles(); }
};

class Program {
public:
    VehicleLog log;
    calculator::CalculatorWindow main;

    Program()
    {
        core::Clock::setFixedToday(QDate(2026, 12, 7));
        main.show();
    }
    ~Program() { core::Clock::setFixedToday(std::nullopt); }
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    static void click(QWidget *window, const char *button)
    {
        QTest::mouseClick(user::control<QPushButton>(window, button), Qt::LeftButton);
    }

    // Types the litres and kilometres into their boxes and presses the calculate button.
    void calculate(const QString &litres, const QString &kilometres)
    {
        user::control(&main, "litres")->setFocus();
        QTest::keyClicks(user::control(&main, "litres"), litres);
        QTest::keyClicks(user::control(&main, "kilometres"), kilometres);
        click(&main, "calculate");
    }
};
