// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Import prüfen": what an import would do, before anything is stored. The rows to be stored, the
// rows refused with line, field and the data tool's reason, and the tool's own summary sentence
// with the counts. The choice to take implausible rows switches between two previews made
// beforehand, one without and one with that choice, so the dialog never waits for the file.
#pragma once

#include "LogImport.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;

namespace datawindow {

class ImportPreview : public QDialog {
    Q_OBJECT
public:
    struct Previews {
        datatool::LogImport::Options options; // those of the preview without implausible rows
        datatool::LogImport::Summary strict;
        datatool::LogImport::Summary lenient; // implausible rows taken
    };

    explicit ImportPreview(std::shared_ptr<const Previews> previews, QWidget *parent = nullptr);

    // Whether the user chose to take implausible rows.
    bool takeImplausible() const;

private:
    void showPreview();

    std::shared_ptr<const Previews> m_previews;
    QTableView *m_rows = nullptr;
    QTableWidget *m_refused = nullptr;
    QLabel *m_counts = nullptr;
    QCheckBox *m_takeImplausible = nullptr;
    QPushButton *m_store = nullptr;
};

} // namespace datawindow
