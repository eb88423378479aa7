// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One piece of the data window's work on a thread of its own, so that the window stays responsive
// while a large file is read or the log is checked. The job opens its own connection to the log
// (a connection belongs to the thread that opened it) and reports its progress and its stop
// through atomics the window reads; the window learns of its end through QThread::finished.
#pragma once

#include <QString>
#include <QThread>
#include <atomic>
#include <functional>
#include <optional>

namespace datawindow {

class BackgroundWork : public QThread {
    Q_OBJECT
public:
    using Job = std::function<void(BackgroundWork &work)>;

    explicit BackgroundWork(Job job, QObject *parent = nullptr);
    ~BackgroundWork() override;

    // Asked from the window; the job looks at it between rows.
    void cancel() { m_cancelled = true; }
    bool cancelled() const { return m_cancelled; }

    // From the job: how far it has come. Returns false once the work is to stop.
    bool progress(qint64 done, qint64 total);
    // 0 to 1000, or -1 while the job has not said how far it is.
    int permille() const { return m_permille; }

    // After the end: the German sentence of the failure that ended the job, if one did.
    const std::optional<QString> &failure() const { return m_failure; }

protected:
    void run() override;

private:
    Job m_job;
    std::atomic<bool> m_cancelled = false;
    std::atomic<int> m_permille = -1;
    std::optional<QString> m_failure;
};

} // namespace datawindow
