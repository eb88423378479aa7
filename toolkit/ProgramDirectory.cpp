// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramDirectory.h"

#include <QCoreApplication>
#include <QDir>

namespace toolkit {

namespace {
QString &overridePath()
{
    // A function-local static, empty until setOverride fills it.
    static QString p;
    return p;
}
} // namespace

QString ProgramDirectory::path()
{
    // cleanPath drops a trailing separator and "." parts, so "/opt/prog/./" becomes "/opt/prog".
    const QString dir = overridePath().isEmpty() ? QCoreApplication::applicationDirPath() : overridePath();
    return QDir::cleanPath(dir);
}

void ProgramDirectory::setOverride(const QString &folder)
{
    overridePath() = folder;
}

} // namespace toolkit
