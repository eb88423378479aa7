// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Brings a program window to the front at the user's request: shown, raised and made the active
// window, restored by the window manager if it was minimised.
//
// An X window manager weighs an activation request by its time stamp, the time of the user's
// last key press or click that the program has seen. It refuses a request older than the last
// user action it knows of, and marks the window as wanting attention instead. A request without a
// time of its own (sent by a task bar, a pager or a script) is stamped by the window manager when
// it gets round to it: on a busy machine that can be after the key that pressed our button, and
// the window manager then takes our request for a stale one (GNOME's mutter does). So when the
// window manager answers our request that way, before the user has done anything else, the
// request is made once more, stamped with the time of that answer, which the window manager
// itself has just set.
#pragma once

class QWidget;

namespace toolkit {

void bringToFront(QWidget *window);

} // namespace toolkit
