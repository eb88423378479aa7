// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// tankverzehr-datenfenster: the data tool's commands in a window, for the log beside the program.
#include "DataWindow.h"

#include "Translations.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tankverzehr - Daten"));
    toolkit::Translations::installGerman(&app);
    datawindow::DataWindow window;
    window.show();
    return app.exec();
}
