// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteSteps.h"

namespace logstore {

namespace {
WriteSteps::Hook &hook()
{
    // A function-local static, built on first use; it stays empty until setHook installs a hook.
    static WriteSteps::Hook installed;
    return installed;
}
} // namespace

void WriteSteps::setHook(Hook hook)
{
    logstore::hook() = std::move(hook);
}

void WriteSteps::reach(Step step)
{
    // Without an installed hook, reaching a step does nothing.
    if (const Hook &installed = hook())
        installed(step);
}

} // namespace logstore
