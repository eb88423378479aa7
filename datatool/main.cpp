// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// tankverzehr-daten: the program's companion for the log beside it (export, import, backup,
// check, report). Only the report paints, so only "bericht" starts Qt's GUI part; the other
// commands start with Qt Core alone.
#include "DataTool.h"
#include "OutputDevice.h"
#include "ProgramStart.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <memory>
#include <unistd.h>

using datatool::CommandLine;
namespace DataTool = datatool::DataTool;
using datatool::OutputDevice;
using datatool::ProgramStart;

int main(int argc, char *argv[])
{
    QTextStream err(stderr);
    const ProgramStart start(argc, argv, err);
    if (!start.line)
        return DataTool::WrongUsage;
    const CommandLine &line = *start.line;

    std::unique_ptr<QCoreApplication> app;
    if (line.command == CommandLine::Command::Report) {
#ifndef Q_OS_WIN
        // Windows always has its desktop; elsewhere the report is painted without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    OutputDevice standardOutput(STDOUT_FILENO, QStringLiteral("Die Standardausgabe"));
    return DataTool::run(line, standardOutput, err);
}
