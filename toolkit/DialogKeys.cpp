// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <functional>

namespace toolkit {

namespace {

// Keypad Enter carries KeypadModifier, which is masked off so it counts as Return; Return with
// Shift, Ctrl or Alt does not count.
bool isReturn(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Escape with any modifier, even the keypad flag, is left to the watched object.
bool isEscape(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
}

// Takes the presses and releases of one key from the watched object, and acts on each press that
// is not the repetition of a held key.
class KeyTaker : public QObject {
public:
    // The taker is a child of the watched object, so it and its filter go when that object is
    // destroyed.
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
        // Press and release are both swallowed, so the watched object never sees half of the key;
        // a repeated press of a held key is swallowed without acting, so holding Return clicks
        // once.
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
    // The QPointer skips a button already deleted; a hidden or disabled button is not clicked, yet
    // the key is still swallowed.
    if (button && button->isVisible() && button->isEnabled())
        button->click();
}

} // namespace

void DialogKeys::returnPresses(QAbstractButton *button, const QList<QLineEdit *> &boxes)
{
    const QPointer<QAbstractButton> target(button);
    // One taker per box, all aimed at the same button.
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
    // The raw window pointer is enough here: the taker is the window's child and cannot outlive
    // it.
    new KeyTaker(window, isEscape, [window] { window->close(); });
}

} // namespace toolkit
