// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the data tool asks of the desktop when it is started from the desktop menu: the documents
// folder, a viewer for the report (xdg-open, or on Windows the program set for PDF files) and a notification
// with the result (notify-send).
#pragma once

#include <QString>

namespace datatool {

namespace Desktop {
// The user's documents folder, made when missing: the desktop's own (XDG user dirs), else
// ~/Dokumente in a German session and ~/Documents in any other. Throws core::Failure when it
// cannot be made.
QString documentsFolder();

// Hands the file to the desktop's viewer without waiting for it; throws core::Failure when
// the desktop has no viewer (no xdg-open) or it cannot be started.
void open(const QString &path);

// Shows the message as a notification when notify-send is there; otherwise does nothing.
void notify(const QString &message, bool failed);
} // namespace Desktop

} // namespace datatool
