// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileChoice.h"

#include <QFileDialog>

namespace datawindow {

namespace {

// Set by tests only, before any window asks.
FileChoice::Chooser testChooser;

} // namespace

FileChoice::Answer FileChoice::ask(QWidget *parent, const Request &request)
{
    if (testChooser)
        return testChooser(request);
    const QString filters = request.filters.join(QStringLiteral(";;"));
    QString selected = request.filters.value(0);
    Answer answer;
    // A save dialog asks before it names a file that exists; the data tool never overwrites one
    // anyway and says so, so the dialog need not ask.
    answer.path =
        request.kind == Kind::Save
            ? QFileDialog::getSaveFileName(parent, request.caption, request.proposed, filters, &selected,
                                           QFileDialog::DontConfirmOverwrite)
            : QFileDialog::getOpenFileName(parent, request.caption, request.proposed, filters, &selected);
    answer.filter = std::max<int>(0, static_cast<int>(request.filters.indexOf(selected)));
    return answer;
}

void FileChoice::setChooser(Chooser newChooser)
{
    testChooser = std::move(newChooser);
}

} // namespace datawindow
