// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard in the program's windows: access keys that click at once, access keys that belong
// to no control, and the keys of a dialog (Return, Enter, Escape) in plain windows.
#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace toolkit {

// A button's access key (Alt and the underlined letter) clicks it at once. Qt shows the button
// pressed for a fixed 100 ms before it clicks, so every window the key opens or stores from came
// 100 ms late; here the button shows pressed while its click does its work, as under a mouse.
class AccessKeyClick : public QObject {
    Q_OBJECT
public:
    // Watches the button's access key; the filter is owned by the button.
    static void install(QAbstractButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit AccessKeyClick(QObject *parent) : QObject(parent) {}
};

// The keys of a dialog, for the program's windows, which are plain windows and get none of Qt's
// dialog keys: Return (or Enter on the keypad) in a text box presses the window's main button,
// Return on a button that has the focus presses that button, and Escape closes a window as the
// close button of its title bar does. Only the press of a key counts, and a held key counts once:
// the release of the Return that closed a message box reaches the window beneath and must press
// nothing there. A message box keeps its own keys.
namespace DialogKeys {

// Return in any of `boxes` presses `button`; the key is not typed into the box.
void returnPresses(QAbstractButton *button, const QList<QLineEdit *> &boxes);
// Return on `button` while it has the focus presses it.
void returnClicks(QAbstractButton *button);
// Escape anywhere in `window` closes it, unless a control of the window takes the key.
void escapeCloses(QWidget *window);

} // namespace DialogKeys

// An Alt+letter that no control of a window carries as its access key does nothing. Without
// this a text box takes the letter as typed: after a calculation, when the button reads
// "&Nochmal", Alt+B turned "600" into "600b". Characters typed with AltGr (or Ctrl+Alt, as
// Windows reports AltGr) are no access keys and still reach the text boxes.
class StrayAccessKeys : public QObject {
    Q_OBJECT
public:
    // Watches the key presses of every control of `window`, which must have its controls by
    // then; the filter is owned by the window.
    static void ignoreIn(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit StrayAccessKeys(QObject *parent) : QObject(parent) {}
    static void clickLateAccessKey(QWidget *window, int key);
};

} // namespace toolkit
