// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageRecorder.h"

MessageRecorder::MessageRecorder()
{
    // The sink captures this; the destructor clears it.
    toolkit::MessageBox::setSink([this](const toolkit::MessageBox::Shown &box) { m_shown.append(box); });
}

MessageRecorder::~MessageRecorder()
{
    // No later box may reach the destroyed recorder's list.
    toolkit::MessageBox::setSink({});
}
