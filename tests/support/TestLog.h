// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh log database in a temporary folder of its own, and the program directory pointing at
// that folder while it lives, so that the windows find it as they find "Verbrauch.mdb".
#pragma once

#include "ScratchLog.h"

class TestLog : public ScratchLog {
public:
    TestLog();
    ~TestLog();
};
