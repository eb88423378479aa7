// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessKeyClick.h"

#include <QAbstractButton>
#include <QPointer>
#include <QShortcutEvent>

namespace toolkit {

void AccessKeyClick::install(QAbstractButton *button)
{
    button->installEventFilter(new AccessKeyClick(button));
}

bool AccessKeyClick::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QAbstractButton *>(watched);
    // An access key that several controls share only moves the focus; Qt does that itself.
    if (!button || event->type() != QEvent::Shortcut || static_cast<QShortcutEvent *>(event)->isAmbiguous())
        return QObject::eventFilter(watched, event);
    if (!button->isEnabled() || button->isDown())
        return true;
    button->setDown(true);
    button->repaint();
    // The click runs once the key press has been dealt with, as a click of the mouse runs after
    // its press: a message box it shows does not open inside the key's handling.
    QPointer<QAbstractButton> pressed(button);
    QMetaObject::invokeMethod(
        button,
        [pressed] {
            if (!pressed)
                return;
            if (!pressed->isEnabled()) {
                pressed->setDown(false);
                return;
            }
            pressed->click();
            // The click lets the button up without drawing it again.
            if (pressed)
                pressed->update();
        },
        Qt::QueuedConnection);
    return true;
}

} // namespace toolkit
