// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Tankverzehr - Daten": the data tool's commands in a window, for the log beside the program and
// the vehicle chosen in it. Each command runs on a thread of its own (BackgroundWork) and shows
// the data tool's own sentences: its result in the list, its verdict in the line below, and a
// failure in a message box. Vehicles are added, renamed and removed beside the vehicle's list. The report is
// painted by tankverzehr-daten beside the window, run as a child process with a time bound.
#pragma once

#include "LogImport.h"

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QProcess;
class QProgressBar;
class QPushButton;
class QTimer;

namespace datawindow {

class BackgroundWork;

class DataWindow : public QWidget {
    Q_OBJECT
public:
    explicit DataWindow(QWidget *parent = nullptr);
    ~DataWindow() override;

    static QString title() { return QStringLiteral("Tankverzehr - Daten"); }

    // The data tool that paints the report: tankverzehr-daten beside this program unless tests
    // name another; an empty path returns to that.
    static void setDataToolProgram(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct Shown {
        QStringList lines;
        QString verdict;
    };
    // The job runs on its own thread and fills what it shares with done, which runs on the
    // window's thread once the job has ended without a failure.
    void start(std::function<void(BackgroundWork &)> job, std::function<void()> done);
    void finish();
    void setBusy(bool busy);
    void present(const Shown &shown);
    void setVerdict(const QString &text);
    void fail(const QString &message);
    // Runs a handler's body; a failure ends it and is shown in a message box.
    void guarded(const std::function<void()> &body);

    void backUp();
    void check();
    void exportLog();
    void importFile();
    void store(const datatool::LogImport::Options &options);
    void report();
    void reportEnded();
    void cancel();
    void addVehicle();
    void renameVehicle();
    void removeVehicle();
    // Runs a change of the log's vehicles, then lists them anew with `chosen` selected.
    void changeVehicles(std::function<QString()> change, const QString &chosen);

    QString logFile() const;
    QString vehicle() const;

    QComboBox *m_vehicle = nullptr;
    QList<QPushButton *> m_vehicleCommands;
    QList<QPushButton *> m_commands;
    QListWidget *m_result = nullptr;
    QLabel *m_verdict = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_cancel = nullptr;
    QTimer *m_progressTimer = nullptr;
    std::unique_ptr<BackgroundWork> m_work;
    std::function<void()> m_done;
    QProcess *m_reportRun = nullptr;
    QTimer *m_reportBound = nullptr;
    QString m_reportTarget;
};

} // namespace datawindow
