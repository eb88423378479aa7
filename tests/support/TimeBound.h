// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A bound on a test's own time for a step that runs inside the test process, such as a statement
// that may never end: when the step has not finished in time, the test process ends with a line
// on standard error, so that a regression fails instead of holding up the run.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

class TimeBound {
public:
    TimeBound(int seconds, const char *step);
    ~TimeBound();
    TimeBound(const TimeBound &) = delete;
    TimeBound &operator=(const TimeBound &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    std::thread m_watch;
};
