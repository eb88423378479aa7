// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one command of tankverzehr-daten: hands it to the class that does it, prints the result to
// standard output and each failure, in German, to standard error, and gives the exit code.
#pragma once

#include "CommandLine.h"

#include <QTextStream>

namespace datatool {

class OutputDevice;

namespace DataTool {
enum ExitCode { Success = 0, Failed = 1, WrongUsage = 2 };

// The log is the one beside the program unless the command line names another. A failed write to
// standardOutput fails the command, however it went otherwise.
int run(const CommandLine &line, OutputDevice &standardOutput, QTextStream &err);

} // namespace DataTool

} // namespace datatool
