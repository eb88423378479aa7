// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program as it starts for a user, with the paint probe installed: what the latency benchmark
// runs. The probe is kept out of the program itself, which reads no settings.
#include "CalculatorWindow.h"
#include "PaintProbe.h"
#include "Translations.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tankverzehr"));
    toolkit::Translations::installGerman(&app);
    bench::PaintProbe::startFromEnvironment();

    calculator::CalculatorWindow window;
    QObject::connect(&window, &calculator::CalculatorWindow::closed, &app, &QCoreApplication::quit);
    window.show();
    return app.exec();
}
