// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestLog.h"

#include "ProgramDirectory.h"

TestLog::TestLog()
{
    toolkit::ProgramDirectory::setOverride(dir());
}

TestLog::~TestLog()
{
    toolkit::ProgramDirectory::setOverride(QString());
}
