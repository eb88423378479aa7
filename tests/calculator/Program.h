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

// The log, with the two further vehicles of ScratchLog::fourVehicles() when asked for.
struct VehicleLog : TestLog {
    explicit VehicleLog(bool fourVehicles)
    {
        if (fourVehicles)
            addVehicles();
    }
};

class Program {
public:
    VehicleLog log;
    calculator::CalculatorWindow main;

    explicit Program(bool fourVehicles = false) : log(fourVehicles)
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
