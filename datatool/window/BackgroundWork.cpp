// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BackgroundWork.h"

#include "Failure.h"

#include <algorithm>
#include <new>

namespace datawindow {

BackgroundWork::BackgroundWork(Job job, QObject *parent) : QThread(parent), m_job(std::move(job)) {}

BackgroundWork::~BackgroundWork()
{
    // A window closed while work runs: what is not committed yet is not committed at all.
    cancel();
    wait();
}

bool BackgroundWork::progress(qint64 done, qint64 total)
{
    if (total > 0)
        m_permille = static_cast<int>(std::clamp<qint64>(done * 1000 / total, 0, 1000));
    return !m_cancelled;
}

void BackgroundWork::run()
{
    // Nothing may leave the thread: an exception there would end the program.
    try {
        m_job(*this);
    } catch (const core::Failure &failure) {
        m_failure = failure.message();
    } catch (const std::bad_alloc &) {
        m_failure = QStringLiteral("Für diese Arbeit fehlt der Speicher.");
    }
}

} // namespace datawindow
