// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestLog.h"

#include "ProgramDirectory.h"

TestLog::TestLog()
{
    // The program directory points at this log's folder until the destructor sets an empty
    // override.
    core::ProgramDirectory::setOverride(dir());
}

TestLog::~TestLog()
{
    core::ProgramDirectory::setOverride(QString());
}
