// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaintProbe.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <chrono>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace bench {

namespace {

// Both the key lines and the painted lines take their time from here, so the driver can compare
// the two on one steady clock.
qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One request answered by the X server: everything sent before it has been carried out.
void roundTrip()
{
#if QT_CONFIG(xcb)
    // The X11 interface is null on any other platform, and then no round trip is made.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    // The reply to this small request comes only after the server has handled everything sent
    // before it. The reply is freed with std::free because xcb allocates it with malloc.
    if (connection)
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
#endif
}

// Tabs and newlines would split the tab-separated fields or the one-record-per-line format, so
// both become spaces.
QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

void PaintProbe::startFromEnvironment()
{
    const QString path = qEnvironmentVariable("TANKVERZEHR_PAINT_PROBE");
    if (path.isEmpty())
        return;
    auto *out = new QFile(path);
    // Unbuffered, so each line reaches the file as soon as it is written and the driver can read
    // it while the program runs. Append keeps the lines of earlier runs.
    if (!out->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        delete out;
        return;
    }
    // A filter on the application sees the events of every object. As a child of qApp, the probe
    // lives as long as the application.
    qApp->installEventFilter(new PaintProbe(out, qApp));
}

PaintProbe::PaintProbe(QFile *out, QObject *parent) : QObject(parent), m_out(out)
{
    // The probe now owns the file, which is deleted with it.
    m_out->setParent(this);
}

bool PaintProbe::eventFilter(QObject *watched, QEvent *event)
{
    // Only events from the window system count, not synthetic ones. A ShortcutOverride and its
    // KeyPress carry the same timestamp.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
        event->spontaneous()) {
        // The filter sees the press once for each widget it travels through.
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only the first event seen with a new timestamp is written, so one press gives one key
        // line.
        if (key->timestamp() != m_lastKeyTime) {
            m_lastKeyTime = key->timestamp();
            m_out->write(QStringLiteral("key\t%1\t%2\t%3\n")
                             .arg(monotonicNs())
                             .arg(key->timestamp())
                             .arg(key->key())
                             .toUtf8());
        }
    } else if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (!m_paintedWindows.contains(widget->window()))
            m_paintedWindows << widget->window();
        // An item view draws its rows on its viewport, a child widget. The paint event arrives for
        // the viewport, and the view is found through its parent.
        auto *view = qobject_cast<QAbstractItemView *>(widget->parentWidget());
        if (view && view->viewport() == widget && !m_paintedViews.contains(view))
            m_paintedViews << view;
        // The window is drawn and sent to the X server before queued calls run.
        if (!m_reportPending) {
            // However many widgets paint in one update, only one report is queued, and it runs
            // after the painting is done.
            m_reportPending = true;
            QMetaObject::invokeMethod(this, &PaintProbe::report, Qt::QueuedConnection);
        }
    }
    // The event is never consumed; the probe only observes.
    return QObject::eventFilter(watched, event);
}

void PaintProbe::report()
{
    // The round trip comes before the time is taken, so the time falls after the server has
    // received the drawing.
    roundTrip();
    const qint64 now = monotonicNs();
    const QWidget *focus = QApplication::focusWidget();
    // Only windows painted since the last report get a line.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!m_paintedWindows.contains(window))
            continue;
        QStringList state{QStringLiteral("painted"), QString::number(now), window->objectName(),
                          QStringLiteral("focus=") + (focus ? focus->objectName() : QString())};
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            if (!label->objectName().isEmpty())
                state << label->objectName() + QLatin1Char('=') + oneLine(label->text());
        }
        for (const QLineEdit *box : window->findChildren<QLineEdit *>()) {
            if (!box->objectName().isEmpty())
                state << box->objectName() + QLatin1Char('=') + oneLine(box->text());
        }
        for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
            const QString name = view->objectName();
            const QAbstractItemModel *model = view->model();
            // current and top are -1 when no row is current or no row lies at the viewport's
            // top-left corner.
            state << QStringLiteral("%1.rows=%2").arg(name).arg(model ? model->rowCount() : 0)
                  << QStringLiteral("%1.current=%2").arg(name).arg(view->currentIndex().row())
                  << QStringLiteral("%1.top=%2").arg(name).arg(view->indexAt(QPoint(0, 0)).row())
                  << QStringLiteral("%1.painted=%2").arg(name).arg(m_paintedViews.contains(view) ? 1 : 0);
        }
        m_out->write((state.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
    }
    // Clearing the lists and the flag starts collection for the next update.
    m_paintedWindows.clear();
    m_paintedViews.clear();
    m_reportPending = false;
}

} // namespace bench
