// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "NameQuestion.h"

#include <QInputDialog>

namespace datawindow {

namespace {

// Set by tests only, before any window asks.
NameQuestion::Answerer testAnswerer;

} // namespace

std::optional<QString> NameQuestion::ask(QWidget *parent, const Request &request)
{
    std::optional<QString> answer;
    if (testAnswerer) {
        answer = testAnswerer(request);
    } else {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(request.title);
        dialog.setLabelText(request.label);
        dialog.setTextValue(request.proposed);
        // Wide enough for its title and for the longest name a vehicle may have.
        dialog.resize(dialog.fontMetrics().averageCharWidth() * 48, dialog.sizeHint().height());
        if (dialog.exec() == QDialog::Accepted)
            answer = dialog.textValue();
    }
    if (answer)
        *answer = answer->trimmed();
    return answer;
}

void NameQuestion::setAnswerer(Answerer newAnswerer)
{
    testAnswerer = std::move(newAnswerer);
}

} // namespace datawindow
