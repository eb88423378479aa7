// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimeBound.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

// The watch thread starts here and uses m_mutex, m_finished and m_done, which are declared before
// m_watch and so are built first.
TimeBound::TimeBound(int seconds, const char *step)
    : m_watch([this, seconds, step] {
          std::unique_lock lock(m_mutex);
          if (!m_finished.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_done; })) {
              std::fprintf(stderr, "FAIL! %s did not finish within %d s\n", step, seconds);
              std::fflush(stderr);
              // _Exit ends the process at once, without destructors or atexit handlers that could
              // hang as the step does.
              std::_Exit(1);
          }
      })
{
}

TimeBound::~TimeBound()
{
    {
        const std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_finished.notify_one();
    m_watch.join();
}
