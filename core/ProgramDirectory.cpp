// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramDirectory.h"

#include "LogNames.h"

#include <QCoreApplication>
#include <QDir>

namespace core::ProgramDirectory {

namespace {
QString &overridePath()
{
    // Empty until setOverride is called, and shared by every caller in the process.
    static QString p;
    return p;
}
} // namespace

QString path()
{
    const QString dir = overridePath().isEmpty() ? QCoreApplication::applicationDirPath() : overridePath();
    // cleanPath drops a trailing separator and "."/".." parts, whichever folder was chosen.
    return QDir::cleanPath(dir);
}

QString logFile()
{
    // Follows an override, so tests get the log file in their own folder.
    return LogNames::pathIn(path());
}

void setOverride(const QString &folder)
{
    overridePath() = folder;
}

} // namespace core::ProgramDirectory
