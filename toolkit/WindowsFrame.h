// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The frame Windows draws around a window as the user sees it, for centring the window by it:
// the desktop window manager's frame bounds, which leave out the invisible resize borders that
// the window rectangle includes since Windows 10.
#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace toolkit {

namespace WindowsFrame {

// The frame around the client area of `window` in Qt's device-independent pixels; nothing
// while the window has no native window yet.
std::optional<QMargins> extents(const QWidget *window);

} // namespace WindowsFrame

} // namespace toolkit
