// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The name of a new vehicle, or the new name of one, asked in a small dialog of the system's
// look; in tests a function answers in its place.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace datawindow {

namespace NameQuestion {

struct Request {
    QString title;
    QString label;
    QString proposed;
};
using Answerer = std::function<std::optional<QString>(const Request &)>;

// The name typed, blanks at either end left off; nothing when the user cancelled.
std::optional<QString> ask(QWidget *parent, const Request &request);

// Tests: a function instead of the dialog; an empty one restores the dialog.
void setAnswerer(Answerer answerer);

} // namespace NameQuestion

} // namespace datawindow
