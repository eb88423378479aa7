// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A probe for the latency benchmark (latency.py beside it), which drives the program from outside
// with keys sent through the X server: it reports when a window's drawing has reached the X
// server and what the window showed then. Off unless the environment variable
// TANKVERZEHR_PAINT_PROBE names a file; then each line appended to it is one of
//   key <monotonic ns> <X time> <Qt key>       a key press as the program received it
//   painted <monotonic ns> <window> <state>...  after a window's drawing was sent and the X
//                                               server had taken it (one round trip later)
// where the state lists the window's named labels and text boxes as name=text, each item view
// as name.rows=, name.current=, name.top= and name.painted= (1 when its rows were drawn in this
// update), and focus= the focused widget. The times are CLOCK_MONOTONIC, comparable with the
// driver's.
#pragma once

#include <QObject>

class QFile;

namespace bench {

class PaintProbe : public QObject {
    Q_OBJECT
public:
    // Installs the probe on the application when the environment asks for it.
    static void startFromEnvironment();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PaintProbe(QFile *out, QObject *parent);
    void report();

    QFile *m_out = nullptr;
    QList<QObject *> m_paintedWindows;
    QList<QObject *> m_paintedViews;
    bool m_reportPending = false;
    unsigned long m_lastKeyTime = 0;
};

} // namespace bench
