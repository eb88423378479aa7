// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// tankverzehr-daten: the program's companion for the log beside it (export, import, backup,
// check, report). The report paints with Qt Charts and widgets; a program of its own beside this
// one does that, so that the other commands start without loading those libraries.
#include "DataTool.h"
#include "Desktop.h"
#include "OutputDevice.h"
#include "ProgramStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTextStream>
#include <unistd.h>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif
#ifdef Q_OS_WIN
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

using datatool::CommandLine;
using datatool::DataTool;
using datatool::Desktop;
using datatool::OutputDevice;
using datatool::ProgramStart;

namespace {

#ifdef TANKVERZEHR_REPORT_PROGRAM
// The report program must not outlive this tool: a user who stops the tool (Ctrl+C, kill, the task
// manager) stops the report with it, rather than leaving it to work on unseen.
//
// Linux: the kernel's parent-death signal. In the child, between fork and exec, it asks for
// SIGKILL when its parent ends, however that ends; had the tool ended before that line, the child
// has a new parent already and ends itself. The report program's own children (the viewer that
// --anzeigen starts) do not inherit it.
// Windows (compiled with mingw-w64, not run in our tests): a job object that kills its processes
// when its last handle closes, which the system does when the tool ends; the handle is never
// closed before. Children of the report program (the viewer) break away from the job silently.
// A tool stopped in the moment between the start and the assignment leaves the report running.
// Elsewhere nothing ties the two together.
#ifdef Q_OS_WIN
void endWithThisTool(qint64 processId)
{
    const HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (job == nullptr)
        return;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags =
        JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_SILENT_BREAKAWAY_OK;
    const HANDLE process =
        OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, static_cast<DWORD>(processId));
    if (process == nullptr ||
        !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) ||
        !AssignProcessToJobObject(job, process))
        CloseHandle(job);
    if (process != nullptr)
        CloseHandle(process);
}
#endif

// Runs the report program beside this one with the same arguments and the same terminal, and
// gives its exit code.
int handOverReport(const CommandLine &line, const QStringList &arguments, QTextStream &err)
{
    const QString program =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(TANKVERZEHR_REPORT_PROGRAM));
    QProcess report;
    report.setProcessChannelMode(QProcess::ForwardedChannels);
    report.setInputChannelMode(QProcess::ForwardedInputChannel);
#ifdef Q_OS_LINUX
    const pid_t tool = ::getpid();
    report.setChildProcessModifier([tool] {
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != tool)
            ::_exit(DataTool::Failed);
    });
#endif
    report.start(program, arguments);
    QString message;
    const bool started = report.waitForStarted(-1);
#ifdef Q_OS_WIN
    if (started)
        endWithThisTool(report.processId());
#endif
    if (!started)
        message = QStringLiteral("Der Bericht kann nicht erstellt werden: das Programm \"%1\", das ihn "
                                 "zeichnet, fehlt neben tankverzehr-daten oder lässt sich nicht starten.")
                      .arg(QDir::toNativeSeparators(program));
    else if (!report.waitForFinished(-1) || report.exitStatus() != QProcess::NormalExit)
        message = QStringLiteral("Der Bericht wurde nicht fertig: das Programm \"%1\", das ihn zeichnet, "
                                 "ist abgestürzt.")
                      .arg(QDir::toNativeSeparators(program));
    if (message.isEmpty())
        return report.exitCode();
    err << message << '\n';
    err.flush();
    if (line.notify)
        Desktop::notify(message, true);
    return DataTool::Failed;
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    QTextStream err(stderr);
    const ProgramStart start(argc, argv, err);
    if (!start.line)
        return DataTool::WrongUsage;
    const CommandLine &line = *start.line;

    QCoreApplication app(argc, argv);
#ifdef TANKVERZEHR_REPORT_PROGRAM
    if (line.command == CommandLine::Command::Report)
        return handOverReport(line, start.arguments, err);
#endif
    OutputDevice standardOutput(STDOUT_FILENO, QStringLiteral("Die Standardausgabe"));
    return DataTool::run(line, QCoreApplication::applicationDirPath(), standardOutput, err);
}
