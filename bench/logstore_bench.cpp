// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Timings of the log store: one recording, a refresh with positioning on large logs, the summary
// view, and the peak memory. Prints one line per measurement (median of several runs).
// Usage: logstore_bench [largest log size, default 1000000]
#include "DataControl.h"
#include "Database.h"
#include "TestLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <vector>

namespace {

double medianMs(int runs, const std::function<void()> &body)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        body();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int largest = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const QString table = QStringLiteral("Auto");

    {
        TestLog log;
        const double ms = medianMs(21, [&] {
            logstore::Database::open(log.path())
                .appendEntry(table, {QStringLiteral("06.12.2024"), QStringLiteral("600"),
                                     QStringLiteral("45,5"), QStringLiteral("7,58")});
        });
        std::printf("recording (open, append one entry, close): %.2f ms\n", ms);
        // The same without storing: what remains of the above is mostly the engine's commit, whose
        // fsync calls (synchronous=FULL, for a row that survives a crash) depend on the disk.
        const double withoutStoreMs = medianMs(21, [&] { logstore::Database::open(log.path()); });
        std::printf("  of which open and close without appending: %.2f ms\n", withoutStoreMs);
    }

    for (int rows : {10000, 100000, 1000000}) {
        if (rows > largest)
            break;
        TestLog log;
        log.appendMany(table, rows);
        const long before = peakKilobytes();
        logstore::DataControl control;
        control.setDatabaseName(log.path());
        control.setRecordSource(table);
        const int runs = rows >= 1000000 ? 5 : 11;
        const double refreshMs = medianMs(runs, [&] {
            control.refresh();
            control.setAbsolutePosition(control.recordCount() - 1);
            control.setAbsolutePosition(control.recordCount() / 2);
        });
        const long after = peakKilobytes();
        std::printf("refresh + last + middle position, %7d rows: %8.2f ms (peak memory %ld kB, +%ld kB)\n",
                    rows, refreshMs, after, after - before);
        logstore::DataControl summary;
        summary.setDatabaseName(log.path());
        summary.setRecordSource(QStringLiteral("Autogesamt"));
        const double viewMs = medianMs(runs, [&] {
            summary.refresh();
            summary.field(0);
            summary.field(1);
        });
        std::printf("summary view Autogesamt,           %7d rows: %8.2f ms (total km %s)\n", rows, viewMs,
                    qPrintable(summary.field(0)));
    }
    std::printf("peak memory (ru_maxrss): %ld kB\n", peakKilobytes());
    return 0;
}
