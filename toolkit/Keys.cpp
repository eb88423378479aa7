// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QShortcutEvent>
#include <QWidget>
#include <functional>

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

namespace {

bool isReturn(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isEscape(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
}

// Takes the presses and releases of one key from the watched object, and acts on each press that
// is not the repetition of a held key.
class KeyTaker : public QObject {
public:
    KeyTaker(QObject *watched, std::function<bool(const QKeyEvent *)> isKey, std::function<void()> act)
        : QObject(watched), m_isKey(std::move(isKey)), m_act(std::move(act))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!m_isKey(key))
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
            m_act();
        return true;
    }

private:
    std::function<bool(const QKeyEvent *)> m_isKey;
    std::function<void()> m_act;
};

void press(const QPointer<QAbstractButton> &button)
{
    if (button && button->isVisible() && button->isEnabled())
        button->click();
}

} // namespace

void DialogKeys::returnPresses(QAbstractButton *button, const QList<QLineEdit *> &boxes)
{
    const QPointer<QAbstractButton> target(button);
    for (QLineEdit *box : boxes)
        new KeyTaker(box, isReturn, [target] { press(target); });
}

void DialogKeys::returnClicks(QAbstractButton *button)
{
    const QPointer<QAbstractButton> target(button);
    new KeyTaker(button, isReturn, [target] { press(target); });
}

void DialogKeys::escapeCloses(QWidget *window)
{
    new KeyTaker(window, isEscape, [window] { window->close(); });
}

void StrayAccessKeys::ignoreIn(QWidget *window)
{
    auto *filter = new StrayAccessKeys(window);
    for (QWidget *control : window->findChildren<QWidget *>())
        control->installEventFilter(filter);
}

bool StrayAccessKeys::eventFilter(QObject *watched, QEvent *event)
{
    // An access key that matches a control is taken as a shortcut before the key press is
    // delivered; a press that still arrives with Alt matched nothing.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        const bool alt = modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier);
        if (alt && !key->text().isEmpty() && key->text().front().isPrint()) {
            if (auto *control = qobject_cast<QWidget *>(watched))
                clickLateAccessKey(control->window(), key->key());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void StrayAccessKeys::clickLateAccessKey(QWidget *window, int key)
{
    // Qt matches access keys only in the window it holds to be active. Right after a message box
    // closes, the system may hand the keys back to the window beneath before Qt has heard that
    // this window is active again (seen under Wine): the key then arrives here although a
    // button of this very window carries it. The user pressed it in this window, so that button
    // is clicked, as the shortcut would have done.
    if (QApplication::activeWindow() == window)
        return;
    QAbstractButton *carrier = nullptr;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        if (mnemonic.isEmpty() || (mnemonic[0].key() != key) || !button->isVisible() || !button->isEnabled())
            continue;
        if (carrier)
            return; // shared by several controls: Qt would only move the focus
        carrier = button;
    }
    if (!carrier)
        return;
    window->activateWindow();
    QPointer<QAbstractButton> pressed(carrier);
    QMetaObject::invokeMethod(
        carrier,
        [pressed] {
            if (pressed && pressed->isEnabled())
                pressed->click();
        },
        Qt::QueuedConnection);
}

} // namespace toolkit
