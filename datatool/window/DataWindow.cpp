// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataWindow.h"

#include "BackgroundWork.h"
#include "FileChoice.h"
#include "ImportPreview.h"
#include "NameQuestion.h"

#include "Desktop.h"
#include "LogBackup.h"
#include "LogExport.h"
#include "LogReview.h"
#include "NewFile.h"
#include "VehicleCommands.h"

#include "Clock.h"
#include "Keys.h"
#include "Look.h"
#include "MessageBox.h"
#include "ProgramDirectory.h"
#include "ScreenCentre.h"

#include "Failure.h"
#include "LogNames.h"
#include "MessageText.h"
#include "Vehicles.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace datawindow {

namespace {

// The report may take long on a large log, never for ever.
constexpr int reportBoundMs = 120000;

// A function-local static, so one path is shared by every window and survives between calls; empty
// means the data tool beside the running program is used.
QString &dataToolOverride()
{
    static QString path;
    return path;
}

// Returns the path set through setDataToolProgram when one was given, otherwise the data tool's
// executable in the application's own folder, with the ".exe" suffix only on Windows.
QString dataToolProgram()
{
    if (!dataToolOverride().isEmpty())
        return dataToolOverride();
#ifdef Q_OS_WIN
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tankverzehr-daten.exe"));
#else
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tankverzehr-daten"));
#endif
}

// The log store's lines end in CR LF; a list item and a label want a plain line feed.
QString plain(const QString &text)
{
    // Splits the text into its lines with MessageText::lines and joins them again with a bare line
    // feed.
    return core::MessageText::lines(text).join(QLatin1Char('\n'));
}

} // namespace

// Builds the vehicle row, the command row, the result list, the verdict line and the progress row,
// in that order from top to bottom; the vehicle list is read from the log here and again after
// every vehicle change.
DataWindow::DataWindow(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(title());
    setWindowIcon(toolkit::WindowIcon::icon());
    setFont(toolkit::Fonts::arial(9.75));

    auto *vehicleLabel = new QLabel(QStringLiteral("&Fahrzeug:"), this);
    m_vehicle = new QComboBox(this);
    m_vehicle->setObjectName(QStringLiteral("vehicle"));
    m_vehicle->addItems(logstore::Vehicles::forList(logFile()));
    m_vehicle->setAccessibleName(QStringLiteral("Fahrzeug"));
    vehicleLabel->setBuddy(m_vehicle);
    auto *vehicleRow = new QHBoxLayout;
    vehicleRow->addWidget(vehicleLabel);
    vehicleRow->addWidget(m_vehicle, 1);

    // One button's object name, its caption with the access key after "&", and the member function
    // its click calls.
    struct Command {
        const char *name;
        QString caption;
        void (DataWindow::*handler)();
    };
    const auto addButton = [this](QHBoxLayout *row, const Command &command) {
        auto *button = new QPushButton(command.caption, this);
        button->setObjectName(QString::fromLatin1(command.name));
        button->setAutoDefault(false);
        toolkit::AccessKeyClick::install(button);
        connect(button, &QPushButton::clicked, this, command.handler);
        row->addWidget(button);
        return button;
    };
    const Command vehicleCommands[] = {
        {"addVehicle", QStringLiteral("&Neu…"), &DataWindow::addVehicle},
        {"renameVehicle", QStringLiteral("&Umbenennen…"), &DataWindow::renameVehicle},
        {"removeVehicle", QStringLiteral("Entfe&rnen"), &DataWindow::removeVehicle},
    };
    // The buttons are kept in m_vehicleCommands and m_commands so that setBusy can switch all of
    // them at once; m_commands.first() is the "Sichern" button, which finish and reportEnded focus
    // again.
    for (const Command &command : vehicleCommands)
        m_vehicleCommands.append(addButton(vehicleRow, command));

    const Command commands[] = {
        {"backup", QStringLiteral("&Sichern"), &DataWindow::backUp},
        {"check", QStringLiteral("&Prüfen"), &DataWindow::check},
        {"export", QStringLiteral("&Exportieren…"), &DataWindow::exportLog},
        {"import", QStringLiteral("&Importieren…"), &DataWindow::importFile},
        {"report", QStringLiteral("&Bericht…"), &DataWindow::report},
    };
    auto *buttonRow = new QHBoxLayout;
    for (const Command &command : commands)
        m_commands.append(addButton(buttonRow, command));

    m_result = new QListWidget(this);
    m_result->setObjectName(QStringLiteral("result"));
    m_result->setAccessibleName(QStringLiteral("Ergebnis"));
    m_result->setFont(toolkit::Fonts::arial(9.75, toolkit::Fonts::regular));
    m_result->setWordWrap(true);
    m_result->setSelectionMode(QAbstractItemView::SingleSelection);
    m_result->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_verdict = new QLabel(this);
    m_verdict->setObjectName(QStringLiteral("verdict"));
    m_verdict->setAccessibleName(QStringLiteral("Urteil"));
    m_verdict->setWordWrap(true);
    m_verdict->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Keeps room for two lines of text even while the verdict is empty.
    m_verdict->setMinimumHeight(m_verdict->fontMetrics().lineSpacing() * 2);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setAccessibleName(QStringLiteral("Fortschritt"));
    // The same 0 to 1000 scale as BackgroundWork::permille, so a value can be shown without
    // conversion.
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(false);
    m_cancel = new QPushButton(QStringLiteral("Abbre&chen"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setAutoDefault(false);
    toolkit::AccessKeyClick::install(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, &DataWindow::cancel);
    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(vehicleRow);
    layout->addLayout(buttonRow);
    layout->addWidget(m_result, 1);
    layout->addWidget(m_verdict);
    layout->addLayout(progressRow);

    // Tab order: vehicle box, the three vehicle buttons, the five commands, the result list, then
    // Cancel; each widget is chained to the one before it.
    QList<QWidget *> tabOrder{m_vehicle};
    for (QPushButton *button : m_vehicleCommands + m_commands)
        tabOrder.append(button);
    tabOrder << m_result << m_cancel;
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));

    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(100);
    // Polls the running work every 100 ms. With no work (as while a report runs as a separate
    // process) or a permille of -1, the range 0..0 makes the bar a busy indicator; otherwise it
    // shows, for example, 250 of 1000 as a quarter.
    connect(m_progressTimer, &QTimer::timeout, this, [this] {
        const int permille = m_work ? m_work->permille() : -1;
        if (permille < 0) {
            m_progress->setRange(0, 0);
        } else {
            m_progress->setRange(0, 1000);
            m_progress->setValue(permille);
        }
    });
    // Single shot of 120000 ms, i.e. two minutes; its timeout kills the report process, and
    // reportEnded tells that kill from a cancel by whether the timer is still active.
    m_reportBound = new QTimer(this);
    m_reportBound->setSingleShot(true);
    m_reportBound->setInterval(reportBoundMs);

    // Starts idle: progress bar and Cancel hidden, all commands enabled.
    setBusy(false);
    resize(640, 400);
    toolkit::StrayAccessKeys::ignoreIn(this);
    toolkit::ScreenCentre::whenShown(this);
}

// The report process is a child of the window and would be destroyed with it, so it is killed
// first; m_work's own destructor cancels and waits for its thread.
DataWindow::~DataWindow()
{
    if (m_reportRun)
        m_reportRun->kill();
}

void DataWindow::setDataToolProgram(const QString &path)
{
    // Changes the program for every window, including ones already open.
    dataToolOverride() = path;
}

// Resetting m_work runs BackgroundWork's destructor, which waits for the thread, so closing blocks
// until the job notices the cancel; a finished signal still queued then meets a null m_work in
// finish and is ignored.
void DataWindow::closeEvent(QCloseEvent *event)
{
    // What runs is stopped: an import not yet committed stores nothing.
    cancel();
    m_work.reset();
    event->accept();
}

QString DataWindow::logFile() const
{
    return core::ProgramDirectory::logFile();
}

QString DataWindow::vehicle() const
{
    return m_vehicle->currentText();
}

void DataWindow::setBusy(bool busy)
{
    for (QPushButton *button : m_vehicleCommands + m_commands)
        button->setEnabled(!busy);
    m_vehicle->setEnabled(!busy);
    m_progress->setVisible(busy);
    m_cancel->setVisible(busy);
    m_cancel->setEnabled(busy);
    if (busy) {
        m_progress->setRange(0, 0);
        m_progressTimer->start();
        // While busy, Cancel is the only enabled button, so the keyboard focus goes there.
        m_cancel->setFocus();
    } else {
        m_progressTimer->stop();
    }
}

// Replaces the whole result list and the verdict; an empty Shown clears both.
void DataWindow::present(const Shown &shown)
{
    m_result->clear();
    for (const QString &line : shown.lines)
        m_result->addItem(plain(line));
    setVerdict(plain(shown.verdict));
}

void DataWindow::setVerdict(const QString &text)
{
    // A screen reader names the line "Urteil" and reads the verdict as its description.
    m_verdict->setText(text);
    m_verdict->setAccessibleDescription(text);
}

// Clears the list and verdict, then tells the message in a box titled like the window.
void DataWindow::fail(const QString &message)
{
    present({});
    toolkit::MessageBox::show(message, title());
}

// Only core::Failure is caught and turned into a message box; any other exception leaves this
// function.
void DataWindow::guarded(const std::function<void()> &body)
{
    try {
        body();
    } catch (const core::Failure &failure) {
        fail(failure.message());
    }
}

// Clears the previous result, keeps done for finish, and runs job on a new thread. finished is
// emitted on the worker thread and the window lives on the GUI thread, so the connection is queued
// and finish, and with it done, runs on the GUI thread. setBusy(true) disables every command, so a
// second start cannot come from a button while one work runs.
void DataWindow::start(std::function<void(BackgroundWork &)> job, std::function<void()> done)
{
    m_result->clear();
    setVerdict(QString());
    m_done = std::move(done);
    m_work = std::make_unique<BackgroundWork>(std::move(job));
    connect(m_work.get(), &QThread::finished, this, &DataWindow::finish);
    setBusy(true);
    m_work->start();
}

// Runs once per work, on the GUI thread, after the job has returned.
void DataWindow::finish()
{
    // The end of a work the window has let go of already (closed meanwhile) is no news.
    if (!m_work || sender() != m_work.get())
        return;
    // Ownership moves to a local, so the work object is destroyed when this function returns and
    // m_work is free for a new start that done may make.
    const std::unique_ptr<BackgroundWork> work = std::move(m_work);
    const std::function<void()> done = std::exchange(m_done, {});
    // finished is emitted just before the thread ends; waiting makes sure run has fully returned
    // before its results are read.
    work->wait();
    setBusy(false);
    // A failed job shows nothing of done: only the message, either as a verdict or in a box.
    if (const std::optional<QString> &failure = work->failure()) {
        // A stop the user asked for is no failure to be told in a box.
        if (work->cancelled() && *failure == datatool::LogImport::cancelledText())
            present({{}, *failure});
        else
            fail(*failure);
        return;
    }
    // done may throw core::Failure (reading the log again, for instance); guarded turns that into
    // a message box.
    guarded(done);
    m_commands.first()->setFocus();
}

// The job sees the request only when it next calls progress or cancelled; a killed report process
// ends in reportEnded with an abnormal exit.
void DataWindow::cancel()
{
    if (m_work)
        m_work->cancel();
    if (m_reportRun)
        m_reportRun->kill();
}

// change runs on the worker thread and returns the verdict; the shared Shown carries it to done,
// which both lambdas own. done reloads the list and selects chosen; findText gives -1 for a name
// not in the list (an empty chosen, or an add that failed), and std::max turns that into the first
// entry.
void DataWindow::changeVehicles(std::function<QString()> change, const QString &chosen)
{
    auto shown = std::make_shared<Shown>();
    start([change = std::move(change), shown](BackgroundWork &) { shown->verdict = change(); },
          [this, shown, chosen] {
              m_vehicle->clear();
              m_vehicle->addItems(logstore::Vehicles::forList(logFile()));
              m_vehicle->setCurrentIndex(std::max(0, m_vehicle->findText(chosen)));
              present(*shown);
          });
}

void DataWindow::addVehicle()
{
    const std::optional<QString> name = NameQuestion::ask(
        this, {QStringLiteral("Neues Fahrzeug"), QStringLiteral("Name des neuen Fahrzeugs:"), QString()});
    if (!name)
        return;
    // The log path and the name are copied into the lambda, so the worker thread never touches the
    // window's widgets.
    changeVehicles([log = logFile(), name = *name] { return datatool::VehicleCommands::add(log, name); },
                   *name);
}

void DataWindow::renameVehicle()
{
    const QString vehicle = this->vehicle();
    const std::optional<QString> name =
        NameQuestion::ask(this, {QStringLiteral("Fahrzeug umbenennen"),
                                 QStringLiteral("Neuer Name für \"%1\":").arg(vehicle), vehicle});
    // Nothing happens when the dialog is cancelled or the name is left as it was.
    if (!name || *name == vehicle)
        return;
    changeVehicles([log = logFile(), vehicle,
                    name = *name] { return datatool::VehicleCommands::rename(log, vehicle, name); },
                   *name);
}

// An empty chosen selects the first vehicle after the removal.
void DataWindow::removeVehicle()
{
    // Only a vehicle without entries is removed, so nothing can be lost by a click too many.
    changeVehicles(
        [log = logFile(), vehicle = vehicle()] { return datatool::VehicleCommands::remove(log, vehicle); },
        QString());
}

// Writes a copy under the default name for today and then lists every copy that exists, the new
// one included, below the verdict.
void DataWindow::backUp()
{
    auto shown = std::make_shared<Shown>();
    start(
        [log = logFile(), shown](BackgroundWork &) {
            const QString target = datatool::LogBackup::defaultTarget(log, QString(), core::Clock::today());
            shown->verdict = datatool::LogBackup::run(log, target);
            for (const datatool::LogBackup::Copy &copy : datatool::LogBackup::list(log))
                shown->lines.append(copy.text());
        },
        [this, shown] { present(*shown); });
}

void DataWindow::check()
{
    auto shown = std::make_shared<Shown>();
    start(
        [log = logFile(), shown](BackgroundWork &) {
            const datatool::LogReview::Result result =
                datatool::LogReview::run(log, core::Clock::todayText(), false);
            for (const datatool::LogReview::Finding &finding : result.findings)
                shown->lines.append(finding.text);
            shown->verdict = result.verdict;
        },
        [this, shown] { present(*shown); });
}

// Proposes "<vehicle>-<date>.csv" in the documents folder. The second filter (index 1) writes
// commas, any other choice semicolons. guarded covers the dialog and the folder lookup; failures
// in the job reach finish through BackgroundWork::failure.
void DataWindow::exportLog()
{
    guarded([this] {
        const QString table = vehicle();
        const QString proposed =
            QDir(datatool::Desktop::documentsFolder())
                .filePath(QStringLiteral("%1-%2.csv")
                              .arg(table, core::Clock::today().toString(QStringLiteral("yyyy-MM-dd"))));
        const FileChoice::Answer answer =
            FileChoice::ask(this, {FileChoice::Kind::Save,
                                   QStringLiteral("Exportieren"),
                                   proposed,
                                   {QStringLiteral("Tabelle, deutsch: Semikolon und Dezimalkomma (*.csv)"),
                                    QStringLiteral("Dezimalpunkt: Komma als Trennzeichen (*.csv)")}});
        if (answer.path.isEmpty())
            return;
        const char separator = answer.filter == 1 ? ',' : ';';
        auto shown = std::make_shared<Shown>();
        start(
            [log = logFile(), table, target = answer.path, separator, shown](BackgroundWork &) {
                // Only a file is written; the tool's standard output stays unused.
                QBuffer unused;
                unused.open(QIODevice::WriteOnly);
                const qint64 count = datatool::LogExport::run(log, table, target, separator, unused);
                shown->verdict = datatool::LogExport::describe(count, table, target);
            },
            [this, shown] { present(*shown); });
    });
}

// Two stages: a dry run on a thread fills the preview, and only when the user accepts it does
// store run the import for real. The options live in the shared Previews so that the job, the
// dialog and the accept handler all see the same ones.
void DataWindow::importFile()
{
    guarded([this] {
        const FileChoice::Answer answer = FileChoice::ask(
            this, {FileChoice::Kind::Open,
                   QStringLiteral("Importieren"),
                   datatool::Desktop::documentsFolder(),
                   {QStringLiteral("CSV-Dateien (*.csv *.txt)"), QStringLiteral("Alle Dateien (*)")}});
        if (answer.path.isEmpty())
            return;
        auto previews = std::make_shared<ImportPreview::Previews>();
        datatool::LogImport::Options &options = previews->options;
        options.logFile = logFile();
        options.table = vehicle();
        options.file = answer.path;
        options.today = core::Clock::today();
        options.dryRun = true;
        options.preview = true;
        start(
            [previews](BackgroundWork &work) {
                datatool::LogImport::Options options = previews->options;
                // The reference to work stays valid because the job runs inside that work's own
                // run.
                options.progress = [&work](qint64 done, qint64 total) { return work.progress(done, total); };
                previews->strict = datatool::LogImport::run(options);
                // The same file with implausible rows taken, for the preview's choice; needed only
                // when a row was refused.
                if (previews->strict.refused.isEmpty()) {
                    previews->lenient = previews->strict;
                    return;
                }
                // A second dry run over the same file with implausible rows taken.
                options.takeImplausible = true;
                previews->lenient = datatool::LogImport::run(options);
            },
            [this, previews] {
                // Window-modal and without a loop of its own: the window goes on drawing its work
                // meanwhile, and the preview lives as long as the summaries it shows.
                auto *preview = new ImportPreview(previews, this);
                preview->setAttribute(Qt::WA_DeleteOnClose);
                // Accepting turns the dry run into the real one with the user's choice about
                // implausible rows; store starts a new work, as the previous one has been taken
                // apart by finish already.
                connect(preview, &QDialog::accepted, this, [this, previews, preview] {
                    datatool::LogImport::Options options = previews->options;
                    options.dryRun = false;
                    options.preview = false;
                    options.takeImplausible = preview->takeImplausible();
                    store(options);
                });
                preview->open();
            });
    });
}

// The options are copied into the job. describe returns lines separated by "\n": the first becomes
// the verdict and the rest the list, so "a\nb\nc" gives verdict "a" and lines "b" and "c".
void DataWindow::store(const datatool::LogImport::Options &options)
{
    auto shown = std::make_shared<Shown>();
    start(
        [options, shown](BackgroundWork &work) {
            datatool::LogImport::Options withProgress = options;
            withProgress.progress = [&work](qint64 done, qint64 total) { return work.progress(done, total); };
            const QStringList lines =
                datatool::LogImport::describe(datatool::LogImport::run(withProgress), options)
                    .split(QLatin1Char('\n'));
            shown->verdict = lines.first();
            shown->lines = lines.mid(1);
        },
        [this, shown] { present(*shown); });
}

// Unlike the other commands, the report runs the data tool as a separate process rather than a
// thread, so it can be killed outright.
void DataWindow::report()
{
    guarded([this] {
        const QString table = vehicle();
        const QString proposed = datatool::NewFile::firstFree(
            QDir(datatool::Desktop::documentsFolder())
                .filePath(QStringLiteral("Verbrauchsbericht-%1-%2")
                              .arg(table, core::Clock::today().toString(QStringLiteral("yyyy-MM-dd")))),
            QStringLiteral(".pdf"));
        const FileChoice::Answer answer = FileChoice::ask(
            this,
            {FileChoice::Kind::Save, QStringLiteral("Bericht"), proposed, {QStringLiteral("PDF (*.pdf)")}});
        if (answer.path.isEmpty())
            return;
        m_result->clear();
        setVerdict(QString());
        m_reportTarget = answer.path;
        // The process is parented to the window; its command line is the "bericht" subcommand with
        // the log, the vehicle and the chosen target.
        m_reportRun = new QProcess(this);
        m_reportRun->setProgram(dataToolProgram());
        m_reportRun->setArguments({QStringLiteral("bericht"), QStringLiteral("--log"), logFile(),
                                   QStringLiteral("--fahrzeug"), table, QStringLiteral("--ziel"),
                                   answer.path});
        connect(m_reportRun, &QProcess::finished, this, &DataWindow::reportEnded);
        // A process that fails to start emits no finished, so that one error is sent to
        // reportEnded directly; other errors are followed by finished.
        connect(m_reportRun, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                reportEnded();
        });
        // Each report connects the bound to its own new process; the connection ends when that
        // process is deleted.
        connect(m_reportBound, &QTimer::timeout, m_reportRun, &QProcess::kill, Qt::UniqueConnection);
        setBusy(true);
        m_reportBound->start();
        m_reportRun->start();
    });
}

void DataWindow::reportEnded()
{
    // A call for a run already handled finds m_reportRun null and does nothing.
    if (!m_reportRun)
        return;
    QProcess *run = std::exchange(m_reportRun, nullptr);
    // deleteLater rather than delete: the process is still read below and is emitting the signal
    // that led here.
    run->deleteLater();
    // A single-shot timer that is no longer active has fired, so the kill came from the two-minute
    // bound.
    const bool timedOut = !m_reportBound->isActive();
    m_reportBound->stop();
    setBusy(false);
    m_commands.first()->setFocus();
    if (run->error() == QProcess::FailedToStart) {
        fail(QStringLiteral("Das Programm \"%1\", das den Bericht erstellt, lässt sich nicht starten: %2")
                 .arg(run->program(), run->errorString()));
        return;
    }
    const QString out = QString::fromUtf8(run->readAllStandardOutput()).trimmed();
    const QString err = QString::fromUtf8(run->readAllStandardError()).trimmed();
    // Any abnormal end other than the bound, a user's cancel included, is shown as a quiet verdict
    // rather than a box.
    if (run->exitStatus() != QProcess::NormalExit) {
        if (timedOut)
            fail(QStringLiteral("Der Bericht wurde nach %1 Minuten abgebrochen.").arg(reportBoundMs / 60000));
        else
            present({{}, QStringLiteral("Abgebrochen; kein Bericht geschrieben.")});
        return;
    }
    // The tool's own error text is shown when it wrote any, otherwise a general sentence.
    if (run->exitCode() != 0) {
        fail(err.isEmpty() ? QStringLiteral("Der Bericht konnte nicht erstellt werden.") : err);
        return;
    }
    // The tool's standard output becomes the verdict; the PDF is then opened unless
    // TANKVERZEHR_KEIN_BETRACHTER is exactly "1".
    present({{}, out});
    if (qEnvironmentVariable("TANKVERZEHR_KEIN_BETRACHTER") != QLatin1String("1"))
        guarded([this] { datatool::Desktop::open(QFileInfo(m_reportTarget).absoluteFilePath()); });
}

} // namespace datawindow
