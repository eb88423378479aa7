// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The folder the program runs from, and the log file that lies there: the one place the windows
// and the data tool ask for it. Tests point it at a temporary folder of their own.
#pragma once

#include <QString>

namespace core::ProgramDirectory {

// Without a trailing separator.
QString path();

// The log file beside the program.
QString logFile();

// Tests: another folder; an empty path returns to the executable's folder.
void setOverride(const QString &folder);

} // namespace core::ProgramDirectory
