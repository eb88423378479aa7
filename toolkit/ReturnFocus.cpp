// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReturnFocus.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace toolkit {

// Parented to the shown window, so the filter is deleted with it.
ReturnFocus::ReturnFocus(QWidget *shown, QWidget *opener) : QObject(shown), m_shown(shown), m_opener(opener)
{
    shown->installEventFilter(this);
}

void ReturnFocus::setOpener(QWidget *opener)
{
    m_opener = opener;
}

bool ReturnFocus::eventFilter(QObject *watched, QEvent *event)
{
    // Only a hide the program causes itself (hide or close) counts, not a spontaneous one from the
    // system.
    if (watched == m_shown && event->type() == QEvent::Hide && !event->spontaneous()) {
        QWidget *active = QApplication::activeWindow();
        // The opener comes back to the front only when no window, or the hidden one, is active, so
        // a window the user switched to meanwhile keeps the focus.
        if (m_opener && m_opener->isVisible() && (!active || active == m_shown)) {
            m_opener->raise();
            m_opener->activateWindow();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace toolkit
