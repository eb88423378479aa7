// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BringToFront.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QInputEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace toolkit {

namespace {

#if QT_CONFIG(xcb)

// How long after a request the window manager's refusal counts as the answer to it. A window
// manager answers at once; on a machine busy with other work it may take a second or two.
constexpr qint64 answerMs = 5000;

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t *x11Connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr; // none on Qt's offscreen platform
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Watches the answer to the last activation request: the window's state as the window manager
// sets it, and the user's own keys and clicks, after which the window manager's choice stands.
class RefusalWatch : public QObject, public QAbstractNativeEventFilter {
public:
    static RefusalWatch &instance()
    {
        static RefusalWatch *watch = new RefusalWatch(x11Connection());
        return *watch;
    }

    void expect(QWidget *window)
    {
        m_window = window;
        m_windowId = xcb_window_t(window->winId());
        m_asked.start();
        m_askedAfter = m_lastPress;
        m_repeated = false;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (!m_window || eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (change->window != m_windowId || change->atom != m_state ||
            change->state != XCB_PROPERTY_NEW_VALUE)
            return false;
        if (m_repeated || m_asked.elapsed() > answerMs) {
            m_window = nullptr;
            return false;
        }
        if (wantsAttention()) {
            m_repeated = true;
            request(change->time);
        }
        return false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A press after the request is the user's own next step; the same press passed on from a
        // control to its window (the one that made the request) is not.
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress ||
            type == QEvent::NonClientAreaMouseButtonPress) {
            const quint64 time = static_cast<const QInputEvent *>(event)->timestamp();
            if (time > m_askedAfter)
                m_window = nullptr;
            m_lastPress = qMax(m_lastPress, time);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explicit RefusalWatch(xcb_connection_t *connection) : m_connection(connection)
    {
        m_state = atom(connection, "_NET_WM_STATE");
        m_demandsAttention = atom(connection, "_NET_WM_STATE_DEMANDS_ATTENTION");
        m_activeWindow = atom(connection, "_NET_ACTIVE_WINDOW");
        qApp->installNativeEventFilter(this);
        qApp->installEventFilter(this);
    }

    bool wantsAttention() const
    {
        const Owned<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(
                m_connection, xcb_get_property(m_connection, 0, m_windowId, m_state, XCB_ATOM_ATOM, 0, 64),
                nullptr),
            &std::free);
        if (!reply || reply->format != 32)
            return false;
        const auto *states = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
        const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
        return std::find(states, states + count, m_demandsAttention) != states + count;
    }

    // As an application asks (source indication 1), naming the program's active window.
    void request(xcb_timestamp_t time)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = m_windowId;
        message.type = m_activeWindow;
        message.data.data32[0] = 1;
        message.data.data32[1] = time;
        const QWidget *active = QApplication::activeWindow();
        message.data.data32[2] = active ? xcb_window_t(active->winId()) : xcb_window_t(XCB_WINDOW_NONE);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        xcb_send_event(m_connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(m_connection);
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_atom_t m_state = XCB_ATOM_NONE;
    xcb_atom_t m_demandsAttention = XCB_ATOM_NONE;
    xcb_atom_t m_activeWindow = XCB_ATOM_NONE;
    QPointer<QWidget> m_window;
    xcb_window_t m_windowId = XCB_WINDOW_NONE;
    QElapsedTimer m_asked;
    bool m_repeated = false;
    quint64 m_lastPress = 0;
    quint64 m_askedAfter = 0;
};

#endif

} // namespace

void bringToFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
#if QT_CONFIG(xcb)
    if (x11Connection())
        RefusalWatch::instance().expect(window);
#endif
}

} // namespace toolkit
