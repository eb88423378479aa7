// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataTool.h"

#include "Desktop.h"
#include "LogBackup.h"
#include "LogExport.h"
#include "LogImport.h"
#include "LogReport.h"
#include "LogReview.h"
#include "OutputDevice.h"
#include "VehicleCommands.h"

#include "Clock.h"
#include "Connection.h"
#include "Failure.h"
#include "LogNames.h"
#include "MessageText.h"
#include "Vehicles.h"

#include <QDate>
#include <QFileInfo>

namespace datatool {

namespace {

// The log store's messages separate their lines with CR LF; a terminal wants a plain line feed.
QString terminalText(const QString &text)
{
    // Splits on the log store's line breaks and rejoins with '\n', so a multi-line message prints
    // as separate terminal lines.
    return core::MessageText::lines(text).join(QLatin1Char('\n'));
}

// A log named with --log is refused here, in words about that path: the log store's own message
// is the program's, which looks for the log in its folder.
void requireGivenLog(const CommandLine &line)
{
    // Help is skipped because helpText falls back to the shipped vehicles when the log cannot be
    // read, and the help should show even for a wrong --log.
    if (line.givenLogFile.isEmpty() || line.command == CommandLine::Command::Help)
        return;
    const QFileInfo info(line.givenLogFile);
    if (!info.exists())
        throw core::Failure(
            QStringLiteral(
                "Die mit --log angegebene Datenbank \"%1\" gibt es nicht; sie wird nicht neu angelegt.")
                .arg(line.givenLogFile));
    // Caught separately from a missing path, so a folder gets its own reason instead of the log
    // store's message.
    if (!info.isFile())
        throw core::Failure(
            QStringLiteral("Die mit --log angegebene Datenbank \"%1\" ist ein Ordner, keine Datei.")
                .arg(line.givenLogFile));
}

// The vehicles of the log for the help; the shipped log's when it cannot be read, since the help
// is asked for when something is wrong as well.
QStringList logVehicles(const QString &logFile)
{
    // Any core::Failure from reading the log is dropped, and an empty vehicle list takes the same
    // fallback.
    try {
        if (const QStringList vehicles = logstore::Vehicles::inFile(logFile); !vehicles.isEmpty())
            return vehicles;
    } catch (const core::Failure &) {
    }
    return core::LogNames::standardVehicles();
}

} // namespace

namespace DataTool {

namespace {

// The default is success with no message, which prints nothing beyond what the command already
// wrote.
struct Result {
    int code = Success;
    QString message;
};

QString todayText()
{
    return core::Clock::todayText();
}

// Findings go to standard output line by line. On success the verdict is the message, printed by
// run. On failure the verdict is printed here and the message left empty, so run exits with Failed
// and writes nothing to standard error.
Result check(const QString &logFile, bool verbose, QTextStream &out)
{
    const LogReview::Result result = LogReview::run(logFile, todayText(), verbose);
    for (const LogReview::Finding &finding : result.findings)
        out << terminalText(finding.text) << '\n';
    if (result.passed())
        return {Success, result.verdict};
    // The count closes the list of problems on standard output.
    out << result.verdict << '\n';
    return {Failed, QString()};
}

Result execute(const CommandLine &line, const QString &logFile, QTextStream &out,
               OutputDevice &standardOutput)
{
    switch (line.command) {
    case CommandLine::Command::Help:
        out << CommandLine::helpText(logVehicles(logFile));
        return {};
    case CommandLine::Command::Export: {
        const qint64 count =
            LogExport::run(logFile, line.vehicle, line.target, line.separator, standardOutput);
        // Without --ziel the CSV went to standard output, and no summary line is added that would
        // mix into the data.
        if (line.target.isEmpty())
            return {};
        return {Success, LogExport::describe(count, line.vehicle, line.target)};
    }
    case CommandLine::Command::Import: {
        LogImport::Options options{logFile,
                                   line.vehicle,
                                   line.file,
                                   core::Clock::today(),
                                   line.dryRun,
                                   line.allowDuplicates,
                                   line.takeImplausible,
                                   line.format,
                                   false,
                                   {}};
        return {Success, LogImport::describe(LogImport::run(options), options)};
    }
    case CommandLine::Command::Backup: {
        // An existing folder as target gets the default dated name inside it. No target gives the
        // default name beside the log. Any other path is used as given.
        const bool intoFolder = !line.target.isEmpty() && QFileInfo(line.target).isDir();
        const QString target = line.target.isEmpty() || intoFolder
                                   ? LogBackup::defaultTarget(logFile, intoFolder ? line.target : QString(),
                                                              core::Clock::today())
                                   : line.target;
        return {Success, LogBackup::run(logFile, target)};
    }
    case CommandLine::Command::Check:
        return check(logFile, line.verbose, out);
    case CommandLine::Command::AddVehicle:
        return {Success, VehicleCommands::add(logFile, line.vehicle)};
    case CommandLine::Command::RemoveVehicle:
        return {Success, VehicleCommands::remove(logFile, line.vehicle)};
    case CommandLine::Command::RenameVehicle:
        return {Success, VehicleCommands::rename(logFile, line.vehicle, line.newName)};
    case CommandLine::Command::Report: {
        const QString target =
            line.target.isEmpty()
                ? LogReport::defaultTarget(line.vehicle, Desktop::documentsFolder(), core::Clock::today())
                : line.target;
        const QString message = LogReport::run(logFile, line.vehicle, target, todayText());
        // LogReport::run throws on failure, so the viewer opens only for a written report.
        if (line.show)
            Desktop::open(QFileInfo(target).absoluteFilePath());
        return {Success, message};
    }
    }
    // Reached only for a value outside the Command enumerators, since each case returns.
    return {WrongUsage, QStringLiteral("Unbekannter Befehl.")};
}

} // namespace

} // namespace DataTool

// requireGivenLog runs before the log is opened, so a bad --log is reported in its own words.
// chooseVehicle works on a copy because line is const.
int DataTool::run(const CommandLine &line, OutputDevice &standardOutput, QTextStream &err)
{
    QTextStream out(&standardOutput);
    Result result;
    try {
        requireGivenLog(line);
        const QString logFile = line.logFile();
        CommandLine chosen = line;
        // Only export, import and bericht read the vehicles. A core::Failure from reading them
        // ends in the catch as Failed.
        const std::optional<QString> wrongCall =
            line.takesVehicle() ? chosen.chooseVehicle(logstore::Vehicles::inFile(logFile)) : std::nullopt;
        result = wrongCall ? Result{WrongUsage, *wrongCall} : execute(chosen, logFile, out, standardOutput);
    } catch (const core::Failure &failure) {
        result = Result{Failed, failure.message()};
    }
    QString message = terminalText(result.message);
    // A success message goes to standard output after anything the command wrote there.
    if (result.code == Success && !message.isEmpty())
        out << message << '\n';
    // Flushed before asking the device for a failure, so a write error in the buffered text is
    // known below.
    out.flush();
    // What did not reach standard output is a failure like any other, told once.
    if (standardOutput.failure() != 0 && (result.code == Success || message.isEmpty())) {
        result.code = Failed;
        message = standardOutput.errorString();
    }
    if (result.code != Success && !message.isEmpty())
        err << message << '\n';
    err.flush();
    // The desktop notice carries the same text as the terminal. It is sent on success and on
    // failure, and nothing is sent when there is no message, as for help or export to standard
    // output.
    if (line.notify && !message.isEmpty())
        Desktop::notify(message, result.code != Success);
    return result.code;
}

} // namespace datatool
