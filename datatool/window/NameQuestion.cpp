// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "NameQuestion.h"

#include <QInputDialog>

namespace datawindow {

namespace {

NameQuestion::Answerer &answerer()
{
    static NameQuestion::Answerer instance;
    return instance;
}

} // namespace

std::optional<QString> NameQuestion::ask(QWidget *parent, const Request &request)
{
    std::optional<QString> answer;
    if (answerer()) {
        answer = answerer()(request);
    } else {
        bool ok = false;
        const QString typed = QInputDialog::getText(parent, request.title, request.label, QLineEdit::Normal,
                                                    request.proposed, &ok);
        if (ok)
            answer = typed;
    }
    if (answer)
        *answer = answer->trimmed();
    return answer;
}

void NameQuestion::setAnswerer(Answerer newAnswerer)
{
    answerer() = std::move(newAnswerer);
}

} // namespace datawindow
