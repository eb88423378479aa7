// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of a dialog, for the program's windows, which are plain windows and get none of Qt's
// dialog keys: Return (or Enter on the keypad) in a text box presses the window's main button,
// Return on a button that has the focus presses that button, and Escape closes a window as the
// close button of its title bar does. Only the press of a key counts, and a held key counts once:
// the release of the Return that closed a message box reaches the window beneath and must press
// nothing there. A message box keeps its own keys.
#pragma once

#include <QList>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace toolkit {

class DialogKeys {
public:
    // Return in any of `boxes` presses `button`; the key is not typed into the box.
    static void returnPresses(QAbstractButton *button, const QList<QLineEdit *> &boxes);
    // Return on `button` while it has the focus presses it.
    static void returnClicks(QAbstractButton *button);
    // Escape anywhere in `window` closes it, unless a control of the window takes the key.
    static void escapeCloses(QWidget *window);
};

} // namespace toolkit
