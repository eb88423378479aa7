// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HandlerGuard.h"

#include "Failure.h"
#include "MessageBox.h"

namespace toolkit {

bool HandlerGuard::run(const std::function<void()> &body)
{
    try {
        body();
        return true;
    } catch (const core::Failure &failure) {
        MessageBox::show(failure.message(), MessageBox::programTitle(), MessageBox::Icon::Information);
        // False tells the caller that the body stopped before its end.
        return false;
    }
}

} // namespace toolkit
