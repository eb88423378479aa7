// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialogs of the data window: the system's own, or in tests a chooser that answers in
// their place.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace datawindow {

class FileChoice {
public:
    enum class Kind { Save, Open };

    struct Request {
        Kind kind = Kind::Save;
        QString caption;
        QString proposed;    // a full path, or a folder to open in
        QStringList filters; // "Text (*.csv)"; the first is chosen at start
    };

    struct Answer {
        QString path; // empty: the user cancelled
        int filter = 0;
    };
    using Chooser = std::function<Answer(const Request &)>;

    static Answer ask(QWidget *parent, const Request &request);

    // Tests: a chooser instead of the dialog; an empty one restores the dialog.
    static void setChooser(Chooser chooser);
};

} // namespace datawindow
